#include "batchproducttab.h"

#include "batchproduct/batchcommandtext.h"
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
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace DevelopViews {

namespace {

const QString kFolderIcon = QStringLiteral(":/img/folder");
const QString kCommandIcon = QStringLiteral(":/img/cmd_icon");
const QString kBinaryIcon = QStringLiteral(":/img/binary");

// Where a command sits in the two lists: its stage and its index there.
QPair<int, int> positionOf(const QString &id)
{
    const SettingsModel &model = SettingConfig::instance()->model;
    for (int i = 0; i < model.openCommands.size(); ++i) {
        if (model.openCommands.at(i).id == id)
            return {DownloadStageOpen, i};
    }
    for (int i = 0; i < model.closeCommands.size(); ++i) {
        if (model.closeCommands.at(i).id == id)
            return {DownloadStageClose, i};
    }
    return {DownloadStageNone, -1};
}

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
    qRegisterMetaType<EDownloadStageType>();
    qRegisterMetaType<QTreeWidgetItem *>();
    // The tab lives in the central widget's tab widget.
    if (parent != nullptr)
        centralWidget = qobject_cast<CentralWidget *>(parent->parentWidget());
    initUi();
    connectSignals();
    reset(true);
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

    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("BatchTreeWidget"));
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tree, 1);
}

void BatchProductTab::connectSignals()
{
    connect(runButton, &QToolButton::clicked, this, &BatchProductTab::slotRunBtnClicked);
    connect(newButton, &QToolButton::clicked, this, &BatchProductTab::slotNewCommandBtnClicked);
    connect(removeButton, &QToolButton::clicked, this, &BatchProductTab::slotRemoveAllBtnClicked);
    connect(createZipButton, &QToolButton::clicked, this, &BatchProductTab::slotCreateZipBtnClicked);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &BatchProductTab::slotItemEditBtnClicked);
    connect(tree, &QTreeWidget::itemExpanded, this, &BatchProductTab::slotItemExpanded);
}

void BatchProductTab::retranslateUi()
{
    titleWidget->setAccessibleName(tr("Production Commands"));
    titleLabel->setText(tr("Production Commands List"));
    titleLabel->setAccessibleName(titleLabel->text());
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

QTreeWidgetItem *BatchProductTab::stageRoot(EDownloadStageType stage) const
{
    return stage == DownloadStageOpen ? openRoot : closeRoot;
}

bool BatchProductTab::isSupportVerifyChecksum() const
{
    return centralWidget != nullptr && centralWidget->isSupportVerifyChecksum();
}

bool BatchProductTab::isStageRoot(const QTreeWidgetItem *item) const
{
    return item != nullptr && (item == openRoot || item == closeRoot);
}

bool BatchProductTab::isCommandRow(const QTreeWidgetItem *item) const
{
    return item != nullptr && isStageRoot(item->parent());
}

EDownloadStageType BatchProductTab::stageOf(const QTreeWidgetItem *item) const
{
    return item->parent() == openRoot ? DownloadStageOpen : DownloadStageClose;
}

QTreeWidgetItem *BatchProductTab::rowOf(const QString &id) const
{
    const TreeItemWidget *row = commandRowMap.value(id);
    return row == nullptr ? nullptr : row->treeItem();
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
    reset(forgetTicks);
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
    loadCommand(settings->model.openCommands, openRoot);
    loadCommand(settings->model.closeCommands, closeRoot);
    if (!forgetTicks) {
        checkItemSelectStatus(openRoot);
        checkItemSelectStatus(closeRoot);
    }
}

void BatchProductTab::reset(bool forgetTicks)
{
    if (forgetTicks)
        checkStateMap.clear();
    qDeleteAll(imageGroups);
    imageGroups.clear();
    commandRowMap.clear();
    tree->clear();
    openRoot = createStageRoot(openCheckBox, QStringLiteral("StageOpenCheckBox"), tr("Stage Open"));
    closeRoot = createStageRoot(closeCheckBox, QStringLiteral("StageCloseCheckBox"), tr("Stage Close"));
    connect(openCheckBox, &QCheckBox::clicked, this, &BatchProductTab::slotOpenItemCBClicked);
    connect(closeCheckBox, &QCheckBox::clicked, this, &BatchProductTab::slotCloseItemCBClicked);
}

QTreeWidgetItem *BatchProductTab::createStageRoot(QCheckBox *&checkBox, const QString &objectName,
                                                  const QString &text)
{
    auto *root = new QTreeWidgetItem(tree);
    checkBox = new QCheckBox(text);
    checkBox->setObjectName(objectName);
    checkBox->setAccessibleName(text);
    tree->setItemWidget(root, 0, checkBox);
    return root;
}

void BatchProductTab::loadCommand(const QList<DownloadCommand> &list, QTreeWidgetItem *root)
{
    const bool supportVerify = isSupportVerifyChecksum();
    const bool wasBlocked = tree->blockSignals(true);
    for (const DownloadCommand &cmd : list) {
        const QString name = batchRowName(cmd, supportVerify);
        const QString description = batchRowDescription(cmd);
        const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
        if (folder.isEmpty()) {
            insertItem(cmd.id, name, description, false, root);
            continue;
        }
        // A missing folder or chosen file is told on the next refresh.
        QTreeWidgetItem *folderItem = insertItem(cmd.id, name, description, true, root);
        insertItemByImageFolder(cmd.id, folder, cmd.params.value(DownloadParamKey::imagePath), folderItem);
    }
    root->setExpanded(root->childCount() > 0);
    tree->blockSignals(wasBlocked);
}

QTreeWidgetItem *BatchProductTab::insertItem(const QString &id, const QString &name, const QString &description,
                                             bool isFolder, QTreeWidgetItem *root)
{
    auto *item = new QTreeWidgetItem(root);
    item->setData(0, CommandIdRole, id);
    auto *row = new TreeItemWidget(name, description, isFolder ? kFolderIcon : kCommandIcon, isFolder, item);
    // Restored before the row is wired, so that restoring records nothing.
    if (checkStateMap.contains(id))
        row->setSelected(checkStateMap.value(id));
    connect(row, &TreeItemWidget::signalMenuBtnClicked, this, &BatchProductTab::slotItemMenuBtnClicked);
    connect(row, &TreeItemWidget::signalCheckStateChanged, this, &BatchProductTab::slotItemCheckStateChanged);
    connect(row, &TreeItemWidget::signalRefreshBtnClicked, this, &BatchProductTab::slotItemFolderRefreshed);
    commandRowMap.insert(id, row);
    tree->setItemWidget(item, 0, row);
    return item;
}

void BatchProductTab::insertItemByImageFolder(const QString &id, const QString &folder, const QString &chosenPath,
                                              QTreeWidgetItem *folderItem, bool *found)
{
    if (found != nullptr)
        *found = false;
    const QFileInfoList files = batchImageFiles(folder);
    delete imageGroups.take(id);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    imageGroups.insert(id, group);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        auto *item = new QTreeWidgetItem(folderItem);
        item->setData(0, CommandIdRole, id);
        item->setData(0, ImagePathRole, path);
        auto *row = new TreeItemRadioWidget(file.baseName(), path, kBinaryIcon, id, item);
        if (path == chosenPath) {
            row->setChecked(true);
            if (found != nullptr)
                *found = true;
        }
        connect(row, &TreeItemRadioWidget::signalToggled, this, &BatchProductTab::slotRadioBtnToggled);
        row->setButtonGroup(group);
        tree->setItemWidget(item, 0, row);
    }
}

