#pragma once

// "Command Dialog": a command type, the editor of that type and OK/Cancel.
// OK hands the finished command, with the identifier the dialog was opened
// with (or a fresh one) and the index it was opened for, to the list.

#include "cmdcontainercommand.h"
#include "recordadddlg.h"

class QComboBox;
class QLabel;
class QStackedWidget;

namespace ImageEditor {

class CmdConfigMemoryWidget;
class CmdEraseRegionWidget;
class CmdResetWidget;
class CmdWriteMemoryWidget;
class ICmdWidget;

class ImgCmdAddDlg : public RecordAddDlg
{
    Q_OBJECT
public:
    ImgCmdAddDlg(const CmdContainerCommand &cmd, int index, QWidget *parent = nullptr);

signals:
    void signalCmdUpdated(int index, const ImageEditor::CmdContainerCommand &cmd);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotOkBtnClicked() override;
    void slotCmdCbbCurrentIndexChanged(int index);

private:
    void initUi();
    void initStackWidgetUi();
    void initStatus(const CmdContainerCommand &cmd);
    void retranslateUi();
    // The editor of a type; null for 0 and for a reset without its editor.
    ICmdWidget *editorOf(int type) const;

    QString cmdId;
    int insertIndex = -1;
    QComboBox *cmdCombo = nullptr;
    QStackedWidget *editorStack = nullptr;
    CmdConfigMemoryWidget *configMemoryWidget = nullptr;
    CmdEraseRegionWidget *eraseRegionWidget = nullptr;
    CmdWriteMemoryWidget *writeMemoryWidget = nullptr;
    CmdResetWidget *resetWidget = nullptr;
    QLabel *selectLabel = nullptr;
};

}  // namespace ImageEditor
