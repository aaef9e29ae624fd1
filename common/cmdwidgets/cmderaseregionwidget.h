/*
 * Keeps the region in three child controls and no separate copy: setParameters reads them straight
 * into a command, and getParameters writes a command's values back.
 */
#pragma once

#include "icmdwidget.h"

class QComboBox;
class QLineEdit;

// erase-region: "length" bytes of a flash memory from "address".
class CmdEraseRegionWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdEraseRegionWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    QComboBox *memoryIdCombo = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *lengthEdit = nullptr;
};
