#pragma once

// The tree of the production commands tab: a QTreeWidget whose rows carry
// row widgets (QTreeWidget::setItemWidget), as many as two full stages hold.
//
// Qt shows and places every row widget of a view each time its layout
// changes (an insert, a removal, a resize), and paints each widget it shows
// or moves against all of its siblings, so with n row widgets every edit,
// resize or load took time in n squared: seconds per command at a few
// thousand rows. This tree shows and places only the widgets of the rows in
// its viewport; the others stay hidden until their rows are scrolled or
// expanded into view, so what the tree does per change follows the rows
// changed and the rows on screen.

#include <QPointer>
#include <QTreeWidget>
#include <QVector>

class StageCommandTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit StageCommandTree(QWidget *parent = nullptr);

    // setItemWidget for the rows of this tree: the widget takes its style at
    // once (the row is as high as the styled widget) and is shown only while
    // its row is in the viewport.
    void setRowWidget(QTreeWidgetItem *item, QWidget *widget);

    // While a Batch lives the tree neither lays itself out nor places its
    // row widgets however many rows come and go; it does both once when the
    // last Batch ends.
    class Batch
    {
    public:
        explicit Batch(StageCommandTree *tree);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        StageCommandTree *tree;
    };

    // The row widgets shown now (tests and the benchmark look at it).
    int shownRowWidgets() const;

protected:
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void placeRowWidgets();

    int batchDepth = 0;
    bool placing = false;
    QVector<QPointer<QWidget>> shown;
};
