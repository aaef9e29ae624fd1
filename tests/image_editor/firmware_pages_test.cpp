// The firmware information table, the boot header and flash forms, and the
// firmware pages that embed them.
#include "appinfo.h"
#include "boot_image.h"
#include "firmwareeditorstart.h"
#include "fwinfotablewidget.h"
#include "imgbootheaderwidget.h"
#include "imgfirmware0widget.h"
#include "imgfirmware1widget.h"
#include "imgfirmwaretypewidget.h"
#include "imgflashwidget.h"
#include "scripteddialogs.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace ImageEditor;

namespace {

// Drives the forms and pages as a user or a file would, and looks at the shown texts, the signals,
// the message boxes and the JSON object that getImageInfo fills. Values enter through setData from
// parsed bytes, through setInfo or setImageInfo from saved records, or through the line edits;
// getInfo and getImageInfo check them on the way out. ImgFirmware0Widget ties this together:
// setFirmwarePath probes a file, fills the table, header form and flash form, and passes the
// outcome on through a signal and AppInfo.
QLineEdit *edit(QWidget *parent, const char *name)
{
    return parent->findChild<QLineEdit *>(QLatin1String(name));
}

QComboBox *combo(QWidget *parent, const char *name)
{
    return parent->findChild<QComboBox *>(QLatin1String(name));
}

class FirmwareForms : public ::testing::Test
{
protected:
    // Some tests switch the shared AppInfo to a RAM image or change its flash flag, so this start
    // has to be repeated for each test.
    void SetUp() override
    {
        kvntest::startFirmwareEditor(QStringLiteral("KVN7A00/KVN7B00"), FlashImage);
        ASSERT_TRUE(dir.isValid());
    }

    QString writeFile(const QString &name, const QByteArray &data)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    }

    // size zero bytes with each word (little-endian) at its offset. Composed
    // in a plain buffer: writing through QByteArray::data() makes the
    // compiler see the shared empty array as the destination.
    static std::vector<uint8_t> wordsAt(size_t size, std::initializer_list<std::pair<size_t, uint32_t>> words)
    {
        std::vector<uint8_t> bytes(size, 0);
        // Each offset needs four bytes behind it inside size; a word at 0x400 fits into 0x404
        // bytes exactly.
        for (const auto &word : words)
            BootImage::putLe32(bytes.data() + word.first, word.second);
        return bytes;
    }
    static QByteArray toByteArray(const std::vector<uint8_t> &bytes)
    {
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    }

    // A small flash image put together by hand: the flash block at 0x400, the boot header at
    // 0x1000 and one firmware entry behind the 16-byte header, at 0x1010.
    static QByteArray flashImage()
    {
        std::vector<uint8_t> image = wordsAt(0x3000, {{0x400, 0xFCF90002}, {0x404, 0x70000007}, {0x408, 0x00000100}});
        uint8_t *bytes = image.data();
        boot_image_hdr_t header;
        // The largest values of the 16-bit and the 8-bit version field, so a narrower or signed
        // conversion on the way to the form would show.
        header.software_version = 65535;
        header.fuse_version = 255;
        firmware_info_t entry;
        entry.offset = 0x2000;
        entry.load_addr = 0x80003000;
        entry.entry_point = 0x80003004;
        entry.hash_type = BootImage::kHashSm3;
        BootImage::serialize(header, bytes + 0x1000);
        BootImage::serialize(entry, bytes + 0x1010);
        return toByteArray(image);
    }

    QTemporaryDir dir;
};

