/*
 * Takes one firmware file, probes it and spreads what it finds over three sub-forms: the firmware
 * table, the flash options and the boot header. A path change reported by the file selector leads
 * to slotFirmwareChanged, which resets the forms, fills them from the probe and then tells AppInfo
 * and the listeners whether the file carries a flash configuration. A new image type runs the same
 * path again for the present file. getImageInfo goes the other way and collects the forms into the
 * "boot_image" part of the descriptor.
 */
#include "imgfirmware0widget.h"

#include "appinfo.h"
#include "dialogseam.h"
#include "editorfileselectwidget.h"
#include "firmwareprobe.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgflashwidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace ImageEditor {

// initUi comes first because the connections and texts use the widgets it creates.
ImgFirmware0Widget::ImgFirmware0Widget(QWidget *parent)
    : ImgBaseWidget(ItemFirmware0, parent)
{
    initUi();
    connectSignals();
    preventComboboxScroll();
    retranslateUi();
}

void ImgFirmware0Widget::initUi()
{
    setObjectName(QStringLiteral("ImgFirmware0Widget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    firmwareLabel = new QLabel(this);
    firmwareLabel->setObjectName(QStringLiteral("DescLabel"));
    fileSelector = new FileSelectWidget(this);
    fileSelector->setObjectName(QStringLiteral("Firmware0FileSelect"));
    row->addWidget(firmwareLabel);
    row->addWidget(fileSelector);
    layout->addLayout(row);
    fwInfoTable = new FWInfoTableWidget(false, this);
    flashWidget = new ImgFlashWidget(false, this);
    bootHeaderWidget = new ImgBootHeaderWidget(false, this);
    layout->addWidget(fwInfoTable);
    layout->addWidget(flashWidget);
    layout->addWidget(bootHeaderWidget);
}

void ImgFirmware0Widget::connectSignals()
{
    connect(fileSelector, &FileSelectWidget::signalSelectBtnClicked, this,
            &ImgFirmware0Widget::slotFirmwareSelectClicked);
    connect(fileSelector, &FileSelectWidget::signalTextChanged, this, &ImgFirmware0Widget::slotFirmwareChanged);
    // The sub-forms' signals are passed on as the page's own, so a listener connects to the page
    // and need not know its forms.
    connect(flashWidget, &ImgFlashWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    connect(bootHeaderWidget, &ImgBootHeaderWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    connect(fwInfoTable, &FWInfoTableWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    // This one runs downwards: the page's signature signal is handed to the firmware table.
    connect(this, &ImgFirmware0Widget::signalSignatureCbbIndexChanged, fwInfoTable,
            &FWInfoTableWidget::slotSignatureCbbIndexChanged);
}

void ImgFirmware0Widget::retranslateUi()
{
    firmwareLabel->setText(tr("Firmware: "));
    fileSelector->setAccessibleName(tr("Firmware 0 file"));
    setTitle(tr("Select a firmware which you want to edit."));
    setAccessibleName(tr("Select a firmware which you want to edit."));
    // The tool tip is one piece of HTML cut into translatable parts. Tags opened in one part are
    // closed in a later one, so the parts must keep their order and a translation must keep its
    // tags.
    setGroupBoxToolTip(
        tr("The <b style=\"color:white;\">Firmware</b> here means the output binary generated based on <i "
           "style=\"color:white;\">kvn_sdk</i> or <i style=\"color:white;\">user project</i>. ") +
        tr("There are two types of binarys:") +
        tr("<ol><li><b style=\"color:white;\">A Bootable Image.</b> For example: ") +
        tr("<ul><li>The binary is an output of \"flash_xip\" or \"flash_sdram_xip\" build based on \"kvn_sdk\"</li>") +
        tr("<li>The binary is a bootable image made by users.</li></ul>") +
        tr("In such condition, all the required fields by this tool will be extracted automatically from the "
           "binary.</li>") +
        tr("<li><b style=\"color:white;\">A raw application binary.</b> For example:") +
        tr("<ul><li><b style=\"color:white;\">RAM application:</b> The application locates at RAM. For such kind of "
           "firmware,") +
        tr("the relative offset can be automatically calculated by this tool.</li>") +
        tr("<li><b style=\"color:white;\">XiP application:</b> The application locates at RAM. For such kind of "
           "firmware,") +
        tr("the relative offset depends on the start address of firmware, and it needs to be calculated manually.") +
        tr("The formual is: <b style=\"color:white;\">Start address of Firmware(for example: 0x80003000) - Start "
           "address of Container(for example: 0x80001000).</b></li></ul></li></ol>") +
        tr("<p><b style=\"color:white;\">Load Address:</b> The address where the firmware will be loaded to.<br/>") +
        tr("<b style=\"color:white;\">Entry Point:</b> The address points to the firsr instruction of the "
           "firmware.<br/>") +
        tr("<i>NOTE: If the application is built with the linker file and startup codes provided by kvn_sdk, ") +
        tr("the \"Load Address\" is equal to \"Entry Point\", namely \"_start\".</i></p>") +
        tr("<p><b style=\"color:white;\">Hash Type:</b> This option determinates the HASH algorithm used for integrity "
           "check of the firmware.</p>"));
}

void ImgFirmware0Widget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

// Changes just the selector's text; the probing starts from the selector's signalTextChanged and
// is not called here.
void ImgFirmware0Widget::setFirmwarePath(const QString &path)
{
    fileSelector->setText(path);
}

QString ImgFirmware0Widget::firmwarePath() const
{
    return fileSelector->text();
}

void ImgFirmware0Widget::slotFirmwareSelectClicked()
{
    // The present path is where the dialog opens. A cancelled dialog returns an empty string, and
    // the path then stays as it is.
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select Bin File"), fileSelector->text(), QStringLiteral("File(*.bin)"));
    if (!path.isEmpty())
        fileSelector->setText(path);
}

// The flash options need more than visible: the image type must be FlashImage as well. For a
// serial boot image, true shows the table and the boot header but hides the flash options.
void ImgFirmware0Widget::setSubWidgetVisible(bool visible)
{
    flashWidget->setVisible(visible && AppInfo::instance()->getImageType() == FlashImage);
    fwInfoTable->setVisible(visible);
    bootHeaderWidget->setVisible(visible);
}

// Shows the reason and then empties the path, so that a refused file cannot get into the
// descriptor: getImageInfo rejects an empty path.
void ImgFirmware0Widget::refuseFile(const QString &title, const QString &text)
{
    DialogSeam::warning(this, title, text, QMessageBox::Ok);
    setFirmwarePath(QString());
}

// Handles each reported path, typed or set by code. The forms are reset before the probe, so
// values of the previous file cannot remain when the new one lacks a flash configuration or boot
// header.
void ImgFirmware0Widget::slotFirmwareChanged(const QString &text)
{
    flashWidget->resetData();
    bootHeaderWidget->resetData();
    fwInfoTable->resetData();
    isFlashImage = false;
    if (text.isEmpty()) {
        setSubWidgetVisible(false);
        return;
    }

    const FirmwareProbeResult probe = FirmwareProbe::probeFile(text);
    switch (probe.status) {
    case EFirmwareProbeStatus::OpenFailed:
        refuseFile(tr("Error"), tr("Open file failed: ") + text);
        return;
    case EFirmwareProbeStatus::EmptyFile:
        refuseFile(tr("Error"), tr("The firmware file %1 is empty!").arg(text));
        return;
    case EFirmwareProbeStatus::Encrypted:
        refuseFile(tr("Warning"), text + tr(" is encrypted and can not be read."));
        flashWidget->resetData();
        return;
    case EFirmwareProbeStatus::TooManyWords:
        refuseFile(tr("Error"), tr("The flash configuration block of %1 claims more than %2 words and can not be "
                                   "read.")
                                    .arg(text)
                                    .arg(FirmwareProbe::maxFlashWords));
        return;
    // A failed read goes on like a good one at first, since the parts found before the failure are
    // still shown.
    case EFirmwareProbeStatus::ReadFailed:
    case EFirmwareProbeStatus::Ok:
        break;
    }
    // Has to come before the boot header: isFlashImage is set here and passed to the firmware
    // table below.
    if (probe.hasFlashConfig) {
        flashWidget->setData(probe.flashWords, probe.flashConfigOffset);
        isFlashImage = true;
    }
    // Without a boot header these two forms stay in their reset state, and the file is still
    // accepted.
    if (probe.hasBootHeader) {
        bootHeaderWidget->setData(probe.bootHeaderOffset, probe.header);
        fwInfoTable->setData(probe.firmware0, isFlashImage);
    }
    // A failed read keeps what the offsets before it filled in; the forms'
    // visibility, the application state and the image type page stay as
    // they were.
    if (probe.status == EFirmwareProbeStatus::ReadFailed)
        return;
    if (!fileSelector->text().isEmpty()) {
        setSubWidgetVisible(true);
        emit signalItemEnabled(ItemFirmware0, true);
    }
    // Stored before the signal goes out, so a receiver that asks AppInfo already gets the new
    // value.
    AppInfo::instance()->setIsFirmware0Flash(isFlashImage);
    emit signalFlashFirmwareUpdate(isFlashImage);
}

// Reads the type from AppInfo, so the new type must be stored there before this slot runs. The
// boot header and the table learn it first, then the file is handled again.
void ImgFirmware0Widget::slotImageTypeUpdated()
{
    const EImageType type = AppInfo::instance()->getImageType();
    bootHeaderWidget->slotImageTypeUpdated(type);
    fwInfoTable->setImageType(type);
    if (type == FlashImage) {
        if (!fileSelector->text().isEmpty())
            flashWidget->show();
    } else if (type == SerialBootImage) {
        flashWidget->resetData();
        flashWidget->hide();
    }
    // Probes the present file once more for the new type. This resets the forms, so values edited
    // by hand give way to those read from the file.
    if (!fileSelector->text().isEmpty())
        slotFirmwareChanged(fileSelector->text());
}

// Takes over the first entry of "firmware_info" and ignores the others. Nothing is loaded if the
// list is empty or the boot parameters already name an image.
void ImgFirmware0Widget::setImageInfo(const QJsonObject &info)
{
    const QJsonArray firmwares =
        info.value(QStringLiteral("boot_image")).toObject().value(QStringLiteral("firmware_info")).toArray();
    if (firmwares.isEmpty() || !AppInfo::instance()->getBootParameters().imagePath.isEmpty())
        return;
    const QJsonObject first = firmwares.first().toObject();
    // An entry without "fw_type" reads as an empty string and is therefore treated as a commands
    // container too, with no path loaded.
    if (first.value(QStringLiteral("fw_type")).toString() != QLatin1String("application")) {
        AppInfo::instance()->setFirmwareType(CommandsContainer);
        return;
    }
    // The type is set ahead of the path, because a path change can start the probing at once.
    AppInfo::instance()->setFirmwareType(ExecutableFirmware);
    if (first.contains(QStringLiteral("binary_path")))
        setFirmwarePath(first.value(QStringLiteral("binary_path")).toString());
}

// Returns false if the path is empty or one of the forms refuses.
bool ImgFirmware0Widget::getImageInfo(QJsonObject &info)
{
    if (fileSelector->text().isEmpty()) {
        DialogSeam::warning(nullptr, tr("Error"), tr("Firmware 0 path is empty!"), QMessageBox::Ok);
        return false;
    }
    // An empty optional means that the table gave no record; this method then stops without a
    // message of its own.
    std::optional<ImgEditFirmwareInfo> record = fwInfoTable->getInfo();
    if (!record)
        return false;
    record->binaryPath = fileSelector->text();

    // Every form is checked before the descriptor changes, so a refusal
    // leaves it as it was.
    QJsonObject updated = info;
    // QJsonObject hands out copies, so the nested object is taken out, changed and inserted again.
    // "firmware_info" becomes an array with this one entry, while other keys of "boot_image" are
    // kept.
    QJsonObject bootImage = updated.value(QStringLiteral("boot_image")).toObject();
    bootImage.insert(QStringLiteral("firmware_info"), QJsonArray{firmwareEntry(*record)});
    updated.insert(QStringLiteral("boot_image"), bootImage);
    if (!bootHeaderWidget->getImageInfo(updated))
        return false;
    // The flash options are asked just for a flash image; for other types the short circuit skips
    // them, and their content cannot block the result.
    if (AppInfo::instance()->getImageType() == FlashImage && !flashWidget->getImageInfo(updated))
        return false;
    info = updated;
    return true;
}

}  // namespace ImageEditor
