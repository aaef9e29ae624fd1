/*
 * Turns the cells of a fuse-list sheet into a column-major grid of texts, then one chosen column
 * of that grid into an ordered set of OTP word writes. A sheet passes through readGrid, which lays
 * the cells out by row, has checkTitles validate them, sorts and transposes. randomGroups and
 * importColumn then rely on column 0 holding addresses and column 1 holding types. The functions
 * share no state: the grid and the log lines are handed from call to call, and address texts taken
 * from randomGroups can come back to importColumn as the selected random words.
 */
#include "fuselistworkbook.h"

#include "workbookreader.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace DevelopViews {

const QString EXCEL_TITLE_ADDR = QStringLiteral("ADDR");
const QString EXCEL_TITLE_TYPE = QStringLiteral("类型");
const QString EXCEL_TITLE_ORDER = QStringLiteral("烧录顺序");
const QString EXCEL_RANDOM_VALUE = QStringLiteral("random");

namespace {

// Word 0 locks four words per bit: its 32 bits cover words 0 to 127.
constexpr uint32_t kLockedWordsPerBit = 4;
constexpr uint32_t kLockBits = 32;

// The output is written only on success, so a caller's preset value survives a failed parse.
bool isUnsignedDecimal(const QString &text, uint32_t *value = nullptr)
{
    uint32_t parsed = 0;
    const bool ok = OtpFiles::parseDecimalWord(text, &parsed);
    if (ok && value != nullptr)
        *value = parsed;
    return ok;
}

}  // namespace

// An exact match wins wherever it stands in the list; the pattern is tried only after that and is
// case-sensitive. For example, "KVN12XX" fits, "kvn12XX" does not.
int FuseListWorkbook::fuseSheetIndex(const QStringList &sheetNames)
{
    const int exact = sheetNames.indexOf(QStringLiteral("FUSE_LIST"));
    if (exact >= 0)
        return exact;
    static const QRegularExpression perChip(QStringLiteral("^KVN([0-9A-Z]+)XX$"));
    for (int i = 0; i < sheetNames.size(); ++i) {
        if (perChip.match(sheetNames.at(i)).hasMatch())
            return i;
    }
    return -1;
}

// Anchoring makes the whole title count, so a space or a lower-case letter rejects it. "ADDR" is
// too short with four characters, while "KVN12345" passes with eight.
bool FuseListWorkbook::isPartNumberTitle(const QString &title)
{
    static const QRegularExpression partNumber(QRegularExpression::anchoredPattern(QStringLiteral("(KVN)?[0-9A-Z]{8,}")));
    return partNumber.match(title).hasMatch();
}

bool FuseListWorkbook::checkTitles(const QVector<QVector<QString>> &rows, int orderColumn, OtpLogLines *lines)
{
    // Out-of-range lookups yield an empty text, so a sheet without rows fails the first title
    // check instead of being indexed out of bounds.
    auto cell = [&rows](int row, int column) { return rows.value(row).value(column); };
    auto fail = [lines](const QString &text) {
        *lines << OtpLogLine{text, LogError};
        return false;
    };
    if (cell(0, 0) != EXCEL_TITLE_ADDR)
        return fail(OtpText::tr("Can not locate addr title in row 1, column 1!"));
    // Numbers reported here count the rows below the title, so r = 1 is the second row of the
    // sheet.
    for (int r = 1; r < rows.size(); ++r) {
        if (!isUnsignedDecimal(cell(r, 0)))
            return fail(OtpText::tr("Value is not integer in ADDR column! Row number: ") + QString::number(r));
    }
    if (cell(0, 1) != EXCEL_TITLE_TYPE)
        return fail(OtpText::tr("Can not locate type title in row 1, column 2!"));
    for (int r = 1; r < rows.size(); ++r) {
        if (cell(r, 1).isEmpty())
            return fail(OtpText::tr("Value is empty in type column! Row number: ") + QString::number(r));
    }
    // A negative orderColumn means the sheet has no such column, and the rows then keep their
    // sheet order.
    if (orderColumn >= 0) {
        for (int r = 1; r < rows.size(); ++r) {
            if (!isUnsignedDecimal(cell(r, orderColumn)))
                return fail(OtpText::tr("Value is not integer in order column! Row number: ") + QString::number(r));
        }
    }
    return true;
}

