#pragma once

// Reads the cells of an Excel workbook (.xlsx: a zip of XML parts) as texts,
// the little that the fuse-list import needs: sheet names, choosing a sheet,
// all its cells with the highest row and column in use, and a cell's text.
// Shared strings (rich-text runs joined), inline strings, numbers and booleans
// are read; formulas give their cached value. What it reads is bounded, so a
// hostile file cannot make it allocate without limit: a part that declares an
// entity, whose references would expand, or an attribute, whose default every
// element would get, is refused, and so is a cell (or any other text of a
// part) longer than OtpLimits::kMaxTextChars, found while the part is
// unpacked (WorkbookPart), before the text is held whole.

#include "otplimits.h"
#include "workbookpart.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class WorkbookReader
{
public:
    struct Cell
    {
        int row = 0;     // 1-based
        int column = 0;  // 1-based
        QString text;
    };

    // Largest part of the workbook that is read, uncompressed.
    static constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;
    // Longest piece of markup of a part (a tag with its attributes, a
    // comment, an instruction): room for an attribute value at the text
    // bound even when written as character references.
    static constexpr int kMaxMarkupChars = 16 * OtpLimits::kMaxTextChars;
    // Largest number of cells (and shared strings) taken from one workbook.
    static constexpr int kMaxCells = 1000000;
    // Largest row and column number accepted in a cell reference.
    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;

    // Opens the workbook (a regular file only, through InputFile) and loads
    // its sheet list and shared strings; false with errorString() when the
    // file is no readable workbook. The file stays open for selectSheet()
    // until the next open() or the reader's end.
    bool open(const QString &path);
    QString errorString() const { return error; }

    QStringList sheetNames() const;
    // Reads the sheet's cells; false with errorString() on failure.
    bool selectSheet(int index);

    // The selected sheet's cells, in document order.
    const QList<Cell> &cells() const { return sheetCells; }
    int maxRow() const { return highestRow; }
    int maxColumn() const { return highestColumn; }
    // Text of the cell at 1-based row and column; empty where there is none.
    QString cellText(int row, int column) const;

private:
    struct Sheet
    {
        QString name;
        QString part;  // path inside the zip, e.g. "xl/worksheets/sheet1.xml"
    };

    static WorkbookPart::Limits partLimits();
    // The text of the element just started, to its end (readText), or of
    // <si> or <is>: plain <t>, or the <t> of every rich-text run. Added to
    // *text; false when the part ends first or the text passes the bound
    // (then *tooLong).
    static bool readText(WorkbookPart &part, QString *text, bool *tooLong);
    static bool readStringItem(WorkbookPart &part, QString *text, bool *tooLong);
    bool readSharedStrings();
    bool parseSheet(WorkbookPart &part, const QString &sheetName);

    QFile file;  // the workbook, opened once by open()
    QString error;
    QList<Sheet> sheets;
    QStringList sharedStrings;
    QList<Cell> sheetCells;
    QHash<qint64, int> cellIndex;  // row * kMaxColumn + column -> index in sheetCells
    int highestRow = 0;
    int highestColumn = 0;
};
