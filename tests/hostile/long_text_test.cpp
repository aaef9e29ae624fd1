// Texts longer than OtpLimits::kMaxTextChars in the files the OTP tab
// imports: each reader refuses the file naming where the text is, and
// imports nothing; a text at the bound reads. A workbook of a few kilobytes
// whose part-number title unpacks into millions of characters is refused
// through the write view's Import within bounded memory and time, where the
// part-number list and the log took minutes and hundreds of megabytes.
#include "boundedchild.h"
#include "hostile_support.h"
#include "otpfileimport.h"
#include "otplimits.h"
#include "otptab_fixture.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"
#include "vexoprogotpfile.h"

#include <QFileInfo>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace hostiletest;

namespace {

constexpr int kBound = OtpLimits::kMaxTextChars;
const QByteArray kKey = "TaLoReNuVe#8315!";

QByteArray vexoFile(const QByteArray &json)
{
    QByteArray cipher;
    EXPECT_TRUE(DevelopViews::aes128Ecb(true, kKey, DevelopViews::VexoProgOtpFile::addPadding(json), &cipher));
    return cipher;
}

// A fuse workbook whose title row is ADDR, type and the part number title
// (an inline string of the sheet, or its third shared text), over one row.
QList<QPair<QString, QByteArray>> titledWorkbook(const QByteArray &title, bool inlineTitle)
{
    const QByteArray titleCell = inlineTitle ? "<c r=\"C1\" t=\"inlineStr\"><is><t>" + title + "</t></is></c>"
                                             : QByteArray("<c r=\"C1\" t=\"s\"><v>2</v></c>");
    return fuseWorkbookParts(
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
            + titleCell
            + "</row><row r=\"2\"><c r=\"A2\"><v>8</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>normal</t></is></c>"
              "<c r=\"C2\" t=\"inlineStr\"><is><t>0x1</t></is></c></row></sheetData></worksheet>",
        "<sst><si><t>ADDR</t></si><si><t>\xe7\xb1\xbb\xe5\x9e\x8b</t></si><si><t>"
            + (inlineTitle ? QByteArray("unused") : title) + "</t></si></sst>");
}

QString tooLongCell(const QString &cell)
{
    return QStringLiteral("The cell %1 of the sheet KVN7A00XX holds a text longer than %2 characters; the workbook "
                          "is refused.")
        .arg(cell)
        .arg(kBound);
}

QString tooLongSharedText(int number)
{
    return QStringLiteral("The workbook's shared text %1 (part xl/sharedStrings.xml) is longer than %2 characters; "
                          "it is refused.")
        .arg(number)
        .arg(kBound);
}

struct LongTextCase {
    std::string name;
    QString fileName;
    // The file's bytes; a workbook's parts are zipped.
    QByteArray bytes;
    QList<QPair<QString, QByteArray>> workbookParts;
    // The refusal's lines (%1 stands for the path); empty when the file reads.
    QStringList refusal;
    // When it reads: the word it imports, or the length of the workbook's
    // part-number title.
    uint32_t word = 0;
    int titleLength = 0;
};

TEST(LongTexts, EveryOtpReaderRefusesATextPastTheBoundNamingItsPlaceAndReadsOneAtIt)
{
    const QByteArray header = "word,value\n";
    const QByteArray wordLine = "8,0x12345678";
    const QByteArray vexoStart = "{\"info\":[{\"address\":\"0x8\",\"value\":\"";
    const QString importFailed = QStringLiteral("%1 import failed!");
    const QList<LongTextCase> cases{
        {"CSV line one character past the bound", "words.csv",
         header + wordLine + QByteArray(kBound + 1 - wordLine.size(), ' ') + "\n", {},
         {QStringLiteral("Line 1 is longer than %1 characters; the file is refused.").arg(kBound), importFailed}},
        {"CSV line at the bound", "words.csv", header + wordLine + QByteArray(kBound - wordLine.size(), ' ') + "\n",
         {}, {}, 0x12345678},
        // Three bytes a character: the line is decoded to be measured.
        {"text line one character past the bound", "words.txt",
         header + wordLine + "\n" + QByteArray("\xe7\xb1\xbb").repeated(kBound + 1), {},
         {QStringLiteral("Line 2 is longer than %1 characters; the file is refused.").arg(kBound), importFailed}},
        {"text line at the bound", "words.txt", header + wordLine + "\n" + QByteArray("\xe7\xb1\xbb").repeated(kBound),
         {}, {}, 0x12345678},
        {"text line of three megabytes", "words.txt", header + QByteArray(3000000, '7') + "\n" + wordLine, {},
         {QStringLiteral("Line 1 is longer than %1 characters; the file is refused.").arg(kBound), importFailed}},
        {"VEXO value one character past the bound", "words.info",
         vexoFile(vexoStart + "0x7" + QByteArray(kBound - 2, ' ') + "\"}]}"), {},
         {QStringLiteral("The VEXO field info[0].value is longer than %1 characters; the file is refused.")
              .arg(kBound),
          importFailed}},
        // Each escape is one character.
        {"VEXO value at the bound, written in escapes", "words.info",
         vexoFile(vexoStart + "0x7" + QByteArray("\\u0020").repeated(kBound - 3) + "\"}]}"), {}, {}, 0x7},
        {"VEXO member name past the bound", "words.info",
         vexoFile(vexoStart + "0x7\",\"" + QByteArray(kBound + 1, 'n') + "\":0}]}"), {},
         {QStringLiteral("The VEXO field info[0].nnnnnnnnnnnnnnnnnnnnnnnn... is longer than %1 characters; the file "
                         "is refused.")
              .arg(kBound),
          importFailed}},
        {"workbook cell one character past the bound", "fuse.xlsx", {},
         titledWorkbook("KVN" + QByteArray(kBound - 2, 'A'), true),
         {"%1 parse sheet failed!", tooLongCell("C1")}},
        // References, line ends written CR LF and a comment: the title is
        // counted as the characters it stands for.
        {"workbook shared text at the bound, written in references", "fuse.xlsx", {},
         titledWorkbook("KVN<!-- a comment -->\r\n" + QByteArray("&#65;").repeated(kBound - 4), false), {}, 0,
         kBound},
        {"workbook shared text one character past the bound", "fuse.xlsx", {},
         titledWorkbook("<![CDATA[KVN" + QByteArray(kBound - 2, 'A') + "]]>", false),
         {"%1 open failed!", tooLongSharedText(3)}},
        {"workbook sheet name past the bound", "fuse.xlsx", {},
         [] {
             QList<QPair<QString, QByteArray>> parts = titledWorkbook("KVN12345678", true);
             parts[0].second = "<workbook xmlns:r=\"r\"><sheets><sheet name=\"KVN" + QByteArray(kBound, 'A')
                               + "XX\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
             return parts;
         }(),
         {"%1 open failed!",
          QStringLiteral("The workbook part xl/workbook.xml holds an attribute value longer than %1 characters "
                         "(line 1); it is refused.")
              .arg(kBound)}},
    };
    for (const LongTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        kvntest::TempAppFolder folder;
        const QString path = folder.filePath(c.fileName);
        DevelopViews::OtpImportResult result;
        DevelopViews::FuseListWorkbook::Grid grid;
        switch (DevelopViews::otpFileFormat(path)) {
        case DevelopViews::EOtpFileFormat::Text:
            kvntest::writeFile(path, c.bytes);
            result = DevelopViews::importOtpWordsText(path, 4096);
            break;
        case DevelopViews::EOtpFileFormat::Vexo:
            kvntest::writeFile(path, c.bytes);
            result = DevelopViews::importVexoProgFile(path, kKey, 4096);
            break;
        default:
            ASSERT_TRUE(writeWorkbook(path, c.workbookParts));
            result = DevelopViews::importFuseListWorkbook(
                path, 4096, [&grid](const DevelopViews::FuseListWorkbook::Grid &read) {
                    grid = read;
                    return DevelopViews::FuseColumnChoice{true, 2, {}};
                });
            break;
        }
        if (!c.refusal.isEmpty()) {
            QStringList expected;
            for (const QString &line : c.refusal)
                expected << QString(line).replace(QLatin1String("%1"), path);
            EXPECT_EQ(texts(result.lines), expected);
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.map.isEmpty());
            EXPECT_TRUE(grid.isEmpty()) << "the part-number choice was offered";
        } else if (c.titleLength > 0) {
            EXPECT_TRUE(result.ok) << texts(result.lines).join('\n').toStdString();
            EXPECT_EQ(grid.value(2).value(0).size(), c.titleLength);
            EXPECT_TRUE(grid.value(2).value(0).startsWith("KVN\nAAA"));
        } else {
            EXPECT_TRUE(result.ok) << texts(result.lines).join('\n').toStdString();
            EXPECT_EQ(result.map.value(8).value(0).value, c.word);
        }
    }
}

