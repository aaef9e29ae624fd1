/*
 * Shows the Open and Close command lists as two stages of one tree and turns clicks into changes
 * of those lists. A change goes to SettingConfig first; syncRows then compares the stored ids with
 * shownCommands and removes, inserts or updates rows to match. Rows of a big load wait in
 * pendingRows without a widget until the tree brings them into view. Ticks are kept in
 * checkStateMap by command id, with a count for each stage in tickedRows, so they outlast the rows
 * themselves. shownCommands has to match the tree's rows index for index, so both change together.
 */
#include "batchproducttab.h"

#include "batchproduct/batchcommandtext.h"
#include "batchproduct/stagecommandtree.h"
#include "batchproduct/stagerowplan.h"
#include "centralwidget.h"
#include "commanddlg.h"
#include "dialogseam.h"
#include "settingconfig.h"
#include "treeitemradiowidget.h"
#include "treeitemwidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace DevelopViews {

namespace {

const QString kFolderIcon = QStringLiteral(":/img/folder");
const QString kCommandIcon = QStringLiteral(":/img/cmd_icon");
const QString kBinaryIcon = QStringLiteral(":/img/binary");

// The ids of a stage's commands, shown (QVector) or stored (QList), in order.
template <typename Commands>
QVector<QString> idsOf(const Commands &commands)
{
    QVector<QString> ids;
    ids.reserve(commands.size());
    for (const DownloadCommand &cmd : commands)
        ids.append(cmd.id);
    return ids;
}

// Sets no text: retranslateUi gives the buttons their words, so that a language change can replace
// them.
QToolButton *titleButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

}  // namespace

BatchProductTab::BatchProductTab(QWidget *parent) : QWidget(parent)
{
    // Lets Qt carry these two types in queued signals and in QVariant.
    qRegisterMetaType<EDownloadStageType>();
    qRegisterMetaType<QTreeWidgetItem *>();
    // The tab lives in the central widget's tab widget.
    if (parent != nullptr)
        centralWidget = qobject_cast<CentralWidget *>(parent->parentWidget());
    // The order matters: connectSignals and retranslateUi use the widgets that initUi makes
    // without checking for null.
    initUi();
    connectSignals();
    retranslateUi();
}


