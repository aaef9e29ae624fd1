#pragma once

// The right-hand dock of the main window ("Image Edit"): every page of the
// editor in one scrolling column, shown or hidden by the image type, the
// firmware type and the SoC's core count. Generate collects the pages'
// settings into the image descriptor, writes it (with the boot-loader signing
// descriptor when the signing page asks for one) and runs the builder on it;
// after a run started by the programming tool the dock reports the image
// path, the EXIP KEK words and the SRK hash in editor message lines. At start
// the last descriptor is read back into the pages.

#include "appinfo.h"
#include "boot_image.h"
#include "imageeditthread.h"
#include "imageitem.h"

#include <QDockWidget>
#include <QJsonObject>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace ImageEditor {

class ImgBaseWidget;
class ImgCmdContainerWidget;
class ImgFirmware0Widget;
class ImgFirmware1Widget;
class ImgFirmwareTypeWidget;
class ImgOutputWidget;
class ImgSignInfoWidget;
class ImgUserDataWidget;
class ImgUserGuideWidget;

class ControllerDock : public QDockWidget
{
    Q_OBJECT
public:
    // Makes the page of an item with the given parent, or returns null to
    // leave the item to the dock's own page. Tests stand pages in with it; the
    // image type and output pages are always the dock's own.
    using PageFactory = std::function<ImgBaseWidget *(EImageItem item, QWidget *parent)>;

    explicit ControllerDock(QWidget *parent = nullptr, PageFactory pageFactory = {});
    ~ControllerDock() override;

    // Applies the start-up image type and reads the last descriptor back;
    // called once when the window is shown.
    void loadData();
    void loadData4BootImage(const QJsonObject &info);
    void loadData4UserData(const QJsonObject &info);

    // Collects the descriptor from the pages and writes the files.
    bool generate();
    bool generateBootImage();
    bool generateSerialBootImage();
    bool generateUserData();

    bool saveJsonPath(QJsonObject &info);
    bool saveBlfwJsonPath(QJsonObject &info, const QString &prefix);
    // Reads the boot header and first firmware entry of an unsigned
    // boot-loader firmware; false (with a box when it cannot be opened) for a
    // file that is not a boot image or shorter than 272 bytes.
    bool checkBlfwInfo(const QString &path, boot_image_hdr_t &header, firmware_info_t &firmware);

    ImgUserGuideWidget *imageTypePage() const { return userGuidePage; }
    ImgOutputWidget *outputPageWidget() const { return outputPage; }
    // The dock's own firmware pages; null when a page factory stood one in.
    ImgFirmwareTypeWidget *firmwareTypeWidget() const { return firmwareTypeWidgetPage; }
    ImgFirmware0Widget *firmware0Widget() const { return firmware0WidgetPage; }
    ImgCmdContainerWidget *cmdContainerWidget() const { return cmdContainerWidgetPage; }
    ImgSignInfoWidget *signWidget() const { return signWidgetPage; }
    ImgUserDataWidget *userDataWidget() const { return userDataWidgetPage; }
    ImgBaseWidget *page(EImageItem item) const;
    // The pages in column order.
    QList<ImgBaseWidget *> pages() const;
    ImageEditConfig runConfig() const { return editConfig; }
    // Whether a builder run is under way (its thread not yet released).
    bool isRunning() const { return editThread != nullptr; }

signals:
    void signalItemEnabled(ImageEditor::EImageItem item, bool isEnabled);
    void signalImageTypeChanged();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotFloatBtnClicked();
    void slotGenerateBtnClicked();
    void slotImageEditFinished(int exitCode);
    void slotHandleImageUtilLogs(const QString &logs);
    void slotImageTypeUpdated();
    void slotFirmwareTypeUpdate(ImageEditor::EFirmwareType type);

private:
    void initUi();
    void createPages();
    void connectSignals();
    void retranslateUi();
    // The pages' keys in the image type's order; false at the first page that
    // refuses (it has shown why) or for an unknown image type.
    bool collect(QJsonObject &info);
    bool collectFirmwares(QJsonObject &info);
    void stopRun();
    void releaseThread();
    void writeMessageLine(const QString &line);
    ImgBaseWidget *makePage(EImageItem item, const std::function<ImgBaseWidget *()> &ownPage);

    PageFactory pageFactory;
    QScrollArea *scrollArea = nullptr;
    QVBoxLayout *columnLayout = nullptr;
    QWidget *mainWidget = nullptr;

    ImgUserGuideWidget *userGuidePage = nullptr;
    ImgBaseWidget *firmwareTypePage = nullptr;
    ImgBaseWidget *firmware0Page = nullptr;
    ImgBaseWidget *firmware1Page = nullptr;
    ImgBaseWidget *cmdContainerPage = nullptr;
    ImgBaseWidget *flash2ddrPage = nullptr;  // never created
    ImgBaseWidget *exipPage = nullptr;
    ImgBaseWidget *signPage = nullptr;
    ImgOutputWidget *outputPage = nullptr;
    ImgFirmwareTypeWidget *firmwareTypeWidgetPage = nullptr;
    ImgFirmware0Widget *firmware0WidgetPage = nullptr;
    ImgFirmware1Widget *firmware1WidgetPage = nullptr;
    ImgCmdContainerWidget *cmdContainerWidgetPage = nullptr;
    ImgBaseWidget *userDataPage = nullptr;
    ImgSignInfoWidget *signWidgetPage = nullptr;
    ImgUserDataWidget *userDataWidgetPage = nullptr;

    std::shared_ptr<ImageEditThread> editThread;
    // Counts the runs, so that a report still queued from a run that was
    // stopped is never taken for the current run's.
    quint64 runSerial = 0;
    // The image path of the run under way, as collected when it started.
    QString runOutputPath;
    QString kekWords;
    QString srkHash;
    ImageEditConfig editConfig;
};

}  // namespace ImageEditor
