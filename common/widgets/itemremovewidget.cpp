/*
 * Shows one line of text with an optional delete button and passes the button's click on as a
 * signal. The full text is kept apart from the label, because painting overwrites the label with a
 * shortened copy. Code that needs the real text must therefore read the stored one, never the
 * label.
 */
#include "itemremovewidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

ItemRemoveWidget::ItemRemoveWidget(const QString &text, bool removable, QWidget *parent)
    : QWidget(parent)
    , fullText(text)
    , removable(removable)
{
    initUi();
    retranslateUi();
}

void ItemRemoveWidget::initUi()
{
    setObjectName(QStringLiteral("ItemRemoveWidget"));
    setAccessibleName(fullText);
    titleLabel = new QLabel(fullText, this);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel->setAccessibleName(QStringLiteral("Title"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(titleLabel);
    // Takes up spare width, keeping the text at the left and the button at the right edge.
    layout->addStretch();
    // Without this the button pointer stays null, which is why retranslateUi tests it.
    if (removable) {
        trashButton = new QToolButton(this);
        trashButton->setObjectName(QStringLiteral("TrashButton"));
        connect(trashButton, &QToolButton::clicked, this, &ItemRemoveWidget::signalTrashBtnClicked);
        layout->addWidget(trashButton);
    }
}

void ItemRemoveWidget::retranslateUi()
{
    if (trashButton) {
        trashButton->setToolTip(tr("Delete"));
        trashButton->setAccessibleName(tr("Delete"));
    }
}

void ItemRemoveWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// The label gets the whole text for now; the next paint shortens it to the width. The accessible
// name keeps the full text throughout.
void ItemRemoveWidget::setText(const QString &text)
{
    fullText = text;
    setAccessibleName(text);
    titleLabel->setText(text);
}

int ItemRemoveWidget::getMinWidth() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    // Measured from the full text, so the result does not shrink while the label shows an elided
    // copy.
    return QFontMetrics(font).horizontalAdvance(fullText) + 60;
}

void ItemRemoveWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (titleLabel) {
        const QFontMetrics metrics(titleLabel->font());
        // Starts from fullText each time, not from the label, so a shortened text can grow again.
        // A widget 300 pixels wide leaves 250 for the text.
        titleLabel->setText(metrics.elidedText(fullText, Qt::ElideRight, width() - 50));
    }
    // Lets the holder's style sheet paint this plain QWidget's background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
