#pragma once

// The DDR sequence page ("Do you want to execute flash image in DDR?"): the
// register-initialisation sequence of a flash image as a tree, appended
// from a configuration panel, edited through a row menu, a command dialog
// and a multi-delete mode, optionally loaded from the KVN8A00evk DDR3
// template; it reads and writes the "config_register" entry of
// "boot_image"."device_config". The controller dock does not place it.

#include "flash2ddrcommand.h"
#include "imgbasewidget.h"
#include "recordlisteditor.h"

class QCheckBox;
class QGroupBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace ImageEditor {

class DDRRegAddWidget;

class ImgFlash2ddrWidget : public ImgBaseWidget, public RecordListEditor<Flash2DDRCommand, QTreeWidgetItem>
{
    Q_OBJECT
public:
    static const QString templatePath;

    explicit ImgFlash2ddrWidget(QWidget *parent = nullptr);

    bool getImageInfo(QJsonObject &info) override;
    void setImageInfo(const QJsonObject &info) override;

    const QList<Flash2DDRCommand> &sequence() const { return records; }
    QTreeWidget *sequenceTree() const { return treeWgt; }
    DDRRegAddWidget *panelChooser() const { return regAddWidget; }
    QCheckBox *templateBox() const { return templateCB; }

public slots:
    // The row menu, multi-delete and dialog slots come from RecordListEditor.
    void slotGroupboxToggled(bool checked);
    void slotUseTemplateCBClicked();
    void slotAddBtnClicked();
    void slotShowDDRConfigPanelBtnClicked(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initContentUi();
    void initRegAddGroupUi();
    void initTreeWgtUi();
    void retranslateUi();
    void loadKVN8A00DDR3Config();
    void loadJsonSequence(const QJsonArray &array);
    void reloadCmdData() override;
    void showCmdAddDlg(const Flash2DDRCommand &cmd, int index) override;
    int rowOf(QTreeWidgetItem *item) const override;
    QList<ListRows::Row> rows() const override;

    QWidget *contentWidget = nullptr;
    QVBoxLayout *contentLayout = nullptr;
    QCheckBox *templateCB = nullptr;
    QGroupBox *configPanel = nullptr;
    DDRRegAddWidget *regAddWidget = nullptr;
    QToolButton *appendButton = nullptr;
    QTreeWidget *treeWgt = nullptr;
    QToolButton *panelButton = nullptr;
};

}  // namespace ImageEditor
