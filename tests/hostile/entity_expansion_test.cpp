// A few kilobytes of XML that refer a million times to one entity of 4,000
// characters, fed to every XML reader a user can reach: each refuses the
// document at the entity's declaration with its own failure message, within
// bounded memory and time, where the references used to be expanded into
// gigabytes.
#include "boundedchild.h"
#include "hostile_support.h"
#include "hostilesettingfiles.h"
#include "messagecapture.h"
#include "otpfileimport.h"
#include "otptab_fixture.h"
#include "settingconfig.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QFileInfo>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace hostiletest;

namespace {

constexpr int kReferences = 1500000;

// A title row whose first cell is the first shared text.
const QByteArray kSheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";

QString declares(const QString &part)
{
    return "The workbook part " + part + " declares entities or attributes, which no workbook does; it is refused.";
}

class EntityExpansion : public kvntest::TempAppFolderTest
{
public:
    QString appPath(const QString &name) const { return appFolder.filePath(name); }
};

struct ExpansionCase {
    std::string name;
    // Writes the file; the reader's failure lines are then read in the child.
    std::function<QString(EntityExpansion &)> write;
    std::function<QStringList(const QString &)> read;
    std::function<QStringList(const QString &)> expected;
};

QStringList importFuseList(const QString &path)
{
    const DevelopViews::OtpImportResult result =
        DevelopViews::importFuseListWorkbook(path, 4096, [](const DevelopViews::FuseListWorkbook::Grid &) {
            ADD_FAILURE() << "the part-number choice was offered";
            return DevelopViews::FuseColumnChoice{true, 2, {}};
        });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.map.isEmpty());
    return texts(result.lines);
}

// A fuse-list workbook whose part is xml.
QList<QPair<QString, QByteArray>> fuseWorkbook(const QString &part, const QByteArray &xml)
{
    QList<QPair<QString, QByteArray>> parts = fuseWorkbookParts(kSheet, "<sst><si><t>ADDR</t></si></sst>");
    for (auto &entry : parts) {
        if (entry.first == part)
            entry.second = xml;
    }
    return parts;
}

QByteArray expandingTexts()
{
    return kvntest::entityDeclaration("sst") + "<sst><si><t>" + kvntest::entityReferences(kReferences) + "</t></si></sst>";
}

ExpansionCase workbookCase(const std::string &name, const QString &part, const QByteArray &xml, const char *failure)
{
    return {name,
            [part, xml](EntityExpansion &t) {
                const QString path = t.appPath("fuse.xlsx");
                EXPECT_TRUE(writeWorkbook(path, fuseWorkbook(part, xml)));
                return path;
            },
            importFuseList,
            [part, failure](const QString &path) { return QStringList{path + failure, declares(part)}; }};
}

TEST_F(EntityExpansion, EveryXmlReaderRefusesItWithinBoundedMemory)
{
    const QByteArray references = kvntest::entityReferences(kReferences);
    const kvntest::HostileSettingFile setting = kvntest::expandingSettingFiles().first();
    QList<ExpansionCase> cases{
        {std::string("setting file: ") + setting.name,
         [&setting](EntityExpansion &t) {
             const QString path = t.appPath(SettingConfig::xml_name);
             kvntest::writeFile(path, kvntest::scrambledSettingFile(setting.clear));
             return path;
         },
         [](const QString &path) {
             kvntest::MessageCapture capture;
             SettingConfig settings(QFileInfo(path).absolutePath());
             EXPECT_FALSE(settings.reload(path));
             return capture.warning();
         },
         [&setting](const QString &) {
             return QStringList{QStringLiteral("settingconfig.kvnmfg read failed: ") + setting.refusal};
         }},
        workbookCase("workbook texts", "xl/sharedStrings.xml", expandingTexts(), " open failed!"),
        workbookCase("workbook texts, a parameter entity in the document type", "xl/sharedStrings.xml",
                     "<!DOCTYPE sst [<!ENTITY % p \"" + QByteArray(4000, ' ') + "\">"
                         + QByteArray("%p;").repeated(kReferences) + "]><sst/>",
                     " open failed!"),
        workbookCase("inline string of a sheet", "xl/worksheets/sheet1.xml",
                     kvntest::entityDeclaration("worksheet")
                         + "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + references
                         + "</t></is></c></row></sheetData></worksheet>",
                     " parse sheet failed!"),
        // Not an entity, but the same kind of growth: every cell took a copy
        // of the declared default of its type, for minutes.
        workbookCase("the default of a declared attribute given to a million cells", "xl/worksheets/sheet1.xml",
                     "<!DOCTYPE worksheet [<!ATTLIST c t CDATA \"" + QByteArray(1000000, 'x') + "\">]><worksheet><sheetData>"
                         + QByteArray("<row><c/></row>").repeated(1000000) + "</sheetData></worksheet>",
                     " parse sheet failed!"),
        workbookCase("sheet names", "xl/workbook.xml",
                     kvntest::entityDeclaration("workbook") + "<workbook><sheets><sheet name=\"" + references
                         + "\" r:id=\"rId1\"/></sheets></workbook>",
                     " open failed!"),
        workbookCase("sheet relations", "xl/_rels/workbook.xml.rels",
                     kvntest::entityDeclaration("Relationships") + "<Relationships><Relationship Id=\"rId1\" Target=\""
                         + references + "\"/></Relationships>",
                     " open failed!"),
    };
    for (const ExpansionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.write(*this);
        const auto readIt = [&] { EXPECT_EQ(c.read(path), c.expected(path)); };
        KVN_EXPECT_WITHIN_MEMORY(readIt());
    }
}

