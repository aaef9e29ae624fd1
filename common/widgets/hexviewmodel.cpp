/*
 * Holds memory contents as one flat byte list and derives the table from it: row counts, cell
 * offsets and address labels are computed on demand instead of being stored per row. Incoming
 * pieces go through appendData, which stores the marks first, then tops up a half-filled last row,
 * then inserts the remaining rows. Painting reads the same state back through data, which maps a
 * cell to a byte offset and looks that offset up in the sorted marks. Since rowCount follows the
 * byte list, the list may only grow past a row boundary between the begin and end calls of a row
 * insertion.
 */
#include "hexviewmodel.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

HexViewModel::HexViewModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Decimal is tried first, so a text of digits alone is read as decimal: "4096" gives 0x1000, while
// "1F00" or "0x1000" fails that attempt and is parsed as hex. Rows already shown get their labels
// refreshed, because both the address and its width may have changed.
void HexViewModel::setHeaderInfo(const QString &startAddress, int length)
{
    bool ok = false;
    quint64 value = startAddress.toULongLong(&ok, 10);
    if (!ok) {
        QString hex = startAddress;
        if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            hex = hex.mid(2);
        value = hex.toULongLong(&ok, 16);
        if (!ok)
            value = 0;
    }
    start = value;
    regionLength = length;
    // In 64 bits, so a region that ends at 4 GiB gets its ninth digit.
    const quint64 end = start + static_cast<quint64>(std::max(0, regionLength));
    digits = std::max(8, QString::number(end, 16).size());
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void HexViewModel::addMarks(const QVector<unsigned int> &newMarks)
{
    if (newMarks.isEmpty())
        return;
    // Kept as an index, not an iterator, because the insert below may reallocate the vector. The
    // early return guarantees that at least one new mark exists, so dereferencing middle is valid.
    const auto oldSize = static_cast<std::ptrdiff_t>(marks.size());
    marks.insert(marks.end(), newMarks.cbegin(), newMarks.cend());
    auto middle = marks.begin() + oldSize;
    if (!std::is_sorted(middle, marks.end()))
        std::sort(middle, marks.end());
    // Pieces come in address order, so the merge is usually a no-op.
    if (oldSize > 0 && *middle < *(middle - 1))
        std::inplace_merge(marks.begin(), middle, marks.end());
}

bool HexViewModel::isMarked(quint64 offset) const
{
    // Marks are 32-bit; without this check the cast would wrap, and offset 0x100000005 would be
    // looked up as 5.
    if (offset > 0xFFFFFFFFull)
        return false;
    return std::binary_search(marks.cbegin(), marks.cend(), static_cast<unsigned int>(offset));
}

// With 20 bytes held and 30 arriving, partial is 4 and fill is 12, so row 1 is completed in place;
// the remaining 18 bytes make 2 new rows, 2 and 3. The marks go in before the bytes so that new
// cells already find them when the view first paints them.
void HexViewModel::appendData(const QVector<unsigned char> &data, const QVector<unsigned int> &newMarks)
{
    addMarks(newMarks);
    announceMarkedRows(newMarks);
    if (data.isEmpty())
        return;

    int used = 0;
    const int partial = bytes.size() % kBytesPerRow;
    if (partial != 0) {
        const int fill = std::min(kBytesPerRow - partial, data.size());
        bytes.append(data.mid(0, fill));
        used = fill;
        // Filling the last row leaves the row count unchanged, so a data change is enough here and
        // no insertion is announced.
        const int row = rowCount() - 1;
        // The hex cells that filled up and their character twins.
        emit dataChanged(index(row, partial), index(row, partial + fill - 1 + kBytesPerRow));
    }
    const int rest = data.size() - used;
    if (rest > 0) {
        // All new rows of the piece in one insertion: one per row would make
        // the view lay out its header a few hundred thousand times on a big read.
        const int firstRow = rowCount();
        const int newRows = (rest + kBytesPerRow - 1) / kBytesPerRow;
        beginInsertRows(QModelIndex(), firstRow, firstRow + newRows - 1);
        // Must stay between the begin and end calls: rowCount is computed from bytes, and the view
        // expects it to change there.
        bytes.append(data.mid(used));
        endInsertRows();
    }
}

void HexViewModel::announceMarkedRows(const QVector<unsigned int> &newMarks)
{
    // Marks on bytes already shown change those cells' background now.
    int firstRow = -1;
    int lastRow = -1;
    for (const unsigned int mark : newMarks) {
        // Marks past the bytes held so far have no cell to repaint yet; they are already stored
        // and show once their bytes arrive.
        if (mark >= static_cast<unsigned int>(bytes.size()))
            continue;
        const int row = static_cast<int>(mark / kBytesPerRow);
        firstRow = firstRow < 0 ? row : std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
    }
    // One range covers the lowest to the highest marked row: new marks at 3 and 40 announce rows 0
    // to 2, row 1 included.
    if (firstRow >= 0)
        emit dataChanged(index(firstRow, 0), index(lastRow, kColumnCount - 1), {Qt::BackgroundRole});
}

void HexViewModel::resetData()
{
    beginResetModel();
    bytes.clear();
    marks.clear();
    endResetModel();
}

int HexViewModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has zero rows.
    if (parent.isValid())
        return 0;
    return (bytes.size() + kBytesPerRow - 1) / kBytesPerRow;
}

int HexViewModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return kColumnCount;
}

QVariant HexViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount()
        || index.column() >= kColumnCount)
        return QVariant();
    const bool hexCell = index.column() < kBytesPerRow;
    // Both halves map to the same byte: in row 2, columns 2 and 18 both give offset 34.
    const qint64 offset = static_cast<qint64>(index.row()) * kBytesPerRow
                          + (hexCell ? index.column() : index.column() - kBytesPerRow);
    switch (role) {
    case Qt::DisplayRole: {
        // The last row may be only partly filled; its cells past the end stay blank.
        if (offset >= bytes.size())
            return QVariant();
        const unsigned char byte = bytes.at(static_cast<int>(offset));
        if (hexCell)
            return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        if (byte >= 0x20 && byte <= 0x7F)
            return QString(QChar::fromLatin1(static_cast<char>(byte)));
        return QString();
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // Tested before the stripes so that a mark wins in both halves. Unmarked hex cells return
        // no brush and leave the background to the view, while character cells bring their own
        // alternating greys.
        if (isMarked(static_cast<quint64>(offset)))
            return QBrush(QColor(255, 0, 0));
        if (hexCell)
            return QVariant();
        return QBrush(index.row() % 2 ? QColor(35, 35, 35) : QColor(48, 48, 48));
    case Qt::ForegroundRole:
        if (hexCell)
            return QBrush(QColor(255, 255, 255));
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant HexViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    // The modulo repeats the digits over the character half, so column 18 is headed "2" like
    // column 2.
    if (orientation == Qt::Horizontal)
        return QString(hexDigits.at(section % kBytesPerRow));
    // Widened before multiplying, so the address is computed in 64 bits. With a start of 0x1000,
    // row 2 is labelled 0x00001020 at the default width.
    const quint64 address = start + static_cast<quint64>(section) * kBytesPerRow;
    return QStringLiteral("0x%1").arg(address, digits, 16, QLatin1Char('0'));
}
