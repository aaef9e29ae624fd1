// The fuse-list workbook: the workbook reader on files written by a real
// spreadsheet library and by hand, the sheet and title checks, the part-number
// dialog and the conversion of a column into write-map entries.
#include "fuselistworkbook.h"
#include "fusepnselectdlg.h"
#include "otpfileimport.h"
#include "workbookreader.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace DevelopViews;

namespace {

// Runs a Python script (Debian's interpreter, which has openpyxl) that
// writes the workbook at sys.argv[1].
void writeWithPython(const QString &path, const QString &script)
{
    QProcess python;
    // With -c the interpreter takes the script from the argument, and the path after it arrives as
    // sys.argv[1].
    python.start("/usr/bin/python3", {"-c", script, path});
    // Also false when the interpreter could not be started. The ASSERTs return from this helper
    // only, so the calling test goes on and stops when it opens the missing workbook.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// A fuse list as a factory would keep it: shared strings, an order column,
// several part numbers, random and uid rows and a number cell.
const char kFuseListScript[] = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Notes"
wb.active["A1"] = "free text"
ws = wb.create_sheet("KVN7A00XX")
ws.append(["ADDR", "类型", "KVN7A00ABCD1234", "KVN7A00ZZZZ0001", "SHORT1", "烧录顺序"])
ws.append([8, "key", "0x11111111", "", "0x1", 3])
ws.append([9, "uid", "random", "0x0", "", 1])
ws.append([12, "serial", "random", "12", "", 2])
ws.append([13, "serial", "random", "RANDOM", "", 2])
ws.append([1, "cfg", "0x00000002", "0xzz", "", 5])
wb.save(sys.argv[1])
)";

// Keeps the message texts and drops their level, for the tests that care only about the wording.
QStringList texts(const OtpLogLines &lines)
{
    QStringList out;
    for (const OtpLogLine &line : lines)
        out << line.text;
    return out;
}

// Turns a table written row by row, as it reads in the source, into the column-first grid the
// importer uses: the cell in row r and column c ends up at grid[c][r]. The longest row sets the
// number of columns, and cells missing from shorter rows stay empty strings.
FuseListWorkbook::Grid gridFromRows(const QVector<QVector<QString>> &rows)
{
    int columns = 0;
    for (const auto &row : rows)
        columns = qMax(columns, row.size());
    FuseListWorkbook::Grid grid(columns, QVector<QString>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid[c][r] = rows.at(r).at(c);
    }
    return grid;
}

}  // namespace

TEST(WorkbookReader, ReadsAWorkbookWrittenByASpreadsheetLibrary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fuse.xlsx");
    writeWithPython(path, kFuseListScript);
    WorkbookReader reader;
    ASSERT_TRUE(reader.open(path)) << qPrintable(reader.errorString());
    EXPECT_EQ(reader.sheetNames(), (QStringList{"Notes", "KVN7A00XX"}));
    // Sheets are counted from 0, so 1 is the second sheet, while the rows and columns of
    // cellText() start at 1.
    ASSERT_TRUE(reader.selectSheet(1)) << qPrintable(reader.errorString());
    // The title row and five data rows.
    EXPECT_EQ(reader.maxRow(), 6);
    EXPECT_EQ(reader.maxColumn(), 6);
    EXPECT_EQ(reader.cellText(1, 2), QString("类型"));
    EXPECT_EQ(reader.cellText(1, 6), QString("烧录顺序"));
    EXPECT_EQ(reader.cellText(4, 4), QString("12"));  // a number cell reads as its plain text
    // The script writes the integer 8 here; it must read as "8", without a decimal part, because
    // the ADDR column is checked for integers.
    EXPECT_EQ(reader.cellText(2, 1), QString("8"));
    EXPECT_EQ(reader.cellText(2, 4), QString());      // no cell there
}

