/*
 * Offers two exclusive radio buttons and reports the choice as a firmware type signal. A click by
 * the user, a call to setFirmwareType and the forced switch in slotExeImageStateUpdated all go
 * through the buttons' toggled signal, so slotFirmwareTypeRBChanged is the single place that
 * emits. The forced switch reads the shared AppInfo state, which has to be up to date before that
 * slot runs.
 */
#include "imgfirmwaretypewidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace ImageEditor {

ImgFirmwareTypeWidget::ImgFirmwareTypeWidget(QWidget *parent)
    : ImgBaseWidget(ItemFirmwareType, parent)
{
    qRegisterMetaType<ImageEditor::EFirmwareType>("ImageEditor::EFirmwareType");
    setObjectName(QStringLiteral("ImgFirmwareTypeWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    typeLabel = new QLabel(this);
    typeLabel->setObjectName(QStringLiteral("DescLabel"));
    executableRadioButton = new QRadioButton(this);
    executableRadioButton->setObjectName(QStringLiteral("ExecutableFirmwareRadioButton"));
    containerRadioButton = new QRadioButton(this);
    containerRadioButton->setObjectName(QStringLiteral("CommandsContainerRadioButton"));
    layout->addWidget(typeLabel);
    layout->addWidget(executableRadioButton);
    layout->addSpacing(0);
    layout->addWidget(containerRadioButton);
    layout->addStretch();
    // A switch toggles both buttons, the old one off and the new one on, so the slot runs twice
    // and receivers get the same type twice. The first choice, made while neither button is
    // ticked, gives one signal.
    for (QRadioButton *button : {executableRadioButton, containerRadioButton})
        connect(button, &QRadioButton::toggled, this, &ImgFirmwareTypeWidget::slotFirmwareTypeRBChanged);
    retranslateUi();
}

void ImgFirmwareTypeWidget::retranslateUi()
{
    typeLabel->setText(tr("Firmware Type: "));
    executableRadioButton->setText(tr("Executable Firmware"));
    executableRadioButton->setAccessibleName(tr("Executable Firmware"));
    containerRadioButton->setText(tr("Commands Container"));
    containerRadioButton->setAccessibleName(tr("Commands Container"));
    setTitle(tr("You need to ensure the firmware type at first."));
    setAccessibleName(tr("Firmware Type: "));
    setGroupBoxToolTip(
        tr("There are two kind of image types can be used:") +
        tr("<p><b style=\"color:white;\">Executable Firmware:</b> Executable firmware is a output binary generated "
           "based on <i style=\"color:white;\">kvn_sdk</i></p>") +
        tr("<p><b style=\"color:white;\">Command Container:</b> Command container is a packaged format for a set of "
           "commands supported by the ROM. This format supports two forms: encrypted (AES-CBC/SM4-CBC) or plaintext. "
           "You can choose the appropriate packaging method based on their system's security requirements.</p>"));
}

void ImgFirmwareTypeWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

void ImgFirmwareTypeWidget::setFirmwareType(EFirmwareType type)
{
    // click() does nothing on a disabled button, so a request for the executable type is ignored
    // while slotExeImageStateUpdated holds that button locked. Clicking the button that is already
    // ticked emits no new type.
    if (type == CommandsContainer)
        containerRadioButton->click();
    else
        executableRadioButton->click();
}

void ImgFirmwareTypeWidget::slotFirmwareTypeRBChanged()
{
    emit signalFirmwareTypeUpdated(executableRadioButton->isChecked() ? ExecutableFirmware : CommandsContainer);
}

void ImgFirmwareTypeWidget::slotExeImageStateUpdated()
{
    // Unlocking comes first so that a lock set for an earlier file does not outlast it. The
    // commands container stays selected after an unlock, as nothing here switches back.
    executableRadioButton->setEnabled(true);
    const AppInfo *app = AppInfo::instance();
    if (app->getImageType() == SerialBootImage && app->getIsFirmware0Flash()) {
        executableRadioButton->setEnabled(false);
        containerRadioButton->click();
    }
}

}  // namespace ImageEditor