TEST_F(FirmwareForms, TableFillsFromAnEntry)
{
    struct Case {
        uint8_t hash;
        QString shown;
    };
    // Codes 1 and 4 have names of their own, while 0 and the unknown 7 both show None.
    for (const Case &c : {Case{1, "SHA256"}, Case{4, "SM3"}, Case{0, "None"}, Case{7, "None"}}) {
        FWInfoTableWidget table(false);
        firmware_info_t entry;
        entry.offset = 0x2000;
        entry.load_addr = 0x80003000;
        entry.entry_point = 0;
        entry.hash_type = c.hash;
        // With true as the second argument the type box shows XiP. The offset appears as 0x2000,
        // while addresses are padded to eight digits, so entry point 0 becomes 0x00000000.
        table.setData(entry, true);
        EXPECT_EQ(edit(&table, "FirmwareOffsetEdit")->text(), "0x2000");
        EXPECT_EQ(edit(&table, "LoadAddressEdit")->text(), "0x80003000");
        EXPECT_EQ(edit(&table, "EntryPointEdit")->text(), "0x00000000");
        EXPECT_EQ(combo(&table, "HashTypeComboBox")->currentText(), c.shown);
        EXPECT_EQ(combo(&table, "FirmwareTypeComboBox")->currentText(), "XiP");
        // Unticking the signing page brings back the detected hash.
        table.slotSignatureCbbIndexChanged("ecdsa_p256");
        // A signature type forces SHA256 over whatever the entry held, so the table has to
        // remember the earlier choice; for an SM3 entry the box goes from SM3 to SHA256 and back.
        EXPECT_EQ(combo(&table, "HashTypeComboBox")->currentText(), "SHA256");
        table.slotSignatureCbbIndexChanged(QString());
        EXPECT_EQ(combo(&table, "HashTypeComboBox")->currentText(), c.shown);
    }
}

TEST_F(FirmwareForms, TableRefusesWhatTheBuilderWouldMisread)
{
    struct Case {
        QString offset, load, entry;
        QString message;  // empty: accepted
        QString deliveredOffset;
    };
    // The offset accepts the word auto in any of the tried forms, so au and AUTO are both
    // delivered as auto. 010 is refused because it can be read as ten or, by C rules, as octal
    // eight, and a bare 0x has no digits. For the load address, 0 and 0x0 both pass.
    const QList<Case> cases = {
        {"", "0x0", "0x0", "Firmware's offset is empty!", {}},
        {"au", "0x0", "0x0", {}, "auto"},
        {"AUTO", "0", "0", {}, "auto"},
        {"0x2000", "", "0x0", "Firmware's load address is empty!", {}},
        {"0x2000", "0x0", "", "Firmware's entry point is empty!", {}},
        {"0x", "0x0", "0x0", "Firmware's offset \"0x\"", {}},
        {"010", "0x0", "0x0", "Firmware's offset \"010\"", {}},
        {"0x2000", "0x", "0x0", "Firmware's load address \"0x\"", {}},
        {"0x2000", "0x0", "010", "Firmware's entry point \"010\"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset.toStdString() + "/" + c.load.toStdString() + "/" + c.entry.toStdString());
        kvntest::ScriptedDialogs dialogs(c.message.isEmpty() ? QStringList() : QStringList{"Ok"});
        FWInfoTableWidget table(false);
        ImgEditFirmwareInfo record;
        record.offset = c.offset;
        record.loadAddress = c.load;
        record.entryPoint = c.entry;
        record.hashType = "sha256";
        record.isEncrypted = true;
        table.setInfo(record);
        const std::optional<ImgEditFirmwareInfo> result = table.getInfo();
        if (c.message.isEmpty()) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->offset, c.deliveredOffset);
            EXPECT_EQ(result->hashType, "sha256");
            EXPECT_FALSE(result->isEncrypted);
            EXPECT_TRUE(dialogs.requests().isEmpty());
        } else {
            EXPECT_FALSE(result.has_value());
            ASSERT_EQ(dialogs.requests().size(), 1);
            EXPECT_EQ(dialogs.titles().value(0), "Error");
            EXPECT_TRUE(dialogs.texts().value(0).startsWith(c.message)) << dialogs.texts().value(0).toStdString();
        }
    }
}

TEST_F(FirmwareForms, ContainerTableKeepsRestoredAddresses)
{
    FWInfoTableWidget table(true);
    ImgEditFirmwareInfo record{"0x100", "sm3", false, "0x10", "0x20", {}};
    table.setInfo(record);
    // Outside container mode an empty load address is refused. Here the restored 0x10 is delivered
    // although the edit is empty.
    edit(&table, "LoadAddressEdit")->clear();
    const auto result = table.getInfo();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->loadAddress, "0x10");
    EXPECT_EQ(result->hashType, "sm3");
}