// ---- image folders ----

void BatchProductTab::updateItemChildren(QTreeWidgetItem *item)
{
    if (!isCommandRow(item))
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    const DownloadCommand cmd = SettingConfig::instance()->getCommandinBatchProdList(id);
    const QString folder = cmd.params.value(DownloadParamKey::imageFolder);
    if (cmd.id.isEmpty() || cmd.id != id || cmd.type != CmdWriteMemory || folder.isEmpty())
        return;
    emit signalAddLogs(tr("Update image folder: ") + folder, LogDebug);
    updateFolderItemChildren(item, id, folder, cmd.params.value(DownloadParamKey::imagePath));
}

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
    if (!found && !chosenPath.isEmpty()) {
        SettingConfig::instance()->insertImagePath2WriteMemoryCmd(id, QString());
        emit signalAddLogs(tr("The select item ") + chosenPath + tr(" is not exist! Please select another one!"),
                           LogWarning);
    }
}

void BatchProductTab::refreshStage(QTreeWidgetItem *root)
{
    // Rows of a stage, listed first: a refresh changes only their children.
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < root->childCount(); ++i)
        rows.append(root->child(i));
    for (QTreeWidgetItem *row : qAsConst(rows))
        updateItemChildren(row);
}

void BatchProductTab::refreshAllofTreeFolder()
{
    refreshStage(openRoot);
    refreshStage(closeRoot);
}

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
    if (!checked || item == nullptr || qobject_cast<TreeItemRadioWidget *>(sender()) == nullptr)
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    const QString path = item->data(0, ImagePathRole).toString();
    if (QFileInfo::exists(path)) {
        SettingConfig::instance()->insertImagePath2WriteMemoryCmd(id, path);
        return;
    }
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
    checkStateMap.insert(item->data(0, CommandIdRole).toString(), state == Qt::Checked);
    checkItemSelectStatus(item->parent());
}

void BatchProductTab::checkItemSelectStatus(QTreeWidgetItem *root)
{
    QCheckBox *box = root == openRoot ? openCheckBox : closeCheckBox;
    bool all = root->childCount() > 0;
    for (int i = 0; all && i < root->childCount(); ++i) {
        const auto *row = qobject_cast<TreeItemWidget *>(tree->itemWidget(root->child(i), 0));
        all = row != nullptr && row->isSelected();
    }
    box->setChecked(all);
}

