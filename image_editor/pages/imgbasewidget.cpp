/*
 * Gives the pages their common frame, help button and wheel guard. The help button has no layout:
 * resizeEvent and the event filter keep it at the right edge, and the filter also shows and hides
 * the help text. Ticking a checkable page is passed on as signalItemEnabled with the page's item.
 */
#include "imgbasewidget.h"

#include "combowheelfilter.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QResizeEvent>
#include <QToolButton>
#include <QToolTip>

namespace ImageEditor {

ImgBaseWidget::ImgBaseWidget(EImageItem item, QWidget *parent)
    : QGroupBox(parent)
    , item(item)
{
    // Registered under the full name used in the signal's declaration, which Qt needs to carry the
    // argument through queued connections.
    qRegisterMetaType<ImageEditor::EImageItem>("ImageEditor::EImageItem");
    helpButton = new QToolButton(this);
    helpButton->setObjectName(QStringLiteral("HelpButton"));
    helpButton->setAccessibleName(tr("Help"));
    setMinimumWidth(600);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(5.0, 5.0);
    shadow->setColor(QColor(48, 48, 48, 255));
    shadow->setBlurRadius(15);
    setGraphicsEffect(shadow);

    connect(this, &QGroupBox::toggled, this, &ImgBaseWidget::slotGroupBoxToggled);
    // A derived page has not built its content yet, so this call finds no combo boxes of it.
    preventComboboxScroll();
    helpButton->installEventFilter(this);
}

void ImgBaseWidget::setGroupBoxToolTip(const QString &text)
{
    helpText = text;
}

void ImgBaseWidget::preventComboboxScroll()
{
    if (wheelFilter == nullptr)
        wheelFilter = new ComboWheelFilter(this);
    for (QComboBox *combo : findChildren<QComboBox *>())
        wheelFilter->watch(combo);
}

void ImgBaseWidget::setImageInfo(const QJsonObject &info)
{
    Q_UNUSED(info)
}

bool ImgBaseWidget::getImageInfo(QJsonObject &info)
{
    Q_UNUSED(info)
    return true;
}

void ImgBaseWidget::slotGroupBoxToggled(bool isChecked)
{
    emit signalItemEnabled(item, isChecked);
}

bool ImgBaseWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == helpButton) {
        // The button takes its size from the style sheet when it is first
        // shown, after the page may have placed it.
        if (event->type() == QEvent::Resize)
            helpButton->move(width() - helpButton->width(), 0);
        else if (event->type() == QEvent::Enter)
            QToolTip::showText(QCursor::pos(), helpText);
        else if (event->type() == QEvent::Leave)
            QToolTip::showText(QPoint(0, 0), QString());
    }
    return QGroupBox::eventFilter(watched, event);
}

// Keeps the button flush right: a page 600 wide with a button 24 wide puts it at x = 576.
void ImgBaseWidget::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    helpButton->move(width() - helpButton->width(), 0);
}

}  // namespace ImageEditor