// The first workbook is put together part by part, to reach cell forms that the library-written
// one does not cover. After it come a file that is no zip archive and a workbook whose sheet has
// unusable cells.
TEST(WorkbookReader, ReadsRichRunsInlineStringsAndBooleansAndRefusesBadFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.xlsx");
    writeWithPython(path, R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.writestr("xl/workbook.xml", '<workbook xmlns:r="urn:r"><sheets><sheet name="FUSE_LIST" sheetId="1" r:id="rId1"/></sheets></workbook>')
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/s.xml"/></Relationships>')
z.writestr("xl/sharedStrings.xml", '<sst><si><r><t>AD</t></r><r><t>DR</t></r><rPh><t>x</t></rPh></si><si><t>plain</t></si></sst>')
z.writestr("xl/worksheets/s.xml", '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>inl</t></is></c><c r="C1" t="b"><v>1</v></c><c r="D1"><v>12.0</v></c><c r="E1" t="s"/></row><row r="3"><c><v>7</v></c></row></sheetData></worksheet>')
z.close()
)");
    WorkbookReader reader;
    ASSERT_TRUE(reader.open(path)) << qPrintable(reader.errorString());
    ASSERT_TRUE(reader.selectSheet(0)) << qPrintable(reader.errorString());
    // Shared string 0 consists of the runs AD and DR, which have to be joined. The phonetic text x
    // in rPh is no part of the value; with it the title would read ADDRx and not be recognised.
    EXPECT_EQ(reader.cellText(1, 1), QString("ADDR"));
    EXPECT_EQ(reader.cellText(1, 2), QString("inl"));
    EXPECT_EQ(reader.cellText(1, 3), QString("true"));
    // The cell holds 12.0, and a whole number is given without its fraction.
    EXPECT_EQ(reader.cellText(1, 4), QString("12"));
    EXPECT_EQ(reader.cellText(3, 1), QString("7"));  // a cell without reference follows its row
    // Row 2 does not exist in the sheet, so this is the highest row number and not a count of
    // rows.
    EXPECT_EQ(reader.maxRow(), 3);
    // E1 is a cell without a value and does not widen the sheet.
    EXPECT_EQ(reader.maxColumn(), 4);

    const QString notZip = dir.filePath("not.xlsx");
    QFile file(notZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no workbook");
    file.close();
    // The same reader is used again on purpose: having read a good workbook before must not hide
    // that this file cannot be opened.
    EXPECT_FALSE(reader.open(notZip));
    EXPECT_FALSE(reader.errorString().isEmpty());

    const QString badIndex = dir.filePath("bad.xlsx");
    writeWithPython(badIndex, R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.writestr("xl/workbook.xml", '<workbook><sheets><sheet name="FUSE_LIST" id="rId1"/></sheets></workbook>')
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="s.xml"/></Relationships>')
z.writestr("xl/s.xml", '<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>5</v></c><c r="XFE1"><v>1</v></c></row></sheetData></worksheet>')
z.close()
)");
    // Opening succeeds because the list of sheets is in order; the cells are judged only when the
    // sheet is selected. A1 points to shared string 5 in a workbook without shared strings, and
    // XFE is one column past XFD, the last column an xlsx sheet can have.
    ASSERT_TRUE(reader.open(badIndex));
    EXPECT_FALSE(reader.selectSheet(0));
}

// The workbook is opened once, through the input-file opener: every part
// comes from the file that was opened, whatever is put at its path later (a
// FIFO there would block a reader that opened the path again).
TEST(WorkbookReader, TakesEveryPartFromTheFileItOpened)
{
    // The sheet's one cell holds the digit of the workbook's file name.
    const char *script = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
z.writestr("xl/workbook.xml", '<workbook xmlns:r="urn:r"><sheets><sheet name="FUSE_LIST" sheetId="1" r:id="rId1"/></sheets></workbook>')
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/s.xml"/></Relationships>')
z.writestr("xl/worksheets/s.xml", '<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>%s</t></is></c></row></sheetData></worksheet>' % sys.argv[1][-6:-5])
z.close()
)";
    struct Case {
        const char *name;
        // Puts something else at path and returns true when that worked. The other argument is a
        // second valid workbook, which the FIFO row does not need.
        std::function<bool(const QString &path, const QString &other)> swap;
    };
    const Case cases[] = {
        {"another workbook renamed over it", [](const QString &path, const QString &other) {
             // QFile::rename does not overwrite an existing file, so the old one is removed first.
             // On Linux its content stays readable through the handle that is already open.
             return QFile::remove(path) && QFile::rename(other, path);
         }},
        {"a FIFO put in its place", [](const QString &path, const QString &) {
             return QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("fuse1.xlsx");
        const QString other = dir.filePath("fuse2.xlsx");
        writeWithPython(path, script);
        writeWithPython(other, script);
        WorkbookReader reader;
        ASSERT_TRUE(reader.open(path)) << qPrintable(reader.errorString());
        // The swap has to sit between open() and selectSheet(): the sheet's cells are asked for
        // only after the path leads somewhere else.
        ASSERT_TRUE(c.swap(path, other));
        ASSERT_TRUE(reader.selectSheet(0)) << qPrintable(reader.errorString());
        // The text comes from the file name, so "1" means fuse1.xlsx, the file that was opened,
        // while "2" would mean the one renamed over it.
        EXPECT_EQ(reader.cellText(1, 1), QString("1"));
    }
}

TEST(FuseListWorkbook, SheetChoice)
{
    struct Case { QStringList names; int expected; };
    // FUSE_LIST wins even when a sheet named like KVN7A00XX stands before it; without it the first
    // sheet of that form is taken. The match is exact: lower case, an additional X or a trailing
    // blank does not count, and -1 means that no sheet fits.
    const Case cases[] = {
        {{"KVN7A00XX", "FUSE_LIST"}, 1},
        {{"Notes", "KVN7A00XX", "KVN5A00XX"}, 1},
        {{"kvn7a00xx", "KVN7A00XXX ", "fuse_list"}, -1},
        {{}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FuseListWorkbook::fuseSheetIndex(c.names), c.expected) << qPrintable(c.names.join(","));
}

TEST(FuseListWorkbook, TitleChecksNameTheFirstFailingRow)
{
    using Rows = QVector<QVector<QString>>;
    // The rows are written as in the sheet, titles first. order is the column of the programming
    // order counted from 0, or -1 when the sheet has none, and an empty error means that the check
    // passes.
    struct Case { const char *name; Rows rows; int order; QString error; };
    // The row number in a message leaves out the title row: 0x10 stands in the third row of its
    // table and is reported as row 2. Titles are compared with case, ADDR takes decimal integers
    // only, a blank row in between counts as a bad address, and a sheet with nothing but titles
    // passes.
    const QList<Case> cases = {
        {"no ADDR title", {{"Addr", "类型"}}, -1, "Can not locate addr title in row 1, column 1!"},
        {"hexadecimal ADDR", {{"ADDR", "类型"}, {"1", "a"}, {"0x10", "b"}}, -1,
         "Value is not integer in ADDR column! Row number: 2"},
        {"blank row", {{"ADDR", "类型"}, {"1", "a"}, {"", ""}, {"2", "b"}}, -1,
         "Value is not integer in ADDR column! Row number: 2"},
        {"no type title", {{"ADDR", "type"}}, -1, "Can not locate type title in row 1, column 2!"},
        {"empty type", {{"ADDR", "类型"}, {"1", ""}}, -1, "Value is empty in type column! Row number: 1"},
        {"bad order", {{"ADDR", "类型", "烧录顺序"}, {"1", "a", "x"}}, 2, "Value is not integer in order column! Row number: 1"},
        {"only titles", {{"ADDR", "类型"}}, -1, QString()},
    };
    for (const Case &c : cases) {
        // New for each case; the comparison with a one-element list also shows that checking ends
        // at the first problem.
        OtpLogLines lines;
        EXPECT_EQ(FuseListWorkbook::checkTitles(c.rows, c.order, &lines), c.error.isEmpty()) << c.name;
        EXPECT_EQ(texts(lines), c.error.isEmpty() ? QStringList() : QStringList{c.error}) << c.name;
    }
}

TEST(FuseListWorkbook, ImportsAColumnInProgrammingOrderWithUidLocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fuse.xlsx");
    writeWithPython(path, kFuseListScript);
    FuseListWorkbook::Grid seen;
    // Stands in for the part-number dialog: it keeps a copy of the grid it is offered, then
    // accepts column 2, KVN7A00ABCD1234, with the random words 9 and 12. Word 13 is random too but
    // is left out, to see it skipped.
    const OtpImportResult result = importFuseListWorkbook(path, 128, [&seen](const FuseListWorkbook::Grid &grid) {
        seen = grid;
        return FuseColumnChoice{true, 2, {"9", "12"}};
    });
    // Sorted by the order column (stable for the two rows of order 2).
    EXPECT_EQ(seen.value(0), (QVector<QString>{"ADDR", "9", "12", "13", "8", "1"}));
    ASSERT_TRUE(result.ok) << qPrintable(texts(result.lines).join("\n"));
    EXPECT_EQ(result.name, QString("KVN7A00ABCD1234"));
    // 9 is a uid word: an entry without words, and word 0 gets the lock bit
    // of its group (9 / 4 = 2), added at the end of the order.
    EXPECT_EQ(result.order, (QVector<unsigned int>{9, 12, 8, 1, 0}));
    // value() gives an empty entry for a missing word too; it is the order list above that shows
    // word 9 is really there.
    EXPECT_TRUE(result.map.value(9).isEmpty());
    ASSERT_EQ(result.map.value(12).size(), 1);
    EXPECT_TRUE(result.map.value(12).at(0).isRandom);
    EXPECT_EQ(result.map.value(8).at(0).value, 0x11111111u);
    // Group 2 sets bit 2, and 1 << 2 is 0x4. The sheet has no row for word 0, so the import
    // created it, and the second message below reports the change.
    EXPECT_EQ(result.map.value(0).at(0).value, 0x4u);
    EXPECT_FALSE(result.map.contains(13));  // "RANDOM" is not in the chosen list
    EXPECT_TRUE(texts(result.lines).contains("Random is not select and will be pass! ADDR: 13"));
    EXPECT_TRUE(texts(result.lines).contains("Change word 0 from 0x00000000 to 0x00000004"));
}

TEST(FuseListWorkbook, ColumnConversionRules)
{
    const FuseListWorkbook::Grid grid = gridFromRows({
        {"ADDR", "类型", "KVN12345678"},
        {"0", "lock", "0x00000001"},
        {"4", "UID", "random"},
        {"5", "x", "12"},
        {"6", "x", "0x0"},
        {"7", "x", "0xgg"},
        {"7", "x", "0x7"},
        {"10", "x", ""},
    });
    // Word 4 is a uid word although its type is written UID. Its group is 4 / 4 = 1, so bit 1
    // (0x2) joins the 0x1 that the sheet gives word 0, which makes 0x3.
    const OtpImportResult result = FuseListWorkbook::importColumn(grid, 2, {"4"}, 128);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.map.value(0).at(0).value, 0x3u);  // kept its place, got bit 1
    // Word 0 has a row of its own and therefore stays first instead of being appended. Word 7 is
    // there because only its 0xgg row is skipped; the later row with 0x7 counts.
    EXPECT_EQ(result.order, (QVector<unsigned int>{0, 4, 7}));
    EXPECT_TRUE(texts(result.lines).contains("Value is not hexadecimal and will be pass! ADDR: 5 value: 12"));
    EXPECT_TRUE(texts(result.lines).contains("Value is 0 and will be pass! ADDR: 6"));
    EXPECT_TRUE(texts(result.lines).contains("Hexadecimal value parse error and will be pass! ADDR: 7 value: 0xgg"));
    EXPECT_TRUE(texts(result.lines).contains("Value is empty and will be pass! ADDR: 10"));

    // Words beyond the OTP, a uid word without a lock bit, and an unknown OTP
    // size stop the whole import.
    const FuseListWorkbook::Grid beyond = gridFromRows({{"ADDR", "类型", "KVN12345678"}, {"128", "x", "0x1"}});
    // An OTP of 128 words ends at word 127; the same row is fine with 256 words.
    EXPECT_FALSE(FuseListWorkbook::importColumn(beyond, 2, {}, 128).ok);
    EXPECT_TRUE(FuseListWorkbook::importColumn(beyond, 2, {}, 256).ok);
    const FuseListWorkbook::Grid uid = gridFromRows({{"ADDR", "类型", "KVN12345678"}, {"128", "uid", "random"}});
    // Word 128 would belong to group 32, but a 32-bit lock word has only bits 0 to 31.
    const OtpImportResult noLockBit = FuseListWorkbook::importColumn(uid, 2, {"128"}, 256);
    EXPECT_FALSE(noLockBit.ok);
    // A stopped import hands out no entries, so a caller cannot end up with a uid word that lacks
    // its lock.
    EXPECT_TRUE(noLockBit.map.isEmpty());
    // The size 0 stands for an unknown OTP; the grid is the one that was imported without trouble
    // above.
    EXPECT_FALSE(FuseListWorkbook::importColumn(grid, 2, {}, 0).ok);
}

TEST(FuseListWorkbook, PerRowWarningsStopAfterAHundred)
{
    QVector<QVector<QString>> rows{{"ADDR", "类型", "KVN12345678"}};
    // All 250 rows use the same address, so their warnings are identical and can be counted with
    // one filter.
    for (int r = 0; r < 250; ++r)
        rows << QVector<QString>{"8", "x", ""};
    // A usable row after all the empty ones shows that the limit cuts the messages, not the
    // import.
    rows << QVector<QString>{"9", "x", "0x9"};
    const OtpImportResult result = FuseListWorkbook::importColumn(gridFromRows(rows), 2, {}, 128);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.order, QVector<unsigned int>{9});
    // 100 warnings and one closing line, which accounts for the other 250 - 100 = 150.
    ASSERT_EQ(result.lines.size(), 101);
    EXPECT_EQ(texts(result.lines).filter("Value is empty and will be pass! ADDR: 8").size(), 100);
    EXPECT_EQ(result.lines.last(), (OtpLogLine{"150 more warnings of this import were left out.", LogWarning}));
}

TEST(FuseListWorkbook, WorkbookImportStopsOnBadFiles)
{
    QTemporaryDir dir;
    const QString noSheet = dir.filePath("nosheet.xlsx");
    writeWithPython(noSheet, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Sheet1"
wb.save(sys.argv[1])
)");
    // Shared by the three imports below and checked at the end: a workbook that cannot be used
    // must be refused before the user is asked for a part number.
    bool asked = false;
    auto chooser = [&asked](const FuseListWorkbook::Grid &) {
        asked = true;
        return FuseColumnChoice{true, 2, {}};
    };
    OtpImportResult result = importFuseListWorkbook(noSheet, 128, chooser);
    EXPECT_FALSE(result.ok);
    // value(0) gives an empty text when there are no messages, so a missing message shows up as a
    // mismatch instead of an access past the end of the list.
    EXPECT_EQ(texts(result.lines).value(0), noSheet + " parse sheet name failed!");

    result = importFuseListWorkbook(dir.filePath("missing.xlsx"), 128, chooser);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(texts(result.lines).value(0), dir.filePath("missing.xlsx") + " open failed!");

    const QString badAddr = dir.filePath("badaddr.xlsx");
    writeWithPython(badAddr, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "FUSE_LIST"
ws.append(["ADDR", "类型", "KVN12345678"])
ws.append(["0x10", "x", "0x1"])
wb.save(sys.argv[1])
)");
    result = importFuseListWorkbook(badAddr, 128, chooser);
    EXPECT_FALSE(result.ok);
    // The whole list is compared, so the sheet check adds its one message and nothing follows it.
    EXPECT_EQ(texts(result.lines), QStringList{"Value is not integer in ADDR column! Row number: 1"});
    EXPECT_FALSE(asked);
}

TEST(FusePNSelectdlg, OffersPartNumbersAndTheirRandomGroups)
{
    // Three titles follow the two fixed columns, but one is too short for a part number. Only the
    // first part number has random cells, and word 11 is written RANDOM to show that the case
    // matters.
    const FuseListWorkbook::Grid grid = gridFromRows({
        {"ADDR", "类型", "KVN7A00ABCD1234", "SHORT1", "KVN5A00ZZZZ0001"},
        {"8", "key", "random", "", "0x1"},
        {"9", "uid", "random", "", ""},
        {"10", "key", "random", "", ""},
        {"11", "key", "RANDOM", "", ""},
    });
    FusePNSelectdlg dialog(grid);
    auto *list = dialog.findChild<QListWidget *>("partNumberList");
    auto *randomList = dialog.findChild<QListWidget *>("randomList");
    auto *ok = dialog.findChild<QPushButton *>("okBtn");
    ASSERT_TRUE(list && randomList && ok);
    ASSERT_EQ(list->count(), 2);  // "SHORT1" has fewer than eight characters
    EXPECT_EQ(list->item(0)->text(), QString("KVN7A00ABCD1234"));
    EXPECT_FALSE(ok->isEnabled());

    list->item(0)->setSelected(true);
    // setSelected() does not send itemClicked, so the slot is called by hand, after the selection
    // it acts on has been set.
    dialog.slotPNListItemClicked(list->item(0));
    EXPECT_TRUE(ok->isEnabled());
    // The index is the column in the grid, not the row in the list: the first entry stands in
    // column 2.
    EXPECT_EQ(dialog.getPartNumberIndex(), 2);
    ASSERT_EQ(randomList->count(), 2);
    // Words with the same type share one entry. Word 11 is missing from it because only the
    // lower-case "random" is recognised.
    EXPECT_EQ(randomList->item(0)->text(), QString("key (word:8,10)"));
    EXPECT_EQ(randomList->item(1)->text(), QString("uid (word:9)"));
    // The groups start unchecked, so random words are programmed only when the user asks for them.
    EXPECT_TRUE(dialog.getRandomWordList().isEmpty());
    randomList->item(1)->setCheckState(Qt::Checked);
    randomList->item(0)->setCheckState(Qt::Checked);
    // The groups were checked in reverse, yet the words come in the order of the list: key with 8
    // and 10, then uid with 9.
    EXPECT_EQ(dialog.getRandomWordList(), (QStringList{"8", "10", "9"}));

    // Choosing the entry away again disables OK and drops the random groups.
    list->item(0)->setSelected(false);
    dialog.slotPNListItemClicked(list->item(0));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(randomList->count(), 0);
    // -1 means that no part number is chosen, so an index from the earlier selection cannot be
    // used by mistake.
    EXPECT_EQ(dialog.getPartNumberIndex(), -1);

    list->item(1)->setSelected(true);
    dialog.slotPNListItemClicked(list->item(1));
    // Column 4, although this is the second entry: SHORT1 in column 3 is not offered but still
    // counts as a column.
    EXPECT_EQ(dialog.getPartNumberIndex(), 4);
    // The only value in this column is 0x1, so there is no random group to offer.
    EXPECT_EQ(randomList->count(), 0);
}
