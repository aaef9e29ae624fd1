#pragma once

// The commands container page: in place of the firmware pages, a firmware
// entry of type "command sequence" with its command list, the firmware
// information table (hash type and offset), the flash form and the boot
// header form.

#include "imgbasewidget.h"

class QVBoxLayout;

namespace ImageEditor {

class FWInfoTableWidget;
class ImgBootHeaderWidget;
class ImgCmdContainerListWidget;
class ImgFlashWidget;

class ImgCmdContainerWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgCmdContainerWidget(QWidget *parent = nullptr);

    void setImageInfo(const QJsonObject &info) override;
    bool getImageInfo(QJsonObject &info) override;

    ImgCmdContainerListWidget *commandList() const { return cmdListWidget; }
    ImgFlashWidget *flashForm() const { return flashWidget; }
    FWInfoTableWidget *firmwareTable() const { return fwInfoTable; }
    ImgBootHeaderWidget *headerForm() const { return bootHeaderWidget; }

public slots:
    void slotImageTypeUpdated();
    void slotFirmwareTypeUpdated();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initContentUi();
    void retranslateUi();

    QVBoxLayout *mainLayout = nullptr;
    ImgCmdContainerListWidget *cmdListWidget = nullptr;
    ImgFlashWidget *flashWidget = nullptr;
    FWInfoTableWidget *fwInfoTable = nullptr;
    ImgBootHeaderWidget *bootHeaderWidget = nullptr;
};

}  // namespace ImageEditor
