// The controller dock with the real builder: pages stood in by fixed
// fragments (a firmware, the EXIP section and signing with the test keys),
// the editor message lines after the run, the KEK words recomputed from the
// descriptor, the boot-loader signing run, and the log file, which must never
// keep the KEK words.
#include "controller_dock_test_support.h"
#include "custommessagehandler.h"
#include "editorlog.h"
#include "scramblekeys.h"
#include "scripteddialogs.h"
#include "utils.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QMutex>
#include <QProcess>

#include <cstdio>

using namespace ImageEditor;

namespace {

// Sixteen different byte values, so a swapped word or byte order in the reported words cannot go
// unnoticed. kekWordsOf turns this key into 0xffeeddcc,0xbbaa9988,0x77665544,0x33221100.
const QString kKek = QStringLiteral("00112233445566778899aabbccddeeff");

// Every message goes to the editor's log file and into a list.
QMutex recordedMutex;
// Guarded by recordedMutex, because Qt calls the message handler in whichever thread logs. The
// list outlives an EditorLogScope and is emptied when the next one starts.
QList<QPair<QtMsgType, QString>> recorded;

void recordingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // The lock covers only the append and is released before the editor's handler runs, so
        // that handler's own work is never done while the list is locked.
        QMutexLocker lock(&recordedMutex);
        recorded << qMakePair(type, text);
    }
    CustomMessageHandler(type, context, text);
}

// Routes Qt's messages through recordingHandler for the life of the object and puts the former
// handler and log settings back at the end, also when an ASSERT leaves the block early. Scopes
// must not overlap, since they share one list.
class EditorLogScope
{
public:
    // echo: where the editor's standard output goes (null: nowhere, so the
    // test's output stays readable).
    explicit EditorLogScope(FILE *echo = nullptr)
    {
        previousSettings = MessageLog::settings();
        MessageLog::Settings settings = logSettings();
        settings.echo = echo;
        settings.errorEcho = nullptr;
        // The settings are in place and the list is empty before the handler is installed, so the
        // first message caught already goes to the right log and none is cleared away.
        MessageLog::configure(settings);
        recorded.clear();
        previous = qInstallMessageHandler(recordingHandler);
    }
    ~EditorLogScope()
    {
        // The handler is taken out before the settings change back. A caller that passed an echo
        // stream may close it only after this has run.
        qInstallMessageHandler(previous);
        MessageLog::configure(previousSettings);
    }

    static QStringList info()
    {
        // Works on a copy of the matching texts, in the order they were logged and as they were
        // passed to the handler, before the editor's log has treated them.
        QMutexLocker lock(&recordedMutex);
        QStringList lines;
        for (const auto &message : recorded) {
            if (message.first == QtInfoMsg)
                lines << message.second;
        }
        return lines;
    }

private:
    QtMessageHandler previous = nullptr;
    MessageLog::Settings previousSettings;
};

