#pragma once

// The titled list of the commands of a commands container: "Add", a row
// menu (edit, insert before and after, delete, move up and down), double
// click to edit, and a multi-delete mode. The commands are the one source of
// the rows, which are rebuilt after every change. It reads and writes the
// "command_seq" of a firmware entry; in a RAM image reset commands are
// struck through and left out.

#include "cmdcontainercommand.h"
#include "imageitem.h"
#include "recordlisteditor.h"

#include <QGroupBox>
#include <QJsonObject>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace ImageEditor {

class ImgCmdContainerListWidget : public QGroupBox, public RecordListEditor<CmdContainerCommand, QListWidgetItem>
{
    Q_OBJECT
public:
    explicit ImgCmdContainerListWidget(QWidget *parent = nullptr);

    bool getImageInfo(QJsonObject &entry);
    void setImageInfo(const QJsonObject &entry);
    void updateImageType();

    const QList<CmdContainerCommand> &commands() const { return records; }
    QListWidget *listWidget() const { return listWgt; }
    bool isMultiRemoveMode() const;

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);

public slots:
    // The row menu, multi-delete and dialog slots come from RecordListEditor.
    void slotAddBtnClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initContentUi();
    void retranslateUi();
    void reloadCmdData() override;
    void showCmdAddDlg(const CmdContainerCommand &cmd, int insertIndex) override;
    int rowOf(QListWidgetItem *item) const override;
    QList<ListRows::Row> rows() const override;
    void checkWhetherItemEnabled();
    void warnResetInRamImage();

    QToolButton *addButton = nullptr;
    QListWidget *listWgt = nullptr;
    bool isRamImage = false;
};

}  // namespace ImageEditor
