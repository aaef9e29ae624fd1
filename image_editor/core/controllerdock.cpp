/*
 * Builds the column of settings pages, turns them into a descriptor on Generate and passes what
 * the builder prints back to the programming tool. Image and firmware type live in AppInfo: a
 * page's signal stores or announces them, and the dock then decides which pages show and which are
 * asked for settings. A Generate runs collect, stop the old run, write the descriptors, start an
 * ImageEditThread; its queued signals fill kekWords and srkHash, and the finish slot sends them.
 * editConfig carries the file paths from the writing step to the thread, so it is reset before
 * each Generate. Loading goes the other way, from the start-up parameters and then the descriptor
 * file into the pages.
 */
#include "controllerdock.h"

#include "builderoutput.h"
#include "cmdcontainercommand.h"
#include "descriptorfiles.h"
#include "dialogseam.h"
#include "docktitlebar.h"
#include "editorcommoninfo.h"
#include "editormessageline.h"
#include "imgfirmware0widget.h"
#include "imgfirmware1widget.h"
#include "imgexipinfowidget.h"
#include "imgfirmwaretypewidget.h"
#include "imgsigninfowidget.h"
#include "inputfile.h"
#include "imguserdatawidget.h"
#include "imgoutputwidget.h"
#include "imguserguidewidget.h"
#include "imgcmdcontainerwidget.h"
#include "utils.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// Both keys travel inside the collected descriptor only as far as saveJsonPath(), which takes them
// out before the file is written.
const QString kSignBlfwPath = QStringLiteral("sign_blfw_path");
const QString kSignSrkPath = QStringLiteral("sign_srk_path");

// A group box that cannot be unticked (the EXIP page of a custom data image)
// reports itself unticked; its settings are always used.
bool isTicked(const ImgBaseWidget *page)
{
    // Asking isChecked() alone would drop the KEK words of a custom data image, since
    // slotImageTypeUpdated() leaves its EXIP page not checkable.
    return !page->isCheckable() || page->isChecked();
}

}  // namespace

// The order matters: connectSignals() and retranslateUi() use the pages and the scroll area that
// initUi() creates. Inside the initializer's parentheses pageFactory is the parameter, not the
// member.
ControllerDock::ControllerDock(QWidget *parent, PageFactory pageFactory)
    : QDockWidget(parent), pageFactory(std::move(pageFactory))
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

// Ends a running thread before the members and child pages go away, because a QThread must not be
// destroyed while it runs. Unlike stopRun() it reports nothing, so no page is touched during
// destruction. The wait has no time limit.
ControllerDock::~ControllerDock()
{
    if (editThread) {
        editThread->requestInterruption();
        editThread->quit();
        editThread->wait();
        editThread.reset();
    }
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
    // Twenty pixels more than the column's own minimum of 700. With the horizontal scroll bar off,
    // an area narrower than the column would cut its right edge off with no way to reach it.
    scrollArea->setMinimumWidth(720);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(mainWidget);
    setWidget(scrollArea);

    createPages();
    for (ImgBaseWidget *page : pages())
        columnLayout->addWidget(page);
    // The stretch takes the spare height, so the visible pages stay together at the top when
    // others are hidden.
    columnLayout->addStretch();

    // Until an image type is announced, only the image type and firmware type pages show;
    // slotImageTypeUpdated() then decides for the rest.
    const std::initializer_list<ImgBaseWidget *> hiddenAtStart = {
        userDataPage, firmware0Page, firmware1Page, signPage, exipPage, outputPage, cmdContainerPage};
    for (ImgBaseWidget *page : hiddenAtStart)
        page->hide();
}

// A factory that returns null for an item falls through to ownPage, so a factory may replace some
// pages and leave the others.
ImgBaseWidget *ControllerDock::makePage(EImageItem item, const std::function<ImgBaseWidget *()> &ownPage)
{
    if (pageFactory) {
        if (ImgBaseWidget *page = pageFactory(item, mainWidget))
            return page;
    }
    return ownPage();
}

