// The OTP files' messages under the Chinese interface: the readers' and
// writers' reports reach the OTP tab's log in Chinese, like the tab's own.
#include "otpfileimport.h"
#include "otpfilewriter.h"
#include "otpwordscsv.h"
#include "vexoprogotpfile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// Installs the Chinese translation for the length of one test. The reports are translated when
// they are built, so the readers and writers must be called while it is installed.
class ChineseInterface : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running against untranslated text.
        ASSERT_TRUE(translator.load(QStringLiteral(":/language/chinese")));
        QCoreApplication::installTranslator(&translator);
    }
    // Later tests in the same program then see the source strings again.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    // The application keeps only a pointer to the translator, so it has to live as long as it is
    // installed.
    QTranslator translator;
};

// A report without lines gives an empty string, which fails the text check instead of crashing on
// first().
QString firstLine(const OtpImportResult &result)
{
    return result.lines.isEmpty() ? QString() : result.lines.first().text;
}

}  // namespace

TEST_F(ChineseInterface, OtpFileReportsAreChinese)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notAWorkbook = folder.filePath(QStringLiteral("fuse.xlsx"));
    QString error;
    ASSERT_TRUE(OtpFiles::writeFileAtomically(notAWorkbook, "not a zip", &error)) << error.toStdString();

    const OtpImportResult badHeader = OtpWordsCsv::parse("index,data\n1,2\n", QStringLiteral("a.csv"), 128);
    // With 128 words the valid indexes are 0 to 127, so 200 is out of range.
    const OtpImportResult badRange = OtpWordsCsv::parse("word,value\n200,0x1\n", QStringLiteral("a.csv"), 128);
    const OtpImportResult badVexo = VexoProgOtpFile::decode(QByteArray(5, 'x'), QByteArray(16, 'k'),
                                                            QStringLiteral("a.info"), 128);
    const OtpImportResult badWorkbook = importFuseListWorkbook(notAWorkbook, 128, [](const auto &) {
        return FuseColumnChoice();
    });
    QString writeError;
    // The folder "missing" does not exist, so the file cannot be opened; only the error text
    // matters here.
    OtpFiles::writeFileAtomically(folder.filePath(QStringLiteral("missing/x.csv")), "x", &writeError);

    const struct {
        QString line;
        const char *chinese;
    } cases[] = {
        {firstLine(badHeader), "文件格式错误！"},
        {firstLine(badRange), "导入配置的索引超出范围。行："},
        {firstLine(badVexo), "解析OTP信息失败！错误："},
        {firstLine(badWorkbook), " 打开失败！"},
        {badWorkbook.lines.value(1).text, "该文件不是工作簿"},
        {writeError, "打开文件失败！路径："},
    };
    // A partial match is enough, since the messages also carry changing parts such as a path or
    // row.
    for (const auto &c : cases)
        EXPECT_TRUE(c.line.contains(QString::fromUtf8(c.chinese))) << c.line.toStdString();
}