bool FuseListWorkbook::readGrid(const WorkbookReader &reader, Grid *grid, OtpLogLines *lines)
{
    const int rowCount = reader.maxRow();
    const int columnCount = reader.maxColumn();
    // The product is formed in 64 bits because 1048576 rows by 16384 columns would overflow an
    // int. On this exit the caller's grid is left untouched.
    if (static_cast<qint64>(rowCount) * columnCount > kMaxGridCells) {
        *lines << OtpLogLine{OtpText::tr("The fuse sheet is too large to read!"), LogError};
        return false;
    }
    QVector<QVector<QString>> rows(rowCount, QVector<QString>(columnCount));
    int orderColumn = -1;
    // Reader positions start at 1, the vectors at 0. Positions the reader does not list stay empty
    // texts, and if the order title occurs more than once the rightmost column is used.
    for (const WorkbookReader::Cell &cell : reader.cells()) {
        rows[cell.row - 1][cell.column - 1] = cell.text;
        if (cell.row == 1 && cell.text == EXCEL_TITLE_ORDER)
            orderColumn = qMax(orderColumn, cell.column - 1);
    }
    const bool ok = checkTitles(rows, orderColumn, lines);
    // The sort depends on the checks: they guarantee a title row to step over and order cells that
    // parse. Comparing numbers rather than texts puts 9 before 10.
    if (ok && orderColumn >= 0) {
        // Stable by programming order; the title row stays first.
        std::stable_sort(rows.begin() + 1, rows.end(), [orderColumn](const QVector<QString> &a, const QVector<QString> &b) {
            uint32_t left = 0;
            uint32_t right = 0;
            isUnsignedDecimal(a.at(orderColumn), &left);
            isUnsignedDecimal(b.at(orderColumn), &right);
            return left < right;
        });
    }
    // The grid is replaced even when the checks failed, so callers must go by the return value and
    // not by whether the grid has content.
    grid->fill(QVector<QString>(rowCount), columnCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c)
            (*grid)[c][r] = rows.at(r).at(c);
    }
    return ok;
}

QMap<QString, QStringList> FuseListWorkbook::randomGroups(const Grid &grid, int column)
{
    QMap<QString, QStringList> groups;
    if (column < 0 || column >= grid.size() || grid.size() < 2)
        return groups;
    for (int r = 1; r < grid.at(column).size(); ++r) {
        if (grid.at(column).at(r) == EXCEL_RANDOM_VALUE)
            groups[grid.at(1).value(r)] << grid.at(0).value(r);
    }
    return groups;
}

