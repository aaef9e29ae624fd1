// Image-edit mode of the built program: "create-image" runs the builder from
// the application folder's tools with the descriptor, echoes what the
// builder writes on either stream and fails when the builder fails. The
// builder is the real one, or a script standing in for it that records its
// arguments.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "consoletest_support.h"
#include "testfiles.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;
using consoletest::kEndBanner;

namespace {

class ImageEditTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString writeFile(const QString &relative, const QByteArray &bytes,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) const
    {
        return kvntest::writeFile(folder.filePath(relative), bytes, permissions);
    }

    // A builder that writes its arguments, one line to each stream, leaves a
    // mark that it ran and ends with the given status.
    void installStandIn(int exitStatus, bool executable = true) const
    {
        const QByteArray script = "#!/bin/sh\n"
                                  "printf 'args:'; for a in \"$@\"; do printf '<%s>' \"$a\"; done; echo\n"
                                  "echo 'from the error stream' >&2\n"
                                  "touch ran.mark\n"
                                  "exit " + QByteArray::number(exitStatus) + "\n";
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        writeFile("tools/kvn_img_util", script, permissions);
    }

    ToolResult run(const QStringList &commands) const
    {
        QStringList arguments{"-i"};
        for (const QString &command : commands)
            arguments << "-r" << command;
        return folder.run(arguments);
    }

    bool builderRan() const { return QFileInfo::exists(folder.filePath("ran.mark")); }

    ToolFolder folder;
};

// The console's messages; the builder's own line ends may run into the empty
// line that follows each message, so those are trimmed.
QStringList shownMessages(const ToolResult &result)
{
    QStringList out;
    for (const QString &message : result.messages()) {
        const QString trimmed = message.trimmed();
        if (!trimmed.isEmpty())
            out << trimmed;
    }
    return out;
}

// What the builder wrote, as it wrote it: its output reaches the console in
// pieces as it comes, each piece a message of its own.
QByteArray echoedText(const ToolResult &result)
{
    return QByteArray(result.out).replace("\n\n[Info] ", "");
}

using kvntest::expectInOrder;

struct StandInCase {
    const char *label;
    int builderStatus;    // -1: no builder; -2: a builder that cannot be started
    QStringList commands;
    bool ran;             // the builder was started
    int exitCode;
    QStringList inOrder;  // console messages, in order
    QByteArrayList echoed;  // the builder's output on the console
};

void PrintTo(const StandInCase &c, std::ostream *out)
{
    *out << c.label;
}

class StandInBuilderTest : public ImageEditTest, public ::testing::WithParamInterface<StandInCase>
{
};

TEST_P(StandInBuilderTest, RunsTheBuilderAndTakesItsStatus)
{
    const StandInCase &c = GetParam();
    writeFile("image.json", "{}");
    if (c.builderStatus >= 0)
        installStandIn(c.builderStatus);
    else if (c.builderStatus == -2)
        installStandIn(0, false);

    const ToolResult result = run(c.commands);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out.toStdString();
    EXPECT_EQ(builderRan(), c.ran);
    expectInOrder(shownMessages(result), QStringList{"[Info] Run Imgage Edit Commands:"} + c.inOrder);
    for (const QByteArray &text : c.echoed)
        EXPECT_TRUE(echoedText(result).contains(text)) << text.toStdString() << " not in\n" << result.out.toStdString();
    EXPECT_TRUE(result.out.endsWith(kEndBanner)) << result.out.toStdString();
}

const QString kFailed = "[Critical] Run command failed!  command:  \"%1\"";