void BatchProductTab::initUi()
{
    setObjectName(QStringLiteral("BatchProductTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(10, 5, 10, 5);
    titleLayout->setSpacing(10);
    titleLabel = new QLabel(titleWidget);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    runButton = titleButton(titleWidget, QStringLiteral("TitleRunButton"));
    newButton = titleButton(titleWidget, QStringLiteral("TitleNewButton"));
    removeButton = titleButton(titleWidget, QStringLiteral("TitleRemoveButton"));
    createZipButton = titleButton(titleWidget, QStringLiteral("TitleCreateZipButton"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch();
    titleLayout->addWidget(runButton);
    titleLayout->addWidget(newButton);
    titleLayout->addWidget(removeButton);
    titleLayout->addWidget(createZipButton);
    layout->addWidget(titleWidget);

    tree = new StageCommandTree(this);
    tree->setObjectName(QStringLiteral("BatchTreeWidget"));
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tree, 1);
    // A new root is appended to the tree, so this order puts Open above Close. The text given here
    // is set again by retranslateUi.
    openRoot = createStageRoot(openCheckBox, QStringLiteral("StageOpenCheckBox"), tr("Stage Open"));
    closeRoot = createStageRoot(closeCheckBox, QStringLiteral("StageCloseCheckBox"), tr("Stage Close"));
    // The tree asks this for any row in view without a widget. makePendingRow ignores items that
    // are not in pendingRows, so the maker needs no check of its own.
    tree->setRowWidgetMaker([this](QTreeWidgetItem *item) { makePendingRow(item); });
}

void BatchProductTab::connectSignals()
{
    connect(runButton, &QToolButton::clicked, this, &BatchProductTab::slotRunBtnClicked);
    connect(newButton, &QToolButton::clicked, this, &BatchProductTab::slotNewCommandBtnClicked);
    connect(removeButton, &QToolButton::clicked, this, &BatchProductTab::slotRemoveAllBtnClicked);
    connect(createZipButton, &QToolButton::clicked, this, &BatchProductTab::slotCreateZipBtnClicked);
    // Sent for double clicks on any row; the slot itself drops stage roots and file rows.
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &BatchProductTab::slotItemEditBtnClicked);
    connect(tree, &QTreeWidget::itemExpanded, this, &BatchProductTab::slotItemExpanded);
    // Connected to clicked and not to toggled: checkItemSelectStatus sets these boxes from code,
    // which emits toggled but not clicked. With toggled, unticking one row would clear the stage
    // box and that in turn would untick the whole stage.
    connect(openCheckBox, &QCheckBox::clicked, this, &BatchProductTab::slotOpenItemCBClicked);
    connect(closeCheckBox, &QCheckBox::clicked, this, &BatchProductTab::slotCloseItemCBClicked);
}

// Runs once from the constructor and again at each language change, so it may only set texts and
// must not create or connect anything.
void BatchProductTab::retranslateUi()
{
    titleWidget->setAccessibleName(tr("Production Commands"));
    titleLabel->setText(tr("Production Commands List"));
    titleLabel->setAccessibleName(titleLabel->text());
    // Each entry is a button with its text and its tool tip; the text serves as the accessible
    // name too.
    const QList<QPair<QToolButton *, QPair<QString, QString>>> buttons{
        {runButton, {tr("Program"), tr("Program")}},
        {newButton, {tr("New"), tr("New")}},
        {removeButton, {tr("Remove"), tr("Remove selected items")}},
        {createZipButton, {tr("Build Production Package"), tr("Build production zip package")}},
    };
    for (const auto &button : buttons) {
        button.first->setText(button.second.first);
        button.first->setToolTip(button.second.second);
        button.first->setAccessibleName(button.second.first);
    }
    tree->setAccessibleName(tr("Production Commands List"));
    openCheckBox->setText(tr("Stage Open"));
    openCheckBox->setAccessibleName(openCheckBox->text());
    closeCheckBox->setText(tr("Stage Close"));
    closeCheckBox->setAccessibleName(closeCheckBox->text());
}

void BatchProductTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

QTreeWidget *BatchProductTab::treeWidget() const
{
    return tree;
}

// Whatever is not Open gets the Close root, so the result is never null once initUi has run.
QTreeWidgetItem *BatchProductTab::stageRoot(EDownloadStageType stage) const
{
    return stage == DownloadStageOpen ? openRoot : closeRoot;
}

// Without a central widget the answer is no, the same as for a device that lacks the support.
bool BatchProductTab::isSupportVerifyChecksum() const
{
    return centralWidget != nullptr && centralWidget->isSupportVerifyChecksum();
}

bool BatchProductTab::isStageRoot(const QTreeWidgetItem *item) const
{
    return item != nullptr && (item == openRoot || item == closeRoot);
}

// A stage root has no parent and a file row's parent is a command row, so both fail here, as does
// null. The slots rely on this test before they call stageOf.
bool BatchProductTab::isCommandRow(const QTreeWidgetItem *item) const
{
    return item != nullptr && isStageRoot(item->parent());
}

// Needs a command row: the stage is read from the direct parent, so a file row would come out as
// Close whatever its stage, and a null item would crash.
EDownloadStageType BatchProductTab::stageOf(const QTreeWidgetItem *item) const
{
    return item->parent() == openRoot ? DownloadStageOpen : DownloadStageClose;
}

// Rows with a widget are found through commandRowMap, the others by a walk through pendingRows.
// Null means that no row shows the id. Where an id is repeated, the map leads to the row whose
// widget was made last.
QTreeWidgetItem *BatchProductTab::rowOf(const QString &id) const
{
    if (const TreeItemWidget *row = commandRowMap.value(id))
        return row->treeItem();
    for (auto it = pendingRows.cbegin(); it != pendingRows.cend(); ++it) {
        if (it.value().id == id)
            return it.key();
    }
    return nullptr;
}

// Null for a row still waiting for its widget, and for a stage root, whose widget is a check box.
// Callers take null to mean that there is nothing to update on screen. The cast is there because
// itemWidget wants a non-const item.
TreeItemWidget *BatchProductTab::rowWidget(const QTreeWidgetItem *item) const
{
    return qobject_cast<TreeItemWidget *>(tree->itemWidget(const_cast<QTreeWidgetItem *>(item), 0));
}

// ---- loading ----

void BatchProductTab::reloadConfiguration()
{
    loadData(true);
}

void BatchProductTab::slotSettingConfigReload()
{
    reloadConfiguration();
}

void BatchProductTab::loadData(bool forgetTicks)
{
    SettingConfig *settings = SettingConfig::instance();
    // Only a board's ROM that said it has no verify-checksum takes those
    // commands out: before any board (or after a failed connect test) there
    // is nothing to go by, and an import must keep what it brought.
    if (centralWidget != nullptr && centralWidget->hasConnectedDevice() && !centralWidget->isSupportVerifyChecksum()
        && settings->isBatchProdCommandAutoRemoveVerifyChecksum()) {
        const QString text = tr("The ROM of current device is not support verify checksum and query command, and "
                                "these commands will be removed in the production command list.");
        emit signalAddLogs(text, LogWarning);
        // Told after loading: the list is shown at once, the box on top.
        QMetaObject::invokeMethod(
            this, [this, text] { DialogSeam::warning(this, tr("Warning"), text, QMessageBox::Ok); },
            Qt::QueuedConnection);
    }
    syncRows(forgetTicks);
}

// Brings the tree in line with the stored lists. Both plans are made before any row changes, since
// they are drawn up against shownCommands as it stands. Ticks are forgotten first when asked, or
// rows inserted below would take their old ticks back from checkStateMap.
void BatchProductTab::syncRows(bool forget)
{
    if (forget)
        forgetTicks();
    const SettingsModel &model = SettingConfig::instance()->model;
    const bool supportVerify = isSupportVerifyChecksum();
    // When the support changes, the verify-checksum ending of write-memory names comes or goes
    // though no command changed, so this makes syncStage go over the kept rows as well.
    const bool renamed = supportVerify != shownSupportVerify;
    shownSupportVerify = supportVerify;
    const StageRowPlan openPlan = planStageRows(idsOf(shownCommands[0]), idsOf(model.openCommands));
    const StageRowPlan closePlan = planStageRows(idsOf(shownCommands[1]), idsOf(model.closeCommands));
    // Past a few hundred new rows only the rows on screen get their widgets
    // now, the others when they come into view: making a row's widget takes
    // about half a millisecond, thousands of them seconds.
    const bool later = pendingRows.size() + openPlan.added.size() + closePlan.added.size() > kRowsMadeAtOnce;
    {
        // Rows come and go without the tree laying itself out for each, and
        // expanding a stage root starts no folder refresh.
        StageCommandTree::Batch batch(tree);
        // Declared after the batch and so gone before it: the tree can emit again when the end of
        // the batch lays it out and makes the widgets of rows on screen.
        const QSignalBlocker blocker(tree);
        syncStage(DownloadStageOpen, model.openCommands, openPlan, renamed, later);
        syncStage(DownloadStageClose, model.closeCommands, closePlan, renamed, later);
    }
    // Done after both stages are in place, because the boxes depend on the number of rows as well
    // as on the ticks.
    checkItemSelectStatus(openRoot);
    checkItemSelectStatus(closeRoot);
}

// Carries out a plan in three steps that must keep their order: removals from the last row up,
// insertions from the first down, then updates of kept rows. Only after the first two does index i
// mean the same command in list, in shownCommands and in the tree.
void BatchProductTab::syncStage(EDownloadStageType stage, const QList<DownloadCommand> &list,
                                const StageRowPlan &plan, bool renamed, bool later)
{
    QTreeWidgetItem *root = stageRoot(stage);
    QVector<DownloadCommand> &shown = shownCommands[slotOf(stage)];
    // With every old row going, the stage is emptied in one removal. An empty stage has nothing to
    // remove and takes the other branch, which then loops over nothing.
    if (!shown.isEmpty() && plan.removed.size() == shown.size()) {
        removeAllRows(stage);
    } else {
        for (int row : plan.removed)
            removeRow(stage, row);
    }
    // New rows go in by runs of neighbours, each run in one insertion.
    for (int i = 0; i < plan.added.size();) {
        // With added holding 2, 3, 4 and 7, the first pass finds first 2 and count 3 and inserts
        // list.mid(2, 3); the next starts at i = 3 and inserts the one command at 7.
        const int first = plan.added.at(i);
        int count = 1;
        while (i + count < plan.added.size() && plan.added.at(i + count) == first + count)
            ++count;
        insertRows(stage, first, list.mid(first, count), later);
        i += count;
    }
    // A kept row shows its command anew only when the command changed (or
    // the device's verify-checksum support changed the row names); the
    // parameters of an unchanged command are the row's own, shared, so the
    // comparison costs nothing per row.
    const bool supportVerify = shownSupportVerify;
    for (int index = 0; index < list.size(); ++index) {
        if (plan.keptRow.at(index) < 0)
            continue;
        const DownloadCommand &cmd = list.at(index);
        // A reference into shownCommands, read only before updateRow, which may remove and insert
        // entries there and leave it dangling.
        const DownloadCommand &was = shown.at(index);
        if (renamed || cmd.type != was.type || cmd.params != was.params)
            updateRow(stage, index, cmd, supportVerify);
    }
    // Done at every sync, so a collapsed stage opens again as long as it has rows.
    root->setExpanded(root->childCount() > 0);
}

void BatchProductTab::forgetTicks()
{
    // With no tick recorded no row can be ticked, so the walk over all rows is spared.
    if (tickedRows[0] + tickedRows[1] > 0 || !checkStateMap.isEmpty()) {
        for (QTreeWidgetItem *root : {openRoot, closeRoot}) {
            for (int i = 0; i < root->childCount(); ++i) {
                if (TreeItemWidget *row = rowWidget(root->child(i))) {
                    // Keeps setSelected from reporting to slotItemCheckStateChanged, which would
                    // write entries into the map and change the counts that are cleared below.
                    // Rows without a widget need nothing here: they read the map when they are
                    // made.
                    const QSignalBlocker blocker(row);
                    row->setSelected(false);
                }
            }
        }
    }
    checkStateMap.clear();
    tickedRows[0] = tickedRows[1] = 0;
}

// Appends a top-level item and returns the new check box through the reference. The tree owns the
// box from setRowWidget on; the pointer stays good because the stage roots are not removed while
// the tab lives.
QTreeWidgetItem *BatchProductTab::createStageRoot(QCheckBox *&checkBox, const QString &objectName,
                                                  const QString &text)
{
    auto *root = new QTreeWidgetItem(tree);
    checkBox = new QCheckBox(text);
    checkBox->setObjectName(objectName);
    checkBox->setAccessibleName(text);
    tree->setRowWidget(root, checkBox);
    return root;
}

// Puts the commands in as neighbouring rows from index first on. The items enter the tree in one
// call before any widget is made, because setRowWidget can attach a widget only to an item that is
// already in the tree.
void BatchProductTab::insertRows(EDownloadStageType stage, int first, const QList<DownloadCommand> &commands,
                                 bool later)
{
    QTreeWidgetItem *root = stageRoot(stage);
    QList<QTreeWidgetItem *> items;
    items.reserve(commands.size());
    for (const DownloadCommand &cmd : commands) {
        auto *item = new QTreeWidgetItem;
        // The id is all the item keeps of its command; the slots read it back to find the command
        // in the settings.
        item->setData(0, CommandIdRole, cmd.id);
        // As high as its widget, which need not be made or styled for that.
        const bool isFolder = !cmd.params.value(DownloadParamKey::imageFolder).isEmpty();
        item->setSizeHint(0, QSize(0, rowHeight(isFolder ? FolderRow : CommandRow)));
        items.append(item);
    }
    root->insertChildren(first, items);
    QVector<DownloadCommand> &shown = shownCommands[slotOf(stage)];
    // Opens the gap with blank commands and fills it in the loop, so later entries shift once.
    // Inserting 3 commands at 2 moves the old entry 2 to 5, just as insertChildren did with the
    // rows.
    shown.insert(first, commands.size(), DownloadCommand());
    const bool supportVerify = shownSupportVerify;
    for (int i = 0; i < commands.size(); ++i) {
        shown[first + i] = commands.at(i);
        if (later) {
            pendingRows.insert(items.at(i), commands.at(i));
        } else {
            makeRow(items.at(i), commands.at(i), supportVerify);
        }
        // The tick may be older than the row, as when a moved command's row is made anew:
        // forgetRow took it off the count and it is added again here. makeRow restores the tick
        // without a report, so it is not counted twice.
        if (checkStateMap.value(commands.at(i).id))
            ++tickedRows[slotOf(stage)];
    }
}

// Measured the first time a kind is asked for and kept from then on; a height of 0 or less counts
// as not measured yet.
int BatchProductTab::rowHeight(ERowKind kind)
{
    int &height = rowHeights[kind];
    if (height <= 0) {
        // Measured on a row of the kind as the tree styles it.
        std::unique_ptr<QWidget> sample;
        // The texts only fill the sample. It has no tree item and is deleted at the end of this
        // block, so it never becomes a row.
        if (kind == FileRow) {
            sample = std::make_unique<TreeItemRadioWidget>(QStringLiteral("a"), QStringLiteral("a.bin"), kBinaryIcon,
                                                           QString(), nullptr, tree->viewport());
        } else {
            sample = std::make_unique<TreeItemWidget>(QStringLiteral("reset"), QString(),
                                                      kind == FolderRow ? kFolderIcon : kCommandIcon,
                                                      kind == FolderRow, nullptr, tree->viewport());
        }
        height = tree->rowHeightOf(sample.get());
    }
    return height;
}

// Gives a waiting row its widget when the tree finds it in view. Stage roots, file rows and rows
// already made are not in pendingRows and are left alone.
void BatchProductTab::makePendingRow(QTreeWidgetItem *item)
{
    const auto pending = pendingRows.find(item);
    if (pending == pendingRows.end())
        return;
    // A copy, since erasing the entry on the next line destroys the command that pending points
    // to.
    const DownloadCommand cmd = pending.value();
    pendingRows.erase(pending);
    makeRow(item, cmd, shownSupportVerify);
}

bool BatchProductTab::hasPendingRows() const
{
    return !pendingRows.isEmpty();
}

// Builds the widget of a command row that is already in the tree. A command with an image folder
// gets the folder icon, and its image files become child rows.
void BatchProductTab::makeRow(QTreeWidgetItem *item, const DownloadCommand &cmd, bool supportVerify)
{
    const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
    const bool isFolder = !folder.isEmpty();
    auto *row = new TreeItemWidget(batchRowName(cmd, supportVerify), batchRowDescription(cmd),
                                   isFolder ? kFolderIcon : kCommandIcon, isFolder, item);
    // Restored before the row is wired, so that restoring records nothing.
    if (checkStateMap.contains(cmd.id))
        row->setSelected(checkStateMap.value(cmd.id));
    connect(row, &TreeItemWidget::signalMenuBtnClicked, this, &BatchProductTab::slotItemMenuBtnClicked);
    connect(row, &TreeItemWidget::signalCheckStateChanged, this, &BatchProductTab::slotItemCheckStateChanged);
    connect(row, &TreeItemWidget::signalRefreshBtnClicked, this, &BatchProductTab::slotItemFolderRefreshed);
    // For a repeated id this replaces the earlier row's entry, so the map points to the row made
    // last; forgetRow compares widgets for that reason.
    commandRowMap.insert(cmd.id, row);
    tree->setRowWidget(item, row);
    // A missing folder or chosen file is told on the next refresh. A row
    // made late may have had its files listed by a refresh meanwhile.
    if (isFolder && item->childCount() == 0)
        insertItemByImageFolder(cmd.id, folder, cmd.params.value(DownloadParamKey::imagePath), item);
}

// Brings one kept row up to date in one of three ways: a row without a widget only has its waiting
// command replaced, a row that changes between plain and folder is made anew, and any other has
// its texts and, where needed, its file rows changed.
void BatchProductTab::updateRow(EDownloadStageType stage, int index, const DownloadCommand &cmd, bool supportVerify)
{
    QTreeWidgetItem *item = stageRoot(stage)->child(index);
    DownloadCommand &shown = shownCommands[slotOf(stage)][index];
    const auto pending = pendingRows.find(item);
    if (pending != pendingRows.end()) {
        // Its widget, when made, shows the command as it is then.
        pending.value() = cmd;
        shown = cmd;
        return;
    }
    const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
    const QString wasFolder = shown.params.value(DownloadParamKey::imageFolder);
    TreeItemWidget *row = rowWidget(item);
    if (row == nullptr || folder.isEmpty() != wasFolder.isEmpty()) {
        // A row becomes or stops being an image-folder row: its icon and
        // buttons differ, so it is made anew in its place.
        removeRow(stage, index);
        insertRows(stage, index, {cmd}, false);
        // Has to leave here: the removal and insertion have already stored the command, and the
        // reference shown may no longer be valid.
        return;
    }
    const QString name = batchRowName(cmd, supportVerify);
    const QString description = batchRowDescription(cmd);
    // Texts are set only where they differ, so a change of verify-checksum support, which visits
    // all kept rows, touches few widgets.
    if (row->name() != name)
        row->setName(name);
    if (row->description() != description)
        row->setDescription(description);
    // Which file row is checked is settled while the file rows are built, so a new chosen path
    // lists them again even when the folder is the same.
    const QString chosen = cmd.params.value(DownloadParamKey::imagePath);
    if (!folder.isEmpty()
        && (folder != wasFolder || chosen != shown.params.value(DownloadParamKey::imagePath))) {
        // Its files as a load lists them: nothing told here.
        qDeleteAll(item->takeChildren());
        insertItemByImageFolder(cmd.id, folder, chosen, item);
    }
    shown = cmd;
}

// What the tab keeps of a row that goes; the row itself stays in the tree.
void BatchProductTab::forgetRow(EDownloadStageType stage, int index)
{
    // The row and its entry in shownCommands must both still be there, as the id and widget are
    // looked up by index. Callers take them away afterwards.
    QTreeWidgetItem *item = stageRoot(stage)->child(index);
    const QString id = shownCommands[slotOf(stage)].at(index).id;
    // pendingRows is keyed by the item's address, so the entry must go before the item is deleted,
    // or a later item at that address could pick up this command.
    pendingRows.remove(item);
    // Another row may show a command of the same id: its map entries stay.
    if (commandRowMap.value(id) == rowWidget(item)) {
        // Reached by a waiting row too: if no row of this id has a widget, both look-ups give
        // null, and a button group that a refresh made for the row is deleted here as well.
        commandRowMap.remove(id);
        delete imageGroups.take(id);
    }
    if (checkStateMap.value(id))
        --tickedRows[slotOf(stage)];
    // Qt lets a row widget go only with its own row: the file rows go
    // first, or their widgets would stay behind.
    if (item->childCount() > 0)
        qDeleteAll(item->takeChildren());
}

// Forgets before it takes the row away, because forgetRow finds item and command by the same
// index. The entry in shownCommands goes with the row, or all later indices would be off by one.
void BatchProductTab::removeRow(EDownloadStageType stage, int index)
{
    forgetRow(stage, index);
    delete stageRoot(stage)->takeChild(index);
    shownCommands[slotOf(stage)].removeAt(index);
}

// Empties a stage. forgetRow leaves the number of rows as it is, so counting upwards visits each
// row once before they all go together.
void BatchProductTab::removeAllRows(EDownloadStageType stage)
{
    QVector<DownloadCommand> &shown = shownCommands[slotOf(stage)];
    for (int index = 0; index < shown.size(); ++index)
        forgetRow(stage, index);
    // One removal for the whole stage: Qt looks at every row widget of the
    // tree for each row taken away.
    qDeleteAll(stageRoot(stage)->takeChildren());
    shown.clear();
    // Set outright, whatever the row by row counting arrived at: a stage without rows has no
    // ticked ones.
    tickedRows[slotOf(stage)] = 0;
}

// Adds a child row for each image in the folder without clearing what is there, so callers make
// sure folderItem has no children first. If found is given, it tells whether one of the files is
// the chosen one.
void BatchProductTab::insertItemByImageFolder(const QString &id, const QString &folder, const QString &chosenPath,
                                              QTreeWidgetItem *folderItem, bool *found)
{
    if (found != nullptr)
        *found = false;
    const QFileInfoList files = batchImageFiles(folder);
    // Each id has one button group. The old one is deleted before a new one takes its place in the
    // map; take gives null for an id without a group, and deleting null does nothing.
    delete imageGroups.take(id);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    imageGroups.insert(id, group);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        auto *item = new QTreeWidgetItem(folderItem);
        item->setData(0, CommandIdRole, id);
        // Id and path together are all slotRadioBtnToggled needs to store a choice.
        item->setData(0, ImagePathRole, path);
        item->setSizeHint(0, QSize(0, rowHeight(FileRow)));
        // baseName stops at the first dot, so c.x.bin is labelled c; the full path is handed over
        // beside it.
        auto *row = new TreeItemRadioWidget(file.baseName(), path, kBinaryIcon, id, item);
        // The absolute path must match letter for letter; a relative path to the same file is not
        // recognised.
        if (path == chosenPath) {
            // Checked before the signal is connected, so showing the stored choice does not save
            // it again.
            row->setChecked(true);
            if (found != nullptr)
                *found = true;
        }
        connect(row, &TreeItemRadioWidget::signalToggled, this, &BatchProductTab::slotRadioBtnToggled);
        row->setButtonGroup(group);
        tree->setRowWidget(item, row);
    }
}

// ---- image folders ----

void BatchProductTab::updateItemChildren(QTreeWidgetItem *item)
{
    // Takes null too: the queued call in slotRadioBtnToggled passes on what rowOf finds, and the
    // row may have gone by then.
    if (!isCommandRow(item))
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    updateItemChildren(item, SettingConfig::instance()->getCommandinBatchProdList(id));
}

void BatchProductTab::updateItemChildren(QTreeWidgetItem *item, const DownloadCommand &cmd)
{
    // The row is refreshed only by its own command. One with an empty or different id, of another
    // type or without a folder leaves the file rows as they are.
    const QString id = item->data(0, CommandIdRole).toString();
    const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
    if (cmd.id.isEmpty() || cmd.id != id || cmd.type != CmdWriteMemory || folder.isEmpty())
        return;
    emit signalAddLogs(tr("Update image folder: ") + folder, LogDebug);
    updateFolderItemChildren(item, id, folder, cmd.params.value(DownloadParamKey::imagePath));
}

// Lists the folder anew and, unlike a load, logs what is missing. The old file rows go first, so a
// folder that no longer exists ends up with none.
void BatchProductTab::updateFolderItemChildren(QTreeWidgetItem *item, const QString &id, const QString &folder,
                                               const QString &chosenPath)
{
    for (int i = item->childCount() - 1; i >= 0; --i)
        delete item->takeChild(i);
    if (!QFileInfo(folder).isDir()) {
        delete imageGroups.take(id);
        emit signalAddLogs(folder + tr(" is not exist! Please update the folder!"), LogError);
        return;
    }
    bool found = false;
    insertItemByImageFolder(id, folder, chosenPath, item, &found);
    // The chosen file is no longer in the folder, so an empty path is stored in its place and the
    // user is warned. When nothing was chosen there is nothing to lose and nothing is logged.
    if (!found && !chosenPath.isEmpty()) {
        SettingConfig::instance()->insertImagePath2WriteMemoryCmd(id, QString());
        emit signalAddLogs(tr("The select item ") + chosenPath + tr(" is not exist! Please select another one!"),
                           LogWarning);
    }
}

void BatchProductTab::refreshStage(QTreeWidgetItem *root)
{
    // Each row's command as getCommandinBatchProdList finds it (the first
    // with its id, Open before Close), looked up once for the whole stage.
    const SettingsModel &model = SettingConfig::instance()->model;
    // Holds copies, so the commands in hand stay unchanged while a refresh stores a new image path
    // in the settings. One pass over the lists replaces a search for each row.
    QHash<QString, DownloadCommand> commands;
    for (const QList<DownloadCommand> *list : {&model.openCommands, &model.closeCommands}) {
        for (const DownloadCommand &cmd : *list) {
            if (cmd.type == CmdWriteMemory && !commands.contains(cmd.id))
                commands.insert(cmd.id, cmd);
        }
    }
    // Rows of a stage, listed first: a refresh changes only their children.
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < root->childCount(); ++i)
        rows.append(root->child(i));
    for (QTreeWidgetItem *row : qAsConst(rows)) {
        // A row whose id belongs to no write-memory command finds nothing here and keeps its
        // children.
        const auto cmd = commands.constFind(row->data(0, CommandIdRole).toString());
        if (cmd != commands.cend())
            updateItemChildren(row, cmd.value());
    }
}