void ControllerDock::createPages()
{
    userGuidePage = new ImgUserGuideWidget(mainWidget);
    // The typed pointer is set inside the lambda, so it stays null when the factory supplies the
    // page. Code that needs more than the ImgBaseWidget interface must therefore test the typed
    // pointer, while userDataPage itself is set either way. The other pages made below follow the
    // same pattern.
    userDataPage = makePage(ItemUserData, [this] {
        userDataWidgetPage = new ImgUserDataWidget(mainWidget);
        return userDataWidgetPage;
    });
    firmwareTypePage = makePage(ItemFirmwareType, [this] {
        firmwareTypeWidgetPage = new ImgFirmwareTypeWidget(mainWidget);
        return firmwareTypeWidgetPage;
    });
    firmware0Page = makePage(ItemFirmware0, [this] {
        firmware0WidgetPage = new ImgFirmware0Widget(mainWidget);
        return firmware0WidgetPage;
    });
    firmware1Page = makePage(ItemFirmware1, [this] {
        firmware1WidgetPage = new ImgFirmware1Widget(mainWidget);
        return firmware1WidgetPage;
    });
    cmdContainerPage = makePage(ItemCommandsContainer, [this] {
        cmdContainerWidgetPage = new ImgCmdContainerWidget(mainWidget);
        return cmdContainerWidgetPage;
    });
    signPage = makePage(ItemSignature, [this] {
        signWidgetPage = new ImgSignInfoWidget(mainWidget);
        return signWidgetPage;
    });
    // No typed pointer is kept here: the dock uses this page through the base interface alone.
    exipPage = makePage(ItemExip, [this] { return new ImgExipInfoWidget(mainWidget); });
    outputPage = new ImgOutputWidget(mainWidget);
}

// This order is the column order from top to bottom, and page() searches the same list.
// flash2ddrPage is left out, so code that uses it tests for null on its own.
QList<ImgBaseWidget *> ControllerDock::pages() const
{
    return {userGuidePage, userDataPage,  firmwareTypePage, firmware0Page, firmware1Page,
            cmdContainerPage, signPage, exipPage, outputPage};
}

ImgBaseWidget *ControllerDock::page(EImageItem item) const
{
    for (ImgBaseWidget *p : pages()) {
        if (p->imageItem() == item)
            return p;
    }
    return nullptr;
}

