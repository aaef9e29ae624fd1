#pragma once

// The editor of "Write Register Address Map": a list of register address
// and value pairs, appended from a configuration panel and edited, inserted,
// deleted and reordered through a row menu, a pair dialog and a
// multi-delete mode. It hands the list on as one command whose texts are
// address, value, address, value, ...

#include "ddrcmdwidgets.h"
#include "recordadddlg.h"
#include "recordlisteditor.h"

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;

namespace ImageEditor {

class DDRWriteRegMapWidget : public IDDRCmdWidget, public RecordListEditor<Flash2DDRCommand, QListWidgetItem>
{
    Q_OBJECT
public:
    explicit DDRWriteRegMapWidget(QWidget *parent = nullptr);

    // Appends one entry per complete pair; a last unpaired text is ignored.
    void setParameters(const Flash2DDRCommand &cmd) override;
    // Appends every pair; an empty list, or one longer than a command
    // writes, is refused, since the builder refuses either.
    bool getParameters(Flash2DDRCommand &cmd) override;

    const QList<Flash2DDRCommand> &entries() const { return records; }
    QListWidget *pairList() const { return listWgt; }
    DDRBaseConfigWidget *panelFields() const { return panelConfig; }

signals:
    void signalWriteRegWgtShowPanel();

public slots:
    // The row menu, multi-delete and dialog slots come from RecordListEditor.
    void slotAddBtnClicked();
    void slotShowConfigPanelBtnClicked(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void initGroupUi(QVBoxLayout *contentLayout);
    void retranslateUi();
    void showCmdAddDlg(const Flash2DDRCommand &entry, int index) override;
    QString getCmdDesc(const Flash2DDRCommand &entry) const;
    void reloadCmdData() override;
    int rowOf(QListWidgetItem *item) const override;
    QList<ListRows::Row> rows() const override;

    QGroupBox *configPanel = nullptr;
    DDRBaseConfigWidget *panelConfig = nullptr;
    QToolButton *appendButton = nullptr;
    QListWidget *listWgt = nullptr;
    QToolButton *panelButton = nullptr;
};

// Edits or inserts one address and value pair.
class DDRWriteRegValueAddDlg : public RecordAddDlg
{
    Q_OBJECT
public:
    DDRWriteRegValueAddDlg(const Flash2DDRCommand &entry, int index, QWidget *parent = nullptr);

signals:
    void signalCmdUpdated(int index, const ImageEditor::Flash2DDRCommand &entry);

private slots:
    void slotOkBtnClicked() override;

private:
    void initUi();

    QString entryId;
    int entryIndex = -1;
    DDRBaseConfigWidget *configWidget = nullptr;
};

}  // namespace ImageEditor