INSTANTIATE_TEST_SUITE_P(
    Builders, StandInBuilderTest,
    ::testing::Values(
        // The descriptor goes to the builder unchanged, as one argument; both
        // of its streams reach the console.
        StandInCase{"EchoesBothStreams", 0, {"create-image  image.json"}, true, 0,
                    {"[Info] Run command:  \"create-image  image.json\""},
                    {"args:<--><create_image><image.json>\n", "from the error stream\n"}},
        StandInCase{"BuilderFails", 1, {"create-image image.json"}, true, 1,
                    {"[Critical] Image editor tools failed!  exit code:  1", kFailed.arg("create-image image.json")},
                    {"from the error stream\n"}},
        StandInCase{"BuilderCannotStart", -2, {"create-image image.json"}, false, 1,
                    {kFailed.arg("create-image image.json")}, {}},
        StandInCase{"NoBuilder", -1, {"create-image image.json"}, false, 1,
                    {"[Critical] Can not find image editor tools! Please ensure the integrity of tools directory!",
                     kFailed.arg("create-image image.json")}, {}},
        StandInCase{"MissingDescriptor", 0, {"create-image missing.json"}, false, 1,
                    {"[Critical] Can not find json path:  \"missing.json\"", kFailed.arg("create-image missing.json")}, {}},
        StandInCase{"TwoDescriptors", 0, {"create-image image.json image.json"}, false, 1,
                    {"[Critical] Number of parameter is incorrect!"}, {}},
        StandInCase{"OnlyBlanks", 0, {"   "}, false, 1, {"[Critical] Number of command parameter is zero!"}, {}},
        StandInCase{"GenImageIsNotACommand", 0, {"gen-image image.json"}, false, 1,
                    {"[Critical] Command is not exist!  Command:  \"gen-image\""}, {}},
        StandInCase{"GenExipImageIsNotACommand", 0, {"gen-exip-image image.json"}, false, 1,
                    {"[Critical] Command is not exist!  Command:  \"gen-exip-image\""}, {}},
        StandInCase{"NameIsCaseSensitive", 0, {"Create-image image.json"}, false, 1,
                    {"[Critical] Command is not exist!  Command:  \"Create-image\""}, {}},
        // The image is built, then a boot-ROM command is not one of this mode.
        StandInCase{"DeviceCommandAfterTheImage", 0, {"create-image image.json", "reset 0"}, true, 1,
                    {"[Critical] Command is not exist!  Command:  \"reset\"", kFailed.arg("reset 0")},
                    {"args:<--><create_image><image.json>\n"}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(ImageEditTest, FailedBuilderStopsTheList)
{
    installStandIn(1);
    writeFile("image.json", "{}");
    const ToolResult result = run({"create-image image.json", "create-image image.json"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(shownMessages(result).count("[Info] Run command:  \"create-image image.json\""), 1)
        << result.out.toStdString();
}

#ifdef KVN_IMG_UTIL_PATH
// The real builder on a small signed image: the image is written and the
// super-root-key hash line reaches the console as the builder printed it.
TEST_F(ImageEditTest, RealBuilderWritesTheImageAndEchoesTheHashLine)
{
    ASSERT_TRUE(QDir().mkpath(folder.filePath("tools")));
    ASSERT_TRUE(QFile::copy(KVN_IMG_UTIL_PATH, folder.filePath("tools/kvn_img_util")));
    QByteArray app(4096 + 5, '\0');
    for (int i = 0; i < app.size(); ++i)
        app[i] = char(i * 7 + 1);
    writeFile("app.bin", app);
    QStringList roots;
    for (int i = 1; i <= 4; ++i)
        roots << QString("\"%1/keys/crts/srk%2_p256_ca_crt.pem\"").arg(KVN_TEST_DATA_DIR).arg(i);
    const QByteArray descriptor =
        QString(R"({"boot_image":{"header":{"signature_type":"ecdsa_p256","srk_index":0,"srk_set":"oem"},
        "firmware_info":[{"binary_path":"app.bin","hash_type":"sha256","load_addr":"0x80003000","entry_point":"0x80003000"}],
        "signing_info":{"root_key_list":[%1]}},"output_path":"signed.bin"})")
            .arg(roots.join(','))
            .toUtf8();
    writeFile("image.json", descriptor);

    const ToolResult result = run({"create-image image.json"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_GT(QFileInfo(folder.filePath("signed.bin")).size(), app.size());

    // The builder run directly on the same descriptor prints the same line.
    QProcess direct;
    direct.setWorkingDirectory(folder.path());
    direct.start(folder.filePath("tools/kvn_img_util"), {"--", "create_image", "image.json"});
    ASSERT_TRUE(direct.waitForFinished(30000));
    const QRegularExpression hashLine(R"(SRK_HASH:\[(0x[0-9A-F]{8},){7}0x[0-9A-F]{8}\])");
    const QRegularExpressionMatch expected = hashLine.match(QString::fromLocal8Bit(direct.readAllStandardOutput()));
    ASSERT_TRUE(expected.hasMatch());
    EXPECT_TRUE(echoedText(result).contains(expected.captured(0).toLatin1())) << result.out.toStdString();
}
#endif

} // namespace
