#pragma once

#include "icmdwidget.h"

class FileSelectWidget;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// verify-checksum: the device compares the SHA-256 digest of a word list
// ("word") or of a file ("imagePath") with the memory at "address". The OTP
// memory is not offered.
class CmdVerifyChecksumWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdVerifyChecksumWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

public slots:
    // Puts words into the word field, also as its tool tip.
    void slotSocEditUpdate(const QString &words);

private slots:
    void slotMemoryIdCbbChanged(int index);
    void slotRadioBtnClicked();
    void slotFileSelectBtnClicked();

private:
    void initUi();
    void initStatus();

    QComboBox *memoryIdCombo = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressEdit = nullptr;
    QButtonGroup *methodGroup = nullptr;
    QRadioButton *wordRadio = nullptr;
    QLineEdit *wordEdit = nullptr;
    QRadioButton *fileRadio = nullptr;
    FileSelectWidget *fileSelectWidget = nullptr;
};
