#pragma once

// Edits the description of one firmware entry of a boot image: where it
// goes, its hash type, whether it is encrypted, its load address, its entry
// point and the binary. A successful OK emits the filled record.

#include "imgeditfirmwareinfo.h"

#include <QDialog>

class FileSelectWidget;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

class FirmwareInfoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit FirmwareInfoDlg(QWidget *parent = nullptr);

    // Pre-fills the form; a later OK keeps the record's id.
    void setInfo(const ImgEditFirmwareInfo &info);

signals:
    void signalFirmwareInfoAdded(const ImgEditFirmwareInfo &info);

public slots:
    void slotOkBtnClicked();
    void slotCancelBtnClicked();
    void slotBinFileSelectBtnClicked();
    void slotOffsetRBClicked();

private:
    void initUi();
    void initBottomBtnUi();
    void initQss();
    void initStatus() {}
    void connectSignals() {}
    void showError(const QString &text);

    ImgEditFirmwareInfo record;
    QRadioButton *exipOffsetRadio = nullptr;
    QRadioButton *offsetRadio = nullptr;
    QLineEdit *exipOffsetEdit = nullptr;
    QLineEdit *offsetEdit = nullptr;
    QComboBox *hashCombo = nullptr;
    QComboBox *encryptedCombo = nullptr;
    QLineEdit *loadAddressEdit = nullptr;
    QLineEdit *entryPointEdit = nullptr;
    FileSelectWidget *binaryWidget = nullptr;
    QToolButton *okButton = nullptr;
    QToolButton *cancelButton = nullptr;
};
