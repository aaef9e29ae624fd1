// The controller dock with spy pages: which pages are shown, the order in
// which Generate asks them, the descriptor files it writes, reading the last
// descriptor back, and the runs of a stand-in builder with the editor message
// lines reported after them.
#include "appinfo.h"
#include "cmdcontainercommand.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editormessageline.h"
#include "imgoutputwidget.h"
#include "imguserguidewidget.h"
#include "messagecapture.h"
#include "scripteddialogs.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include "controller_dock_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ImageEditor;
using kvntest::DockFixture;
using kvntest::SpyPage;

namespace {

// ---------------------------------------------------------------------------
// Visibility
// ---------------------------------------------------------------------------

struct VisibilityCase {
    const char *name;
    EImageType imageType;
    EFirmwareType firmwareType;
    const char *soc;
    // Item numbers as text. Among them 9 and 10 are the two firmware pages, 14 takes their place
    // for a commands container, and 1 is the EXIP page.
    QStringList visible;  // items in column order
};

TEST_F(DockFixture, PagesShownByImageTypeFirmwareTypeAndCoreCount)
{
    // The rows differ in one respect at a time: a RAM image lacks page 1, a single-core chip lacks
    // page 10, and a custom data image shows the same pages whatever the firmware type is.
    const VisibilityCase cases[] = {
        {"flash, executable", FlashImage, ExecutableFirmware, "KVN7A00/KVN7B00", {"0", "13", "9", "10", "8", "1", "12"}},
        {"flash, container", FlashImage, CommandsContainer, "KVN7A00/KVN7B00", {"0", "13", "14", "8", "1", "12"}},
        {"ram, executable", SerialBootImage, ExecutableFirmware, "KVN7A00/KVN7B00", {"0", "13", "9", "10", "8", "12"}},
        {"ram, container", SerialBootImage, CommandsContainer, "KVN7A00/KVN7B00", {"0", "13", "14", "8", "12"}},
        {"custom data", UserDataImage, ExecutableFirmware, "KVN7A00/KVN7B00", {"0", "11", "1", "12"}},
        {"custom data, container", UserDataImage, CommandsContainer, "KVN7A00/KVN7B00", {"0", "11", "1", "12"}},
        {"single core, flash", FlashImage, ExecutableFirmware, "KVN8A00", {"0", "13", "9", "8", "1", "12"}},
        {"single core, ram", SerialBootImage, NoFirmwareType, "KVN8A00", {"0", "13", "9", "8", "12"}},
    };
    for (const VisibilityCase &c : cases) {
        makeDock(QString::fromLatin1(c.soc));
        // AppInfo is one shared instance, so each case sets the firmware type itself and does not
        // rely on what the case before it left.
        AppInfo::instance()->setFirmwareType(c.firmwareType);
        dock->imageTypePage()->setImageType(c.imageType);
        EXPECT_EQ(visibleItems(), c.visible) << c.name;
        SpyPage *exip = spy(ItemExip);
        // Custom data has no choice to make about EXIP, so its box cannot be ticked or unticked;
        // the other image types get a checkable one.
        if (c.imageType == UserDataImage) {
            EXPECT_FALSE(exip->isCheckable()) << c.name;
        } else {
            EXPECT_TRUE(exip->isCheckable()) << c.name;
        }
    }
}

TEST_F(DockFixture, LeavingCustomDataMakesTheExipBoxCheckableAndUnticked)
{
    makeDock();
    dock->imageTypePage()->setImageType(UserDataImage);
    // Makes sure that the box really lost its checkable state first, since otherwise the change
    // back to a flash image would prove nothing.
    ASSERT_FALSE(spy(ItemExip)->isCheckable());
    dock->imageTypePage()->setImageType(FlashImage);
    EXPECT_TRUE(spy(ItemExip)->isCheckable());
    EXPECT_FALSE(spy(ItemExip)->isChecked());
    // A box that is checkable already keeps its state.
    spy(ItemExip)->setChecked(true);
    // The EXIP page is hidden for a RAM image, yet the tick set before must survive the way there
    // and back. Only leaving custom data resets the box.
    dock->imageTypePage()->setImageType(SerialBootImage);
    dock->imageTypePage()->setImageType(FlashImage);
    EXPECT_TRUE(spy(ItemExip)->isChecked());
}

// ---------------------------------------------------------------------------
// Collecting
// ---------------------------------------------------------------------------

struct CollectCase {
    const char *name;
    EImageType imageType;
    EFirmwareType firmwareType;
    // The order in which the pages are asked, which is not the column order: a flash image asks
    // the EXIP page (1) after the firmware pages, though before the signature page (8).
    QStringList asked;
    // In alphabetical order, because QJsonObject::keys() returns sorted keys.
    QStringList topKeys;
};

TEST_F(DockFixture, GenerateAsksThePagesInTheImageTypesOrder)
{
    const CollectCase cases[] = {
        {"flash", FlashImage, ExecutableFirmware, {"9", "10", "1", "8"},
         {"boot_image", "exip_image_info", "output_path"}},
        {"flash, container", FlashImage, CommandsContainer, {"14", "1", "8"},
         {"boot_image", "exip_image_info", "output_path"}},
        {"ram", SerialBootImage, NoFirmwareType, {"9", "10", "8"}, {"boot_image", "output_path"}},
        {"ram, container", SerialBootImage, CommandsContainer, {"14", "8"}, {"boot_image", "output_path"}},
        {"custom data", UserDataImage, ExecutableFirmware, {"1", "11"}, {"exip_image_info", "output_path", "user_data"}},
    };
    for (const CollectCase &c : cases) {
        makeDock();
        dock->imageTypePage()->setImageType(c.imageType);
        AppInfo::instance()->setFirmwareType(c.firmwareType);
        setOutputPath(appFolder->filePath("out.bin"));
        standardFragments();
        // Drops whatever setting up the pages has recorded, so the list holds only what generate()
        // asks.
        calls.clear();
        ASSERT_TRUE(dock->generate()) << c.name;
        EXPECT_EQ(calls, c.asked) << c.name;
        const QJsonObject written = readDescriptor();
        // The exact key list shows that a page left out adds nothing: the RAM rows have no
        // exip_image_info although standardFragments has prepared the pages in the same way for
        // each case.
        EXPECT_EQ(written.keys(), c.topKeys) << c.name;
        EXPECT_EQ(written["output_path"].toString(), appFolder->filePath("out.bin")) << c.name;
    }
}

TEST_F(DockFixture, FirstRefusalEndsCollectionAndWritesNothing)
{
    makeDock();
    dock->imageTypePage()->setImageType(FlashImage);
    setOutputPath(appFolder->filePath("out.bin"));
    // The refusing page is the second one asked, so the list ends with 10. The EXIP and signature
    // pages that would follow are not asked, and the descriptor is not written even though page 9
    // had accepted.
    spy(ItemFirmware1)->accept = false;
    EXPECT_FALSE(dock->generate());
    EXPECT_EQ(calls, QStringList({"9", "10"}));
    EXPECT_FALSE(QFileInfo::exists(appFolder->filePath("imageutil.json")));
}

struct PathCase {
    const char *name;
    QString path;
    // The whole text of the box, compared character by character, so it has to change together
    // with the dock's message.
    QString box;
};

TEST_F(DockFixture, OutputPathIsCheckedBeforeAnyOtherPage)
{
    // After the line feed, the second path goes on with a complete message line. In the FILE line
    // sent after a run, it would reach the programming tool as a message of its own, which is why
    // such a path is refused at the start.
    const PathCase cases[] = {
        {"empty", "", "Ouput file path is empty!"},
        {"line feed", "/tmp/a\nMESSAGE#OpenOTPWriteView#MESSAGE", "Output file path must not contain a line break!"},
        {"carriage return", "/tmp/a\r.bin", "Output file path must not contain a line break!"},
    };
    for (const PathCase &c : cases) {
        makeDock();
        dock->imageTypePage()->setImageType(FlashImage);
        setOutputPath(c.path);
        kvntest::ScriptedDialogs dialogs;
        clickGenerate();
        EXPECT_EQ(dialogs.texts(), QStringList({c.box})) << c.name;
        EXPECT_EQ(dialogs.titles(), QStringList({"Error"})) << c.name;
        // An empty list means that the refusal came before the first page was asked, and so before
        // there was anything to write.
        EXPECT_TRUE(calls.isEmpty()) << c.name;
        EXPECT_FALSE(dock->isRunning()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(appFolder->filePath("imageutil.json"))) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Descriptor files
// ---------------------------------------------------------------------------

TEST_F(DockFixture, DescriptorIsOwnerOnlyIndentedAndWithoutControlKeys)
{
    makeDock();
    dock->imageTypePage()->setImageType(FlashImage);
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    const QString prefix = appFolder->filePath("bl_fw/KVN7A00/blfw_");
    // Load address and entry point differ by 4, so the checks on the signing descriptor below
    // would notice if the two were swapped.
    writeUnsignedBlfw(prefix + "unsigned.bin", 0x2000, 0x2004);
    spy(ItemSignature)->fragment.insert("sign_blfw_path", prefix);
    spy(ItemSignature)->fragment.insert("sign_srk_path", appFolder->filePath("certs"));
    ASSERT_TRUE(dock->generate());

    const QByteArray bytes = kvntest::readFile(appFolder->filePath("imageutil.json"));
    const QJsonObject written = QJsonDocument::fromJson(bytes).object();
    // Writing the parsed object out again must give the same bytes, which checks the indentation
    // and also rules out leftovers behind the JSON.
    EXPECT_EQ(bytes, QJsonDocument(written).toJson(QJsonDocument::Indented));
    // The two sign_ keys steer the dock's own signing step. They turn up again as paths in
    // runConfig() and in the second descriptor, but not in what the builder reads for the image.
    EXPECT_FALSE(written.contains("sign_blfw_path"));
    EXPECT_FALSE(written.contains("sign_srk_path"));
    for (const char *name : {"imageutil.json", "imageutil_blfw_sign.json"}) {
        // In Qt's permission bits, 0x0070 covers the group and 0x0007 all others, so neither may
        // read, write or execute either descriptor.
        EXPECT_EQ(QFileInfo(appFolder->filePath(name)).permissions() & 0x0077, QFile::Permissions()) << name;
    }

    const QJsonObject blfw =
        QJsonDocument::fromJson(kvntest::readFile(appFolder->filePath("imageutil_blfw_sign.json"))).object();
    const QJsonObject entry = blfw["boot_image"]["firmware_info"][0].toObject();
    // Read out of the unsigned file and written as hexadecimal text: 0x2000 in its header becomes
    // "0x2000" here.
    EXPECT_EQ(entry["load_addr"].toString(), "0x2000");
    EXPECT_EQ(entry["entry_point"].toString(), "0x2004");
    EXPECT_EQ(entry["binary_path"].toString(), prefix + "unsigned.bin");
    EXPECT_EQ(blfw["boot_image"]["header"]["offset"].toString(), "0");
    EXPECT_EQ(blfw["output_path"].toString(), prefix + "signed.bin");

    const ImageEditConfig config = dock->runConfig();
    EXPECT_EQ(config.jsonPath, appFolder->filePath("imageutil.json"));
    EXPECT_EQ(config.blfwJsonPath, appFolder->filePath("imageutil_blfw_sign.json"));
    EXPECT_EQ(config.srcSrkPath, appFolder->filePath("certs"));
    // The target is a folder named srk beside the firmware files: the prefix bl_fw/KVN7A00/blfw_
    // leads to bl_fw/KVN7A00/srk.
    EXPECT_EQ(config.dstSrkPath, appFolder->filePath("bl_fw/KVN7A00/srk"));
}

struct BlfwFailureCase {
    const char *name;
    int size;           // bytes of the unsigned file; -1: no file
    bool bootHeader;    // starts with 0xBF 0x10
    // An empty string takes nothing out.
    const char *dropKey;  // a key taken out of the collected boot_image
    const char *box;    // text, %1 = the unsigned file's path
};

TEST_F(DockFixture, UnusableBootLoaderFileStopsBeforeAnyRun)
{
    // Each row fails for one reason only. The short file starts with the right bytes, the file
    // with the wrong start is long enough, and the last two rows have a usable file but lack a
    // part of the collected descriptor.
    const BlfwFailureCase cases[] = {
        {"no unsigned file", -1, true, "", "Can not find %1"},
        {"271 bytes", 271, true, "", "Unsigned blfw parses error! Path: %1"},
        {"not a boot image", 4096, false, "", "Unsigned blfw parses error! Path: %1"},
        {"no signing_info", 4096, true, "signing_info", "Can not find signing_info"},
        {"no header", 4096, true, "header", "Can not find header"},
    };
    for (const BlfwFailureCase &c : cases) {
        makeDock();
        dock->imageTypePage()->setImageType(FlashImage);
        setOutputPath(appFolder->filePath("out.bin"));
        standardFragments();
        // A builder that would succeed is in place, so a run that does not start is due to the
        // refusal and not to a missing program.
        writeBuilder("exit 0\n");
        const QString prefix = appFolder->filePath("bl_fw/KVN7A00/blfw_");
        const QString unsignedPath = prefix + "unsigned.bin";
        if (c.size >= 0) {
            QByteArray bytes(c.size, '\0');
            if (c.bootHeader) {
                bytes[0] = char(0xBF);
                bytes[1] = char(0x10);
            }
            kvntest::writeFile(unsignedPath, bytes);
        }
        SpyPage *sign = spy(ItemSignature);
        sign->fragment.insert("sign_blfw_path", prefix);
        sign->fragment.insert("sign_srk_path", appFolder->filePath("certs"));
        // The key is taken out of both the signature and the firmware fragment, because the
        // collected boot_image is put together from several pages and the other one could bring
        // the key back. toObject() returns a copy, so each changed object has to be stored again.
        if (*c.dropKey) {
            QJsonObject bootImage = sign->fragment["boot_image"].toObject();
            bootImage.remove(c.dropKey);
            sign->fragment["boot_image"] = bootImage;
            QJsonObject fw = spy(ItemFirmware0)->fragment["boot_image"].toObject();
            fw.remove(c.dropKey);
            spy(ItemFirmware0)->fragment["boot_image"] = fw;
        }
        // Stands for the signing descriptor of an earlier run. After a refusal its content must be
        // gone, so the old one cannot be taken for the current one.
        kvntest::writeFile(appFolder->filePath("imageutil_blfw_sign.json"), "{\"stale\": true}");
        kvntest::ScriptedDialogs dialogs;
        clickGenerate();
        // Texts without %1 come out of arg() unchanged, so one expression serves all rows.
        EXPECT_EQ(dialogs.texts(), QStringList({QString::fromLatin1(c.box).arg(unsignedPath)})) << c.name;
        EXPECT_FALSE(dock->isRunning()) << c.name;
        // The main descriptor is written before the boot-loader file is looked at, so it exists
        // even when that step fails, and already without the control keys.
        EXPECT_TRUE(readDescriptor().contains("output_path")) << c.name;
        EXPECT_FALSE(readDescriptor().contains("sign_blfw_path")) << c.name;
        EXPECT_EQ(kvntest::readFile(appFolder->filePath("imageutil_blfw_sign.json")), QByteArray()) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Reading back
// ---------------------------------------------------------------------------

TEST_F(DockFixture, LastDescriptorIsReadBackIntoThePagesOfTheStartType)
{
    const QJsonObject stored{{"output_path", "/old/out.bin"}, {"user_data", QJsonObject{{"offset", "0x400"}}}};
    kvntest::writeFile(appFolder->filePath("imageutil.json"), QJsonDocument(stored).toJson());
    makeDock();
    startWith(FlashImage);
    dock->loadData();
    EXPECT_EQ(dock->outputPageWidget()->getOutputpath(), "/old/out.bin");
    // For a flash image the data goes to the EXIP, signature, first firmware and container pages,
    // but not to the custom data page (11), although the stored file holds user_data.
    EXPECT_EQ(calls, QStringList({"set 1", "set 8", "set 9", "set 14"}));
    // The page is handed the whole descriptor, not only its own part, and picks out what it needs.
    EXPECT_EQ(spy(ItemFirmware0)->loaded, stored);

    // A second dock reads the same file. With custom data as the start type, only the EXIP and
    // custom data pages are filled, and the type stays as it was set.
    makeDock();
    startWith(UserDataImage);
    dock->loadData();
    EXPECT_EQ(calls, QStringList({"set 1", "set 11"}));
    EXPECT_EQ(AppInfo::instance()->getImageType(), UserDataImage);
}

struct BadStoreCase {
    const char *name;
    QByteArray content;  // null: a folder stands where the file should be
    const char *boxStart;
};

TEST_F(DockFixture, UnreadableDescriptorKeepsThePresetsAndTheFile)
{
    // The array is valid JSON but not an object, and it gets the same message as broken text. A
    // folder at that path cannot be opened, which leads to the other message.
    const BadStoreCase cases[] = {
        {"broken JSON", "{\"output_path\": \"/x.bin\",", "Parse json failed! Error: "},
        {"array", "[1, 2]", "Parse json failed! Error: "},
        {"folder", QByteArray(), "Open file: "},
    };
    for (const BadStoreCase &c : cases) {
        const QString path = appFolder->filePath("imageutil.json");
        // The case before may have left a file or a folder there. QFile::remove takes away only a
        // file, so the folder needs the second call.
        QFile::remove(path);
        QDir(path).removeRecursively();
        // isNull() tells the folder case apart from a file with empty content, which would be a
        // non-null array.
        if (c.content.isNull())
            QDir().mkpath(path);
        else
            kvntest::writeFile(path, c.content);
        makeDock();
        startWith(FlashImage);
        // A value that is not in any of the stored contents, so finding it again after loadData()
        // proves that nothing was taken over.
        setOutputPath("/preset.bin");
        kvntest::ScriptedDialogs dialogs;
        dock->loadData();
        ASSERT_EQ(dialogs.texts().size(), 1) << c.name;
        // Only the start is compared, since the rest carries details such as the parser's error.
        EXPECT_TRUE(dialogs.texts()[0].startsWith(c.boxStart)) << c.name << dialogs.texts()[0].toStdString();
        EXPECT_EQ(dialogs.titles(), QStringList({"Error"})) << c.name;
        EXPECT_EQ(dock->outputPageWidget()->getOutputpath(), "/preset.bin") << c.name;
        EXPECT_TRUE(calls.isEmpty()) << c.name;
        if (!c.content.isNull()) {
            EXPECT_EQ(kvntest::readFile(path), c.content) << c.name;
        }
    }
}

// A commands container of more commands than the list holds would keep the
// window from showing for minutes at every start: such a descriptor is not
// read back, the pages keep their presets and the file stays; one at the
// bound is read.
TEST_F(DockFixture, ContainerBeyondTheBoundIsNotReadBack)
{
    // Builds a descriptor with the given number of commands. The command sequence is the second
    // firmware_info entry, behind an application entry, so a check that looked at the first entry
    // alone would miss it.
    const auto descriptor = [](int commands) {
        QJsonArray sequence;
        for (int i = 0; i < commands; ++i)
            sequence.append(QJsonObject{{"command", "reset"}});
        const QJsonArray entries{QJsonObject{{"fw_type", "application"}},
                                 QJsonObject{{"fw_type", "command sequence"}, {"command_seq", sequence}}};
        return QJsonDocument(QJsonObject{{"output_path", "/old/out.bin"},
                                         {"boot_image", QJsonObject{{"firmware_info", entries}}}})
            .toJson();
    };
    const QString path = appFolder->filePath("imageutil.json");
    // The largest count allowed and the next one, so a bound that is off by one in either
    // direction fails.
    for (const int commands : {kMaxContainerCommands, kMaxContainerCommands + 1}) {
        SCOPED_TRACE(commands);
        const bool reads = commands <= kMaxContainerCommands;
        const QByteArray content = descriptor(commands);
        kvntest::writeFile(path, content);
        makeDock();
        startWith(FlashImage);
        setOutputPath("/preset.bin");
        kvntest::ScriptedDialogs dialogs;
        dock->loadData();
        EXPECT_EQ(dialogs.texts(), reads ? QStringList()
                                         : QStringList(QString("The commands container of the descriptor holds %1 "
                                                               "commands, but a container holds at most %2; the "
                                                               "descriptor is not loaded!")
                                                           .arg(commands)
                                                           .arg(kMaxContainerCommands)));
        EXPECT_EQ(dock->outputPageWidget()->getOutputpath(), reads ? "/old/out.bin" : "/preset.bin");
        // Beyond the bound no page is given any data, not even the pages that have nothing to do
        // with the container.
        EXPECT_EQ(calls.isEmpty(), !reads);
        EXPECT_EQ(kvntest::readFile(path), content);
    }
}

// ---------------------------------------------------------------------------
// Runs and message lines
// ---------------------------------------------------------------------------

const QString kWords = QStringLiteral("0x0f0e0d0c,0x0b0a0908,0x07060504,0x03020100");
// Eight words with upper-case digits, an all-zero and an all-one word among them; they have to
// arrive in the SRKHASH line exactly as printed.
const QString kHash =
    QStringLiteral("0x01234567,0x89ABCDEF,0x00000000,0xFFFFFFFF,0x11111111,0x22222222,0x33333333,0x44444444");

// Makes a shell script that prints what the dock looks for in the builder's output. A null string
// leaves its line out altogether. The doubled backslashes reach the script as \r and \n for printf
// to expand, so the KEK line ends in CR LF and the hash line in a bare LF.
QByteArray builderPrinting(const QString &kek, const QString &srk, int exitCode = 0)
{
    QByteArray script;
    if (!kek.isNull())
        script += "printf 'kek otp words  = " + kek.toLatin1() + "\\r\\n\\t----\\r\\n'\n";
    if (!srk.isNull())
        script += "printf '\\nSRK_HASH:[" + srk.toLatin1() + "]\\n'\n";
    script += "exit " + QByteArray::number(exitCode) + "\n";
    return script;
}

TEST_F(DockFixture, SuccessfulRunForTheProgrammingToolSendsEveryLineInOrder)
{
    makeDock();
    startWith(FlashImage, true);
    // The 96 comes back in the EXIPKEK and EXIPLOCK lines, and the text "24,12,1" follows the
    // leading 1 in the EXIPENABLE line.
    syncBoth(96, "24,12,1");
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    writeBuilder(builderPrinting(kWords, kHash));
    // Answering "Yes" is what adds the closing OpenOTPWriteView line; the cases that answer "No"
    // end with the values.
    kvntest::ScriptedDialogs dialogs({"Yes"});
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());

    const QString path = appFolder->filePath("out.bin");
    const QStringList lines = messageLines(messages.info());
    // The line that opens the view comes last, after the values it is to show have been sent.
    EXPECT_EQ(lines, QStringList({"MESSAGE#FILE#" + path + "#MESSAGE", "MESSAGE#EXIPKEK#96;" + kWords + "#MESSAGE",
                                  "MESSAGE#EXIPENABLE#1,24,12,1#MESSAGE", "MESSAGE#EXIPLOCK#1,96,4#MESSAGE",
                                  "MESSAGE#SRKHASH#32;" + kHash + "#MESSAGE", "MESSAGE#OpenOTPWriteView#MESSAGE"}));
    EXPECT_EQ(dialogs.texts(), QStringList({"SRK HASH and EXIP KEK value has been synchronized to OTP write view!"
                                            "Do you want to open OTP write view directly?"}));
    EXPECT_TRUE(outputLog().contains("File " + path + " create success!"));

    // The programming tool's reader takes every line.
    EditorMessageLine::Reader reader;
    const QList<EditorMessageLine::Message> read = reader.feedMessages((lines.join('\n') + '\n').toLocal8Bit());
    ASSERT_EQ(read.size(), 6);
    for (const EditorMessageLine::Message &m : read)
        EXPECT_NE(m.kind, EditorMessageLine::EKind::Unknown);
}

// An image path with a line break would split its FILE line in two and hand
// the programming tool a line of the path's own: the line is not sent, the
// output page and the log say why, and the other values still go.
TEST_F(DockFixture, ImagePathWithALineBreakIsNotSentAndTheReasonShown)
{
    makeDock();
    startWith(FlashImage, true);
    syncBoth(96, "24,12,1");
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    const QString path = appFolder->filePath("out\nMESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE\n.bin");
    // This fragment's output_path takes the place of the one from the output page, because the
    // pages' parts end up in one object.
    spy(ItemExip)->fragment.insert("output_path", path);  // past the output page's own check
    writeBuilder(builderPrinting(kWords, kHash));
    kvntest::ScriptedDialogs dialogs({"No"});
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());

    EXPECT_EQ(messageKinds(messages.info()), QStringList({"EXIPKEK", "EXIPENABLE", "EXIPLOCK", "SRKHASH"}));
    // The reason names the path with its breaks written as a backslash and an n, so the text stays
    // on one line and cannot be read as a message itself.
    const QString reason = "The image path holds a line break, so it is not handed to the programming tool: " +
                           appFolder->filePath("out\\nMESSAGE#SRKHASH#24;0xdeadbeef#MESSAGE\\n.bin");
    EXPECT_TRUE(outputLog().contains(reason)) << outputLog().toStdString();
    EXPECT_TRUE(messages.info().contains(reason));
}

// One row is one builder output together with the lines and boxes it must lead to.
struct ReportCase {
    const char *name;
    QString kek;
    QString srk;
    int exitCode;
    QStringList kinds;  // message kinds written after the run
    QStringList boxes;
};

TEST_F(DockFixture, MissingOrMalformedValuesWarnAndTheOtherIsStillSent)
{
    const QString warnKek = "Synchronizing EXIP KEK value to OTP write view failed! Please generate it again or add "
                            "it manually!";
    const QString warnSrk = "Synchronizing SRK HASH value to OTP write view failed! Please generate it again or add "
                            "it manually!";
    const QString askSrk = "SRK HASH value has been synchronized to OTP write view!Do you want to open OTP write view "
                           "directly?";
    const QString askKek = "EXIP KEK value has been synchronized to OTP write view!Do you want to open OTP write view "
                           "directly?";
    // A list of the wrong length counts as missing: three KEK words, or the seven hash words that
    // section(',', 0, 6) leaves. The KEK's three lines go together or not at all. After exit code
    // 1 nothing is sent and no box appears, although both values were printed in full.
    const ReportCase cases[] = {
        {"no kek line", QString(), kHash, 0, {"FILE", "SRKHASH"}, {warnKek, askSrk}},
        {"three kek words", "0x0f0e0d0c,0x0b0a0908,0x07060504", kHash, 0, {"FILE", "SRKHASH"}, {warnKek, askSrk}},
        {"seven hash words", kWords, kHash.section(',', 0, 6), 0, {"FILE", "EXIPKEK", "EXIPENABLE", "EXIPLOCK"},
         {warnSrk, askKek}},
        {"neither", QString(), QString(), 0, {"FILE"}, {warnKek, warnSrk}},
        {"builder failed", kWords, kHash, 1, {}, {}},
    };
    for (const ReportCase &c : cases) {
        makeDock();
        startWith(FlashImage, true);
        syncBoth(96, "24,12,1");
        setOutputPath(appFolder->filePath("out.bin"));
        standardFragments();
        writeBuilder(builderPrinting(c.kek, c.srk, c.exitCode));
        // A warning is taken, the offer to open the OTP write view declined.
        QStringList answers;
        // One answer for each expected box, in the order they appear: the warnings first, then the
        // offer, which is made only if at least one value was sent.
        for (const QString &box : c.boxes)
            answers << (box == askSrk || box == askKek ? "No" : "Ok");
        kvntest::ScriptedDialogs dialogs(answers);
        kvntest::MessageCapture messages;
        clickGenerate();
        ASSERT_TRUE(waitForRun()) << c.name;
        EXPECT_EQ(messageKinds(messages.info()), c.kinds) << c.name;
        EXPECT_EQ(dialogs.texts(), c.boxes) << c.name;
        if (c.exitCode != 0) {
            EXPECT_TRUE(outputLog().contains("File " + appFolder->filePath("out.bin") + " create failed!")) << c.name;
        }
    }
}

TEST_F(DockFixture, CustomDataImageAlwaysSendsItsExipValues)
{
    makeDock();
    startWith(UserDataImage, true);
    syncBoth(104, QString());
    ASSERT_FALSE(spy(ItemExip)->isCheckable());
    // The builder prints no hash in this case, so the synchronization is switched off; otherwise a
    // warning about the missing hash would come up.
    AppInfo::instance()->setSrkHashSyncEnabled(false);
    setOutputPath(appFolder->filePath("data.bin"));
    standardFragments();
    writeBuilder(builderPrinting(kWords, QString()));
    kvntest::ScriptedDialogs dialogs({"No"});
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());
    // The box cannot be ticked, and still all three EXIP lines are sent. The empty text given to
    // syncBoth leaves "1," with nothing behind the comma in the EXIPENABLE line.
    EXPECT_EQ(messageLines(messages.info()),
              QStringList({"MESSAGE#FILE#" + appFolder->filePath("data.bin") + "#MESSAGE",
                           "MESSAGE#EXIPKEK#104;" + kWords + "#MESSAGE", "MESSAGE#EXIPENABLE#1,#MESSAGE",
                           "MESSAGE#EXIPLOCK#1,104,4#MESSAGE"}));
}

TEST_F(DockFixture, WithoutTheProgrammingToolNoLineAndNoBox)
{
    makeDock();
    // The only difference from the successful run above is this false: both values are printed and
    // synchronization is on, yet no line is sent and no question asked.
    startWith(FlashImage, false);
    syncBoth(96, "24,12,1");
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    writeBuilder(builderPrinting(kWords, kHash));
    kvntest::ScriptedDialogs dialogs;
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(messageLines(messages.info()).isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(outputLog().contains("create success!"));
}

TEST_F(DockFixture, ValuesOfAFailedRunAreNeverSentLater)
{
    makeDock();
    startWith(FlashImage, true);
    syncBoth(104, QString());
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    // This run prints both values and then fails. The next one succeeds and prints neither, so a
    // KEK or hash line after it could only come from values kept over from here.
    writeBuilder(builderPrinting(kWords, kHash, 1));
    {
        kvntest::ScriptedDialogs dialogs;
        clickGenerate();
        ASSERT_TRUE(waitForRun());
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    writeBuilder(builderPrinting(QString(), QString(), 0));
    // The two warnings show that the second run treats both values as missing. The first
    // ScriptedDialogs has gone out of scope by now, so the two do not overlap.
    kvntest::ScriptedDialogs dialogs({"Ok", "Ok"});
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(messageKinds(messages.info()), QStringList({"FILE"}));
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(DockFixture, SecondGenerateStopsTheHangingRunAndReportsItFailed)
{
    makeDock();
    startWith(FlashImage, true);
    setOutputPath(appFolder->filePath("first.bin"));
    standardFragments();
    // The script leaves a mark beside itself once it runs. With exec, sleep takes over the shell's
    // process, so ending that process also ends the sleep and no child is left behind.
    writeBuilder("echo started > \"$(dirname \"$0\")/started\"\nexec sleep 60\n");
    QElapsedTimer timer;
    timer.start();
    clickGenerate();
    ASSERT_TRUE(dock->isRunning());
    // The builder's script is replaced right after this, so the first run must have got going
    // before. Events are handled while waiting, and after ten seconds the wait is given up.
    while (!QFileInfo::exists(appFolder->filePath("tools/started")) && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    writeBuilder("echo second run\nexit 0\n");
    setOutputPath(appFolder->filePath("second.bin"));
    kvntest::MessageCapture messages;
    clickGenerate();
    ASSERT_TRUE(waitForRun());
    // Measured from before the first click and well below the 60 seconds of the sleep, so the
    // first run must have been stopped and not waited for.
    EXPECT_LT(timer.elapsed(), 15000);
    const QString log = outputLog();
    EXPECT_TRUE(log.contains("File " + appFolder->filePath("first.bin") + " create failed!"));
    EXPECT_TRUE(log.contains("second run"));
    EXPECT_TRUE(log.contains("File " + appFolder->filePath("second.bin") + " create success!"));
    // The capture starts before the second click, so it would also hold a line for first.bin if
    // the stopped run had sent one.
    EXPECT_EQ(messageLines(messages.info()),
              QStringList({"MESSAGE#FILE#" + appFolder->filePath("second.bin") + "#MESSAGE"}));
}

TEST_F(DockFixture, MissingBuilderEndsTheRunAsFailed)
{
    makeDock();
    startWith(FlashImage, true);
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    kvntest::MessageCapture messages;
    // No builder has been written here. The run must still come to an end and report the failure,
    // so that the dock does not stay in its running state.
    clickGenerate();
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(outputLog().contains("Can't find image util: " + appFolder->filePath("tools/kvn_img_util")));
    EXPECT_TRUE(outputLog().contains("create failed!"));
    EXPECT_TRUE(messageLines(messages.info()).isEmpty());
}

TEST_F(DockFixture, DestroyingTheDockDuringARunStopsTheBuilder)
{
    makeDock();
    startWith(FlashImage, false);
    setOutputPath(appFolder->filePath("out.bin"));
    standardFragments();
    writeBuilder("exec sleep 60\n");
    clickGenerate();
    ASSERT_TRUE(dock->isRunning());
    QElapsedTimer timer;
    timer.start();
    // Runs the dock's destructor while the builder sleeps. Waiting for the script to finish by
    // itself would take about 60 seconds, far beyond the limit of five.
    dock.reset();
    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
