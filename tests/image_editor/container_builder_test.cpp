// A commands container end to end: four command kinds entered through the
// page's dialogs, Generate writes "imageutil.json", the real builder makes
// the flash image, and the independent container walker reads back the same
// commands, memories, addresses and words, in order.
#include "boot_image.h"
#include "container_walker.h"
#include "controller_dock_test_support.h"
#include "editorfileselectwidget.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgcmdcontainerlistwidget.h"
#include "imgcmdcontainerwidget.h"
#include "imgfirmwaretypewidget.h"
#include "imgflashwidget.h"
#include "sequence_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace ImageEditor;
using kvntest::child;

namespace {

// Takes a commands container from dialog input to a flash image and back. The fixture links the
// real builder into the application folder and makes a dock whose container and firmware type
// pages are real while its other pages are spies. The test queues one script per dialog, clicks
// Add once for each, and generates. The outcome is compared at three points: the descriptor, the
// bytes of the image, and a second page loaded from that descriptor. The order in which the
// scripts are queued is the order expected at each point.
class ContainerBuilder : public kvntest::DockFixture
{
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        // The folder comes before the link, because QFile::link creates no missing folders.
        ASSERT_TRUE(QDir().mkpath(appFolder->filePath("tools")));
        ASSERT_TRUE(QFile::link(QStringLiteral(KVN_APP_DIR "/tools/kvn_img_util"), builderPath()));
        // The SoC is chosen before the dock is built, so a page that reads it while being
        // constructed finds KVN8A00 and its memories.
        CommonInfo::instance()->setCurrentSocName("KVN8A00");
        // The container page and the firmware type page are the dock's own.
        dock = std::make_unique<ControllerDock>(nullptr, [this](EImageItem item, QWidget *parent) -> ImgBaseWidget * {
            if (item == ItemCommandsContainer || item == ItemFirmwareType)
                return nullptr;
            auto *page = new kvntest::SpyPage(item, &calls, parent);
            // The image is expected to carry a single firmware entry (fw_count is 1 below), so
            // these three pages start unticked.
            if (item == ItemExip || item == ItemSignature || item == ItemFirmware1) {
                page->setCheckable(true);
                page->setChecked(false);
            }
            return page;
        });
        startWith(FlashImage);
        // The type is set after the start. The test then asserts that the container page is not
        // hidden before it uses it.
        dock->firmwareTypeWidget()->setFirmwareType(CommandsContainer);
    }

    // Chooses the command in the dialog and returns its editor.
    static QWidget *choose(QDialog &dialog, const char *command, const char *editor)
    {
        child<QComboBox>(&dialog, "CommandComboBox")->setCurrentText(QLatin1String(command));
        return child<QWidget>(&dialog, editor);
    }
};

