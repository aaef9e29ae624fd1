#pragma once

// The titled list of the commands of a commands container: "Add", a row
// menu (edit, insert before and after, delete, move up and down), double
// click to edit, and a multi-delete mode. The commands are the one source of
// the rows, which are rebuilt after every change. It reads and writes the
// "command_seq" of a firmware entry; in a RAM image reset commands are
// struck through and left out.

#include "cmdcontainercommand.h"
#include "imageitem.h"
#include "itemmenu.h"
#include "listrows.h"

#include <QGroupBox>
#include <QJsonObject>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;

namespace ImageEditor {

class ListTitleBar;

class ImgCmdContainerListWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit ImgCmdContainerListWidget(QWidget *parent = nullptr);

    bool getImageInfo(QJsonObject &entry);
    void setImageInfo(const QJsonObject &entry);
    void updateImageType();

    const QList<CmdContainerCommand> &commands() const { return cmdList; }
    QListWidget *listWidget() const { return listWgt; }
    bool isMultiRemoveMode() const;

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    void slotAddBtnClicked();
    void slotMultiDeleteBtnClicked();
    void slotMultiDelOkBtnClicked();
    void slotMultiDelCancelBtnClicked();
    void slotSelectAllCBClicked();
    void slotCmdUpdated(int insertIndex, const ImageEditor::CmdContainerCommand &cmd);
    void slotItemMenuBtnClicked(QListWidgetItem *item);
    void slotItemEditBtnClicked(QListWidgetItem *item);
    void slotItemInsertBeforeBtnClicked(QListWidgetItem *item);
    void slotItemInsertAfterBtnClicked(QListWidgetItem *item);
    void slotItemDeleteBtnClicked(QListWidgetItem *item);
    void slotItemMoveUpBtnClicked(QListWidgetItem *item);
    void slotItemMoveDownBtnClicked(QListWidgetItem *item);
    void slotItemMenuClicked(QListWidgetItem *item, ImageEditor::EItemMenuType type);
    void slotItemCheckStateChanged(QListWidgetItem *item, int state);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initContentUi();
    void retranslateUi();
    void reloadCmdData();
    QString getCmdDesc(const CmdContainerCommand &cmd) const;
    void showCmdAddDlg(const CmdContainerCommand &cmd, int insertIndex);
    void setMultiRemoveItemVisible(bool on);
    void updateAllSelectCBState();
    void checkWhetherItemEnabled();
    void warnResetInRamImage();
    QList<ListRows::Row> rows() const;

    ListTitleBar *titleBar = nullptr;
    QToolButton *addButton = nullptr;
    QListWidget *listWgt = nullptr;
    QList<CmdContainerCommand> cmdList;
    QMap<QString, bool> selectMap;
    bool isRamImage = false;
};

}  // namespace ImageEditor