void BatchProductTab::setStageTicks(QTreeWidgetItem *root, bool ticked)
{
    for (int i = 0; i < root->childCount(); ++i) {
        if (auto *row = qobject_cast<TreeItemWidget *>(tree->itemWidget(root->child(i), 0)))
            row->setSelected(ticked);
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
    CommandDlg dialog(id, stage, index, isSupportVerifyChecksum());
    connect(&dialog, &CommandDlg::signalEditCommondUpdate, this, &BatchProductTab::slotEditCommonadUpdate);
    DialogSeam::exec(&dialog);
}

void BatchProductTab::slotNewCommandBtnClicked()
{
    showCommandDlg(QString(), DownloadStageOpen, -1);
}

void BatchProductTab::slotEditCommonadUpdate(EDownloadStageType, QString id)
{
    loadData(false);
    updateTreeWidgetPos(id);
}

void BatchProductTab::updateTreeWidgetPos(const QString &id)
{
    for (QTreeWidgetItem *root : {openRoot, closeRoot}) {
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->data(0, CommandIdRole).toString() == id) {
                tree->scrollToItem(root->child(i));
                return;
            }
        }
    }
}

void BatchProductTab::slotItemMenuBtnClicked(QTreeWidgetItem *item)
{
    RowMenuDispatch::slotItemMenuBtnClicked(item);
}

void BatchProductTab::slotItemMenuClicked(QTreeWidgetItem *item, EItemMenuType type)
{
    RowMenuDispatch::slotItemMenuClicked(item, type);
}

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
    if (DialogSeam::warning(this, tr("Warning"), tr("Do you want to delete the command?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        deleteItem(item);
    }
}

void BatchProductTab::deleteItem(QTreeWidgetItem *item)
{
    const QString id = item->data(0, CommandIdRole).toString();
    const EDownloadStageType stage = stageOf(item);
    QTreeWidgetItem *root = item->parent();
    SettingConfig::instance()->deleteDownloadCommand(stage, id);
    // A failed save still removed the command from the list in memory; the
    // row follows the list either way.
    if (positionOf(id).first == stage)
        return;
    tree->removeItemWidget(item, 0);
    root->removeChild(item);
    commandRowMap.remove(id);
    delete imageGroups.take(id);
    delete item;
    checkItemSelectStatus(root);
}

void BatchProductTab::slotRemoveAllBtnClicked()
{
    bool anyTicked = false;
    for (QTreeWidgetItem *root : {openRoot, closeRoot}) {
        for (int i = 0; !anyTicked && i < root->childCount(); ++i) {
            const auto *row = qobject_cast<TreeItemWidget *>(tree->itemWidget(root->child(i), 0));
            anyTicked = row != nullptr && row->isSelected();
        }
    }
    if (!anyTicked) {
        DialogSeam::warning(this, tr("Warning"), tr("There is no command selected to be removed!"), QMessageBox::Ok);
        return;
    }
    if (DialogSeam::warning(this, tr("Warning"), tr("Do you really want to delete the selected command?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    removeItemChildren(openRoot);
    removeItemChildren(closeRoot);
}

void BatchProductTab::removeItemChildren(QTreeWidgetItem *root)
{
    for (int i = root->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = root->child(i);
        const auto *row = qobject_cast<TreeItemWidget *>(tree->itemWidget(item, 0));
        if (row != nullptr && row->isSelected())
            deleteItem(item);
    }
}

void BatchProductTab::slotItemMoveUpBtnClicked(QTreeWidgetItem *item)
{
    if (!isCommandRow(item))
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    const auto before = positionOf(id);
    SettingConfig::instance()->moveOneStep4DownloadCommand(stageOf(item), id, true);
    if (positionOf(id) != before)
        loadData(false);
    updateTreeWidgetPos(id);
}

void BatchProductTab::slotItemMoveDownBtnClicked(QTreeWidgetItem *item)
{
    if (!isCommandRow(item))
        return;
    const QString id = item->data(0, CommandIdRole).toString();
    const auto before = positionOf(id);
    SettingConfig::instance()->moveOneStep4DownloadCommand(stageOf(item), id, false);
    if (positionOf(id) != before)
        loadData(false);
    updateTreeWidgetPos(id);
}

// ---- run and package ----

void BatchProductTab::slotRunBtnClicked()
{
    refreshAllofTreeFolder();
    if (!SettingConfig::instance()->checkBatchCommandValidation()) {
        DialogSeam::warning(this, tr("Warning"), tr("Please select an specify image in write-memory command!"),
                            QMessageBox::Ok);
        return;
    }
    emit signalStageCommandsRun();
}

void BatchProductTab::slotCreateZipBtnClicked()
{
    refreshAllofTreeFolder();
    emit signalCreateProductionZipBtnClicked();
}

}  // namespace DevelopViews
