/*
 * Builds a dock's title bar and keeps its texts current, while leaving the docking itself to
 * others: a click on either button is only passed on as a signal of the bar. The constructor
 * creates the children before any text is set, because retranslateUi and setTitle write straight
 * into them. The label holds the only copy of the title, so title reads it back from there.
 */
#include "dockbasetitlewidget.h"

#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

namespace DevelopViews {

namespace {
constexpr int kPreferredWidth = 240;
constexpr int kPreferredHeight = 30;
}  // namespace

DockBaseTitleWidget::DockBaseTitleWidget(const QString &title, QWidget *parent, bool hasCloseButton)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DockBaseTitle"));
    initUi(hasCloseButton);
    retranslateUi();
    setTitle(title);
}

void DockBaseTitleWidget::initUi(bool hasCloseButton)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(20, 0, 20, 0);
    m_layout->setSpacing(10);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("DockTitleLabel"));
    m_layout->addWidget(m_titleLabel);
    m_layout->addStretch();

    m_floatBtn = new QToolButton(this);
    m_floatBtn->setObjectName(QStringLiteral("FloatBtn"));
    m_layout->addWidget(m_floatBtn);
    connect(m_floatBtn, &QToolButton::clicked, this, &DockBaseTitleWidget::signalFloatBtnClicked);

    // Without a Close button m_closeBtn stays null, which is why retranslateUi tests it before
    // use.
    if (hasCloseButton) {
        m_closeBtn = new QToolButton(this);
        m_closeBtn->setObjectName(QStringLiteral("CloseBtn"));
        m_layout->addWidget(m_closeBtn);
        connect(m_closeBtn, &QToolButton::clicked, this, &DockBaseTitleWidget::signalCloseBtnClicked);
    }
}

// The title is the dock's to translate; the buttons' tool tips are the bar's.
void DockBaseTitleWidget::retranslateUi()
{
    m_floatBtn->setToolTip(tr("Float"));
    m_floatBtn->setAccessibleName(tr("Float"));
    if (m_closeBtn) {
        m_closeBtn->setToolTip(tr("Close"));
        m_closeBtn->setAccessibleName(tr("Close"));
    }
}

void DockBaseTitleWidget::changeEvent(QEvent *event)
{
    // The title is left alone here: it came from the caller, who has to pass a translated one to
    // setTitle.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void DockBaseTitleWidget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setAccessibleName(title);
    setAccessibleName(title);
}

void DockBaseTitleWidget::insertButtonBeforeFloat(QToolButton *button)
{
    // The index is looked up at each call because it moves. With label 0, stretch 1 and Float 2, a
    // first button takes 2 and pushes Float to 3, so a second one lands between the first and
    // Float.
    m_layout->insertWidget(m_layout->indexOf(m_floatBtn), button);
}

QString DockBaseTitleWidget::title() const
{
    return m_titleLabel->text();
}

QSize DockBaseTitleWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize DockBaseTitleWidget::minimumSizeHint() const
{
    // A parent that is no dock, or none at all, gives a null pointer and the horizontal 240 by 30;
    // a vertical title bar gives 30 by 240.
    const auto *dock = qobject_cast<const QDockWidget *>(parentWidget());
    if (dock && dock->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar))
        return QSize(kPreferredHeight, kPreferredWidth);
    return QSize(kPreferredWidth, kPreferredHeight);
}

void DockBaseTitleWidget::paintEvent(QPaintEvent *event)
{
    // A plain QWidget draws no style-sheet background unless asked to.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

}  // namespace DevelopViews
