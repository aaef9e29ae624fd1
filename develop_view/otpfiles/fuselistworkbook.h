#pragma once

// The fuse-list workbook: one row per OTP word (ADDR, type, optional
// programming order), one column per part number. Turns a sheet into a grid
// of texts, checks it, and converts one part number's column into write-map
// entries; the part-number dialog and the OTP tab sit on top.

#include "otpfiletypes.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class WorkbookReader;

namespace DevelopViews {

extern const QString EXCEL_TITLE_ADDR;    // "ADDR"
extern const QString EXCEL_TITLE_TYPE;    // "类型"
extern const QString EXCEL_TITLE_ORDER;   // "烧录顺序"
extern const QString EXCEL_RANDOM_VALUE;  // "random"

class FuseListWorkbook
{
public:
    // grid[column][row]; row 0 holds the titles.
    using Grid = QVector<QVector<QString>>;

    // Largest grid (rows x columns) that is built from a sheet.
    static constexpr qint64 kMaxGridCells = 4000000;

    // Index of the sheet to read: "FUSE_LIST", else the first whose whole name
    // matches "^KVN([0-9A-Z]+)XX$"; -1 when none fits.
    static int fuseSheetIndex(const QStringList &sheetNames);

    // Builds the column-major grid from the reader's selected sheet, checks
    // its titles and sorts the rows by the order column when there is one.
    static bool readGrid(const WorkbookReader &reader, Grid *grid, OtpLogLines *lines);

    // The title and column checks on a row-major grid (grid[row][column]).
    static bool checkTitles(const QVector<QVector<QString>> &rows, int orderColumn, OtpLogLines *lines);

    // Whether a column title names a part number.
    static bool isPartNumberTitle(const QString &title);

    // Random groups of a part-number column: type text -> ADDR texts of its
    // rows whose cell is exactly "random", in row order.
    static QMap<QString, QStringList> randomGroups(const Grid &grid, int column);

    // Converts the chosen column. wordCount is the OTP size: an ADDR at or
    // above it stops the import, as does a unique-ID word whose group has no
    // lock bit in word 0 (ADDR 128 or above). 0 = the size is not known, which
    // refuses the import (the read view must be refreshed first).
    static OtpImportResult importColumn(const Grid &grid, int column, const QStringList &randomAddrs,
                                        uint32_t wordCount);
};

}  // namespace DevelopViews
