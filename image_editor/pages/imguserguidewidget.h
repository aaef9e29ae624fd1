#pragma once

#include "appinfo.h"
#include "imgbasewidget.h"

class QLabel;
class QRadioButton;

namespace ImageEditor {

// The image type page: a flash boot image, a RAM (serial boot) image or a
// custom data image. The choice lives in AppInfo; the page announces it.
class ImgUserGuideWidget : public ImgBaseWidget
{
    Q_OBJECT
public:
    explicit ImgUserGuideWidget(QWidget *parent = nullptr);

    // Clicks the radio button of the type, as a person would; other values
    // do nothing.
    void setImageType(EImageType type);

    // Reloading a boot image descriptor always selects the flash boot image;
    // a custom data image keeps its selection. The descriptor holds no type.
    void setImageInfo(const QJsonObject &info) override;

signals:
    // The image type in AppInfo may have changed.
    void signalImageTypeChanged();
    // The firmware 0 page has told whether its file is a flash image.
    void signalExeImageStateUpdated();

public slots:
    void slotRadioButtonClicked(bool checked);
    void slotFlashFirmwareUpdate(bool isFlashImage);

protected:
    void changeEvent(QEvent *event) override;

private:
    void initUi();
    void connectSignals();
    void retranslateUi();

    QRadioButton *flashRadioButton = nullptr;
    QRadioButton *ramRadioButton = nullptr;
    QRadioButton *userDataRadioButton = nullptr;
    QLabel *flashDescLabel = nullptr;
    QLabel *ramDescLabel = nullptr;
    QLabel *userDataDescLabel = nullptr;
};

}  // namespace ImageEditor
