#pragma once

// The DDR sequence page ("Do you want to execute flash image in DDR?"): the
// register-initialisation sequence of a flash image as a tree, appended
// from a configuration panel, edited through a row menu, a command dialog
// and a multi-delete mode, optionally loaded from the KVN8A00evk DDR3
// template; it reads and writes the "config_register" entry of
// "boot_image"."device_config". The controller dock does not place it.

#include "flash2ddrcommand.h"
#include "imgbasewidget.h"
#include "itemmenu.h"
#include "listrows.h"

class QCheckBox;
class QGroupBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace ImageEditor {

class DDRRegAddWidget;
class ListTitleBar;

class ImgFlash2ddrWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    static const QString templatePath;

    explicit ImgFlash2ddrWidget(QWidget *parent = nullptr);

    bool getImageInfo(QJsonObject &info) override;
    void setImageInfo(const QJsonObject &info) override;

    const QList<Flash2DDRCommand> &sequence() const { return cmdList; }
    QTreeWidget *sequenceTree() const { return treeWgt; }
    DDRRegAddWidget *panelChooser() const { return regAddWidget; }
    QCheckBox *templateBox() const { return templateCB; }

public slots:
    void slotGroupboxToggled(bool checked);
    void slotUseTemplateCBClicked();
    void slotAddBtnClicked();
    void slotMultiDeleteBtnClicked();
    void slotMultiDelOkBtnClicked();
    void slotMultiDelCancelBtnClicked();
    void slotShowDDRConfigPanelBtnClicked(bool checked);
    void slotSelectAllCBClicked();
    void slotCmdUpdated(int insertIndex, const ImageEditor::Flash2DDRCommand &cmd);
    void slotItemMenuBtnClicked(QTreeWidgetItem *item);
    void slotItemEditBtnClicked(QTreeWidgetItem *item);
    void slotItemInsertBeforeBtnClicked(QTreeWidgetItem *item);
    void slotItemInsertAfterBtnClicked(QTreeWidgetItem *item);
    void slotItemDeleteBtnClicked(QTreeWidgetItem *item);
    void slotItemMoveUpBtnClicked(QTreeWidgetItem *item);
    void slotItemMoveDownBtnClicked(QTreeWidgetItem *item);
    void slotItemMenuClicked(QTreeWidgetItem *item, ImageEditor::EItemMenuType type);
    void slotItemCheckStateChanged(QTreeWidgetItem *item, int state);

protected:
    void changeEvent(QEvent *event) override;

private:

    void initContentUi();
    void initRegAddGroupUi();
    void initTreeWgtUi();
    void retranslateUi();
    void loadKVN8A00DDR3Config();
    void loadJsonSequence(const QJsonArray &array);
    void reloadCmdData();
    QString getCmdDesc(const Flash2DDRCommand &cmd) const;
    void showCmdAddDlg(const Flash2DDRCommand &cmd, int index);
    void updateAllSelectCBState();
    void setMultiRemoveItemVisible(bool on);
    int rowOf(QTreeWidgetItem *item) const;
    QList<ListRows::Row> rows() const;

    QWidget *contentWidget = nullptr;
    QVBoxLayout *contentLayout = nullptr;
    QCheckBox *templateCB = nullptr;
    QGroupBox *configPanel = nullptr;
    DDRRegAddWidget *regAddWidget = nullptr;
    QToolButton *appendButton = nullptr;
    QTreeWidget *treeWgt = nullptr;
    ListTitleBar *titleBar = nullptr;
    QToolButton *panelButton = nullptr;
    QList<Flash2DDRCommand> cmdList;
    QMap<QString, bool> selectMap;
};

}  // namespace ImageEditor
