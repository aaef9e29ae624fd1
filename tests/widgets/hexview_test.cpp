// The hex view's model (rows, labels, cells, marks, change announcements) and
// the widget's twin selection.
#include "hexviewmodel.h"
#include "hexviewwidget.h"
#include "qtprinters.h"

#include <QBrush>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Gives count values that rise by one from first and wrap after ff, as the cast keeps the low
// eight bits. Starting from 0, a byte below offset 256 equals its own offset, which lets the tests
// work out the expected cell text.
QVector<unsigned char> bytes(int count, unsigned char first = 0)
{
    QVector<unsigned char> data(count);
    for (int i = 0; i < count; ++i)
        data[i] = static_cast<unsigned char>(first + i);
    return data;
}

// An invalid value and a valid empty text both come back as an empty string. Tests that must tell
// them apart call isValid() on the data itself.
QString cell(const HexViewModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// A cell may have no background at all, so the value is checked for a brush before its colour is
// read. The exact red sets a mark apart from the greys of unmarked character cells.
bool isRed(const HexViewModel &model, int row, int column)
{
    const QVariant background = model.data(model.index(row, column), Qt::BackgroundRole);
    return background.canConvert<QBrush>() && background.value<QBrush>().color() == QColor(255, 0, 0);
}

QString rowLabel(const HexViewModel &model, int row)
{
    return model.headerData(row, Qt::Vertical).toString();
}

}  // namespace

TEST(HexViewModel, RowsAreStartedGroupsOfSixteen)
{
    // The row count is the byte count divided by 16, rounded up: 16 bytes make one row and 17 make
    // two. The 32 columns, 16 hex cells and then their 16 characters, are there even without data.
    for (const auto &c : {std::pair<int, int>{0, 0}, {1, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}}) {
        HexViewModel model;
        model.appendData(bytes(c.first), {});
        EXPECT_EQ(model.rowCount(), c.second) << c.first << " bytes";
        EXPECT_EQ(model.columnCount(), 32);
    }
}

TEST(HexViewModel, TenAndTenFillTheFirstRowInPlaceAndInsertOne)
{
    HexViewModel model;
    model.appendData(bytes(10), {});
    // The spies come after the first append, so they count only what the second one announces. Six
    // of its ten bytes complete row 0 at columns 10 to 15, and four start row 1.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.appendData(bytes(10, 10), {});
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_EQ(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row; argument 0 is the parent.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);
    // The six bytes that went into row 0 are announced, hex cells and their
    // character twins, so no stale empty cell stays on screen.
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex topLeft = changed.at(0).at(0).value<QModelIndex>();
    const QModelIndex bottomRight = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), 0);
    EXPECT_EQ(bottomRight.row(), 0);
    // The change has to reach from the first new hex cell, column 10, to the last character,
    // column 31. A wider range is also accepted.
    EXPECT_LE(topLeft.column(), 10);
    EXPECT_GE(bottomRight.column(), 31);
    EXPECT_EQ(cell(model, 0, 15), QString("0f"));
    // Row 1, column 3 is offset 19, which is hex 13. Column 4 is the first cell past the data and
    // must hold no value at all.
    EXPECT_EQ(cell(model, 1, 3), QString("13"));
    EXPECT_TRUE(cell(model, 1, 4).isEmpty());
    EXPECT_FALSE(model.data(model.index(1, 4)).isValid());
}

TEST(HexViewModel, APieceOfManyRowsIsInsertedInOneCall)
{
    HexViewModel model;
    model.appendData(bytes(8), {});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.appendData(bytes(512), {});  // 8 fill row 0, 504 make 32 rows (the last one partly)
    // An attached view does work for each rowsInserted, so the rows must come in one signal. The
    // 520 bytes fill 32 rows and half of another, 33 in all.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 32);
    EXPECT_EQ(model.rowCount(), 33);
}