// What the workbooks of spreadsheet programs hold reads as before: the
// predefined entities and character references, an XML declaration with its
// encoding, and a byte order mark.
TEST_F(EntityExpansion, ReferencesWithoutADeclaredEntityStillRead)
{
    QList<QPair<QString, QByteArray>> parts = fuseWorkbookParts(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>&#x7C7B;&#22411;</t></is></c>"
        "<c r=\"C1\" t=\"s\"><v>1</v></c></row></sheetData></worksheet>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst><si><t>ADDR</t></si>"
        "<si><t>KVN&lt;&amp;&gt;&quot;&apos;\xe7\xb1\xbb</t></si></sst>");
    // A byte order mark and a declaration before the sheet list.
    parts[0].second.prepend("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    const QString path = appPath("fuse.xlsx");
    ASSERT_TRUE(writeWorkbook(path, parts));
    DevelopViews::FuseListWorkbook::Grid seen;
    const DevelopViews::OtpImportResult result = DevelopViews::importFuseListWorkbook(
        path, 4096, [&seen](const DevelopViews::FuseListWorkbook::Grid &grid) {
            seen = grid;
            return DevelopViews::FuseColumnChoice{false, -1, {}};
        });
    EXPECT_TRUE(texts(result.lines).isEmpty()) << texts(result.lines).join("\n").toStdString();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(0).value(0), "ADDR");
    EXPECT_EQ(seen.at(1).value(0), QString::fromUtf8("\xe7\xb1\xbb\xe5\x9e\x8b"));
    EXPECT_EQ(seen.at(2).value(0), QString::fromUtf8("KVN<&>\"'\xe7\xb1\xbb"));
}

// Through the write view's Import, as the engineer meets it: a workbook of a
// few kilobytes is refused with the reader's message, the write view and the
// setting file keep what they held, and the program goes on.
class OtpWriteViewImport : public otptest::OtpTabTest
{
};

TEST_F(OtpWriteViewImport, WorkbookThatExpandsIntoGigabytesIsRefusedAndNothingImported)
{
    tab->slotOTPWordsAdd(8, otptest::fixedWords({0x7}));
    const QByteArray settingBytes = kvntest::readFile(SettingConfig::instance()->path);
    const QString path = appFolder.filePath("fuse.xlsx");
    ASSERT_TRUE(writeWorkbook(path, fuseWorkbook("xl/sharedStrings.xml", expandingTexts())));
    ASSERT_LT(QFileInfo(path).size(), 8 * 1024);
    const auto importIt = [&] {
        kvntest::ScriptedDialogs dialogs({"Yes", "Import Directly", path});
        tab->slotImportBtnClicked();
        EXPECT_TRUE(hasLog(LogError, path + " open failed!")) << logs.join('\n').toStdString();
        EXPECT_TRUE(hasLog(LogError, declares("xl/sharedStrings.xml"))) << logs.join('\n').toStdString();
        EXPECT_EQ(tab->writeMap().keys(), QList<uint>({8}));
        EXPECT_EQ(kvntest::readFile(SettingConfig::instance()->path), settingBytes);
    };
    KVN_EXPECT_WITHIN_MEMORY(importIt());
}

}  // namespace
