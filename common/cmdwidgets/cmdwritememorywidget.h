#pragma once

#include "icmdwidget.h"

class FileSelectWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;

// write-memory: at "address" of a memory, either a word list ("word"), one
// binary file ("imagePath") or a folder of binary files of which the batch
// tab picks one ("imageFolder"); "verifyChecksum" "1" asks for a checksum
// verification behind the write when the device supports it.
class CmdWriteMemoryWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdWriteMemoryWidget(bool supportVerify, QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

public slots:
    // Puts words into the word field, also as its tool tip.
    void slotSocEditUpdate(const QString &words);

private slots:
    void slotMemoryIdCbbChanged(int index);
    void slotRadioBtnClicked();
    void slotFileSelectBtnClicked();
    void slotFolderSelectBtnClicked();

private:
    void initUi();
    void initStatus();
    QWidget *createMethodPage();
    void applyVerifyCheckBoxRule();

    const bool supportVerify;
    QComboBox *memoryIdCombo = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressEdit = nullptr;
    QScrollArea *methodScrollArea = nullptr;
    QButtonGroup *methodGroup = nullptr;
    QButtonGroup *fileOptionGroup = nullptr;
    QRadioButton *wordRadio = nullptr;
    QLineEdit *wordEdit = nullptr;
    QRadioButton *fileRadio = nullptr;
    QWidget *fileOptionsWidget = nullptr;
    QRadioButton *singleFileRadio = nullptr;
    FileSelectWidget *fileSelectWidget = nullptr;
    QRadioButton *folderRadio = nullptr;
    FileSelectWidget *folderSelectWidget = nullptr;
    QCheckBox *verifyCheckBox = nullptr;
};