TEST_F(FirmwareForms, HeaderFormRefusalsLeaveTheDescriptor)
{
    struct Case {
        QString offset, sw, fuse, message;
    };
    const QList<Case> cases = {
        {"", "0", "0", "Please input offset!"},
        {"0x", "0", "0", "Firmware container offset \"0x\""},
        {"010", "0", "0", "Firmware container offset \"010\""},
        {"0x1000", "65536", "0", "Software Version \"65536\""},
        {"0x1000", "-1", "0", "Software Version \"-1\""},
        {"0x1000", "0", "256", "FUSE Version \"256\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        kvntest::ScriptedDialogs dialogs({"Ok"});
        ImgBootHeaderWidget form(false);
        // The caller's object already holds a header, because a refusal must leave existing data
        // as it was and not only avoid adding some.
        QJsonObject info{{"boot_image", QJsonObject{{"header", QJsonObject{{"offset", c.offset}}}}}};
        QJsonObject header{{"offset", c.offset}};
        if (!c.sw.isEmpty())
            header.insert("sw_version", c.sw.toInt());
        form.setImageInfo(QJsonObject{{"boot_image", QJsonObject{{"header", header}}}});
        // Typed over the restored values, so the edits hold the exact text of the case: 65536, -1
        // and 256 lie just outside the 16-bit and 8-bit ranges.
        edit(&form, "HeaderOffsetEdit")->setText(c.offset);
        edit(&form, "SoftwareVersionEdit")->setText(c.sw);
        edit(&form, "FuseVersionEdit")->setText(c.fuse);
        const QJsonObject before = info;
        EXPECT_FALSE(form.getImageInfo(info));
        EXPECT_EQ(info, before);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(c.message)) << dialogs.texts().value(0).toStdString();
    }
}

TEST_F(FirmwareForms, FreshHeaderFormIsReset)
{
    struct Case {
        bool containerMode;
        QString title;
    };
    const QList<Case> cases = {
        {false, "The offset can not be detected and you must input it manually!"},
        {true, "Firmware Container Configuration"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.containerMode);
        ImgBootHeaderWidget form(c.containerMode);
        EXPECT_EQ(form.title(), c.title);
        EXPECT_TRUE(edit(&form, "HeaderOffsetEdit")->text().isEmpty());
        EXPECT_EQ(edit(&form, "SoftwareVersionEdit")->text(), "0");
        EXPECT_EQ(edit(&form, "FuseVersionEdit")->text(), "0");
        // The offset stays empty until the form knows the image type; a flash image then gives
        // 0x1000, while the version numbers start at 0 without this step.
        form.slotImageTypeUpdated(FlashImage);
        QJsonObject info;
        ASSERT_TRUE(form.getImageInfo(info));
        EXPECT_EQ(info["boot_image"].toObject()["header"].toObject(),
                  (QJsonObject{{"offset", "0x1000"}, {"sw_version", 0}, {"fuse_version", 0}}));
    }
}

TEST_F(FirmwareForms, HeaderFormWritesAndFillsFromAHeader)
{
    ImgBootHeaderWidget form(false);
    form.slotImageTypeUpdated(FlashImage);
    boot_image_hdr_t header;
    header.software_version = 65535;
    header.fuse_version = 255;
    // Position 0 does not tell where the header belongs in a flash image, so the 0x1000 from the
    // image type stays. Position 16 is taken over and shown with four digits.
    form.setData(0, header);  // the file starts with the header
    EXPECT_EQ(edit(&form, "HeaderOffsetEdit")->text(), "0x1000");
    form.setData(16, header);
    EXPECT_EQ(edit(&form, "HeaderOffsetEdit")->text(), "0x0010");
    // An emptied version is left out of the written header, neither turned into 0 nor refused as
    // an empty offset is.
    edit(&form, "SoftwareVersionEdit")->clear();
    // The firmware list already in boot_image has to survive, so the form must merge its header
    // into the object instead of replacing it.
    QJsonObject info{{"boot_image", QJsonObject{{"firmware_info", QJsonArray{1}}}}};
    ASSERT_TRUE(form.getImageInfo(info));
    const QJsonObject bootImage = info["boot_image"].toObject();
    EXPECT_EQ(bootImage["firmware_info"].toArray().size(), 1);
    EXPECT_EQ(bootImage["header"].toObject(), (QJsonObject{{"offset", "0x0010"}, {"fuse_version", 255}}));
}