OtpImportResult FuseListWorkbook::importColumn(const Grid &grid, int column, const QStringList &randomAddrs,
                                               uint32_t wordCount)
{
    OtpImportResult result;
    if (column < 0 || column >= grid.size() || grid.size() < 2) {
        result.lines << OtpLogLine{OtpText::tr("Please select a valid part number!"), LogError};
        return result;
    }
    if (wordCount == 0) {
        result.lines << OtpLogLine{OtpText::tr("The OTP size is unknown! Please refresh the read view first."),
                                   LogError};
        return result;
    }
    result.name = grid.at(column).value(0);
    OtpFiles::LineWarnings warnings(&result.lines);
    // Any stop drops the entries gathered so far, so a failed import never hands over part of a
    // column; the name and log lines remain.
    auto stop = [&result, &warnings](const QString &reason) {
        warnings.finish();
        result.lines << OtpLogLine{reason, LogError}
                     << OtpLogLine{result.name + OtpText::tr(" import failed!"), LogError};
        result.map.clear();
        result.order.clear();
        return result;
    };
    // Collects lock groups rather than addresses: UID words 4 to 7 all give group 1 and end up as
    // one bit.
    QSet<uint32_t> uidGroups;
    const QVector<QString> &addrs = grid.at(0);
    const QVector<QString> &types = grid.at(1);
    const QVector<QString> &values = grid.at(column);
    for (int r = 1; r < addrs.size(); ++r) {
        const QString addrText = addrs.at(r);
        const QString valueText = values.value(r);
        // Every row goes to the daily log, not the log pane.
        qInfo().noquote() << QStringLiteral("ADDR: %1 value: %2").arg(addrText, valueText);
        uint32_t addr = 0;
        if (!isUnsignedDecimal(addrText, &addr))
            return stop(OtpText::tr("Value is not integer in ADDR column! Row number: ") + QString::number(r));
        // This comes before the empty-cell test, so an address beyond the OTP stops the import
        // even if its cell holds nothing.
        if (addr >= wordCount)
            return stop(OtpText::tr("Import configuration index exceed range. ADDR: ") + addrText);
        // Stays empty for a selected UID word, which is still entered in the map below; that empty
        // list sets it apart from literal and random words.
        QVector<OTPWordModel> words;
        if (valueText.isEmpty()) {
            warnings.add(OtpText::tr("Value is empty and will be pass! ADDR: ") + addrText);
            continue;
        }
        if (valueText.toLower() == EXCEL_RANDOM_VALUE) {
            // Addresses are compared as texts, so the selection must use the sheet's own spelling:
            // "08" does not select "8".
            if (!randomAddrs.contains(addrText)) {
                warnings.add(OtpText::tr("Random is not select and will be pass! ADDR: ") + addrText);
                continue;
            }
            if (types.value(r).toLower() == QLatin1String("uid")) {
                // Address 127 gives group 31, the last bit; 128 gives 32 and stops. This also
                // keeps the later shift within the 32-bit word.
                if (addr / kLockedWordsPerBit >= kLockBits)
                    return stop(OtpText::tr("UID word has no lock bit in word 0! ADDR: ") + addrText);
                uidGroups.insert(addr / kLockedWordsPerBit);
            } else {
                words << OTPWordModel{0, true};
            }
        } else {
            // Requiring the prefix keeps a plain "100" from being taken as hexadecimal 0x100.
            if (!valueText.contains(QLatin1String("0x"), Qt::CaseInsensitive)) {
                warnings.add(OtpText::tr("Value is not hexadecimal and will be pass! ADDR: ") + addrText
                             + OtpText::tr(" value: ") + valueText);
                continue;
            }
            uint32_t value = 0;
            if (!OtpFiles::parseHexWord(valueText, &value)) {
                warnings.add(OtpText::tr("Hexadecimal value parse error and will be pass! ADDR: ") + addrText
                             + OtpText::tr(" value: ") + valueText);
                continue;
            }
            if (value == 0) {
                warnings.add(OtpText::tr("Value is 0 and will be pass! ADDR: ") + addrText);
                continue;
            }
            words << OTPWordModel{value, false};
        }
        // Skipped rows never get here. The order list records the row sequence, which is the
        // programming order if the sheet was sorted by it.
        result.order << addr;
        result.map.insert(addr, words);
    }
    warnings.finish();
    if (!uidGroups.isEmpty()) {
        result.lines << OtpLogLine{OtpText::tr("Uid is selected and its value is random and will be locked directly!"),
                                   LogInfo};
        // Lock bits are merged into the literal value the sheet gives for word 0, or into 0 if it
        // gives none. If word 0 has no entry yet, it is queued after the imported rows.
        uint32_t oldValue = 0;
        if (result.map.contains(0)) {
            if (!result.map.value(0).isEmpty())
                oldValue = result.map.value(0).first().value;
        } else {
            result.order << 0;
        }
        // A QSet has no defined iteration order; sorting keeps the log lines ascending.
        QList<uint32_t> groups = uidGroups.values();
        std::sort(groups.begin(), groups.end());
        uint32_t newValue = oldValue;
        // With UID words at 8 to 11 the group is 2, so an old value of 0x1 becomes 0x5.
        for (const uint32_t group : groups) {
            newValue |= 1u << group;
            result.lines << OtpLogLine{OtpText::tr("Lock word0 bit: ") + QString::number(group), LogDebug};
        }
        result.lines << OtpLogLine{OtpText::tr("Change word 0 from ") + OtpFiles::formatWord(oldValue)
                                       + OtpText::tr(" to ") + OtpFiles::formatWord(newValue),
                                   LogInfo};
        // Replaces whatever entry word 0 had, including a random one or an empty UID one, with a
        // literal value.
        result.map.insert(0, QVector<OTPWordModel>{OTPWordModel{newValue, false}});
    }
    // Skipped rows do not count as failure: a column whose cells are all empty succeeds with
    // warnings and no entries.
    result.ok = true;
    return result;
}

}  // namespace DevelopViews
