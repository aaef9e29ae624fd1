#include "controllerdock.h"

#include "docktitlebar.h"
#include "editorcommoninfo.h"
#include "imgfirmware0widget.h"
#include "imgfirmware1widget.h"
#include "imgfirmwaretypewidget.h"
#include "imguserguidewidget.h"
#include "placeholderpage.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ImageEditor {

ControllerDock::ControllerDock(QWidget *parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("ControllerDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    initUi();
    connectSignals();
    retranslateUi();
    connect(installDockTitleBar(this), &DevelopViews::DockBaseTitleWidget::signalFloatBtnClicked, this,
            &ControllerDock::slotFloatBtnClicked);
}

void ControllerDock::initUi()
{
    columnLayout = new QVBoxLayout;
    columnLayout->setContentsMargins(20, 20, 20, 20);
    columnLayout->setSpacing(40);
    mainWidget = new QWidget(this);
    mainWidget->setObjectName(QStringLiteral("MainWidget"));
    mainWidget->setMinimumWidth(700);
    mainWidget->setLayout(columnLayout);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("ControllerScrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumWidth(720);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(mainWidget);
    setWidget(scrollArea);

    createPages();
    for (ImgBaseWidget *page : pages())
        columnLayout->addWidget(page);
    columnLayout->addStretch();

    const std::initializer_list<ImgBaseWidget *> hiddenAtStart = {
        userDataPage, firmware0Page, firmware1Page, signPage, exipPage, outputPage, cmdContainerPage};
    for (ImgBaseWidget *page : hiddenAtStart)
        page->hide();
}

void ControllerDock::createPages()
{
    userGuidePage = new ImgUserGuideWidget(mainWidget);
    userDataPage = new PlaceholderPage(ItemUserData, tr("Custom Data Configuration"), false, mainWidget);
    firmwareTypePage = new ImgFirmwareTypeWidget(mainWidget);
    firmware0Page = new ImgFirmware0Widget(mainWidget);
    firmware1Page = new ImgFirmware1Widget(mainWidget);
    cmdContainerPage = new PlaceholderPage(
        ItemCommandsContainer, tr("Set the command sequence which you want to program."), false, mainWidget);
    signPage = new PlaceholderPage(
        ItemSignature, tr("Do you want to get the signature of the image? Please check the checkbox if you want."),
        true, mainWidget);
    exipPage = new PlaceholderPage(
        ItemExip, tr("Do you want to encrypt the image? Please check the checkbox if you want."), true, mainWidget);
    outputPage = new PlaceholderPage(ItemOutput, tr("Generate Configuration"), false, mainWidget);
}

QList<ImgBaseWidget *> ControllerDock::pages() const
{
    return {userGuidePage, userDataPage,  firmwareTypePage, firmware0Page, firmware1Page,
            cmdContainerPage, signPage, exipPage, outputPage};
}

void ControllerDock::connectSignals()
{
    connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, this, &ControllerDock::signalImageTypeChanged);
    connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, this, &ControllerDock::slotImageTypeUpdated);
    connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, firmware0Page,
            &ImgFirmware0Widget::slotImageTypeUpdated);
    connect(userGuidePage, &ImgUserGuideWidget::signalExeImageStateUpdated, firmwareTypePage,
            &ImgFirmwareTypeWidget::slotExeImageStateUpdated);
    const std::initializer_list<ImgBaseWidget *> reporting = {exipPage,      signPage,         firmware0Page,
                                                              firmware1Page, cmdContainerPage, flash2ddrPage};
    for (ImgBaseWidget *page : reporting) {
        if (page != nullptr)
            connect(page, &ImgBaseWidget::signalItemEnabled, this, &ControllerDock::signalItemEnabled);
    }
    connect(firmware0Page, &ImgFirmware0Widget::signalFlashFirmwareUpdate, userGuidePage,
            &ImgUserGuideWidget::slotFlashFirmwareUpdate);
    connect(firmwareTypePage, &ImgFirmwareTypeWidget::signalFirmwareTypeUpdated, this,
            &ControllerDock::slotFirmwareTypeUpdate);
}

void ControllerDock::retranslateUi()
{
    setWindowTitle(tr("Image Edit"));
    scrollArea->setAccessibleName(tr("Image Edit"));
}

void ControllerDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

void ControllerDock::loadData()
{
    userGuidePage->setImageType(AppInfo::instance()->getBootParameters().imageType);
}

void ControllerDock::slotFloatBtnClicked()
{
    setFloating(!isFloating());
}

void ControllerDock::slotFirmwareTypeUpdate(EFirmwareType type)
{
    AppInfo::instance()->setFirmwareType(type);
    slotImageTypeUpdated();
}

void ControllerDock::slotImageTypeUpdated()
{
    const EImageType imageType = AppInfo::instance()->getImageType();
    const bool container = AppInfo::instance()->getFirmwareType() == CommandsContainer;
    const bool bootImage = imageType == SerialBootImage || imageType == FlashImage;
    if (bootImage || imageType == UserDataImage) {
        firmware0Page->setVisible(bootImage && !container);
        firmware1Page->setVisible(bootImage && !container);
        cmdContainerPage->setVisible(bootImage && container);
        firmwareTypePage->setVisible(bootImage);
        exipPage->setVisible(imageType != SerialBootImage);
        signPage->setVisible(bootImage);
        userDataPage->setVisible(!bootImage);
        outputPage->setVisible(true);
        if (flash2ddrPage != nullptr)
            flash2ddrPage->setVisible(imageType == FlashImage);
        if (bootImage) {
            if (!exipPage->isCheckable()) {
                exipPage->setCheckable(true);
                exipPage->setChecked(false);
            }
        } else {
            // A custom data image always carries the EXIP settings.
            exipPage->setCheckable(true);
            exipPage->setChecked(true);
            exipPage->setCheckable(false);
        }
    }
    if (CommonInfo::instance()->currentCommonSocInfo().coreNum <= 1)
        firmware1Page->hide();
}

}  // namespace ImageEditor
