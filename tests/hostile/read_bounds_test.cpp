// Files larger than their format can hold are refused by their size before
// they are read: a sparse file stands for a large one without using the disk.
#include "appconfiginfo.h"
#include "controller_dock_test_support.h"
#include "descriptorfiles.h"
#include "hostile_support.h"
#include "messagecapture.h"
#include "otpfileimport.h"
#include "otpfilewriter.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace hostiletest;

namespace {

// Truncate drops whatever an earlier pass left at the path, and resize() then sets the length
// without writing data. The answer is false when either step fails, for instance on a file system
// that cannot hold the size, so callers assert it before they rely on the file.
bool writeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

struct BoundCase {
    const char *name;
    QString fileName;
    qint64 size;
    qint64 bound;
    // Runs one reader on the file and returns what it reported. The lambdas check for themselves
    // that the read failed, so the loop has only the message left to compare.
    std::function<QStringList(const QString &folder, const QString &path)> read;
};

TEST(ReadBounds, LargeFilesAreRefusedWithTheirSize)
{
    // The LL suffix keeps the arithmetic in 64 bits: 3 * kGiB is 3221225472, more than the
    // 2147483647 a 32-bit int can hold.
    constexpr qint64 kGiB = 1024LL * 1024 * 1024;
    const auto otpText = [](const QString &, const QString &path) {
        const DevelopViews::OtpImportResult result = DevelopViews::importOtpWordsText(path, 4096);
        EXPECT_FALSE(result.ok);
        return texts(result.lines);
    };
    const auto vexo = [](const QString &, const QString &path) {
        const DevelopViews::OtpImportResult result =
            DevelopViews::importVexoProgFile(path, "TaLoReNuVe#8315!", 4096);
        EXPECT_FALSE(result.ok);
        return texts(result.lines);
    };
    const auto settingFile = [](const QString &folder, const QString &path) {
        kvntest::MessageCapture capture;
        SettingConfig settings(folder);
        EXPECT_FALSE(settings.reload(path));
        return capture.critical();
    };
    // Both arguments go unused because init() takes no path and finds config.ini itself. The case
    // therefore depends on its file name and on the temporary application folder the loop sets up.
    // Two warnings are expected; the second is checked here and the first is returned, so that the
    // loop can compare it like the other readers' messages.
    const auto configIni = [](const QString &, const QString &) {
        kvntest::MessageCapture capture;
        AppConfigInfo::instance().init();
        const QStringList warnings = capture.warning();
        EXPECT_EQ(warnings.value(1), "config.ini is not read: the defaults are used");
        return warnings.mid(0, 1);
    };
    const qint64 otpBound = DevelopViews::OtpFiles::kMaxOtpFileBytes;
    const BoundCase cases[] = {
        {"OTP word list one byte over", "words.csv", otpBound + 1, otpBound, otpText},
        {"OTP word list over 2 GiB", "words.txt", 3 * kGiB, otpBound, otpText},
        {"VEXO file", "words.info", 5 * 1024 * 1024, otpBound, vexo},
        {"setting file one byte over", SettingConfig::xml_name, SettingConfig::kMaxFileBytes + 1,
         SettingConfig::kMaxFileBytes, settingFile},
        {"setting file of 62 MB", SettingConfig::xml_name, 62000000, SettingConfig::kMaxFileBytes, settingFile},
        {"config.ini one byte over", "config.ini", AppConfigInfo::kMaxFileBytes + 1, AppConfigInfo::kMaxFileBytes,
         configIni},
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since several cases share a file name and differ in size.
        kvntest::TempAppFolder folder;
        const QString path = folder.filePath(c.fileName);
        ASSERT_TRUE(writeSparse(path, c.size));
        // The whole list is compared, so a second message fails the case as well. For the VEXO
        // file, %2 becomes 5242880, which is 5 * 1024 * 1024.
        EXPECT_EQ(c.read(folder.path(), path),
                  QStringList(QStringLiteral("%1 is too large: %2 bytes, at most %3 bytes").arg(path).arg(c.size).arg(c.bound)));
        // A refused file keeps its length: the reader neither truncates nor rewrites it.
        EXPECT_EQ(QFileInfo(path).size(), c.size);
    }
}

// The editor reads its last descriptor back when its window opens: one
// larger than any the editor writes is refused by its size, unread.
class EditorDescriptorBound : public kvntest::DockFixture
{
};

TEST_F(EditorDescriptorBound, LargeDescriptorIsRefusedWithItsSize)
{
    constexpr qint64 bound = ImageEditor::DescriptorFiles::kMaxDescriptorBytes;
    // Both entries have to be of one type for the braced list to be deduced, hence the LL. The
    // second size, 1900000000, still fits a 32-bit int, so it is the bound that refuses it and not
    // an overflow.
    for (const qint64 size : {bound + 1, 1900LL * 1000 * 1000}) {
        SCOPED_TRACE(size);
        const QString path = ImageEditor::DescriptorFiles::descriptorPath();
        ASSERT_TRUE(writeSparse(path, size));
        makeDock();
        startWith(ImageEditor::FlashImage);
        kvntest::ScriptedDialogs dialogs;
        dock->loadData();
        EXPECT_EQ(dialogs.texts(),
                  QStringList(QStringLiteral("%1 is too large: %2 bytes, at most %3 bytes").arg(path).arg(size).arg(bound)));
        EXPECT_EQ(QFileInfo(path).size(), size);
    }
}

TEST(ReadBounds, AFileAtTheBoundIsRead)
{
    kvntest::TempAppFolder folder;
    const QString path = folder.filePath("words.csv");
    QByteArray text = "word,value\n8,0x12345678\n";
    // Fills the file with line feeds up to exactly the bound: the two lines take 24 bytes and the
    // padding the rest. The import must skip these empty lines and accept a size equal to the
    // bound, where one byte more is refused.
    text += QByteArray(int(DevelopViews::OtpFiles::kMaxOtpFileBytes) - text.size(), '\n');
    kvntest::writeFile(path, text);
    const DevelopViews::OtpImportResult result = DevelopViews::importOtpWordsText(path, 4096);
    EXPECT_TRUE(result.ok);
    // value() gives a default for a missing entry, so a word that was not imported fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(result.map.value(8).value(0).value, 0x12345678u);
}

}  // namespace