// Goes over both stages, expanded or not, so that running and packaging start from the files now
// on disk.
void BatchProductTab::refreshAllofTreeFolder()
{
    refreshStage(openRoot);
    refreshStage(closeRoot);
}

// Expanding a stage refreshes all its folder rows, expanding a folder row only that one.
void BatchProductTab::slotItemExpanded(QTreeWidgetItem *item)
{
    if (isStageRoot(item))
        refreshStage(item);
    else
        updateItemChildren(item);
}

void BatchProductTab::slotItemFolderRefreshed(QTreeWidgetItem *item)
{
    updateItemChildren(item);
}

void BatchProductTab::slotRadioBtnToggled(QTreeWidgetItem *item, bool checked)
{
    // Choosing another file in a group toggles two buttons, the old one off and the new one on.
    // Only the one switched on is stored.
    if (!checked || item == nullptr || qobject_cast<TreeItemRadioWidget *>(sender()) == nullptr)
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    const QString path = item->data(0, ImagePathRole).toString();
    if (QFileInfo::exists(path)) {
        SettingConfig::instance()->insertImagePath2WriteMemoryCmd(id, path);
        return;
    }
    // The file has vanished since it was listed, so nothing is stored. The rebuild below carries
    // the id and looks the row up again, because item may be deleted before the queued call runs.
    DialogSeam::warning(this, tr("Warning"), tr("Cannot find file: ") + path, QMessageBox::Ok);
    // The folder's rows are rebuilt once the toggling row is done reporting.
    QMetaObject::invokeMethod(
        this, [this, id] { updateItemChildren(rowOf(id)); }, Qt::QueuedConnection);
}

