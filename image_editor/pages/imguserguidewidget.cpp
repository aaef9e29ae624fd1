/*
 * Offers the three image types as radio buttons and writes the choice to AppInfo, which other code
 * reads. User clicks, setImageType, setImageInfo and an accepted warning all go through a button's
 * clicked signal into slotRadioButtonClicked, so AppInfo is updated in one place and
 * signalImageTypeChanged follows. No button is ticked on construction; the first click sets the
 * type. slotFlashFirmwareUpdate reacts to what is known of the firmware 0 file and may switch from
 * RAM to flash.
 */
#include "imguserguidewidget.h"

#include "dialogseam.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ImageEditor {

ImgUserGuideWidget::ImgUserGuideWidget(QWidget *parent)
    : ImgBaseWidget(ItemUserGuide, parent)
{
    // The order matters: connectSignals and retranslateUi use the buttons and labels that initUi
    // creates.
    initUi();
    connectSignals();
    retranslateUi();
}

void ImgUserGuideWidget::initUi()
{
    setObjectName(QStringLiteral("ImgUserGuideWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    // The button and label are references to the member pointers, so each call fills in the
    // members. The buttons share this widget as parent, which makes Qt keep at most one of them
    // ticked.
    auto addChoice = [this, layout](QRadioButton *&button, QLabel *&label, const char *name) {
        button = new QRadioButton(this);
        button->setObjectName(QLatin1String(name));
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("RadioDescLabel"));
        label->setWordWrap(true);
        layout->addWidget(button);
        layout->addSpacing(10);
        layout->addWidget(label);
        layout->addSpacing(20);
    };
    addChoice(flashRadioButton, flashDescLabel, "FlashImageRadioButton");
    addChoice(ramRadioButton, ramDescLabel, "RamImageRadioButton");
    addChoice(userDataRadioButton, userDataDescLabel, "CustomDataImageRadioButton");
}

void ImgUserGuideWidget::connectSignals()
{
    // The connection is to clicked, not toggled, so one choice runs the slot once, not again for
    // the button that loses its tick.
    for (QRadioButton *button : {flashRadioButton, ramRadioButton, userDataRadioButton})
        connect(button, &QRadioButton::clicked, this, &ImgUserGuideWidget::slotRadioButtonClicked);
}

void ImgUserGuideWidget::retranslateUi()
{
    flashRadioButton->setText(tr("FLASH Image"));
    flashRadioButton->setAccessibleName(tr("FLASH Image"));
    flashDescLabel->setText(tr("You can not only sign or encrypt to a FLASH image but also generate a FLASH image "
                               "which can be loaded to RAM by a RAM image."));
    ramRadioButton->setText(tr("RAM Image"));
    ramRadioButton->setAccessibleName(tr("RAM Image"));
    ramDescLabel->setText(tr("You can download the RAM image to RAM by serial boot mode."));
    userDataRadioButton->setText(tr("Custom Data Image"));
    userDataRadioButton->setAccessibleName(tr("Custom Data Image"));
    userDataDescLabel->setText(tr("You can encrypt to the custom data and download it to a FLASH address."));
    setTitle(tr("Which image do you want to make?"));
    setAccessibleName(tr("Which image do you want to make?"));
    setGroupBoxToolTip(QStringList({tr("Different types of image has different layouts."),
                                    tr("You need to set what kind of image do you want to generate at first "),
                                    tr("and then set the other configurations at below.")})
                           .join(QLatin1Char('\n')));
}

void ImgUserGuideWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

void ImgUserGuideWidget::setImageType(EImageType type)
{
    // click() rather than setChecked(), because setChecked() emits no clicked signal and AppInfo
    // would keep the old type.
    switch (type) {
    case FlashImage:
        flashRadioButton->click();
        break;
    case SerialBootImage:
        ramRadioButton->click();
        break;
    case UserDataImage:
        userDataRadioButton->click();
        break;
    }
}

void ImgUserGuideWidget::setImageInfo(const QJsonObject &info)
{
    // Clicking an already ticked button still emits clicked, so listeners are told of the type
    // even when flash was selected before.
    Q_UNUSED(info)
    if (AppInfo::instance()->getImageType() != UserDataImage)
        flashRadioButton->click();
}

void ImgUserGuideWidget::slotRadioButtonClicked(bool checked)
{
    Q_UNUSED(checked)
    if (flashRadioButton->isChecked())
        AppInfo::instance()->setImageType(FlashImage);
    else if (ramRadioButton->isChecked())
        AppInfo::instance()->setImageType(SerialBootImage);
    else if (userDataRadioButton->isChecked())
        AppInfo::instance()->setImageType(UserDataImage);
    // Emitted after AppInfo is written, so a slot that reads the type there sees the new one.
    emit signalImageTypeChanged();
}

void ImgUserGuideWidget::slotFlashFirmwareUpdate(bool isFlashImage)
{
    // The question arises only for a flash file in an executable firmware while RAM is ticked;
    // other combinations go straight to the signal below.
    if (isFlashImage && ramRadioButton->isChecked() && AppInfo::instance()->getFirmwareType() == ExecutableFirmware) {
        const QString text = tr("Firmware0 is detected as a FLASH image, but the image type is Serial Boot and it only "
                                "support RAM image.") +
                             QLatin1Char('\n') +
                             tr("Do you want change the image type selection to FLASH? If not, you can also use "
                                "command container to generate RAM image.");
        if (DialogSeam::warning(this, tr("Warn"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            flashRadioButton->click();
    }
    // Sent whatever the answer was. After a Yes, the click has already updated AppInfo and emitted
    // signalImageTypeChanged.
    emit signalExeImageStateUpdated();
}

}  // namespace ImageEditor
