#pragma once

// The editor of "Write Register Address Map": a list of register address
// and value pairs, appended from a configuration panel and edited, inserted,
// deleted and reordered through a row menu, a pair dialog and a
// multi-delete mode. It hands the list on as one command whose texts are
// address, value, address, value, ...

#include "ddrcmdwidgets.h"
#include "itemmenu.h"
#include "listrows.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;

namespace ImageEditor {

class ListTitleBar;

class DDRWriteRegMapWidget : public IDDRCmdWidget
{
    Q_OBJECT
public:
    explicit DDRWriteRegMapWidget(QWidget *parent = nullptr);

    // Appends one entry per complete pair; a last unpaired text is ignored.
    void setParameters(const Flash2DDRCommand &cmd) override;
    // Appends every pair; an empty list, or one longer than a command
    // writes, is refused, since the builder refuses either.
    bool getParameters(Flash2DDRCommand &cmd) override;

    const QList<Flash2DDRCommand> &entries() const { return entryList; }
    QListWidget *pairList() const { return listWgt; }
    DDRBaseConfigWidget *panelFields() const { return panelConfig; }

signals:
    void signalWriteRegWgtShowPanel();

public slots:
    void slotAddBtnClicked();
    void slotShowConfigPanelBtnClicked(bool checked);
    void slotMultiDeleteBtnClicked();
    void slotMultiDelOkBtnClicked();
    void slotMultiDelCancelBtnClicked();
    void slotSelectAllCBClicked();
    void slotCmdUpdated(int insertIndex, const ImageEditor::Flash2DDRCommand &entry);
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
    void initUi();
    void initGroupUi(QVBoxLayout *contentLayout);
    void retranslateUi();
    void setMultiRemoveItemVisible(bool on);
    void showCmdAddDlg(const Flash2DDRCommand &entry, int index);
    void updateAllSelectCBState();
    QString getCmdDesc(const Flash2DDRCommand &entry) const;
    void reloadCmdData();
    QList<ListRows::Row> rows() const;

    ListTitleBar *titleBar = nullptr;
    QGroupBox *configPanel = nullptr;
    DDRBaseConfigWidget *panelConfig = nullptr;
    QToolButton *appendButton = nullptr;
    QListWidget *listWgt = nullptr;
    QList<Flash2DDRCommand> entryList;
    QMap<QString, bool> selectMap;
    QToolButton *panelButton = nullptr;
};

// Edits or inserts one address and value pair.
class DDRWriteRegValueAddDlg : public QDialog
{
    Q_OBJECT
public:
    DDRWriteRegValueAddDlg(const Flash2DDRCommand &entry, int index, QWidget *parent = nullptr);

signals:
    void signalCmdUpdated(int index, const ImageEditor::Flash2DDRCommand &entry);

private slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    void initBottomUi();
    void initQss();

    QString entryId;
    int entryIndex = -1;
    QVBoxLayout *mainLayout = nullptr;
    DDRBaseConfigWidget *configWidget = nullptr;
};

}  // namespace ImageEditor
