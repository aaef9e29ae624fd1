#pragma once

// The DDR command chooser: the ten register command types and, below, the
// editor of the chosen one; and "Command Dialog", the modal dialog around a
// chooser with which the DDR sequence page edits or inserts a command.

#include "flash2ddrcommand.h"
#include "recordadddlg.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace ImageEditor {

class IDDRCmdWidget;

class DDRRegAddWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DDRRegAddWidget(QWidget *parent = nullptr);

    // Sets the chosen type and lets its editor append the operands; false
    // when nothing is chosen or the editor refuses.
    bool getParameters(Flash2DDRCommand &cmd);
    // Chooses the command's type and fills its editor (a command without
    // identifier changes nothing).
    void setParameters(const Flash2DDRCommand &cmd);

    IDDRCmdWidget *editor(int type) const;
    QComboBox *commandCombo() const { return cmdCombo; }

signals:
    void signalCmdCbbCurrentIndexChanged(int index);
    void signalWriteRegWgtShowPanel();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotCmdCbbCurrentIndexChanged(int index);

private:
    void initUi();
    void initStackWidgetUi();
    void preventComboboxScroll();
    void retranslateUi();

    QComboBox *cmdCombo = nullptr;
    QStackedWidget *editorStack = nullptr;
    QList<IDDRCmdWidget *> editors;  // index type - 1
    QLabel *selectLabel = nullptr;
};

class ImgDDRRegAddDlg : public RecordAddDlg
{
    Q_OBJECT
public:
    ImgDDRRegAddDlg(const Flash2DDRCommand &cmd, int index, QWidget *parent = nullptr);

    DDRRegAddWidget *chooser() const { return regAddWidget; }

signals:
    void signalCmdUpdated(int index, const ImageEditor::Flash2DDRCommand &cmd);

private slots:
    void slotOkBtnClicked() override;

private:
    void initUi();
    void initStatus(const Flash2DDRCommand &cmd);

    QString cmdId;
    int cmdIndex = -1;
    DDRRegAddWidget *regAddWidget = nullptr;
};

}  // namespace ImageEditor