void ControllerDock::connectSignals()
{
    // Direct connections run in the order they are made. The dock's own signal therefore goes out
    // before slotImageTypeUpdated() has switched the pages, and its listeners must not rely on the
    // new visibility yet.
    connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, this, &ControllerDock::signalImageTypeChanged);
    connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, this, &ControllerDock::slotImageTypeUpdated);
    if (firmware0WidgetPage != nullptr)
        connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, firmware0WidgetPage,
                &ImgFirmware0Widget::slotImageTypeUpdated);
    if (firmwareTypeWidgetPage != nullptr)
        connect(userGuidePage, &ImgUserGuideWidget::signalExeImageStateUpdated, firmwareTypeWidgetPage,
                &ImgFirmwareTypeWidget::slotExeImageStateUpdated);
    // flash2ddrPage is null here, which is why the loop tests each entry before connecting.
    const std::initializer_list<ImgBaseWidget *> reporting = {exipPage,      signPage,         firmware0Page,
                                                              firmware1Page, cmdContainerPage, flash2ddrPage};
    for (ImgBaseWidget *page : reporting) {
        if (page != nullptr)
            connect(page, &ImgBaseWidget::signalItemEnabled, this, &ControllerDock::signalItemEnabled);
    }
    if (firmware0WidgetPage != nullptr)
        connect(firmware0WidgetPage, &ImgFirmware0Widget::signalFlashFirmwareUpdate, userGuidePage,
                &ImgUserGuideWidget::slotFlashFirmwareUpdate);
    if (firmwareTypeWidgetPage != nullptr)
        connect(firmwareTypeWidgetPage, &ImgFirmwareTypeWidget::signalFirmwareTypeUpdated, this,
                &ControllerDock::slotFirmwareTypeUpdate);
    // After the dock's own slots, which store the types the page reads.
    if (cmdContainerWidgetPage != nullptr) {
        connect(userGuidePage, &ImgUserGuideWidget::signalImageTypeChanged, cmdContainerWidgetPage,
                &ImgCmdContainerWidget::slotImageTypeUpdated);
        if (firmwareTypeWidgetPage != nullptr)
            connect(firmwareTypeWidgetPage, &ImgFirmwareTypeWidget::signalFirmwareTypeUpdated,
                    cmdContainerWidgetPage, &ImgCmdContainerWidget::slotFirmwareTypeUpdated);
    }
    connect(outputPage, &ImgOutputWidget::signalGenerateBtnClicked, this, &ControllerDock::slotGenerateBtnClicked);
    // The signature type picks the firmware tables' hash type.
    if (signWidgetPage != nullptr) {
        // The target is itself a signal: the firmware page re-emits the signature index, and
        // whatever listens to the page's signal receives it.
        if (firmware0WidgetPage != nullptr)
            connect(signWidgetPage, &ImgSignInfoWidget::signalSignatureCbbIndexChanged, firmware0WidgetPage,
                    &ImgFirmware0Widget::signalSignatureCbbIndexChanged);
        if (firmware1WidgetPage != nullptr)
            connect(signWidgetPage, &ImgSignInfoWidget::signalSignatureCbbIndexChanged, firmware1WidgetPage,
                    &ImgFirmware1Widget::signalSignatureCbbIndexChanged);
    }
}

void ControllerDock::retranslateUi()
{
    setWindowTitle(tr("Image Edit"));
    scrollArea->setAccessibleName(tr("Image Edit"));
}

// The language event also goes on to the base class, as every other event does; only the dock's
// own title and accessible name are renewed here.
void ControllerDock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

void ControllerDock::slotFloatBtnClicked()
{
    setFloating(!isFloating());
}

// The type must be stored first, because slotImageTypeUpdated() reads it back from AppInfo rather
// than taking it as an argument.
void ControllerDock::slotFirmwareTypeUpdate(EFirmwareType type)
{
    AppInfo::instance()->setFirmwareType(type);
    slotImageTypeUpdated();
}

// Recomputes the visible pages from the stored image and firmware types. For example, FlashImage
// with CommandsContainer shows the container, firmware type, EXIP, signature and output pages and
// hides both firmware pages. For an image type outside the three known ones the pages stay as they
// are, apart from the core count rule at the end.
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
            // True when coming from a custom data image, which leaves the page not checkable. The
            // page then becomes optional again and starts unticked; if it is already checkable,
            // the user's tick is kept across a change of boot image type.
            if (!exipPage->isCheckable()) {
                exipPage->setCheckable(true);
                exipPage->setChecked(false);
            }
        } else {
            // A custom data image always carries the EXIP settings.
            exipPage->setCheckable(true);
            // A group box takes a tick only while it is checkable, so it is made checkable, ticked
            // and then fixed, in that order.
            exipPage->setChecked(true);
            exipPage->setCheckable(false);
        }
    }
    // Must come after the block above, which may just have shown this page; on a single-core SoC
    // it stays hidden whatever the image type.
    if (CommonInfo::instance()->currentCommonSocInfo().coreNum <= 1)
        firmware1Page->hide();
}

// ---------------------------------------------------------------------------
// Collecting and writing the descriptor
// ---------------------------------------------------------------------------

