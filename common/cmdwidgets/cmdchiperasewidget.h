/*
 * Holds one combo box as the panel's whole state: setParameters reads it into a command,
 * getParameters sets it from one.
 */
#pragma once

#include "icmdwidget.h"

class QComboBox;

// erase-chip: which flash memory is erased whole ("memoryId").
class CmdChipEraseWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdChipEraseWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    QComboBox *memoryIdCombo = nullptr;
};