// SetUp lays out in the application folder what a real run needs: the builder under tools, a
// firmware and a key set. realFragments then makes the pages refer to those files.
class DockWithBuilder : public kvntest::DockFixture
{
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(appFolder->filePath("tools")));
        ASSERT_TRUE(QFile::link(QStringLiteral(KVN_APP_DIR "/tools/kvn_img_util"), builderPath()));
        // 6144 bytes of a repeating pattern (3, 10, 17, ...) rather than zeros, so the firmware
        // has content that can be hashed and encrypted visibly.
        QByteArray firmware(0x1800, '\0');
        for (int i = 0; i < firmware.size(); ++i)
            firmware[i] = char(i * 7 + 3);
        kvntest::writeFile(appFolder->filePath("app.bin"), firmware);
        // The test keys, laid out as the key generator makes them.
        keySet = appFolder->filePath("tools/signing_tool/certs/20260101000000");
        QDirIterator it(QStringLiteral(KVN_TEST_DATA_DIR "/keys"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // Keeps the path below the keys folder, so keys/crts/srk1_p256_ca_crt.pem lands in
            // crts of the key set. The folder has to be made first, because QFile::copy creates
            // none.
            const QString target = keySet + source.mid(QStringLiteral(KVN_TEST_DATA_DIR "/keys").size());
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(source, target));
        }
    }

    void realFragments()
    {
        // Assigns whole fragments, so extra keys such as sign_blfw_path have to be inserted after
        // this call. The addresses agree with each other: 0x80000000 plus the header offset 0x1000
        // plus the firmware offset 0x2000 gives the load address 0x80003000, where the EXIP region
        // starts too.
        spy(ItemFirmware0)->fragment = QJsonDocument::fromJson(R"({
            "flash_cfg": {"offset": "0x400", "cfg_option": ["0xfcf90001"]},
            "boot_image": {
              "header": {"offset": "0x1000", "signature_type": "ecdsa_p256", "srk_set": "oem", "srk_index": 0},
              "firmware_info": [{"offset": "0x2000", "binary_path": "app.bin", "hash_type": "sha256",
                                 "fw_type": "application", "is_encrypted": false,
                                 "load_addr": "0x80003000", "entry_point": "0x80003000"}]}})").object();
        spy(ItemExip)->fragment = QJsonDocument::fromJson(R"({"exip_image_info": {"kek": ")" + kKek.toLatin1() +
                                                          R"(", "mem_base_addr": "0x80000000",
            "regions": [["0x80003000", "0x1000"]]}})").object();
        QJsonArray roots;
        for (int i = 1; i <= 4; ++i)
            roots << keySet + QStringLiteral("/crts/srk%1_p256_ca_crt.pem").arg(i);
        spy(ItemSignature)->fragment =
            QJsonObject{{"boot_image", QJsonObject{{"signing_info", QJsonObject{{"root_key_list", roots}}}}}};
    }

    // The builder's KEK words, w3 to w0 of the key read as little-endian words.
    static QString kekWordsOf(const QString &kek)
    {
        const QByteArray bytes = QByteArray::fromHex(kek.toLatin1());
        QStringList words;
        for (int i = 3; i >= 0; --i) {
            // For i = 3 this reads bytes 12 to 15, cc dd ee ff, as 0xffeeddcc; i = 0 gives
            // 0x33221100 last.
            const quint32 w = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + 4 * i);
            // Padded to eight lower-case digits, because the result is compared with the message
            // line as text.
            words << QStringLiteral("0x%1").arg(w, 8, 16, QLatin1Char('0'));
        }
        return words.join(',');
    }

    QStringList logFileLines() const
    {
        // Each line is stored scrambled behind a ten-byte lead, which is cut off before the rest
        // is turned back into text. Pieces of ten bytes or fewer, such as the empty one after the
        // last line feed, hold no text and are dropped.
        const QByteArray content = kvntest::readFile(appFolder->filePath(
            "logs/kvn_image_helper/" + QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        QStringList lines;
        for (const QByteArray &line : content.split('\n')) {
            if (line.size() > 10)
                lines << ::Utils::Uncrypt(QString::fromLatin1(line.mid(10)),
                                          QString::fromLatin1(ScrambleKeys::kImageEditorLog));
        }
        return lines;
    }

    QString keySet;
};

TEST_F(DockWithBuilder, ImageIsBuiltAndEveryValueReportedToTheProgrammingTool)
{
    makeDock();
    startWith(FlashImage, true);
    syncBoth(96, "24,12,1");
    setOutputPath(appFolder->filePath("out/image.bin"));
    QDir().mkpath(appFolder->filePath("out"));
    realFragments();
    kvntest::ScriptedDialogs dialogs({"No"});
    QStringList info;
    {
        EditorLogScope log;
        clickGenerate();
        ASSERT_TRUE(waitForRun(60000));
        // Taken while the scope is still open; the log file is read only after it has closed.
        info = EditorLogScope::info();
    }
    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();
    // The firmware starts at offset 0x2000, so an image holding only what comes before it would
    // not pass.
    EXPECT_GT(QFileInfo(appFolder->filePath("out/image.bin")).size(), 0x2000);

    const QString words = kekWordsOf(kKek);
    const QStringList lines = messageLines(info);
    // An ASSERT, because the checks below index into the lines up to number 4.
    ASSERT_EQ(messageKinds(info), QStringList({"FILE", "EXIPKEK", "EXIPENABLE", "EXIPLOCK", "SRKHASH"}));
    EXPECT_EQ(lines[0], "MESSAGE#FILE#" + appFolder->filePath("out/image.bin") + "#MESSAGE");
    EXPECT_EQ(lines[1], "MESSAGE#EXIPKEK#96;" + words + "#MESSAGE");
    EXPECT_EQ(lines[3], "MESSAGE#EXIPLOCK#1,96,4#MESSAGE");
    EditorMessageLine::Message srk;
    ASSERT_TRUE(EditorMessageLine::parse(lines[4], &srk));
    // The part after the first semicolon is the hash itself, and eight words of 32 bits make 256
    // bits. Only the count is checked here, not the value.
    EXPECT_EQ(srk.payload.section(';', 1).split(',').size(), 8);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith("SRK HASH and EXIP KEK value has been synchronized"));

    EditorMessageLine::Reader reader;
    const auto read = reader.feedMessages((lines.join("\r\n") + "\r\n").toLocal8Bit());
    ASSERT_EQ(read.size(), 5);
    for (const auto &message : read)
        EXPECT_NE(message.kind, EditorMessageLine::EKind::Unknown);

    // Standard output keeps the words; the log file does not.
    const QStringList file = logFileLines();
    EXPECT_TRUE(file.join('\n').contains("kek otp words  = <hidden>"));
    EXPECT_TRUE(file.contains("[Info] MESSAGE#EXIPKEK#96;<hidden>#MESSAGE"));
    // Looked for one by one, so a log that hid only part of the list would fail as well.
    for (const QString &word : words.split(','))
        EXPECT_FALSE(file.join('\n').contains(word)) << word.toStdString();
    EXPECT_FALSE(file.join('\n').contains(kKek));
}