bool ControllerDock::collectFirmwares(QJsonObject &info)
{
    if (AppInfo::instance()->getFirmwareType() == CommandsContainer)
        return cmdContainerPage->getImageInfo(info);
    // The second page is asked even while a single-core SoC keeps it hidden, so a false from it
    // stops the whole collect. It is not asked when the first page refuses.
    return firmware0Page->getImageInfo(info) && firmware1Page->getImageInfo(info);
}

// Each page adds its keys to the same object, and the && chain stops at the first refusal. On
// false, info may hold the keys of the pages already asked, so callers drop it.
bool ControllerDock::collect(QJsonObject &info)
{
    switch (AppInfo::instance()->getImageType()) {
    case FlashImage:
        return outputPage->getImageInfo(info) && collectFirmwares(info) &&
               (flash2ddrPage == nullptr || flash2ddrPage->getImageInfo(info)) && exipPage->getImageInfo(info) &&
               signPage->getImageInfo(info);
    case SerialBootImage:
        return outputPage->getImageInfo(info) && collectFirmwares(info) && signPage->getImageInfo(info);
    case UserDataImage:
        return outputPage->getImageInfo(info) && exipPage->getImageInfo(info) && userDataPage->getImageInfo(info);
    }
    return false;
}

// The type is tested before collect(), so a call for the wrong image type returns false without a
// page being asked or a file being written. The serial boot and user data variants work alike.
bool ControllerDock::generateBootImage()
{
    QJsonObject info;
    return AppInfo::instance()->getImageType() == FlashImage && collect(info) && saveJsonPath(info);
}

bool ControllerDock::generateSerialBootImage()
{
    QJsonObject info;
    return AppInfo::instance()->getImageType() == SerialBootImage && collect(info) && saveJsonPath(info);
}

bool ControllerDock::generateUserData()
{
    QJsonObject info;
    return AppInfo::instance()->getImageType() == UserDataImage && collect(info) && saveJsonPath(info);
}

// Writes the files for whichever image type is set, but starts no builder;
// slotGenerateBtnClicked() does that.
bool ControllerDock::generate()
{
    QJsonObject info;
    return collect(info) && saveJsonPath(info);
}

// Changes the caller's object: the two signing keys are gone from it afterwards. On success
// editConfig names the files just written.
bool ControllerDock::saveJsonPath(QJsonObject &info)
{
    QString prefix;
    // Signing is asked for by both keys together. Their values are saved before the removal, since
    // the signing descriptor is built later from the same object.
    if (info.contains(kSignBlfwPath) && info.contains(kSignSrkPath)) {
        prefix = info.value(kSignBlfwPath).toString();
        editConfig.srcSrkPath = info.value(kSignSrkPath).toString();
        info.remove(kSignBlfwPath);
        info.remove(kSignSrkPath);
    }
    editConfig.jsonPath = DescriptorFiles::descriptorPath();
    if (!DescriptorFiles::writeOwnerOnly(editConfig.jsonPath, DescriptorFiles::toIndentedJson(info))) {
        qWarning().noquote() << QStringLiteral("Open file failed! path: ") + editConfig.jsonPath;
        DialogSeam::warning(nullptr, tr("Error"), tr("Open file failed! path: ") + editConfig.jsonPath);
        return false;
    }
    // An empty prefix means no boot-loader signing, and the image descriptor alone is enough.
    if (prefix.isEmpty())
        return true;
    return saveBlfwJsonPath(info, prefix);
}