// ---- ticks ----

void BatchProductTab::slotItemCheckStateChanged(QTreeWidgetItem *item, int state)
{
    if (!isCommandRow(item))
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    // A partly checked state counts as not ticked.
    const bool ticked = state == Qt::Checked;
    // The count moves only when the tick really changes, an unknown id counting as unticked. A row
    // that reports the same state twice is therefore counted once.
    if (checkStateMap.value(id) != ticked)
        tickedRows[slotOf(stageOf(item))] += ticked ? 1 : -1;
    checkStateMap.insert(id, ticked);
    checkItemSelectStatus(item->parent());
}

// Compares two numbers instead of walking the rows, so it is cheap enough to run at each tick.
void BatchProductTab::checkItemSelectStatus(QTreeWidgetItem *root)
{
    QCheckBox *box = root == openRoot ? openCheckBox : closeCheckBox;
    const int rows = root->childCount();
    // With 3 rows, 3 ticks check the box and 2 clear it. Without rows 0 >= 0 would hold, so the
    // first test is what keeps an empty stage clear.
    box->setChecked(rows > 0 && tickedRows[root == openRoot ? 0 : 1] >= rows);
}

void BatchProductTab::setStageTicks(QTreeWidgetItem *root, bool ticked)
{
    // ticked is a copy of what the user chose, and must not be read from the box again inside the
    // loop. Each row that reports sets the box from the count: ticking 3 clear rows, the first
    // report finds 1 of 3 and clears it.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *item = root->child(i);
        if (TreeItemWidget *row = rowWidget(item)) {
            row->setSelected(ticked);  // reported by the row
        } else {
            // A row whose widget is made later takes its tick from here.
            slotItemCheckStateChanged(item, ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // A stage without rows has nothing to tick: its box stays clear.
    checkItemSelectStatus(root);
}

void BatchProductTab::slotOpenItemCBClicked()
{
    setStageTicks(openRoot, openCheckBox->isChecked());
}

void BatchProductTab::slotCloseItemCBClicked()
{
    setStageTicks(closeRoot, closeCheckBox->isChecked());
}

// ---- editing ----

void BatchProductTab::showCommandDlg(const QString &id, EDownloadStageType stage, int index)
{
    // An empty id asks for a new command and a filled one for an edit. The callers pass an index
    // only when inserting beside a row, and -1 otherwise.
    CommandDlg dialog(id, stage, index, isSupportVerifyChecksum());
    connect(&dialog, &CommandDlg::signalEditCommondUpdate, this, &BatchProductTab::slotEditCommonadUpdate);
    DialogSeam::exec(&dialog);
}

void BatchProductTab::slotNewCommandBtnClicked()
{
    showCommandDlg(QString(), DownloadStageOpen, -1);
}

// Ticks are kept, as an edit is no fresh load. The stage is not needed, because the row is found
// by its id.
void BatchProductTab::slotEditCommonadUpdate(EDownloadStageType, QString id)
{
    loadData(false);
    updateTreeWidgetPos(id);
}

// Does nothing when no row shows the id. Scrolling to a row that is still waiting brings it into
// view, and the tree then makes its widget.
void BatchProductTab::updateTreeWidgetPos(const QString &id)
{
    if (QTreeWidgetItem *row = rowOf(id))
        tree->scrollToItem(row);
}

void BatchProductTab::slotItemMenuBtnClicked(QTreeWidgetItem *item)
{
    // Named with its class so that the inherited version runs; the bare name would call this slot
    // again without end.
    RowMenuDispatch::slotItemMenuBtnClicked(item);
}

void BatchProductTab::slotItemMenuClicked(QTreeWidgetItem *item, EItemMenuType type)
{
    RowMenuDispatch::slotItemMenuClicked(item, type);
}

// File rows pass here as well as command rows; the slots for editing, inserting, deleting and
// moving then turn file rows away themselves.
bool BatchProductTab::hasRowMenu(QTreeWidgetItem *item) const
{
    return item != nullptr && !isStageRoot(item);
}

void BatchProductTab::slotItemEditBtnClicked(QTreeWidgetItem *item)
{
    // Stage roots and image-file rows open nothing.
    if (!isCommandRow(item))
        return;
    showCommandDlg(item->data(0, CommandIdRole).toString(), stageOf(item), -1);
}

// The new command takes this row's index and pushes the row down: for the row at 2, inserting
// before passes 2 and inserting after passes 3.
void BatchProductTab::slotItemInsertBeforeBtnClicked(QTreeWidgetItem *item)
{
    if (isCommandRow(item))
        showCommandDlg(QString(), stageOf(item), item->parent()->indexOfChild(item));
}

void BatchProductTab::slotItemInsertAfterBtnClicked(QTreeWidgetItem *item)
{
    if (isCommandRow(item))
        showCommandDlg(QString(), stageOf(item), item->parent()->indexOfChild(item) + 1);
}

void BatchProductTab::slotItemDeleteBtnClicked(QTreeWidgetItem *item)
{
    if (!isCommandRow(item))
        return;
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (DialogSeam::warning(this, tr("Warning"), tr("Do you want to delete the command?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        deleteItem(item);
    }
}

void BatchProductTab::deleteItem(QTreeWidgetItem *item)
{
    // Stage and id are read while the row exists; syncRows deletes the item, which must not be
    // used after it.
    SettingConfig::instance()->deleteDownloadCommand(stageOf(item), item->data(0, CommandIdRole).toString());
    // A failed save still removed the command from the list in memory; the
    // row follows the list either way.
    syncRows(false);
}

void BatchProductTab::slotRemoveAllBtnClicked()
{
    // The counts cover both stages, so one ticked row in either is enough to go on to the
    // question.
    if (tickedRows[0] + tickedRows[1] == 0) {
        DialogSeam::warning(this, tr("Warning"), tr("There is no command selected to be removed!"), QMessageBox::Ok);
        return;
    }
    if (DialogSeam::warning(this, tr("Warning"), tr("Do you really want to delete the selected command?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    removeItemChildren();
}

void BatchProductTab::removeItemChildren()
{
    // Every ticked command of both stages in one operation: one save.
    QList<QPair<EDownloadStageType, QString>> ticked;
    // Collected in full before anything is deleted, since syncRows takes the items away. Ticks
    // come from checkStateMap and not from the widgets, so rows still waiting for theirs are
    // included.
    for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
        QTreeWidgetItem *root = stageRoot(stage);
        for (int i = root->childCount() - 1; i >= 0; --i) {
            const QString id = root->child(i)->data(0, CommandIdRole).toString();
            if (checkStateMap.value(id))
                ticked.append({stage, id});
        }
    }
    SettingConfig::instance()->deleteDownloadCommands(ticked);
    syncRows(false);
}

void BatchProductTab::moveItem(QTreeWidgetItem *item, bool up)
{
    if (!isCommandRow(item))
        return;
    // Copied because the item may not survive the move. Moving B up in A, B, C keeps the rows of A
    // and C, removes row 1 and makes a new row at 0; the id then finds that new row for scrolling.
    const QString id = item->data(0, CommandIdRole).toString();
    if (SettingConfig::instance()->moveOneStep4DownloadCommand(stageOf(item), id, up))
        loadData(false);
    else
        syncRows(false);  // a refused move changed nothing; a failed save still moved
    updateTreeWidgetPos(id);
}

void BatchProductTab::slotItemMoveUpBtnClicked(QTreeWidgetItem *item)
{
    moveItem(item, true);
}

void BatchProductTab::slotItemMoveDownBtnClicked(QTreeWidgetItem *item)
{
    moveItem(item, false);
}

// ---- run and package ----

void BatchProductTab::slotRunBtnClicked()
{
    // Comes before the check: the refresh stores an empty path for a chosen file that has gone, so
    // the check judges the commands by what is on disk now.
    refreshAllofTreeFolder();
    if (!SettingConfig::instance()->checkBatchCommandValidation()) {
        DialogSeam::warning(this, tr("Warning"), tr("Please select an specify image in write-memory command!"),
                            QMessageBox::Ok);
        return;
    }
    // The tab runs nothing itself; whoever is connected to the signal carries out the commands.
    emit signalStageCommandsRun();
}

void BatchProductTab::slotCreateZipBtnClicked()
{
    // Refreshes as a run does, but sends the request on without checking the commands here.
    refreshAllofTreeFolder();
    emit signalCreateProductionZipBtnClicked();
}

}  // namespace DevelopViews
