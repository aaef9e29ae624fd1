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

#include <functional>

class QTimer;

class StageCommandTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit StageCommandTree(QWidget *parent = nullptr);

    // setItemWidget for the rows of this tree: the widget is shown only while
    // its row is in the viewport. A row without a size hint is as high as its
    // widget, which then takes its style at once; a row with one (the height
    // its widget will have, rowHeightOf) leaves the styling to the first
    // time the widget is shown.
    void setRowWidget(QTreeWidgetItem *item, QWidget *widget);
    // The height of a row whose widget is sample, styled as this tree styles
    // its rows (sample is a child of the viewport, made for the purpose).
    int rowHeightOf(QWidget *sample) const;
    // Called for a row that comes into view without a widget: the holder may
    // give it its widget then (setRowWidget), so that rows whose widgets are
    // made later never show empty.
    void setRowWidgetMaker(std::function<void(QTreeWidgetItem *)> maker) { rowWidgetMaker = std::move(maker); }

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

protected:
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class StageRowWidgetDelegate;
    void placeRowWidgets();
    void retireRowWidget(QWidget *widget);
    void deleteRetiredRowWidgets();

    int batchDepth = 0;
    bool placing = false;
    std::function<void(QTreeWidgetItem *)> rowWidgetMaker;
    QVector<QPointer<QWidget>> retired;
    QTimer *retireTimer = nullptr;
    QVector<QPointer<QWidget>> shown;
};