TEST(HexViewModel, RowLabels)
{
    // A label is the start plus 16 for each row. Plain digits are decimal: 1000 is hex 3e8, so row
    // 1 shows 3f8. "FF" is not decimal and is read as hex, and text that is no number counts as 0.
    const struct {
        const char *start;
        int length;
        int row;
        const char *label;
    } cases[] = {
        {"0x80000000", 256, 0, "0x80000000"}, {"0x80000000", 256, 1, "0x80000010"},
        {"0", 16, 0, "0x00000000"},           {"1000", 64, 1, "0x000003f8"},
        {"4096", 16, 0, "0x00001000"},        {"0x1000", 16, 0, "0x00001000"},
        {"FF", 16, 0, "0x000000ff"},          {"not a number", 16, 1, "0x00000010"},
        // A region that ends at 4 GiB: nine digits, computed in 64 bits.
        {"0xFFFFFF00", 256, 0, "0x0ffffff00"}, {"0xFFFFFF00", 256, 15, "0x0fffffff0"},
        {"4294967040", 256, 16, "0x100000000"},
    };
    for (const auto &c : cases) {
        HexViewModel model;
        model.setHeaderInfo(c.start, c.length);
        model.appendData(bytes(c.length), {});
        EXPECT_EQ(rowLabel(model, c.row), QString(c.label)) << c.start << " row " << c.row;
    }
}

TEST(HexViewModel, LabelWidthFollowsTheEndOfTheRegion)
{
    const QString start("0xFFFFFF00");
    // The end of the region sets the width. 0xFFFFFF00 plus 0xFF is 0xFFFFFFFF and fits in eight
    // digits; one byte more gives 0x100000000, which needs nine.
    const struct {
        int length;
        int digits;
    } cases[] = {{0xFF, 8}, {0x100, 9}};
    for (const auto &c : cases) {
        HexViewModel model;
        model.setHeaderInfo(start, c.length);
        EXPECT_EQ(model.addressDigits(), c.digits) << c.length;
        model.appendData(bytes(16), {});
        // The 2 is for "0x". Just 16 bytes have arrived, so the width must come from the announced
        // length and not from the data received so far.
        EXPECT_EQ(rowLabel(model, 0).size(), 2 + c.digits) << c.length;
    }
}

TEST(HexViewModel, HexAndCharacterCells)
{
    // Characters are shown from 0x20 to 0x7F, both included. Bytes below and above that range have
    // an empty character cell.
    const struct {
        unsigned char byte;
        const char *hex;
        QString character;
    } cases[] = {
        {0x00, "00", QString()},        {0x1F, "1f", QString()},   {0x20, "20", QString(" ")},
        {0x41, "41", QString("A")},     {0x7F, "7f", QString(QChar(0x7F))},
        {0x80, "80", QString()},        {0xFF, "ff", QString()},
    };
    for (const auto &c : cases) {
        HexViewModel model;
        model.appendData({c.byte}, {});
        EXPECT_EQ(cell(model, 0, 0), QString(c.hex)) << int(c.byte);
        EXPECT_EQ(cell(model, 0, 16), c.character) << int(c.byte);
        // A byte without a character still gives a valid, empty text, unlike a cell past the end
        // of the data.
        EXPECT_TRUE(model.data(model.index(0, 16)).isValid()) << int(c.byte);
    }
}

