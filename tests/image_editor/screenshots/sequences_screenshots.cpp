// Screenshots of the commands container page of a flash boot image with a
// command of every kind and of its header form, of the command dialog on a
// write-memory command, of the DDR sequence page with the KVN8A00evk
// template, its two record dialogs and the SoC choice. Usage:
// sequences_screenshots [folder]
#include "appinfo.h"
#include "controllerdock.h"
#include "ddrregaddwidget.h"
#include "ddrwriteregmapwidget.h"
#include "editorcommoninfo.h"
#include "imgbootheaderwidget.h"
#include "imgcmdadddlg.h"
#include "imgcmdcontainerlistwidget.h"
#include "imgcmdcontainerwidget.h"
#include "imgfirmwaretypewidget.h"
#include "imgflash2ddrwidget.h"
#include "kvnguiresources.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "socselectdlg.h"
#include "tempappfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kvnInitGuiResources();
    const QString folder = kvntest::screenshotFolder(argc, argv);
    kvntest::TempAppFolder appFolder;
    using namespace ImageEditor;
    CommonInfo::instance()->init();
    CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN8A00"));
    BootParameters boot;
    boot.imageType = FlashImage;
    AppInfo::instance()->setBootParams(boot);

    MainWindow window;
    window.resize(1400, 1300);
    window.show();
    window.loadData();
    window.controllerDock()->firmwareTypeWidget()->setFirmwareType(CommandsContainer);
    ImgCmdContainerWidget *page = window.controllerDock()->cmdContainerWidget();
    page->setImageInfo(QJsonDocument::fromJson(R"({
        "flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90001", "0x7"]},
        "boot_image": {"header": {"offset": "0x1000"},
                       "firmware_info": [{"fw_type": "command sequence", "offset": "auto", "hash_type": "sha256",
                                          "command_seq": [
            {"command": "configure-memory", "memory_id": "0x10000", "data_words": ["0xfcf90002", "0x7", "0x0"]},
            {"command": "erase-region", "memory_id": "0x10000", "start_addr": "0x80010000", "size": "0x00001000"},
            {"command": "write-memory", "memory_id": "0x10000", "start_addr": "0x80010000",
             "data_words": ["0x11111111", "0x22222222"]},
            {"command": "reset", "extra": "1"}]}]}})")
                            .object());
    QApplication::processEvents();
    bool ok = kvntest::saveScreenshot(page, QDir(folder).filePath(QStringLiteral("image_editor_commands_container.png")));
    // Its header form: the descriptor gave only the offset, the versions
    // keep the form's defaults.
    ok = kvntest::saveScreenshot(page->headerForm(),
                                 QDir(folder).filePath(QStringLiteral("image_editor_container_header.png"))) &&
         ok;

    // A write being composed: the address typed, the words not yet, so the
    // field shows its placeholder beside typed text.
    const CmdContainerCommand write{QStringLiteral("shot"), ContainerCmdWriteMemory,
                                    {{QStringLiteral("memory_id"), QStringLiteral("0x20000")},
                                     {QStringLiteral("start_addr"), QStringLiteral("0x00000010")}}};
    ImgCmdAddDlg dialog(write, 2, &window);
    ok = kvntest::saveScreenshot(&dialog, QDir(folder).filePath(QStringLiteral("image_editor_command_dialog.png"))) &&
         ok;

    // The DDR sequence page is built but not placed by the dock: shown alone.
    ImgFlash2ddrWidget ddr;
    ddr.resize(760, 1100);
    ddr.setChecked(true);
    ddr.templateBox()->click();
    ok = kvntest::saveScreenshot(&ddr, QDir(folder).filePath(QStringLiteral("image_editor_ddr_sequence.png"))) && ok;

    // The DDR page's two record dialogs and the SoC choice, over the window.
    ImgDDRRegAddDlg ddrCommand(Flash2DDRCommand(), 0, &window);
    ok = kvntest::saveScreenshot(&ddrCommand, QDir(folder).filePath(QStringLiteral("image_editor_ddr_command.png"))) &&
         ok;
    DDRWriteRegValueAddDlg ddrValue(Flash2DDRCommand(), 0, &window);
    ok = kvntest::saveScreenshot(&ddrValue, QDir(folder).filePath(QStringLiteral("image_editor_ddr_value.png"))) && ok;
    SocSelectDlg soc(&window);
    ok = kvntest::saveScreenshot(&soc, QDir(folder).filePath(QStringLiteral("image_editor_soc_dialog.png"))) && ok;
    return ok ? 0 : 1;
}
