#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <vector>

// A block of memory as a table of 16 bytes a row: columns 0 to 15 are the
// bytes as hex, columns 16 to 31 the same bytes as characters; rows are labelled
// with their address. Marked bytes (offsets from the first byte) paint red.
// Data arrives in pieces while a read runs, so the model grows as it comes.
class HexViewModel : public QAbstractTableModel
{
public:
    static constexpr int kBytesPerRow = 16;
    static constexpr int kColumnCount = 32;

    explicit HexViewModel(QObject *parent = nullptr);

    // Start address from a decimal text, else a hex text (0x optional), else 0;
    // the region length sets the label width (digits of start + length, >= 8).
    void setHeaderInfo(const QString &startAddress, int length);
    // Appends marks (kept even when no bytes come with them), then bytes: the
    // partly filled last row fills in place (announced with dataChanged) and
    // the new rows of the piece are inserted in one go.
    void appendData(const QVector<unsigned char> &data, const QVector<unsigned int> &marks);
    // Empties bytes and marks; the start address and label width stay.
    void resetData();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    quint64 startAddress() const { return start; }
    int addressDigits() const { return digits; }
    int byteCount() const { return bytes.size(); }
    bool isMarked(quint64 offset) const;

private:
    void addMarks(const QVector<unsigned int> &newMarks);
    void announceMarkedRows(const QVector<unsigned int> &newMarks);

    QVector<unsigned char> bytes;
    // Sorted, duplicates allowed: a painted cell looks itself up by binary
    // search, so thousands of marks cost nothing noticeable per cell.
    std::vector<unsigned int> marks;
    quint64 start = 0;
    int regionLength = 0;
    int digits = 8;
    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
};
