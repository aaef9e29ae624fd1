#pragma once

#include "icmdwidget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// read-memory: "length" bytes of a memory from "address", shown in the log or
// saved to "path" when "Save to File" is ticked.
class CmdReadMemoryWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdReadMemoryWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private slots:
    void slotStateChanged(int state);
    void slotSelectBtnClicked();
    void slotMemoryIdCbbIndexChanged(int index);

private:
    void initUi();
    void initStatus();

    QComboBox *memoryIdCombo = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *lengthEdit = nullptr;
    QCheckBox *saveToFileCheckBox = nullptr;
    QWidget *pathRow = nullptr;
    QLineEdit *pathEdit = nullptr;
    QToolButton *pathSelectButton = nullptr;
};