TEST_F(ContainerBuilder, FourCommandKindsReadBackFromTheFlashImage)
{
    ImgCmdContainerWidget *page = dock->cmdContainerWidget();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->isHidden());
    const QString dataPath = appFolder->filePath("otp_words.bin");
    // Read as little-endian words, these eight bytes are 0x04030201 and 0x08070605, the two words
    // looked for in the image below.
    kvntest::writeFile(dataPath, QByteArray::fromHex("0102030405060708"));

    // The scripts are queued before the first click, because a click on Add opens its dialog at
    // once and needs its script ready.
    kvntest::ScriptedDialogs dialogs;
    fillAndConfirm(dialogs, [](QDialog &d) {
        QWidget *e = choose(d, "Configure Memory", "ContainerConfigMemoryWidget");
        child<QLineEdit>(e, "DataWordsEdit")->setText("0xfcf90002,0x7,0x0");
    });
    fillAndConfirm(dialogs, [](QDialog &d) {
        QWidget *e = choose(d, "Write Memory", "ContainerWriteMemoryWidget");
        child<QLineEdit>(e, "AddressLineEdit")->setText("0x80001000");
        child<QLineEdit>(e, "DataWordsEdit")->setText("0x11111111,0x22222222");
    });
    fillAndConfirm(dialogs, [dataPath](QDialog &d) {
        QWidget *e = choose(d, "Write Memory", "ContainerWriteMemoryWidget");
        auto *memory = child<QComboBox>(e, "MemoryIdComboBox");
        memory->setCurrentIndex(memory->findText("OTP"));
        child<QLineEdit>(e, "AddressLineEdit")->setText("16");  // decimal: word 16
        child<QRadioButton>(e, "FileRadioButton")->click();
        child<FileSelectWidget>(e, "WriteFileSelect")->setText(dataPath);
    });
    fillAndConfirm(dialogs, [](QDialog &d) {
        QWidget *e = choose(d, "Erase Region", "ContainerEraseRegionWidget");
        child<QLineEdit>(e, "AddressLineEdit")->setText("0x80010000");
        // Decimal 4096 reaches the descriptor as "0x00001000" and the image as 0x1000.
        child<QLineEdit>(e, "LengthLineEdit")->setText("4096");
    });
    fillAndConfirm(dialogs, [](QDialog &d) {
        choose(d, "Reset", "ContainerResetWidget");
        child<QComboBox>(&d, "ResetTypeComboBox")->setCurrentIndex(1);
    });
    // One click for each queued script: configure, write, write from file, erase, reset.
    for (int i = 0; i < 5; ++i)
        child<QToolButton>(page, "CmdContainerAddButton")->click();
    ASSERT_EQ(page->commandList()->commands().size(), 5);

    // A new container starts with an offset the builder takes (the table's
    // preset for the image type).
    EXPECT_FALSE(child<QLineEdit>(page->firmwareTable(), "FirmwareOffsetEdit")->text().isEmpty());
    child<QComboBox>(page->firmwareTable(), "HashTypeComboBox")->setCurrentText("SHA256");
    child<QLineEdit>(page->headerForm(), "HeaderOffsetEdit")->setText("0x1000");
    // The first flash word is 0xfcf90001 while the configure command has 0xfcf90002, so taking one
    // for the other would fail the comparisons.
    page->flashForm()->setData({"0xfcf90001", "0x7"}, 0x400);
    setOutputPath(appFolder->filePath("container.bin"));

    clickGenerate();
    ASSERT_TRUE(waitForRun());
    // Message boxes are checked before the file, so a refusal by a page is reported with its own
    // text and not as a missing image.
    ASSERT_TRUE(dialogs.boxTexts().isEmpty()) << dialogs.boxTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(appFolder->filePath("container.bin"))) << outputLog().toStdString();

    const QJsonArray written =
        readDescriptor()["boot_image"].toObject()["firmware_info"].toArray().at(0).toObject()["command_seq"].toArray();
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"command": "configure-memory", "memory_id": "0x10000", "data_words": ["0xfcf90002", "0x7", "0x0"]},
        {"command": "write-memory", "memory_id": "0x10000", "start_addr": "0x80001000",
         "data_words": ["0x11111111", "0x22222222"]},
        {"command": "write-memory", "memory_id": "0x20000", "start_addr": "0x00000010", "file_path": "PATH"},
        {"command": "erase-region", "memory_id": "0x10000", "start_addr": "0x80010000", "size": "0x00001000"},
        {"command": "reset", "extra": "1"}])")
                                   .array();
    // JSON values are copies, so the object is taken out, given the real path and stored back.
    // Changing the copy alone would leave "PATH" in the expected array.
    QJsonArray withPath = expected;
    QJsonObject file = withPath.at(2).toObject();
    file["file_path"] = dataPath;
    withPath[2] = file;
    EXPECT_EQ(written, withPath);

    // The image: boot header at 0x1000, the container where its entry says.
    const QByteArray image = kvntest::readFile(appFolder->filePath("container.bin"));
    const auto *bytes = reinterpret_cast<const uint8_t *>(image.constData());
    // The 16-byte header and the 128-byte entry right behind it must lie within the image before
    // either is parsed.
    ASSERT_GT(image.size(), 0x1000 + 16 + 128);
    ::boot_image_hdr_t header;
    ASSERT_TRUE(BootImage::parse(bytes + 0x1000, 16, header));
    EXPECT_EQ(header.fw_count, 1);
    ::firmware_info_t entry;
    ASSERT_TRUE(BootImage::parse(bytes + 0x1010, 128, entry));
    EXPECT_EQ(entry.fw_type, 1);  // command sequence
    EXPECT_EQ(entry.hash_type, BootImage::kHashSha256);
    // The entry's offset counts from the boot header, not from the start of the image, hence the
    // added 0x1000 here and in the copy below.
    ASSERT_LE(0x1000 + entry.offset + entry.size, uint32_t(image.size()));
    const containerwalk::Bytes container(bytes + 0x1000 + entry.offset, bytes + 0x1000 + entry.offset + entry.size);
    const containerwalk::Bytes digest(entry.digest, entry.digest + 32);
    const std::vector<containerwalk::Node> nodes = containerwalk::walk(container, digest, EVP_sha256());
    // Header node, configure, write, the file's one chunk, erase, reset.
    ASSERT_EQ(nodes.size(), 6u);
    using containerwalk::le32;
    struct Expected {
        uint8_t type;
        uint32_t memory;
        uint32_t address;
        uint32_t length;  // 0: not checked
        std::vector<uint32_t> words;
    };
    const Expected commands[] = {
        {3, 0x10000, 0, 12, {0xfcf90002, 0x7, 0x0}},
        {4, 0x10000, 0x80001000, 8, {0x11111111, 0x22222222}},
        {4, 0x20000, 0x10, 0, {0x04030201, 0x08070605}},  // a file chunk: zero-filled
        {7, 0x10000, 0x80010000, 0x1000, {}},
    };
    // Node 0 is the header, so command i is at i + 1. In the plain bytes the type is at 0, the
    // memory at 4, the address at 8, the length at 12 and the data from 16. The length is in
    // bytes: three configure words give 12.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const uint8_t *n = nodes[i + 1].plain.data();
        EXPECT_EQ(n[0], commands[i].type);
        EXPECT_EQ(le32(n + 4), commands[i].memory);
        EXPECT_EQ(le32(n + 8), commands[i].address);
        if (commands[i].length != 0) {
            EXPECT_EQ(le32(n + 12), commands[i].length);
        }
        for (size_t w = 0; w < commands[i].words.size(); ++w)
            EXPECT_EQ(le32(n + 16 + 4 * w), commands[i].words[w]) << w;
    }
    EXPECT_EQ(nodes[5].plain[0], 8);  // reset
    EXPECT_EQ(nodes[5].plain[4], 1);  // hot

    // Loading the written descriptor gives the same commands back.
    ImgCmdContainerWidget again;
    again.setImageInfo(readDescriptor());
    ASSERT_EQ(again.commandList()->commands().size(), 5);
    // Parameters are compared and identifiers are not: the descriptor holds no identifier, so a
    // loaded command gets a new one.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again.commandList()->commands().at(i).params, page->commandList()->commands().at(i).params) << i;
}

}  // namespace
