#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QToolButton;

namespace ImageEditor {

// Asks for the SoC series when the command line names none. Accepted: the
// chosen SoC is current in the SoC database reader. Cancel warns that the
// editor will not run, then rejects; closing the window rejects silently.
class SocSelectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SocSelectDlg(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();

private:
    void initUi();
    void connectSignals();
    void retranslateUi();
    void loadQss();
    void fitComboToNames();

    QLabel *descLabel = nullptr;
    QComboBox *socComboBox = nullptr;
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
};

}  // namespace ImageEditor
