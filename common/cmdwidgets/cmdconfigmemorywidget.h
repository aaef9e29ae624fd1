#pragma once

#include "icmdwidget.h"

class QComboBox;
class QLineEdit;

// config-memory: a configuration block already in device memory ("address")
// configures a flash or eMMC memory ("memoryId").
class CmdConfigMemoryWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdConfigMemoryWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    QComboBox *memoryIdCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
};