TEST_F(FirmwareForms, FlashFormWordsAndRefusals)
{
    struct Case {
        QString offset, words, message;
    };
    // Words are split at commas and empty parts are kept, so a trailing comma makes an empty word
    // 1. The limit of five includes the first word, which is why the last case, with six in all,
    // is refused.
    const QList<Case> cases = {
        {"", "0x1", "Address is empty!"},
        {"0x0400", "", "Flash option is empty!"},
        {"0x", "0x1", "Address \"0x\""},
        {"0x0400", ",,", "Flash Word: word 0 is empty."},
        {"0x0400", "0xfcf90001,", "Flash Word: word 1 is empty."},
        {"0x0400", "0xfcf90001,0xfc zz", "Flash Word: word 1"},
        {"0x0400", "0xfcf90005,1,2,3,4,5", "Flash Word: at most 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        kvntest::ScriptedDialogs dialogs({"Ok"});
        ImgFlashWidget form(false);
        form.setImageInfo(QJsonObject{{"flash_cfg", QJsonObject{{"offset", c.offset}}}});
        edit(&form, "FlashWordsEdit")->setText(c.words);
        QJsonObject info;
        EXPECT_FALSE(form.getImageInfo(info));
        EXPECT_TRUE(info.isEmpty());
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_TRUE(dialogs.texts().value(0).startsWith(c.message)) << dialogs.texts().value(0).toStdString();
    }

    ImgFlashWidget form(false);
    EXPECT_EQ(form.offsetText(), "0x0400");
    EXPECT_FALSE(form.flashwords().isEmpty());  // the SoC's default typical set
    QSignalSpy enabled(&form, &ImgFlashWidget::signalItemEnabled);
    // Four words are given although the first one counts two; all four are kept, including the
    // zero at the end, and come out again in cfg_option. Position 0 is taken over as 0x0000,
    // whereas the header form keeps its default for 0.
    form.setData({"0xfcf90002", "0x70000007", "0x00000100", "0x00000000"}, 0);
    EXPECT_EQ(form.offsetText(), "0x0000");
    EXPECT_EQ(combo(&form, "FlashTypeComboBox")->currentText(), "CUSTOM");
    ASSERT_FALSE(enabled.isEmpty());
    EXPECT_TRUE(enabled.last().at(1).toBool());
    QJsonObject info;
    ASSERT_TRUE(form.getImageInfo(info));
    EXPECT_EQ(info["flash_cfg"].toObject(),
              (QJsonObject{{"offset", "0x0000"},
                           {"cfg_option", QJsonArray{"0xfcf90002", "0x70000007", "0x00000100", "0x00000000"}}}));
}

TEST_F(FirmwareForms, Firmware0FillsFromAFlashImage)
{
    ImgFirmware0Widget page;
    // Connected before the path is set, because the probe sends its signal during that call.
    QSignalSpy flash(&page, &ImgFirmware0Widget::signalFlashFirmwareUpdate);
    page.slotImageTypeUpdated();
    page.setFirmwarePath(writeFile("flash.bin", flashImage()));
    ASSERT_EQ(flash.size(), 1);
    EXPECT_TRUE(flash.first().at(0).toBool());
    EXPECT_TRUE(AppInfo::instance()->getIsFirmware0Flash());
    EXPECT_EQ(page.flashForm()->flashwords(), "0xfcf90002,0x70000007,0x00000100,0x00000000");
    EXPECT_EQ(page.flashForm()->offsetText(), "0x0400");
    EXPECT_EQ(edit(page.headerForm(), "HeaderOffsetEdit")->text(), "0x1000");
    EXPECT_EQ(edit(page.headerForm(), "SoftwareVersionEdit")->text(), "65535");
    EXPECT_EQ(edit(page.headerForm(), "FuseVersionEdit")->text(), "255");
    EXPECT_EQ(edit(page.firmwareTable(), "FirmwareOffsetEdit")->text(), "0x2000");
    EXPECT_EQ(edit(page.firmwareTable(), "EntryPointEdit")->text(), "0x80003004");

    QJsonObject info;
    ASSERT_TRUE(page.getImageInfo(info));
    const QJsonObject entry = info["boot_image"].toObject()["firmware_info"].toArray().at(0).toObject();
    EXPECT_EQ(entry["offset"].toString(), "0x2000");
    EXPECT_EQ(entry["hash_type"].toString(), "sm3");
    EXPECT_EQ(entry["fw_type"].toString(), "application");
    // Compared as a QJsonValue, so a missing key fails too, where toBool would turn it into false.
    EXPECT_EQ(entry["is_encrypted"], QJsonValue(false));
    EXPECT_EQ(entry["binary_path"].toString(), page.firmwarePath());
    EXPECT_TRUE(info.contains("flash_cfg"));

    // A RAM image writes no flash configuration.
    AppInfo::instance()->setImageType(SerialBootImage);
    // Tells the page about the type just set in AppInfo. The path and the earlier probe stay as
    // they are, so leaving out flash_cfg has to follow from the image type.
    page.slotImageTypeUpdated();
    QJsonObject ram;
    ASSERT_TRUE(page.getImageInfo(ram));
    EXPECT_FALSE(ram.contains("flash_cfg"));
}

TEST_F(FirmwareForms, Firmware0RefusesFilesItCannotRead)
{
    QByteArray encrypted = flashImage();
    // Only the first 256 bytes change, to varied values from 0x21 to 0xB6; the flash block and
    // header behind them stay valid, so the refusal has to come from the start of the file. A file
    // of one repeated byte does not count as encrypted, as the raw files further down show.
    for (int i = 0; i < 256; ++i)
        encrypted[i] = char(0x21 + i % 150);
    // The low four bits claim 15 further words, where a block holds five in all. The file reaches
    // far beyond the block, so this is a wrong count and not a block cut short by the end of the
    // file.
    const QByteArray claim = toByteArray(wordsAt(0x2000, {{0x400, 0xFCF9FFFF}}));
    struct Case {
        QString path;
        QString title;
        QString message;
    };
    const QList<Case> cases = {
        {dir.filePath("absent.bin"), "Error", "Open file failed: "},
        {writeFile("empty.bin", {}), "Error", "The firmware file "},
        {writeFile("encrypted.bin", encrypted), "Warning", " is encrypted and can not be read."},
        {writeFile("claim.bin", claim), "Error", "The flash configuration block of "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        kvntest::ScriptedDialogs dialogs({"Ok"});
        ImgFirmware0Widget page;
        QSignalSpy flash(&page, &ImgFirmware0Widget::signalFlashFirmwareUpdate);
        page.setFirmwarePath(c.path);
        EXPECT_TRUE(page.firmwarePath().isEmpty());
        EXPECT_TRUE(flash.isEmpty());
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.titles().value(0), c.title);
        EXPECT_TRUE(dialogs.texts().value(0).contains(c.message)) << dialogs.texts().value(0).toStdString();
        // With the path gone, generation stops at the page.
        QJsonObject info;
        EXPECT_FALSE(page.getImageInfo(info));
        EXPECT_TRUE(info.isEmpty());
    }
}

TEST_F(FirmwareForms, Firmware0BlockCutShortFillsNothing)
{
    // A 0x404-byte file whose block at 0x400 claims three more words.
    const QByteArray cut = toByteArray(wordsAt(0x404, {{0x400, 0xFCF90003}}));
    // Both starting values are needed: with false alone, a probe that stored false would look like
    // no change.
    for (bool flashBefore : {true, false}) {
        SCOPED_TRACE(flashBefore);
        AppInfo::instance()->setIsFirmware0Flash(flashBefore);
        kvntest::ScriptedDialogs dialogs;
        ImgFirmware0Widget page;
        page.slotImageTypeUpdated();
        const QString defaultWords = page.flashForm()->flashwords();
        QSignalSpy flash(&page, &ImgFirmware0Widget::signalFlashFirmwareUpdate);
        QSignalSpy items(&page, &ImgBaseWidget::signalItemEnabled);
        page.setFirmwarePath(writeFile("cut.bin", cut));
        // A failed probe: the path stays, nothing is asked, nothing invented,
        // and the application state and the image type page hear nothing.
        EXPECT_EQ(page.firmwarePath(), dir.filePath("cut.bin"));
        EXPECT_TRUE(dialogs.requests().isEmpty());
        EXPECT_EQ(page.flashForm()->flashwords(), defaultWords);
        EXPECT_EQ(page.flashForm()->offsetText(), "0x0400");
        EXPECT_EQ(combo(page.flashForm(), "FlashTypeComboBox")->currentIndex(), 0);
        EXPECT_TRUE(flash.isEmpty());
        EXPECT_EQ(AppInfo::instance()->getIsFirmware0Flash(), flashBefore);
        for (const QList<QVariant> &item : items)
            EXPECT_NE(item.at(0).value<EImageItem>(), ItemFirmware0);
    }
}

TEST_F(FirmwareForms, Firmware0AcceptsShortRawFiles)
{
    // The sizes end before the flash block, exactly where it would begin, and at 0x1004, four
    // bytes into the place of the 16-byte header. A probe has to check the length before each of
    // these reads.
    for (int size : {100, 0x400, 4100}) {
        SCOPED_TRACE(size);
        kvntest::ScriptedDialogs dialogs;
        ImgFirmware0Widget page;
        QSignalSpy flash(&page, &ImgFirmware0Widget::signalFlashFirmwareUpdate);
        page.setFirmwarePath(writeFile(QString("raw%1.bin").arg(size), QByteArray(size, '\x33')));
        EXPECT_FALSE(page.firmwarePath().isEmpty());
        // Unlike a cut flash block, a raw file is a completed probe whose answer is that it is no
        // flash image, so one signal with false is sent.
        ASSERT_EQ(flash.size(), 1);
        EXPECT_FALSE(flash.first().at(0).toBool());
        EXPECT_TRUE(dialogs.requests().isEmpty());
        EXPECT_EQ(page.firmwareTable()->title(),
                  "Firmware information can not be detected and you must input it manually!");
    }
}

TEST_F(FirmwareForms, Firmware1AppendsTheSecondEntry)
{
    ImgFirmware1Widget page;
    // The list already has an entry, as it would after firmware 0; comparing with first shows that
    // neither the unticked page nor a refusal touches it.
    QJsonObject info{{"boot_image", QJsonObject{{"firmware_info", QJsonArray{QJsonObject{{"offset", "auto"}}}}}}};
    const QJsonObject first = info;
    EXPECT_TRUE(page.getImageInfo(info));  // unticked: nothing
    EXPECT_EQ(info, first);

    page.setChecked(true);
    {
        // Each step has its own block, so its script ends before the next one starts and the texts
        // hold the message of that step alone.
        kvntest::ScriptedDialogs dialogs({"Ok"});
        EXPECT_FALSE(page.getImageInfo(info));
        EXPECT_EQ(dialogs.texts(), QStringList{"Firmware 1 path is empty!"});
        EXPECT_EQ(info, first);
    }
    page.setFirmwarePath(writeFile("core1.bin", QByteArray(64, '\1')));
    {
        kvntest::ScriptedDialogs dialogs({"Ok"});
        EXPECT_FALSE(page.getImageInfo(info));  // load address still empty
        EXPECT_EQ(dialogs.texts(), QStringList{"Firmware's load address is empty!"});
    }
    edit(page.firmwareTable(), "LoadAddressEdit")->setText("0x20000000");
    edit(page.firmwareTable(), "EntryPointEdit")->setText("0x20000000");
    ASSERT_TRUE(page.getImageInfo(info));
    const QJsonArray entries = info["boot_image"].toObject()["firmware_info"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(1).toObject()["offset"].toString(), "auto");
    EXPECT_EQ(entries.at(1).toObject()["load_addr"].toString(), "0x20000000");
}

TEST_F(FirmwareForms, FirmwareTypePage)
{
    ImgFirmwareTypeWidget page;
    QSignalSpy types(&page, &ImgFirmwareTypeWidget::signalFirmwareTypeUpdated);
    page.setFirmwareType(CommandsContainer);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.last().at(0).value<EFirmwareType>(), CommandsContainer);
    page.setFirmwareType(ExecutableFirmware);
    EXPECT_EQ(types.last().at(0).value<EFirmwareType>(), ExecutableFirmware);

    AppInfo::instance()->setImageType(SerialBootImage);
    AppInfo::instance()->setIsFirmware0Flash(true);
    // The slot makes the page look at AppInfo again. A RAM image cannot be combined with a flash
    // image as firmware 0, so the executable choice is disabled and the page moves to the
    // container by itself, which keeps a disabled choice from staying selected.
    page.slotExeImageStateUpdated();
    auto *executable = page.findChild<QRadioButton *>("ExecutableFirmwareRadioButton");
    EXPECT_FALSE(executable->isEnabled());
    EXPECT_EQ(types.last().at(0).value<EFirmwareType>(), CommandsContainer);
    AppInfo::instance()->setIsFirmware0Flash(false);
    page.slotExeImageStateUpdated();
    // Clearing the flag is enough to bring the choice back, although the image type is still RAM.
    EXPECT_TRUE(executable->isEnabled());
}

}  // namespace
