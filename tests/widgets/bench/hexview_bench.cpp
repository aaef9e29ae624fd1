// Figures for the hex view on the largest read the memory view makes: 16 MiB
// in 512-byte pieces with thousands of marks. It times appending every piece
// to a shown view, and painting the view at a few scroll positions, for the
// view as built and for a model that inserts one row per 16 bytes and searches
// its mark list from the start for every cell (the straightforward way).
// Usage: hexview_bench [MiB] [marks]   (run by scripts/bench/hexview_bench.sh)
#include "hexviewwidget.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>

#include <cstdlib>

namespace {

// One row per beginInsertRows and a linear mark search, for comparison.
class PlainHexModel : public QAbstractTableModel
{
public:
    void appendData(const QVector<unsigned char> &data, const QVector<unsigned int> &newMarks)
    {
        marks += newMarks;
        int i = 0;
        while (bytes.size() % 16 != 0 && i < data.size())
            bytes.append(data.at(i++));
        while (i < data.size()) {
            const int row = rowCount();
            beginInsertRows(QModelIndex(), row, row);
            for (int n = 0; n < 16 && i < data.size(); ++n)
                bytes.append(data.at(i++));
            endInsertRows();
        }
    }
    int rowCount(const QModelIndex & = QModelIndex()) const override { return (bytes.size() + 15) / 16; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 32; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int offset = index.row() * 16 + index.column() % 16;
        if (role == Qt::DisplayRole && offset < bytes.size())
            return QStringLiteral("%1").arg(bytes.at(offset), 2, 16, QLatin1Char('0'));
        if (role == Qt::BackgroundRole && marks.contains(static_cast<unsigned int>(offset)))
            return QBrush(QColor(255, 0, 0));
        return QVariant();
    }

private:
    QVector<unsigned char> bytes;
    QVector<unsigned int> marks;
};

struct Figures {
    double appendMs = 0;
    double paintMs = 0;
};

// The marks of one piece when totalMarks marks are spread evenly over
// totalBytes (as a compared file that differs here and there).
QVector<unsigned int> marksOf(int piece, qint64 totalBytes, int totalMarks)
{
    QVector<unsigned int> marks;
    if (totalMarks <= 0)
        return marks;
    const qint64 stride = std::max<qint64>(1, totalBytes / totalMarks);
    const qint64 first = piece * 512LL;
    for (qint64 offset = (first + stride - 1) / stride * stride; offset < first + 512; offset += stride)
        marks << static_cast<unsigned int>(offset);
    return marks;
}

template <typename Append>
Figures run(QTableView &view, int mib, int totalMarks, Append append)
{
    view.resize(1100, 700);
    view.show();
    QApplication::processEvents();
    const int pieces = mib * 1024 * 1024 / 512;
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    for (int p = 0; p < pieces; ++p) {
        QVector<unsigned char> data(512);
        for (int i = 0; i < 512; ++i)
            data[i] = static_cast<unsigned char>((p * 512 + i) * 7);
        append(data, marksOf(p, mib * 1024LL * 1024, totalMarks));
        if (p % 64 == 0)
            QApplication::processEvents();  // the GUI thread between queued pieces
    }
    QApplication::processEvents();
    figures.appendMs = timer.nsecsElapsed() / 1e6;

    QScrollBar *bar = view.verticalScrollBar();
    timer.restart();
    const int paints = 5;
    for (int k = 0; k < paints; ++k) {
        bar->setValue(bar->maximum() * k / (paints - 1));
        view.viewport()->grab();
    }
    figures.paintMs = timer.nsecsElapsed() / 1e6 / paints;
    return figures;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int mib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    const int totalMarks = argc > 2 ? std::atoi(argv[2]) : 8192;
    const int plainMib = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    QTextStream out(stdout);

    HexViewWidget built;
    built.setInitialInfo("0x80000000", mib * 1024 * 1024);
    const Figures a = run(built, mib, totalMarks, [&](const QVector<unsigned char> &d, const QVector<unsigned int> &m) {
        built.appendData(d, m);
    });
    out << "as built:      " << mib << " MiB, " << totalMarks << " marks: append " << qRound(a.appendMs)
        << " ms in all, paint " << QString::number(a.paintMs, 'f', 1) << " ms a screen\n";
    out.flush();

    PlainHexModel plain;
    QTableView plainView;
    plainView.setModel(&plain);
    // The same view settings as HexViewWidget, so only the model differs.
    plainView.setSelectionMode(QAbstractItemView::SingleSelection);
    plainView.setShowGrid(false);
    plainView.setAlternatingRowColors(true);
    plainView.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const Figures b = run(plainView, plainMib, totalMarks, [&](const QVector<unsigned char> &d, const QVector<unsigned int> &m) {
        plain.appendData(d, m);
    });
    out << "row by row, linear marks: " << plainMib << " MiB, " << totalMarks << " marks: append "
        << qRound(b.appendMs) << " ms in all, paint " << QString::number(b.paintMs, 'f', 1) << " ms a screen\n";
    return 0;
}
