#pragma once

// The "Production Commands" tab: the two production command lists of the
// setting file, stage Open and stage Close, as a tree with one row per
// command. Every change goes through SettingConfig, which saves the file;
// the tree then follows the lists, touching only the rows whose commands
// came, went or changed (StageRowPlan), so an edit costs what it changes
// however long the stages are. Commands are composed in the command dialog.
// For a write-memory command that names an image folder the tab lists the
// folder's ".bin" files and stores the one chosen as the command's
// "imagePath".

#include "devicetypes.h"
#include "downloadstagetype.h"
#include "rowmenu.h"

#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class StageCommandTree;
class TreeItemWidget;

namespace DevelopViews {

class CentralWidget;
struct StageRowPlan;

// Command rows carry the row menu; stage roots and image-file rows do not
// act on it.
class BatchProductTab : public QWidget, private RowMenuDispatch<QTreeWidgetItem>
{
    Q_OBJECT
public:
    // Item data role of a row's command id.
    static constexpr int CommandIdRole = Qt::UserRole + 1;
    // Item data role of an image-file row's absolute path.
    static constexpr int ImagePathRole = Qt::UserRole + 2;

    // New rows whose widgets are made at once; past this, a row gets its
    // widget when it first comes into view.
    static constexpr int kRowsMadeAtOnce = 256;

    explicit BatchProductTab(QWidget *parent = nullptr);

    // Brings the tree to the setting file's lists, all ticks cleared.
    void reloadConfiguration();

    QTreeWidget *treeWidget() const;
    QTreeWidgetItem *stageRoot(EDownloadStageType stage) const;
    // Whether rows off screen still wait for their widgets.
    bool hasPendingRows() const;

signals:
    void signalAddLogs(QString log, LogLevel level = LogDebug);
    void signalStageCommandsRun();
    void signalCreateProductionZipBtnClicked();

public slots:
    void slotSettingConfigReload();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotNewCommandBtnClicked();
    void slotRunBtnClicked();
    void slotRemoveAllBtnClicked();
    void slotCreateZipBtnClicked();
    void slotOpenItemCBClicked();
    void slotCloseItemCBClicked();
    void slotEditCommonadUpdate(EDownloadStageType type, QString id);
    void slotItemMenuBtnClicked(QTreeWidgetItem *item);
    void slotItemEditBtnClicked(QTreeWidgetItem *item) override;
    void slotItemInsertBeforeBtnClicked(QTreeWidgetItem *item) override;
    void slotItemInsertAfterBtnClicked(QTreeWidgetItem *item) override;
    void slotItemDeleteBtnClicked(QTreeWidgetItem *item) override;
    void slotItemMoveUpBtnClicked(QTreeWidgetItem *item) override;
    void slotItemMoveDownBtnClicked(QTreeWidgetItem *item) override;
    void slotItemMenuClicked(QTreeWidgetItem *item, EItemMenuType type);
    void slotItemCheckStateChanged(QTreeWidgetItem *item, int state);
    void slotItemExpanded(QTreeWidgetItem *item);
    void slotItemFolderRefreshed(QTreeWidgetItem *item);
    void slotRadioBtnToggled(QTreeWidgetItem *item, bool checked);

private:
    void initUi();
    void connectSignals();
    void retranslateUi();

    bool isSupportVerifyChecksum() const;
    // Strips what the connected device cannot verify (as a load does), then
    // brings the rows to the lists.
    void loadData(bool forgetTicks);
    // Brings the rows of both stages to the lists of SettingConfig.
    void syncRows(bool forgetTicks);
    void syncStage(EDownloadStageType stage, const QList<DownloadCommand> &list, const StageRowPlan &plan,
                   bool renamed, bool later);
    void forgetTicks();
    QTreeWidgetItem *createStageRoot(QCheckBox *&checkBox, const QString &objectName, const QString &text);
    // New rows for commands, from index first of the stage on.
    // later: each widget comes when its row comes into view.
    void insertRows(EDownloadStageType stage, int first, const QList<DownloadCommand> &commands, bool later);
    enum ERowKind { CommandRow, FolderRow, FileRow };
    int rowHeight(ERowKind kind);
    void makePendingRow(QTreeWidgetItem *item);
    void makeRow(QTreeWidgetItem *item, const DownloadCommand &cmd, bool supportVerify);
    // A kept row showing cmd, which changed since the row was made.
    void updateRow(EDownloadStageType stage, int index, const DownloadCommand &cmd, bool supportVerify);
    void removeRow(EDownloadStageType stage, int index);
    void removeAllRows(EDownloadStageType stage);
    void forgetRow(EDownloadStageType stage, int index);
    void insertItemByImageFolder(const QString &id, const QString &folder, const QString &chosenPath,
                                 QTreeWidgetItem *folderItem, bool *found = nullptr);
    void updateItemChildren(QTreeWidgetItem *item);
    void updateItemChildren(QTreeWidgetItem *item, const DownloadCommand &cmd);
    void updateFolderItemChildren(QTreeWidgetItem *item, const QString &id, const QString &folder,
                                  const QString &chosenPath);
    void refreshStage(QTreeWidgetItem *root);
    void refreshAllofTreeFolder();
    void checkItemSelectStatus(QTreeWidgetItem *root);
    void setStageTicks(QTreeWidgetItem *root, bool ticked);
    void showCommandDlg(const QString &id, EDownloadStageType stage, int index);
    void deleteItem(QTreeWidgetItem *item);
    void removeItemChildren();
    void moveItem(QTreeWidgetItem *item, bool up);
    void updateTreeWidgetPos(const QString &id);
    bool hasRowMenu(QTreeWidgetItem *item) const override;
    QWidget *menuParent() override { return this; }
    bool isStageRoot(const QTreeWidgetItem *item) const;
    bool isCommandRow(const QTreeWidgetItem *item) const;
    EDownloadStageType stageOf(const QTreeWidgetItem *item) const;
    static int slotOf(EDownloadStageType stage) { return stage == DownloadStageOpen ? 0 : 1; }
    QTreeWidgetItem *rowOf(const QString &id) const;
    TreeItemWidget *rowWidget(const QTreeWidgetItem *item) const;

    CentralWidget *centralWidget = nullptr;  // not owned; may be null

    QWidget *titleWidget = nullptr;
    QLabel *titleLabel = nullptr;
    QToolButton *runButton = nullptr;
    QToolButton *newButton = nullptr;
    QToolButton *removeButton = nullptr;
    QToolButton *createZipButton = nullptr;
    StageCommandTree *tree = nullptr;
    QTreeWidgetItem *openRoot = nullptr;
    QTreeWidgetItem *closeRoot = nullptr;
    QCheckBox *openCheckBox = nullptr;
    QCheckBox *closeCheckBox = nullptr;

    // The commands the rows of each stage show (Open, Close), in row order:
    // what the next change of the lists is compared with.
    QVector<DownloadCommand> shownCommands[2];
    // The verify-checksum support the row names were made for.
    bool shownSupportVerify = false;
    QMap<QString, TreeItemWidget *> commandRowMap;
    QMap<QString, bool> checkStateMap;
    // Ticked rows of each stage, so a tick costs the same in any stage.
    int tickedRows[2] = {0, 0};
    // One exclusive group per image-folder row, by command id.
    QMap<QString, QButtonGroup *> imageGroups;
    // Rows still without widgets, with the command each is to show.
    QHash<QTreeWidgetItem *, DownloadCommand> pendingRows;
    int rowHeights[3] = {0, 0, 0};  // by ERowKind, measured once
};

}  // namespace DevelopViews
