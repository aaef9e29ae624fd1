#pragma once

#include "appinfo.h"
#include "imgbasewidget.h"

class QLabel;
class QRadioButton;

namespace ImageEditor {

// The firmware type page: an executable firmware or a commands container.
class ImgFirmwareTypeWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgFirmwareTypeWidget(QWidget *parent = nullptr);

    // Clicks the button of the type: 2 the commands container, any other the
    // executable firmware.
    void setFirmwareType(EFirmwareType type);

signals:
    void signalFirmwareTypeUpdated(ImageEditor::EFirmwareType type);

public slots:
    void slotFirmwareTypeRBChanged();
    // After every probe of the firmware 0 file: a flash image chosen for a
    // RAM image can only go into a commands container.
    void slotExeImageStateUpdated();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *typeLabel = nullptr;
    QRadioButton *executableRadioButton = nullptr;
    QRadioButton *containerRadioButton = nullptr;
};

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::EFirmwareType)