// Through the write view's Import, as the engineer meets it.
class OtpWriteViewLongTitle : public otptest::OtpTabTest
{
};

TEST_F(OtpWriteViewLongTitle, WorkbookWhoseTitleUnpacksIntoMillionsOfCharactersIsRefusedAndNothingImported)
{
    tab->slotOTPWordsAdd(8, otptest::fixedWords({0x7}));
    const QByteArray settingBytes = kvntest::readFile(SettingConfig::instance()->path);
    const QString path = appFolder.filePath("fuse.xlsx");
    struct TitleCase {
        const char *name;
        // Writes the title: 20,000,011 characters in a CDATA section, or
        // 5,000,011 as character references.
        std::function<QByteArray()> title;
        bool inlineTitle;
        QString refusal;
        QString failure;
    };
    const auto cdata = [] { return "<![CDATA[KVN" + QByteArray(20000008, 'A') + "]]>"; };
    const auto references = [] { return "KVN" + QByteArray("&#65;").repeated(5000008); };
    const TitleCase cases[] = {
        {"CDATA in the sheet's title cell", cdata, true, tooLongCell("C1"), path + " parse sheet failed!"},
        {"CDATA in the shared text of the title", cdata, false, tooLongSharedText(3), path + " open failed!"},
        {"references in the sheet's title cell", references, true, tooLongCell("C1"), path + " parse sheet failed!"},
        {"references in the shared text of the title", references, false, tooLongSharedText(3),
         path + " open failed!"},
    };
    for (const TitleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The workbook is made in the child too: the parent never holds the
        // title.
        const auto importIt = [&] {
            ASSERT_TRUE(writeWorkbook(path, titledWorkbook(c.title(), c.inlineTitle)));
            EXPECT_LT(QFileInfo(path).size(), 64 * 1024);
            kvntest::ScriptedDialogs dialogs({"Yes", "Import Directly", path});
            tab->slotImportBtnClicked();
            EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 0) << "the part-number choice was offered";
            EXPECT_TRUE(hasLog(LogError, c.failure)) << logs.join('\n').left(2000).toStdString();
            EXPECT_TRUE(hasLog(LogError, c.refusal)) << logs.join('\n').left(2000).toStdString();
            EXPECT_EQ(tab->writeMap().keys(), QList<uint>({8}));
            EXPECT_EQ(kvntest::readFile(SettingConfig::instance()->path), settingBytes);
        };
        KVN_EXPECT_WITHIN_MEMORY(importIt());
    }
}

}  // namespace
