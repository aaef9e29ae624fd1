#pragma once

// The right-hand dock of the main window ("Image Edit"): every page of the
// editor in one scrolling column, shown or hidden by the image type, the
// firmware type and the SoC's core count. Pages whose content is not built
// yet are PlaceholderPage stand-ins with the real page's item and title;
// each is replaced by its page class in createPages().

#include "appinfo.h"
#include "imageitem.h"

#include <QDockWidget>

class QScrollArea;
class QVBoxLayout;

namespace ImageEditor {

class ImgBaseWidget;
class ImgFirmware0Widget;
class ImgFirmware1Widget;
class ImgFirmwareTypeWidget;
class ImgUserGuideWidget;

class ControllerDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit ControllerDock(QWidget *parent = nullptr);

    // Applies the start-up image type once the window is shown.
    void loadData();

    ImgUserGuideWidget *imageTypePage() const { return userGuidePage; }
    ImgFirmwareTypeWidget *firmwareTypeWidget() const { return firmwareTypePage; }
    ImgFirmware0Widget *firmware0Widget() const { return firmware0Page; }
    ImgFirmware1Widget *firmware1Widget() const { return firmware1Page; }
    // The pages in column order.
    QList<ImgBaseWidget *> pages() const;

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);
    void signalImageTypeChanged();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotFloatBtnClicked();
    void slotImageTypeUpdated();
    void slotFirmwareTypeUpdate(ImageEditor::EFirmwareType type);

private:
    void initUi();
    void createPages();
    void connectSignals();
    void retranslateUi();

    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *columnLayout = nullptr;
    QWidget *mainWidget = nullptr;

    ImgUserGuideWidget *userGuidePage = nullptr;
    ImgFirmwareTypeWidget *firmwareTypePage = nullptr;
    ImgFirmware0Widget *firmware0Page = nullptr;
    ImgFirmware1Widget *firmware1Page = nullptr;
    ImgBaseWidget *cmdContainerPage = nullptr;
    ImgBaseWidget *flash2ddrPage = nullptr;  // never created
    ImgBaseWidget *exipPage = nullptr;
    ImgBaseWidget *signPage = nullptr;
    ImgBaseWidget *outputPage = nullptr;
    ImgBaseWidget *userDataPage = nullptr;
};

}  // namespace ImageEditor
