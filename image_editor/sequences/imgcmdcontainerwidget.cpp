/*
 * Joins four forms into one page and moves their contents to and from the descriptor. Saving lets
 * the flash and header forms write into `info` first, then adds a single firmware entry made from
 * the table and the command list. Loading goes the other way and sets the application's firmware
 * type from that entry. Changes of image type are passed on to the parts, and the flash form is
 * shown and saved for a flash image alone.
 */
#include "imgcmdcontainerwidget.h"

#include "appinfo.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgcmdcontainerlistwidget.h"
#include "editorimgeditfirmwareinfo.h"
#include "imgflashwidget.h"

#include <QEvent>
#include <QJsonArray>
#include <QVBoxLayout>

namespace ImageEditor {

ImgCmdContainerWidget::ImgCmdContainerWidget(QWidget *parent) : ImgBaseWidget(ItemCommandsContainer, parent)
{
    setObjectName(QStringLiteral("ImgCmdContainerWidget"));
    initContentUi();
    preventComboboxScroll();
    retranslateUi();
}

void ImgCmdContainerWidget::initContentUi()
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(20);
    cmdListWidget = new ImgCmdContainerListWidget(this);
    fwInfoTable = new FWInfoTableWidget(true, this);
    flashWidget = new ImgFlashWidget(true, this);
    bootHeaderWidget = new ImgBootHeaderWidget(true, this);
    mainLayout->addWidget(cmdListWidget);
    mainLayout->addWidget(fwInfoTable);
    mainLayout->addWidget(flashWidget);
    mainLayout->addWidget(bootHeaderWidget);
    // The parts' reports are passed on as the page's own signal, so a listener needs to connect to
    // the page alone.
    connect(cmdListWidget, &ImgCmdContainerListWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    connect(flashWidget, &ImgFlashWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    connect(bootHeaderWidget, &ImgBootHeaderWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    connect(fwInfoTable, &FWInfoTableWidget::signalItemEnabled, this, &ImgBaseWidget::signalItemEnabled);
    // A new container starts with the table's preset offset, never an empty
    // one; a loaded descriptor overrides it.
    fwInfoTable->resetData();
}

void ImgCmdContainerWidget::retranslateUi()
{
    setTitle(tr("Set the command sequence which you want to program."));
    setAccessibleName(tr("Set the command sequence which you want to program."));
    const QString paragraph = QStringLiteral("<p><b style=\"color:white;\">%1</b>%2</p>");
    setGroupBoxToolTip(
        tr("There are four kind of commands can be used:") +
        paragraph.arg(tr("Configure Memory:"),
                      tr(" This command can be used to set flash memory configuration with flash word.")) +
        paragraph.arg(tr("Write Memory:"), tr(" This command is used to write hexicimal or a file to memory.")) +
        paragraph.arg(tr("Erase Region:"), tr(" This command is used to to erase a fixed length region started with "
                                              "an specified address.")) +
        paragraph.arg(tr("Reset:"), tr(" This command is used to reset the device and it only can be used in FLASH "
                                       "image type.")));
}

void ImgCmdContainerWidget::changeEvent(QEvent *event)
{
    // Only the page's own texts are renewed here, as Qt passes a language change on to the child
    // widgets.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ImgBaseWidget::changeEvent(event);
}

void ImgCmdContainerWidget::slotImageTypeUpdated()
{
    const EImageType type = AppInfo::instance()->getImageType();
    cmdListWidget->updateImageType();
    bootHeaderWidget->slotImageTypeUpdated(type);
    fwInfoTable->setImageType(type);
    if (type == FlashImage) {
        flashWidget->show();
    } else {
        // Reset as well as hidden: values entered for a flash image do not survive a switch to
        // another type, and switching back shows the form in its reset state.
        flashWidget->resetData();
        flashWidget->hide();
    }
}

void ImgCmdContainerWidget::slotFirmwareTypeUpdated()
{
    // The command list ignores the image type while another firmware type is set. Asking again
    // here lets it catch up with an image type that changed in the meantime.
    cmdListWidget->updateImageType();
}

// Stops at the first part that refuses. The flash and header forms have been handed `info` by
// then, so after a false return the caller should not count on it being unchanged.
bool ImgCmdContainerWidget::getImageInfo(QJsonObject &info)
{
    if (AppInfo::instance()->getImageType() == FlashImage && !flashWidget->getImageInfo(info))
        return false;
    if (!bootHeaderWidget->getImageInfo(info))
        return false;
    // This is a copy, taken after both forms have run so that what they put under "boot_image" is
    // kept. It has to be inserted again at the end, or the firmware entry would be lost.
    QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    QJsonObject entry{{QStringLiteral("fw_type"), QStringLiteral("command sequence")}};
    const std::optional<ImgEditFirmwareInfo> record = fwInfoTable->getInfo();
    if (!record)
        return false;
    entry.insert(QStringLiteral("offset"), record->offset);
    entry.insert(QStringLiteral("is_encrypted"), record->isEncrypted);
    entry.insert(QStringLiteral("hash_type"), record->hashType);
    if (!cmdListWidget->getImageInfo(entry))
        return false;
    // The array is replaced as a whole and holds exactly one entry, which matches setImageInfo
    // reading the first element.
    bootImage.insert(QStringLiteral("firmware_info"), QJsonArray{entry});
    info.insert(QStringLiteral("boot_image"), bootImage);
    return true;
}

void ImgCmdContainerWidget::setImageInfo(const QJsonObject &info)
{
    const QJsonArray firmwares =
        info.value(QStringLiteral("boot_image")).toObject().value(QStringLiteral("firmware_info")).toArray();
    // Without a firmware entry nothing is loaded at all, including the header and flash forms.
    if (firmwares.isEmpty())
        return;
    const QJsonObject entry = firmwares.first().toObject();
    // Set before the parts are loaded, because the command list consults this value when it
    // follows the image type. A type other than "application", a missing one included, counts as a
    // commands container.
    AppInfo::instance()->setFirmwareType(entry.value(QStringLiteral("fw_type")).toString() ==
                                                 QLatin1String("application")
                                             ? ExecutableFirmware
                                             : CommandsContainer);
    if (entry.contains(QStringLiteral("command_seq")))
        cmdListWidget->setImageInfo(entry);
    // A key that is absent leaves the default of ImgEditFirmwareInfo in place, and setInfo hands
    // that default to the table.
    ImgEditFirmwareInfo record;
    if (entry.contains(QStringLiteral("hash_type")))
        record.hashType = entry.value(QStringLiteral("hash_type")).toString();
    if (entry.contains(QStringLiteral("offset")))
        record.offset = entry.value(QStringLiteral("offset")).toString();
    bootHeaderWidget->setImageInfo(info);
    flashWidget->setImageInfo(info);
    fwInfoTable->setInfo(record);
}

}  // namespace ImageEditor