TEST(HexViewModel, RolesAndHeaders)
{
    HexViewModel model;
    model.appendData(bytes(32), {});
    EXPECT_EQ(model.data(model.index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 255));
    // Column 19 is the character twin of hex column 3. The hex half sets white text and no
    // background; the character half sets no text colour but a grey that differs between rows 0
    // and 1.
    EXPECT_FALSE(model.data(model.index(0, 19), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 3), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 19), Qt::BackgroundRole).value<QBrush>().color(), QColor(48, 48, 48));
    EXPECT_EQ(model.data(model.index(1, 19), Qt::BackgroundRole).value<QBrush>().color(), QColor(35, 35, 35));
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    // Two rows exist, so index(2, 0) is itself an invalid index, and data() must answer it with an
    // empty value.
    EXPECT_FALSE(model.data(model.index(2, 0)).isValid());
    // The headings run from 0 to F once for each half, so column 31 counts as 31 - 16 = 15, an F.
    EXPECT_EQ(model.headerData(10, Qt::Horizontal).toString(), QString("A"));
    EXPECT_EQ(model.headerData(31, Qt::Horizontal).toString(), QString("F"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
}

TEST(HexViewModel, AMarkPaintsBothTwinsAndMarksMayComeBeforeTheirBytes)
{
    HexViewModel model;
    model.appendData({}, {17, 40, 17});  // duplicates are harmless
    EXPECT_EQ(model.rowCount(), 0);
    model.appendData(bytes(48), {3});
    // A mark is a byte offset, kept until its byte arrives. Offset 17 is row 1, column 1 with its
    // twin at 17, and offset 40 is row 2, column 8 with its twin at 24.
    EXPECT_TRUE(isRed(model, 1, 1));
    EXPECT_TRUE(isRed(model, 1, 17));
    EXPECT_TRUE(isRed(model, 2, 8));
    EXPECT_TRUE(isRed(model, 2, 24));
    EXPECT_TRUE(isRed(model, 0, 3));
    EXPECT_FALSE(isRed(model, 1, 2));
    EXPECT_FALSE(isRed(model, 1, 18));
    EXPECT_FALSE(isRed(model, 0, 0));
}

TEST(HexViewModel, MarksOnBytesAlreadyShownAreAnnounced)
{
    HexViewModel model;
    model.appendData(bytes(64), {});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Offset 40 lies in row 2 and offset 20 in row 1. One signal must span both rows from the
    // lower to the higher, whatever the order in the list.
    model.appendData({}, {40, 20});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().column(), 31);
    EXPECT_TRUE(isRed(model, 1, 4));
    EXPECT_TRUE(isRed(model, 2, 24));
}

TEST(HexViewModel, MarksArrivingOutOfOrderAreAllFound)
{
    HexViewModel model;
    model.appendData(bytes(64), {50, 2, 33});
    // The second batch brings an offset below the earlier ones, one above and one repeat, so a
    // lookup that relies on sorted marks needs them merged. The unmarked offsets checked below
    // include direct neighbours, to catch a search that is off by one.
    model.appendData({}, {1, 60, 33});
    for (int offset : {1, 2, 33, 50, 60})
        EXPECT_TRUE(model.isMarked(offset)) << offset;
    for (int offset : {0, 3, 32, 34, 59, 61})
        EXPECT_FALSE(model.isMarked(offset)) << offset;
}

TEST(HexViewModel, ResetEmptiesBytesAndMarksButKeepsTheStart)
{
    HexViewModel model;
    model.setHeaderInfo("0x80000000", 256);
    model.appendData(bytes(32), {5});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.resetData();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    model.appendData(bytes(32), {});
    // Offset 5 was marked before the reset, so a red cell here would be a mark that outlived its
    // data.
    EXPECT_FALSE(isRed(model, 0, 5));
    EXPECT_EQ(rowLabel(model, 1), QString("0x80000010"));
}

TEST(HexViewWidget, SelectingACellSelectsItsTwin)
{
    HexViewWidget view;
    view.appendData(bytes(64), {});
    QItemSelectionModel *selection = view.selectionModel();
    // The twin lies 16 columns to the right of a hex cell and 16 to the left of a character cell:
    // 2 goes with 18, and 31 with 15.
    const struct {
        int row;
        int column;
        int twin;
    } cases[] = {{1, 2, 18}, {3, 31, 15}, {0, 16, 0}};
    for (const auto &c : cases) {
        // The selection model is used directly, without a mouse or key event, so the twin has to
        // follow from the selection change itself. ClearAndSelect drops the pair of the case
        // before, which is why exactly two cells are expected.
        selection->select(view.model()->index(c.row, c.column), QItemSelectionModel::ClearAndSelect);
        const QModelIndexList selected = selection->selectedIndexes();
        EXPECT_EQ(selected.size(), 2) << c.row << "," << c.column;
        EXPECT_TRUE(selection->isSelected(view.model()->index(c.row, c.twin))) << c.row << "," << c.column;
    }
}

TEST(HexViewWidget, ForwardsToItsModel)
{
    HexViewWidget view;
    view.setInitialInfo("0x100", 32);
    // Only 20 of the announced 32 bytes arrive, and the rows follow the bytes received.
    view.appendData(bytes(20), {});
    EXPECT_EQ(view.model()->rowCount(), 2);
    EXPECT_EQ(view.model()->headerData(1, Qt::Vertical).toString(), QString("0x00000110"));
    view.clearData();
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
}