// The prefix is joined to the file names as it stands. With "/tmp/fw_" the input is
// "/tmp/fw_unsigned.bin", the signed file's folder is "/tmp" and dstSrkPath becomes "/tmp/srk".
// The image descriptor is already on disk at this point and stays there when this step fails.
bool ControllerDock::saveBlfwJsonPath(QJsonObject &info, const QString &prefix)
{
    editConfig.blfwJsonPath = DescriptorFiles::blfwDescriptorPath();
    // Returns false so that each check can end with "return fail(...)". It needs blfwJsonPath,
    // which is why that is set before the first check.
    const auto fail = [this](const QString &text) {
        qWarning().noquote() << text;
        // A failed attempt leaves the signing descriptor empty, so no stale
        // one can be taken for this Generate's.
        DescriptorFiles::writeOwnerOnly(editConfig.blfwJsonPath, QByteArray());
        DialogSeam::warning(nullptr, tr("Error"), text);
        return false;
    };

    QString missing;
    // toObject() gives an empty object when the value is not an object, so a "boot_image" that
    // holds, say, a number is reported as lacking "signing_info", the first key tested.
    const QJsonObject bootImage = info.value(QStringLiteral("boot_image")).toObject();
    if (!info.contains(QStringLiteral("boot_image")))
        missing = QStringLiteral("boot_image");
    else {
        for (const QString &key : {QStringLiteral("signing_info"), QStringLiteral("header"),
                                  QStringLiteral("firmware_info")}) {
            if (!bootImage.contains(key)) {
                missing = key;
                break;
            }
        }
    }
    if (!missing.isEmpty())
        return fail(tr("Can not find ") + missing);

    const QString unsignedPath = prefix + QStringLiteral("unsigned.bin");
    if (!QFileInfo(unsignedPath).isFile())
        return fail(tr("Can not find ") + unsignedPath);
    boot_image_hdr_t header;
    firmware_info_t firmware;
    // Parsing the header only proves that the file is a boot image; the firmware entry is what
    // goes into the signing descriptor.
    if (!checkBlfwInfo(unsignedPath, header, firmware))
        return fail(tr("Unsigned blfw parses error! Path: ") + unsignedPath);

    const QJsonObject descriptor = DescriptorFiles::blfwDescriptor(info, prefix, firmware);
    editConfig.dstSrkPath = QFileInfo(prefix + QStringLiteral("signed.bin")).absolutePath() + QStringLiteral("/srk");
    if (!DescriptorFiles::writeOwnerOnly(editConfig.blfwJsonPath, DescriptorFiles::toIndentedJson(descriptor))) {
        // The folder was set before the write, so a failed write has to clear it again.
        editConfig.dstSrkPath.clear();
        return fail(tr("Open file failed! path: ") + editConfig.blfwJsonPath);
    }
    return true;
}

