#pragma once

#include "icmdwidget.h"

class QComboBox;

// query-rte: the ROM information ("rteId" 0), the supported commands ("rteId"
// 5, offered only when the device can verify checksums) or the attributes of
// one memory ("rteId" 4 with "memory").
class CmdQueryRteWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdQueryRteWidget(bool supportVerify, QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    const bool supportVerify;
    QComboBox *queryCombo = nullptr;
};