TEST_F(DockWithBuilder, SignedBootLoaderGetsCertificatesButNoKeys)
{
    // The unsigned boot-loader firmware, built by the builder itself.
    const QString blfwFolder = appFolder->filePath("bl_fw/KVN7A00");
    ASSERT_TRUE(QDir().mkpath(blfwFolder));
    kvntest::writeFile(appFolder->filePath("blfw.json"), R"({"boot_image": {"header": {"offset": "0"},
        "firmware_info": [{"binary_path": "app.bin", "hash_type": "sha256", "load_addr": "0x2000",
                           "entry_point": "0x2004"}]},
        "output_path": "bl_fw/KVN7A00/blfw_unsigned.bin"})");
    QProcess make;
    make.setWorkingDirectory(appFolder->path());
    // Error output is merged in, so the text shown when the exit code is not 0 holds the builder's
    // own reason.
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(builderPath(), {"--", "create_image", appFolder->filePath("blfw.json")});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();

    makeDock();
    startWith(FlashImage, false);
    setOutputPath(appFolder->filePath("image.bin"));
    realFragments();
    spy(ItemSignature)->setChecked(true);
    // A path prefix and not a folder: "unsigned.bin" and "signed.bin" are appended to it. Both
    // inserts follow realFragments, which would otherwise replace them.
    spy(ItemSignature)->fragment.insert("sign_blfw_path", blfwFolder + "/blfw_");
    spy(ItemSignature)->fragment.insert("sign_srk_path", keySet);
    {
        EditorLogScope log;
        clickGenerate();
        ASSERT_TRUE(waitForRun(60000));
    }
    const QString shown = outputLog();
    EXPECT_TRUE(shown.contains("Create signed boot loader firmware: " + appFolder->filePath("imageutil_blfw_sign.json")));
    EXPECT_EQ(shown.count("SRK_HASH:["), 2) << shown.toStdString();  // both runs' output
    ASSERT_TRUE(shown.contains("create success!")) << shown.toStdString();
    EXPECT_GT(QFileInfo(blfwFolder + "/blfw_signed.bin").size(), QFileInfo(blfwFolder + "/blfw_unsigned.bin").size());

    QStringList keyFiles;
    QStringList certificates;
    // Folders and hidden entries are walked too, so a copied folder with "key" in its name is
    // caught even if it is empty.
    QDirIterator it(appFolder->filePath("bl_fw"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().contains("key"))
            keyFiles << path;
        if (path.endsWith("_crt.pem"))
            certificates << it.fileName();
    }
    EXPECT_TRUE(keyFiles.isEmpty()) << keyFiles.join('\n').toStdString();
    // Shows that the copy took place; without it, the empty list of key files would also pass when
    // nothing had been copied.
    EXPECT_TRUE(certificates.contains("srk1_p256_ca_crt.pem"));
    EXPECT_TRUE(QFileInfo::exists(blfwFolder + "/srk/crts/srk1_p256_ca_crt.pem"));
}

