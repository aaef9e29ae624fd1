// The image editor started as a child: its command line, the message lines
// read back from its standard output (also when a line arrives in pieces),
// one editor at a time, and a missing editor.

#include "imageeditorlauncher.h"

#include "tempappfolder.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using DevelopViews::ImageEditorLauncher;

namespace {

class LauncherTest : public kvntest::TempAppFolderTest
{
protected:
    // A stand-in editor: records its arguments one a line, then runs body.
    void writeEditor(const QString &body)
    {
        const QString script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$PWD/args.txt\"\n"
                               "pwd > \"$PWD/cwd.txt\"\n" + body + "\n";
        kvntest::writeFile(appFolder.filePath("kvn_image_helper"), script.toUtf8(),
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList recordedArguments() const
    {
        QString text = QString::fromLocal8Bit(kvntest::readFile(appFolder.filePath("args.txt")));
        text.chop(1);
        return text.split('\n');
    }

    ImageEditorLauncher launcher;
    QSignalSpy logs{&launcher, &ImageEditorLauncher::signalAddLogs};
    QSignalSpy files{&launcher, &ImageEditorLauncher::signalImagePathUpdated};
    QSignalSpy keks{&launcher, &ImageEditorLauncher::signalOTPEXIPAdded};
    QSignalSpy enables{&launcher, &ImageEditorLauncher::signalOTPEXIPEnabled};
    QSignalSpy locks{&launcher, &ImageEditorLauncher::signalOTPEXIPLocked};
    QSignalSpy hashes{&launcher, &ImageEditorLauncher::signalOTPSRKHashAdded};
    QSignalSpy writeViews{&launcher, &ImageEditorLauncher::signalOTPWriteViewShown};
};

TEST_F(LauncherTest, ArgumentsFollowTheChoices)
{
    EXPECT_EQ(ImageEditorLauncher::arguments("KVN7A00", true, false, "/i/a.bin"),
              (QStringList{"--soc", "KVN7A00", "--language", "EN", "--type", "boot_image", "--path", "/i/a.bin",
                           "--mfg_tool"}));
    EXPECT_EQ(ImageEditorLauncher::arguments("KVN5A00", false, true, ""),
              (QStringList{"--soc", "KVN5A00", "--language", "CN", "--type", "user_data", "--path", "",
                           "--mfg_tool"}));
}

TEST_F(LauncherTest, MessagesComeBackAsSignalsAlsoWhenALineArrivesInTwoPieces)
{
    writeEditor(
        "echo 'noise on stderr' >&2\n"
        "echo 'MESSAGE#FILE#/out/boot image.bin#MESSAGE'\n"
        "printf 'MESSAGE#EXIPKEK#96;0x1,0x2'\n"
        "sleep 0.3\n"
        "printf ',0x3,0x4#MESSAGE\\n'\n"
        "echo 'MESSAGE#EXIPENABLE#1,24#MESSAGE'\n"
        "echo 'MESSAGE#EXIPLOCK#1,96,4#MESSAGE'\n"
        "echo 'built MESSAGE#SRKHASH#1;forged#MESSAGE'\n"
        "echo 'MESSAGE#SRKHASH#104;a,b,c#MESSAGE'\n"
        "echo 'MESSAGE#OpenOTPWriteView#MESSAGE'\n");
    const QStringList args = ImageEditorLauncher::arguments("KVN7A00", true, false, "/in.bin");
    ASSERT_TRUE(launcher.start(appFolder.path(), args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writeViews.count() == 1; }, 10000));
    EXPECT_EQ(recordedArguments(), args);
    EXPECT_EQ(QString::fromLocal8Bit(kvntest::readFile(appFolder.filePath("cwd.txt"))).trimmed(),
              QFileInfo(appFolder.path()).canonicalFilePath());
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files[0][0].toString(), "/out/boot image.bin");
    ASSERT_EQ(keks.count(), 1);
    EXPECT_EQ(keks[0][0].toString(), "96;0x1,0x2,0x3,0x4");
    ASSERT_EQ(enables.count(), 1);
    EXPECT_EQ(enables[0][0].toString(), "1,24");
    ASSERT_EQ(locks.count(), 1);
    EXPECT_EQ(locks[0][0].toString(), "1,96,4");
    ASSERT_EQ(hashes.count(), 1);
    EXPECT_EQ(hashes[0][0].toString(), "104;a,b,c");
    // A line with text before a message is none; standard error is not read.
    QStringList lines;
    for (const auto &call : logs)
        lines << call[0].toString();
    EXPECT_FALSE(lines.join('\n').contains("noise"));
    EXPECT_FALSE(lines.join('\n').contains("forged"));
}

TEST_F(LauncherTest, LinesWithOneMarkerOrUnknownKindsAreIgnored)
{
    writeEditor(
        "echo 'MESSAGE#FILE#/only/opening'\n"
        "echo '/only/closing#MESSAGE'\n"
        "echo 'MESSAGE#/no/tag#MESSAGE'\n"
        // Two messages on one line: one message from the first opening to
        // the last closing marker, the first kind wins.
        "echo 'MESSAGE#FILE#/a.bin#MESSAGE MESSAGE#SRKHASH#1;x#MESSAGE'\n"
        "echo 'MESSAGE#OpenOTPWriteView#MESSAGE'\n");
    ASSERT_TRUE(launcher.start(appFolder.path(), {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return writeViews.count() == 1; }, 10000));
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files[0][0].toString(), "/a.bin#MESSAGE MESSAGE#SRKHASH#1;x");
    EXPECT_EQ(hashes.count(), 0);
}

TEST_F(LauncherTest, ASecondStartEndsTheFirstEditor)
{
    writeEditor("echo started >> \"$PWD/starts.txt\"\nexec sleep 30\n");
    ASSERT_TRUE(launcher.start(appFolder.path(), {}));
    // The shell creates the file before it writes the line: a second start
    // that ended the first editor in between would leave one line only.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kvntest::readFile(appFolder.filePath("starts.txt")) == "started\n"; }, 5000));
    ASSERT_TRUE(launcher.isRunning());
    ASSERT_TRUE(launcher.start(appFolder.path(), {}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kvntest::readFile(appFolder.filePath("starts.txt")) == "started\nstarted\n"; }, 5000));
    EXPECT_TRUE(launcher.isRunning());
    launcher.close();
    EXPECT_FALSE(launcher.isRunning());
}

TEST_F(LauncherTest, MissingEditorIsReported)
{
    EXPECT_FALSE(launcher.start(appFolder.path(), {}));
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs[0][0].toString(), "Cannot find " + appFolder.filePath("kvn_image_helper"));
    EXPECT_EQ(logs[0][1].value<LogLevel>(), LogError);
}

}  // namespace
