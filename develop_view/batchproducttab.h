#pragma once

// The "Production Commands" tab: the two production command lists of the
// setting file, stage Open and stage Close, as a tree with one row per
// command. The tab keeps no copy of the lists: every change goes through
// SettingConfig, which saves the file, and the tree is rebuilt from it.
// Commands are composed in the command dialog. For a write-memory command
// that names an image folder the tab lists the folder's ".bin" files and
// stores the one chosen as the command's "imagePath".

#include "devicetypes.h"
#include "downloadstagetype.h"
#include "rowmenu.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class TreeItemWidget;

namespace DevelopViews {

class CentralWidget;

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

    explicit BatchProductTab(QWidget *parent = nullptr);

    // Rebuilds the tree from the setting file's lists, all ticks cleared.
    void reloadConfiguration();

    QTreeWidget *treeWidget() const { return tree; }
    QTreeWidgetItem *stageRoot(EDownloadStageType stage) const;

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
    void loadData(bool forgetTicks);
    void reset(bool forgetTicks);
    QTreeWidgetItem *createStageRoot(QCheckBox *&checkBox, const QString &objectName, const QString &text);
    void loadCommand(const QList<DownloadCommand> &list, QTreeWidgetItem *root);
    QTreeWidgetItem *insertItem(const QString &id, const QString &name, const QString &description, bool isFolder,
                                QTreeWidgetItem *root);
    void insertItemByImageFolder(const QString &id, const QString &folder, const QString &chosenPath,
                                 QTreeWidgetItem *folderItem, bool *found = nullptr);
    void updateItemChildren(QTreeWidgetItem *item);
    void updateFolderItemChildren(QTreeWidgetItem *item, const QString &id, const QString &folder,
                                  const QString &chosenPath);
    void refreshStage(QTreeWidgetItem *root);
    void refreshAllofTreeFolder();
    void checkItemSelectStatus(QTreeWidgetItem *root);
    void setStageTicks(QTreeWidgetItem *root, bool ticked);
    void showCommandDlg(const QString &id, EDownloadStageType stage, int index);
    void deleteItem(QTreeWidgetItem *item);
    void removeItemChildren(QTreeWidgetItem *root);
    void updateTreeWidgetPos(const QString &id);
    bool hasRowMenu(QTreeWidgetItem *item) const override;
    QWidget *menuParent() override { return this; }
    bool isStageRoot(const QTreeWidgetItem *item) const;
    bool isCommandRow(const QTreeWidgetItem *item) const;
    EDownloadStageType stageOf(const QTreeWidgetItem *item) const;
    QTreeWidgetItem *rowOf(const QString &id) const;

    CentralWidget *centralWidget = nullptr;  // not owned; may be null

    QWidget *titleWidget = nullptr;
    QLabel *titleLabel = nullptr;
    QToolButton *runButton = nullptr;
    QToolButton *newButton = nullptr;
    QToolButton *removeButton = nullptr;
    QToolButton *createZipButton = nullptr;
    QTreeWidget *tree = nullptr;
    QTreeWidgetItem *openRoot = nullptr;
    QTreeWidgetItem *closeRoot = nullptr;
    QCheckBox *openCheckBox = nullptr;
    QCheckBox *closeCheckBox = nullptr;

    QMap<QString, TreeItemWidget *> commandRowMap;
    QMap<QString, bool> checkStateMap;
    // One exclusive group per image-folder row, by command id.
    QMap<QString, QButtonGroup *> imageGroups;
};

}  // namespace DevelopViews
