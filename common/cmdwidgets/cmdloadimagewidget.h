#pragma once

#include "icmdwidget.h"

class FileSelectWidget;

// load-image: the file sent to the device as an image ("imagePath").
class CmdLoadImageWidget : public ICmdWidget
{
    Q_OBJECT
public:
    explicit CmdLoadImageWidget(QWidget *parent = nullptr);

    bool setParameters(DownloadCommand &cmd) override;
    void getParameters(const DownloadCommand &cmd) override;

private slots:
    void slotFileSelectBtnClicked();

private:
    void initUi();
    void initStatus() {}

    FileSelectWidget *fileSelectWidget = nullptr;
};
