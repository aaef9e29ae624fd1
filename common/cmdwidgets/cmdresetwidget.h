#pragma once

#include "icmdwidget.h"

class QComboBox;

// reset: the kind of reset ("type" 0 default, 1 hot, 2 cold). The image
// editor's command editors use this panel as it is.
class CmdResetWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdResetWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private:
    void initUi();
    void initStatus();

    QComboBox *resetTypeCombo = nullptr;
};
