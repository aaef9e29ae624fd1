#pragma once

// The frame of the editor's record dialogs (a container command, a DDR
// command, a register address and value): a vertical layout with 20 px
// margins for the dialog's own fields, below them "Cancel" and "Ok" at the
// right, the dialogs' style sheet and no help button. Cancel rejects; Ok is
// the dialog's own: it hands the record on and accepts, or keeps the dialog
// open when a field is refused.

#include <QDialog>

class QToolButton;
class QVBoxLayout;

namespace ImageEditor {

class RecordAddDlg : public QDialog
{
    Q_OBJECT
protected:
    explicit RecordAddDlg(QWidget *parent = nullptr);

    // Adds the Cancel and Ok row below what the dialog put in mainLayout.
    void initBottomUi();
    void changeEvent(QEvent *event) override;

    QVBoxLayout *mainLayout = nullptr;

protected slots:
    virtual void slotOkBtnClicked() = 0;
    void slotCancelBtnClicked();

private:
    void initQss();
    void retranslateUi();

    QToolButton *cancelButton = nullptr;
    QToolButton *okButton = nullptr;
};

}  // namespace ImageEditor
