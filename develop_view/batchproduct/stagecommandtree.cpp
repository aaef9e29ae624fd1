#include "stagecommandtree.h"

#include <QElapsedTimer>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Row widgets of rows taken away are deleted this long at a time.
constexpr int kRetireSliceMs = 30;

}  // namespace

// Qt deletes the widget of every row taken away at its next turn, all of
// them at once, which for two full stages held the window for seconds: the
// tree takes them instead and deletes them a slice at a time.
class StageRowWidgetDelegate : public QStyledItemDelegate
{
public:
    explicit StageRowWidgetDelegate(StageCommandTree *tree) : QStyledItemDelegate(tree), tree(tree) {}
    void destroyEditor(QWidget *editor, const QModelIndex &) const override { tree->retireRowWidget(editor); }

private:
    StageCommandTree *tree;
};

StageCommandTree::StageCommandTree(QWidget *parent) : QTreeWidget(parent)
{
    setItemDelegate(new StageRowWidgetDelegate(this));
    retireTimer = new QTimer(this);
    retireTimer->setSingleShot(true);
    retireTimer->setInterval(0);
    connect(retireTimer, &QTimer::timeout, this, &StageCommandTree::deleteRetiredRowWidgets);
}

void StageCommandTree::setRowWidget(QTreeWidgetItem *item, QWidget *widget)
{
    if (batchDepth > 0) {
        // Nothing is laid out before the batch ends: setItemWidget then
        // neither measures the row nor places the widget.
        scheduleDelayedItemsLayout();
    }
    setItemWidget(item, 0, widget);
    // A row without a size hint is as high as its widget's size hint, which
    // the style sheets of the holders set (a hidden widget is otherwise
    // styled only when shown).
    if (!item->data(0, Qt::SizeHintRole).isValid())
        widget->ensurePolished();
    // setItemWidget shows every widget; placeRowWidgets shows it again if
    // its row is on screen.
    widget->hide();
}

int StageCommandTree::rowHeightOf(QWidget *sample) const
{
    sample->ensurePolished();
    // As QTreeView measures a row that carries a widget.
    return qBound(sample->minimumHeight(), sample->sizeHint().height(), sample->maximumHeight());
}

void StageCommandTree::retireRowWidget(QWidget *widget)
{
    widget->hide();
    retired.append(widget);
    if (!retireTimer->isActive())
        retireTimer->start();
}

void StageCommandTree::deleteRetiredRowWidgets()
{
    QElapsedTimer slice;
    slice.start();
    while (!retired.isEmpty() && slice.elapsed() < kRetireSliceMs)
        delete retired.takeLast().data();
    if (!retired.isEmpty())
        retireTimer->start();
}

StageCommandTree::Batch::Batch(StageCommandTree *tree) : tree(tree)
{
    if (tree->batchDepth++ == 0)
        tree->scheduleDelayedItemsLayout();
}

StageCommandTree::Batch::~Batch()
{
    if (--tree->batchDepth == 0)
        tree->placeRowWidgets();
}

void StageCommandTree::updateEditorGeometries()
{
    // Qt's own pass places and shows the widget of every row, on screen or
    // not, and finds each row from the first: time in n squared.
    placeRowWidgets();
}

void StageCommandTree::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    placeRowWidgets();
}

void StageCommandTree::placeRowWidgets()
{
    // The first look-up below may run a pending layout, which places the
    // widgets through here: once is enough.
    if (batchDepth > 0 || placing)
        return;
    placing = true;
    QVector<QPointer<QWidget>> now;
    const int bottom = viewport()->height();
    QStyleOptionViewItem option = viewOptions();
    // The rows on screen, from the first down: each found from the one above.
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        if (rect.top() >= bottom)
            break;
        QWidget *widget = indexWidget(index);
        if (widget == nullptr && rowWidgetMaker) {
            rowWidgetMaker(itemFromIndex(index));
            widget = indexWidget(index);
        }
        if (widget == nullptr)
            continue;
        // Placed as Qt places a row widget: by the row's delegate.
        option.rect = rect;
        if (QAbstractItemDelegate *delegate = itemDelegate(index))
            delegate->updateEditorGeometry(widget, option, index);
        else
            widget->setGeometry(rect);
        widget->show();
        now.append(widget);
    }
    for (const QPointer<QWidget> &widget : qAsConst(shown)) {
        if (widget != nullptr && !now.contains(widget))
            widget->hide();
    }
    shown = now;
    placing = false;
}