// Both output structures are meant for use only after a true result, as an early return leaves
// them unfilled.
bool ControllerDock::checkBlfwInfo(const QString &path, boot_image_hdr_t &header, firmware_info_t &firmware)
{
    QFile file(path);
    if (!InputFile::openRegular(file)) {
        DialogSeam::warning(this, tr("Error"), tr("Open file failed: ") + path);
        return false;
    }
    // The header and room for two firmware entries must be there.
    constexpr qint64 kBlfwHeadRead = BootImage::kBootHeaderSize + 2 * BootImage::kFirmwareInfoSize;
    const QByteArray head = file.read(kBlfwHeadRead);
    file.close();
    // A read error gives an empty or short array, so this test covers it as well as a short file.
    // A file of 271 bytes is refused although its first firmware entry, the one parsed below, is
    // complete.
    if (head.size() < kBlfwHeadRead) {
        qWarning().noquote() << QStringLiteral("Read address length error! Address offset: 00000000");
        return false;
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(head.constData());
    if (!BootImage::parse(bytes, BootImage::kBootHeaderSize, header)) {
        qWarning().noquote() << QStringLiteral("blfw header data format error!");
        return false;
    }
    return BootImage::parse(bytes + BootImage::kBootHeaderSize, BootImage::kFirmwareInfoSize, firmware);
}

// ---------------------------------------------------------------------------
// Reading the last descriptor back
// ---------------------------------------------------------------------------

void ControllerDock::loadData()
{
    // The start-up parameters go in first, so the pages hold them even when one of the returns
    // below ends the loading early; a readable descriptor is applied on top.
    const BootParameters &boot = AppInfo::instance()->getBootParameters();
    userGuidePage->setImageType(boot.imageType);
    if (boot.imageType != UserDataImage) {
        if (firmware0WidgetPage != nullptr)
            firmware0WidgetPage->setFirmwarePath(boot.imagePath);
        if (firmwareTypeWidgetPage != nullptr)
            firmwareTypeWidgetPage->setFirmwareType(ExecutableFirmware);
    } else if (userDataWidgetPage != nullptr) {
        userDataWidgetPage->setUserDataPath(boot.imagePath);
    }

    const QString path = DescriptorFiles::descriptorPath();
    // No descriptor yet is a normal state, so this return shows no box, unlike the failures below.
    if (!QFileInfo::exists(path))
        return;
    QByteArray bytes;
    qint64 size = -1;
    switch (InputFile::readBounded(path, DescriptorFiles::kMaxDescriptorBytes, &bytes, &size)) {
    case InputFile::EReadStatus::Ok:
        break;
    case InputFile::EReadStatus::TooLarge: {
        const QString text = InputFile::tooLargeText(path, size, DescriptorFiles::kMaxDescriptorBytes);
        qCritical().noquote() << text;
        DialogSeam::warning(nullptr, tr("Error"), text);
        return;
    }
    default:
        qCritical().noquote() << QStringLiteral("Open file: ") + path + QStringLiteral(" failed!");
        DialogSeam::warning(nullptr, tr("Error"), tr("Open file: ") + path + tr(" failed!"));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Well-formed JSON can still be unusable: "[]" parses without an error but is an array. Qt has
    // no error text for that case, so the reason is chosen separately.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString()
                                                                       : tr("the content is not a JSON object");
        qCritical().noquote() << QStringLiteral("Parse json failed! Error: ") + reason;
        DialogSeam::warning(nullptr, tr("Error"), tr("Parse json failed! Error: ") + reason);
        return;
    }
    const QJsonObject info = document.object();
    // A container of more commands than the list holds would keep the window
    // from showing for minutes at every start.
    if (const std::optional<QString> fault = ContainerCmdText::sequenceSizeFault(info)) {
        qCritical().noquote() << *fault;
        DialogSeam::warning(nullptr, tr("Error"), *fault);
        return;
    }
    switch (AppInfo::instance()->getImageType()) {
    case SerialBootImage:
    case FlashImage:
        loadData4BootImage(info);
        // Comes after the pages have taken the descriptor and replaces the ExecutableFirmware
        // default set above. NoFirmwareType leaves the firmware type page as it is.
        if (AppInfo::instance()->getFirmwareType() != NoFirmwareType && firmwareTypeWidgetPage != nullptr)
            firmwareTypeWidgetPage->setFirmwareType(AppInfo::instance()->getFirmwareType());
        break;
    case UserDataImage:
        loadData4UserData(info);
        break;
    }
}

void ControllerDock::loadData4BootImage(const QJsonObject &info)
{
    // The cast gives the braced list one element type; without it the mix of ImgOutputWidget and
    // ImgBaseWidget pointers would not compile.
    for (ImgBaseWidget *page : {static_cast<ImgBaseWidget *>(outputPage), exipPage, signPage, firmware0Page,
                                cmdContainerPage, flash2ddrPage}) {
        if (page != nullptr)
            page->setImageInfo(info);
    }
    userGuidePage->setImageInfo(info);
}

void ControllerDock::loadData4UserData(const QJsonObject &info)
{
    // The same three pages that collect() asks for a custom data image, so firmware and signature
    // pages are left alone.
    for (ImgBaseWidget *page : {static_cast<ImgBaseWidget *>(outputPage), exipPage, userDataPage})
        page->setImageInfo(info);
    userGuidePage->setImageInfo(info);
}

// ---------------------------------------------------------------------------
// Running the builder and reporting
// ---------------------------------------------------------------------------

void ControllerDock::stopRun()
{
    if (!editThread)
        return;
    // quit() ends only an event loop, so the interruption request is what a run() without one can
    // notice. wait() then blocks until run() has returned.
    editThread->requestInterruption();
    editThread->quit();
    editThread->wait();
    editThread.reset();
    // The thread's own finish signal is ignored once editThread is null, so the report is made
    // here. runOutputPath still names the stopped run's image, because the new path is stored
    // later.
    slotImageEditFinished(ImageEditThread::kFailedToRun);
}

void ControllerDock::releaseThread()
{
    // Null when the call comes by way of stopRun(), which has already waited and reset.
    if (!editThread)
        return;
    // The thread reports as its last act; wait until run() has returned.
    editThread->wait();
    editThread.reset();
}

void ControllerDock::slotGenerateBtnClicked()
{
    // Clears paths left by an earlier Generate. Otherwise an unsigned run after a signed one would
    // start with the old signing descriptor and SRK folders.
    editConfig = ImageEditConfig();
    QJsonObject info;
    // Collecting comes before stopRun(), so a page that refuses its settings leaves the run under
    // way untouched.
    if (!collect(info))
        return;
    // The old run must not read a descriptor while it is being replaced.
    stopRun();
    const QString outputPath = info.value(QStringLiteral("output_path")).toString();
    if (!saveJsonPath(info))
        return;

    // Only this run's output may feed the OTP fuses.
    kekWords.clear();
    srkHash.clear();
    runOutputPath = outputPath;
    // The lambdas below capture this number by value. If run 1 is stopped and run 2 starts, a late
    // report carrying 1 no longer equals runSerial and is dropped.
    const quint64 serial = ++runSerial;
    editThread = std::make_shared<ImageEditThread>(editConfig, this);
    // Values are taken from the builder's output only, never from the
    // thread's own texts, which name folders.
    connect(editThread.get(), &ImageEditThread::signalBuilderOutput, this,
            [this, serial](const QString &output) {
                if (serial == runSerial)
                    slotHandleImageUtilLogs(output);
            },
            Qt::QueuedConnection);
    // The output page gets its texts without the serial test, so remaining text of a stopped run
    // may still be displayed, but it cannot set the values for the fuses.
    connect(editThread.get(), &ImageEditThread::signalBuilderOutput, outputPage, &ImgOutputWidget::slotAddBuilderOutput,
            Qt::QueuedConnection);
    connect(editThread.get(), &ImageEditThread::signalAddLogs, outputPage, &ImgOutputWidget::slotAddLogs,
            Qt::QueuedConnection);
    connect(editThread.get(), &ImageEditThread::signalFinished, this,
            [this, serial](int exitCode) {
                // The serial alone is not enough: when stopRun() is followed by a failed
                // saveJsonPath(), no new number is given out, and the null editThread is what
                // drops the stopped run's finish. Queued signals reach the dock in the order they
                // were emitted, so output sent before the finish has already been searched for
                // values.
                if (serial == runSerial && editThread)
                    slotImageEditFinished(exitCode);
            },
            Qt::QueuedConnection);
    editThread->start(QThread::currentThread()->priority());
}

void ControllerDock::slotHandleImageUtilLogs(const QString &logs)
{
    // Runs for each piece of builder output. A piece without the marker line leaves the stored
    // value alone, while one with a malformed line, such as three KEK words instead of four, sets
    // it to empty, which the finish slot answers with a warning.
    if (!AppInfo::instance()->getBootParameters().launchedByMfgTool)
        return;
    if (AppInfo::instance()->isKekSyncEnabled() && isTicked(exipPage) && BuilderOutput::hasKekLine(logs))
        kekWords = BuilderOutput::kekWords(logs);
    if (AppInfo::instance()->isSrkHashSyncEnabled() && isTicked(signPage) && BuilderOutput::hasSrkHash(logs))
        srkHash = BuilderOutput::srkHash(logs);
}

// Skipping an empty line lets a compose function refuse by returning an empty text. noquote()
// keeps Qt from putting quotation marks around the line.
void ControllerDock::writeMessageLine(const QString &line)
{
    if (!line.isEmpty())
        qInfo().noquote() << line;
}

void ControllerDock::slotImageEditFinished(int exitCode)
{
    // Done before any box opens: a box runs its own event loop, and isRunning() must already be
    // false by then.
    releaseThread();
    const QString path = runOutputPath;
    // A failed run ends here, so no path or value from it reaches the programming tool.
    if (exitCode != 0) {
        outputPage->slotAddLogs(tr("File ") + path + tr(" create failed!"));
        return;
    }
    outputPage->slotAddLogs(tr("File ") + path + tr(" create success!"));
    if (!AppInfo::instance()->getBootParameters().launchedByMfgTool)
        return;

    const QString fileLine = EditorMessageLine::composeFile(path);
    if (fileLine.isEmpty()) {
        // The line would split in two and hand the tool a line of the path's
        // own; the image is there all the same.
        outputPage->slotAddLogs(tr("The image path holds a line break, so it is not handed to the programming tool: ") +
                                ::Utils::oneLine(path));
    } else {
        writeMessageLine(fileLine);
    }
    bool kekSent = false;
    bool srkSent = false;
    // The same conditions as when the output was searched, tested again because settings may have
    // changed during the run. The KEK and SRK parts are independent: one can be sent while the
    // other warns.
    if (AppInfo::instance()->isKekSyncEnabled() && isTicked(exipPage)) {
        if (kekWords.isEmpty()) {
            DialogSeam::warning(this, tr("Warn"),
                                tr("Synchronizing EXIP KEK value to OTP write view failed! Please generate it again or "
                                   "add it manually!"));
        } else {
            const ExipParameters exip = AppInfo::instance()->getExipInfo();
            writeMessageLine(EditorMessageLine::composeExipKek(exip.kekOtpWord, kekWords));
            writeMessageLine(EditorMessageLine::composeExipEnable(exip.encryptXipEnabled, exip.encryptXipEnableBit));
            // The lock line needs the KEK words too, so they are cleared only after it. Clearing
            // them keeps a value from being sent twice.
            writeMessageLine(EditorMessageLine::composeExipLock(exip.kekHardLockEnabled, exip.kekOtpWord, kekWords));
            kekWords.clear();
            kekSent = true;
        }
    }
    if (AppInfo::instance()->isSrkHashSyncEnabled() && isTicked(signPage)) {
        if (srkHash.isEmpty()) {
            DialogSeam::warning(this, tr("Warn"),
                                tr("Synchronizing SRK HASH value to OTP write view failed! Please generate it again or "
                                   "add it manually!"));
        } else {
            writeMessageLine(EditorMessageLine::composeSrkHash(AppInfo::instance()->getSrkHashAddress(), srkHash));
            srkHash.clear();
            srkSent = true;
        }
    }
    // With nothing sent there is nothing to look at in the OTP view, so the question is left out.
    if (!kekSent && !srkSent)
        return;
    QString text;
    if (kekSent && srkSent)
        text = tr("SRK HASH and EXIP KEK value has been synchronized to OTP write view!");
    else if (kekSent)
        text = tr("EXIP KEK value has been synchronized to OTP write view!");
    else
        text = tr("SRK HASH value has been synchronized to OTP write view!");
    text += tr("Do you want to open OTP write view directly?");
    // The request to open the view follows the value lines, so the tool has been given the values
    // before it is asked to show them.
    if (DialogSeam::information(this, tr("Information"), text, QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        writeMessageLine(EditorMessageLine::composeOpenOtpWriteView());
}

}  // namespace ImageEditor