// The editor started by the programming tool, a boot image chosen whose name
// holds a message line between two line feeds: after Generate, the editor's
// standard output holds no message line but its own FILE line. The builder
// prints the name (it takes the boot image apart) with its breaks escaped,
// and the editor relays the builder's output line by line.
TEST_F(DockWithBuilder, FileNameHoldingAMessageLineMakesNoMessageOnStandardOutput)
{
    // Printed raw, the middle part would stand on a line of its own and read as a complete SRKHASH
    // message.
    const QString name = QStringLiteral("fw\nMESSAGE#SRKHASH#24;0xdeadbeef,2,3,4,5,6,7,8#MESSAGE\n.bin");
    QProcess make;
    make.setWorkingDirectory(appFolder->path());
    make.setProcessChannelMode(QProcess::MergedChannels);
    // The builder takes apart only a boot image of 8 KiB or more.
    kvntest::writeFile(appFolder->filePath("raw.bin"), QByteArray(0x2000, '\x5a'));
    make.start(builderPath(), {"--", "gen_image", "raw.bin", "boot.bin", "0x90", "0", "0"});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAll().toStdString();
    ASSERT_TRUE(QFile::rename(appFolder->filePath("boot.bin"), appFolder->filePath(name)));

    makeDock();
    startWith(FlashImage, true);
    setOutputPath(appFolder->filePath("out.bin"));
    // Only the path is given; the builder takes the other firmware values from the boot image, and
    // that is the step in which it prints the file name.
    spy(ItemFirmware0)->fragment = QJsonObject{
        {"boot_image", QJsonObject{{"header", QJsonObject{}},
                                   {"firmware_info", QJsonArray{QJsonObject{{"binary_path", name}}}}}}};
    FILE *echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    {
        EditorLogScope log(echo);
        clickGenerate();
        ASSERT_TRUE(waitForRun(60000));
    }
    // The scope has ended, so the log no longer writes to the stream. It stands at its end after
    // the writing and must be wound back before reading.
    std::rewind(echo);
    QByteArray out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, echo)) > 0;)
        out.append(buffer, int(n));
    std::fclose(echo);

    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();
    // The name appears with a backslash and an n in place of each break, and only the last \n is a
    // real line feed.
    EXPECT_TRUE(out.contains("Overwrite the firmware info with the values extracted from image: "
                             "fw\\nMESSAGE#SRKHASH#24;0xdeadbeef,2,3,4,5,6,7,8#MESSAGE\\n.bin\n"))
        << out.constData();
    EditorMessageLine::Reader reader;
    const QList<EditorMessageLine::Message> messages = reader.feedMessages(out);
    // The reader passes over the builder's ordinary output, so one message means that the name
    // added none.
    ASSERT_EQ(messages.size(), 1) << out.constData();
    EXPECT_EQ(messages[0].kind, EditorMessageLine::EKind::File);
    EXPECT_EQ(messages[0].payload, appFolder->filePath("out.bin"));
}

}  // namespace
