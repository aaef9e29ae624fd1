/*
 * Runs the image programming tab: it gathers the image, the memory, the address and the
 * configuration words, and turns them into a command list to run or to store in a production
 * stage. A path that is typed, chosen or sent by the image editor ends up in the file field, whose
 * change probes a boot image and may fill in words and address. The words are held as bits in
 * flashWordBits and as text in flashWords; slotFlashWordCalculated brings the text up to date and
 * must run before the text is used. Run and Sync share createCommandList, which probes the image
 * again.
 */
#include "imageprogrammetab.h"

#include "appconfiginfo.h"
#include "appfolder.h"
#include "centralwidget.h"
#include "combowheelfilter.h"
#include "commoninfo.h"
#include "custommemoryconfigtable.h"
#include "dialogseam.h"
#include "fileselectwidget.h"
#include "imagecommandlist.h"
#include "imageeditorlauncher.h"
#include "memoryconfigwords.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "utils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace DevelopViews {

namespace {

// One image type for the life of the program (only one tab exists).
bool s_rememberedBootImage = false;

}  // namespace

// The remembered type belongs to the program, not to a tab object, so a newly made tab goes on
// with the old value unless this is called.
void ImageProgrammeTab::resetRememberedImageType()
{
    s_rememberedBootImage = false;
}

ImageProgrammeTab::ImageProgrammeTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageProgrammeTab"));
    // The wheel filter must exist before initUi hands it the memory list, and the editor before
    // connectSignals. Connecting last also keeps the initial widget states set in initUi from
    // reaching the slots.
    editor = new ImageEditorLauncher(this);
    wheelFilter = new ComboWheelFilter(this);
    initUi();
    loadQss();
    connectSignals();
}

ImageProgrammeTab::~ImageProgrammeTab() = default;

void ImageProgrammeTab::initUi()
{
    // The outer layout comes first: the init methods fetch it through layout() and append to it,
    // so the order of their calls is the order on screen. retranslateUi follows them because it
    // writes to widgets that all of them create.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    initTitleUi();
    initContentUi();
    retranslateUi();
    updateRunBtnText();
}

void ImageProgrammeTab::initTitleUi()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("imageProgrammeTitleBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    titleLabel = new QLabel(bar);
    titleLabel->setObjectName(QStringLiteral("imageProgrammeTitle"));
    runButton = new QToolButton(bar);
    runButton->setObjectName(QStringLiteral("imageProgrammeRunButton"));
    runArrowButton = new QToolButton(bar);
    runArrowButton->setObjectName(QStringLiteral("imageProgrammeRunArrowButton"));
    runArrowButton->setArrowType(Qt::DownArrow);
    runArrowButton->setFixedWidth(18);
    syncButton = new QToolButton(bar);
    syncButton->setObjectName(QStringLiteral("imageProgrammeSyncButton"));
    row->addWidget(titleLabel);
    row->addStretch();
    row->addWidget(runButton);
    row->addSpacing(0);
    row->addWidget(runArrowButton);
    row->addSpacing(8);
    row->addWidget(syncButton);
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

void ImageProgrammeTab::initContentUi()
{
    initImageCfgUi();
    initMemoryConfigUi();
    initCustomMemoryTitleUi();
    customTable = new CustomMemoryConfigTable(this);
    // The stretch factor gives the spare height to the table and keeps the rows above it compact.
    static_cast<QVBoxLayout *>(layout())->addWidget(customTable, 1);
}

void ImageProgrammeTab::initImageCfgUi()
{
    auto *typeRow = new QHBoxLayout;
    imageTypeLabel = new QLabel(this);
    bootImageRadio = new QRadioButton(this);
    bootImageRadio->setObjectName(QStringLiteral("bootImageRadio"));
    userDataRadio = new QRadioButton(this);
    userDataRadio->setObjectName(QStringLiteral("userDataRadio"));
    // The group makes the two buttons exclusive, so later code needs to ask only one of them for
    // the image type.
    imageTypeGroup = new QButtonGroup(this);
    imageTypeGroup->addButton(bootImageRadio);
    imageTypeGroup->addButton(userDataRadio);
    userDataRadio->setChecked(true);
    typeRow->addWidget(imageTypeLabel);
    typeRow->addWidget(bootImageRadio);
    typeRow->addSpacing(20);
    typeRow->addWidget(userDataRadio);
    typeRow->addStretch();

    auto *fileRow = new QHBoxLayout;
    imagePathLabel = new QLabel(this);
    fileSelect = new FileSelectWidget(this);
    fileSelect->setObjectName(QStringLiteral("imageFileSelect"));
    editButton = new QToolButton(this);
    editButton->setObjectName(QStringLiteral("imageEditButton"));
    fileRow->addWidget(imagePathLabel);
    fileRow->addWidget(fileSelect, 1);
    fileRow->addWidget(editButton);

    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addLayout(typeRow);
    column->addLayout(fileRow);
}

void ImageProgrammeTab::initMemoryConfigUi()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("memoryConfigFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(frame);
    memoryTypeLabel = new QLabel(frame);
    memoryCombo = new QComboBox(frame);
    memoryCombo->setObjectName(QStringLiteral("memoryTypeCombo"));
    memoryCombo->setMinimumWidth(160);
    // A wheel turn over the list would pick another memory (and reset the
    // words and the address) while the engineer only scrolls.
    wheelFilter->watch(memoryCombo);
    addressLabel = new QLabel(frame);
    addressEdit = new QLineEdit(frame);
    addressEdit->setObjectName(QStringLiteral("programAddressEdit"));
    // Typed text must be a lower-case 0x followed by hexadecimal digits: 0xFFFF is accepted, while
    // FFFF or 0X10 cannot be typed. Text set by code does not pass through the validator.
    addressEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^0x[0-9a-fA-F]+")), addressEdit));
    memoryTypeLabel->setBuddy(memoryCombo);
    addressLabel->setBuddy(addressEdit);
    row->addWidget(memoryTypeLabel);
    row->addWidget(memoryCombo);
    row->addSpacing(20);
    row->addWidget(addressLabel);
    row->addWidget(addressEdit, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(frame);
}

void ImageProgrammeTab::initCustomMemoryTitleUi()
{
    customCheck = new QCheckBox(this);
    customCheck->setObjectName(QStringLiteral("customConfigCheck"));
    static_cast<QVBoxLayout *>(layout())->addWidget(customCheck);
}

void ImageProgrammeTab::connectSignals()
{
    connect(runButton, &QToolButton::clicked, this, &ImageProgrammeTab::slotRunBtnClicked);
    connect(runArrowButton, &QToolButton::clicked, this, &ImageProgrammeTab::slotRunDownArrowBtnClicked);
    connect(syncButton, &QToolButton::clicked, this, &ImageProgrammeTab::slotSyncBtnClicked);
    connect(fileSelect, &FileSelectWidget::signalSelectBtnClicked, this, &ImageProgrammeTab::slotImgSltClicked);
    connect(fileSelect, &FileSelectWidget::signalTextChanged, this, &ImageProgrammeTab::slotFileSelectWgtTextChanged);
    // The lambda drops the checked flag of clicked, which would otherwise be taken for
    // isMainMenuClicked.
    connect(editButton, &QToolButton::clicked, this, [this] { slotImageEditClicked(false); });
    // clicked comes from a user's click or from click(), but not from setChecked. That lets
    // loadData restore the image type without opening the questions of
    // slotImageTypeRadioBtnClicked.
    connect(bootImageRadio, &QRadioButton::clicked, this, &ImageProgrammeTab::slotImageTypeRadioBtnClicked);
    connect(userDataRadio, &QRadioButton::clicked, this, &ImageProgrammeTab::slotImageTypeRadioBtnClicked);
    // This signal also fires when code changes the selection, so reloadConfiguration and loadData
    // block it while they work on the list.
    connect(memoryCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImageProgrammeTab::slotMemoryIdCurrentIndexChanged);
    connect(customCheck, &QCheckBox::stateChanged, this, &ImageProgrammeTab::slotFlashTitleChkStateChanged);
    connect(customTable, &CustomMemoryConfigTable::signalFieldChanged, this,
            &ImageProgrammeTab::slotFlashWordCalculated);

    connect(editor, &ImageEditorLauncher::signalAddLogs, this, &ImageProgrammeTab::signalAddLogs);
    // The image path is the one editor message handled in the tab, as it belongs in the file
    // field; the rest are passed on as signals of the tab.
    connect(editor, &ImageEditorLauncher::signalImagePathUpdated, this, &ImageProgrammeTab::slotImagePathUpdated);
    connect(editor, &ImageEditorLauncher::signalOTPEXIPAdded, this, &ImageProgrammeTab::signalOTPEXIPAdded);
    connect(editor, &ImageEditorLauncher::signalOTPEXIPEnabled, this, &ImageProgrammeTab::signalOTPEXIPEnabled);
    connect(editor, &ImageEditorLauncher::signalOTPEXIPLocked, this, &ImageProgrammeTab::signalOTPEXIPLocked);
    connect(editor, &ImageEditorLauncher::signalOTPSRKHashAdded, this, &ImageProgrammeTab::signalOTPSRKHashAdded);
    connect(editor, &ImageEditorLauncher::signalOTPWriteViewShown, this, &ImageProgrammeTab::signalOTPWriteViewShown);
}

void ImageProgrammeTab::retranslateUi()
{
    titleLabel->setText(tr("Image Program"));
    syncButton->setText(tr("Sync to..."));
    syncButton->setToolTip(tr("Synchronize to Production Commands"));
    imageTypeLabel->setText(tr("Image Type: "));
    bootImageRadio->setText(tr("Boot Image"));
    bootImageRadio->setToolTip(
        tr("In Boot Image, the tool will detect the image to ensure whether the image is correspond with the SoC's "
           "boot image and obtain the program address automatically"));
    userDataRadio->setText(tr("User Data"));
    userDataRadio->setToolTip(tr("In User Data, you need to input the program address manually."));
    imagePathLabel->setText(tr("Image File Path: "));
    editButton->setText(tr("Edit"));
    editButton->setToolTip(tr("Image Edit"));
    memoryTypeLabel->setText(tr("Memory Type: "));
    // One field serves both kinds of memory: an eMMC image is placed by sector index, a flash
    // image by address.
    addressLabel->setText(memoryType == MemoryTypeEmmc ? tr("Sector Index: ") : tr("Program Address: "));
    addressEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0xFFFF"));
    updateCustomTitle();
    updateRunBtnText();  // in the run mode chosen, in the new language

    // Several accessible names copy texts set above, so this block has to stay last; otherwise a
    // screen reader would announce the old language or the old memory kind.
    runButton->setAccessibleName(tr("Program"));
    runArrowButton->setAccessibleName(tr("Run mode"));
    syncButton->setAccessibleName(syncButton->text());
    bootImageRadio->setAccessibleName(bootImageRadio->text());
    userDataRadio->setAccessibleName(userDataRadio->text());
    fileSelect->setAccessibleName(tr("Image File Path: ").trimmed());
    editButton->setAccessibleName(editButton->text());
    memoryCombo->setAccessibleName(tr("Memory Type: ").trimmed());
    addressEdit->setAccessibleName(addressLabel->text().trimmed());
    customCheck->setAccessibleName(customCheck->text());
}

void ImageProgrammeTab::updateCustomTitle()
{
    // The memory kind is not translated; it is placed between two translated words.
    const QString kind = memoryType == MemoryTypeEmmc ? QStringLiteral(" EMMC ") : QStringLiteral(" FLASH ");
    customCheck->setText(tr("Custom") + kind + tr("Configuration"));
}

void ImageProgrammeTab::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/imageprogrammetab.qss"));
}

void ImageProgrammeTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ImageProgrammeTab::closeEvent(QCloseEvent *event)
{
    // Ends the editor when the tab is closed. The launcher's destructor would do so only once the
    // tab object itself is destroyed.
    editor->close();
    QWidget::closeEvent(event);
}

bool ImageProgrammeTab::isSupportVerifyChecksum() const
{
    // Walks up the parents to the CentralWidget, which knows the answer. Without such an ancestor
    // the result is false, and resetRunBtnStatus then disables the arrow button.
    for (QObject *p = parent(); p; p = p->parent()) {
        if (auto *central = qobject_cast<CentralWidget *>(p))
            return central->isSupportVerifyChecksum();
    }
    return false;
}

// ---- Model ----

void ImageProgrammeTab::reloadConfiguration()
{
    fileSelect->setText(QString());
    // The first item added to an empty combo box becomes the current one. With signals on, that
    // would start a probe and a word reset before the list is complete.
    memoryCombo->blockSignals(true);
    memoryCombo->clear();
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    // Each row carries its whole MemoryItemInfo, from which the id, kind and address are read
    // later. Flash comes first, so row 0, the default when no memory was saved, is a flash memory
    // if the SoC has one.
    for (const MemoryItemInfo &memory : soc.flashMemory + soc.emmcMemory)
        memoryCombo->addItem(memory.name, QVariant::fromValue(memory));
    memoryCombo->blockSignals(false);
    addressEdit->clear();
    resetRunBtnStatus();
    loadData();
}

void ImageProgrammeTab::loadData()
{
    const ImgProgModel &model = SettingConfig::instance()->model.imgProg;
    // The words and the memory kind start over, so none of the previous SoC's words are left when
    // the saved settings are applied.
    flashWordBits.clear();
    flashWordCount = 0;
    memoryType = MemoryTypeFlash;
    if (!model.flashWordAddress.isEmpty())
        flashWordAddress = model.flashWordAddress;
    (model.isBootImage ? bootImageRadio : userDataRadio)->setChecked(true);
    // The saved memory first (an unknown one leaves the selected row), taken
    // as a memory change takes it but without a probe of its own: on load the
    // image is probed once, by the file field, with the memory it goes to,
    // and only as a boot image, so user data draws no complaint about a
    // missing boot header. A row already selected keeps the address field
    // as the reload left it.
    int row = model.flashType.isEmpty() ? 0 : -1;
    for (int i = 0; row < 0 && i < memoryCombo->count(); ++i) {
        if (memoryCombo->itemData(i).value<MemoryItemInfo>().value == model.flashType)
            row = i;
    }
    const bool otherRow = row >= 0 && row < memoryCombo->count() && row != memoryCombo->currentIndex();
    if (otherRow) {
        const QSignalBlocker blocker(memoryCombo);
        memoryCombo->setCurrentIndex(row);
    }
    // With row 0 selected and the saved memory found at row 2, otherRow is true and the address of
    // row 2 goes into the field. If it is found at row 0 or not at all, row 0 is applied without
    // its address. An empty list gives -1, which applyMemoryRow ignores.
    applyMemoryRow(memoryCombo->currentIndex(), otherRow);
    if (!model.imagePath.isEmpty()) {
        imagePath = model.imagePath;
        fileSelect->setText(model.imagePath);
    }
    // This comes after the file field, whose probe may have filled in words from the image: saved
    // custom words replace them. A saved text of "0x1,0x2" gives two words. An empty text means
    // that no custom configuration was saved.
    if (!model.flashWord.isEmpty()) {
        parseFlashString2Word(model.flashWord.split(QLatin1Char(',')));
        customCheck->setChecked(true);
    } else {
        customCheck->setChecked(false);
    }
    initCustomMemoryControlUi();
}

void ImageProgrammeTab::storeImgProgModel()
{
    // Changes only the model in memory; writing the file is left to the caller, so
    // slotSyncBtnClicked can save it together with the stage. The words are stored only when the
    // custom box is checked, since loadData derives the state of that box from whether the text is
    // empty.
    ImgProgModel &model = SettingConfig::instance()->model.imgProg;
    model.imagePath = imagePath;
    model.flashAddress = addressEdit->text();
    model.isBootImage = bootImageRadio->isChecked();
    model.flashWord = customCheck->isChecked() ? flashWords : QString();
    model.flashType = currentMemory().value;
}

void ImageProgrammeTab::saveImgProgModel()
{
    storeImgProgModel();
    // A failed write is logged and nothing more: the run goes ahead and the model in memory keeps
    // the new values.
    if (!SettingConfig::instance()->save())
        emit signalAddLogs(tr("Cannot write the setting file!"), LogError);
}

MemoryItemInfo ImageProgrammeTab::currentMemory() const
{
    // With no row selected the data is an invalid QVariant and the result is a default-constructed
    // MemoryItemInfo.
    return memoryCombo->currentData().value<MemoryItemInfo>();
}

MemoryConfigInfo ImageProgrammeTab::currentConfig() const
{
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    return memoryType == MemoryTypeEmmc ? soc.emmcConfig : soc.flashConfig;
}

// ---- Run button ----

void ImageProgrammeTab::resetRunBtnStatus()
{
    // Mode 0 only programs, mode 1 also asks for the checksum. Going back to 0 matters because the
    // arrow may be disabled next, and the engineer could then no longer leave mode 1.
    runMode = 0;
    runArrowButton->setEnabled(isSupportVerifyChecksum());
    updateRunBtnText();
}

void ImageProgrammeTab::updateRunBtnText()
{
    // The doubled ampersand shows as a single one on the button; a single one in the text would
    // mark a shortcut letter.
    const QString text = runMode == 1 ? tr("Program && Checksum") : tr("Program");
    runButton->setText(text);
    runButton->setToolTip(text);
}

void ImageProgrammeTab::slotRunDownArrowBtnClicked()
{
    // popup returns at once, so the menu has to outlive this method; it deletes itself when it
    // closes.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("imageProgrammeRunMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList texts = {tr("Program"), tr("Program && Checksum")};
    // The position in texts is the run mode and travels in the action's data. Reordering the texts
    // would change what runMode means in updateRunBtnText and createCommandList.
    for (int mode = 0; mode < texts.size(); ++mode) {
        QAction *action = menu->addAction(texts[mode]);
        action->setCheckable(true);
        action->setChecked(mode == runMode);
        action->setData(mode);
    }
    connect(menu, &QMenu::triggered, this, &ImageProgrammeTab::slotRunDownArrowMenuTriggered);
    // While the menu is open the button may miss the pointer leaving it. The HoverLeave sent here
    // keeps it from staying drawn as hovered.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QEvent leave(QEvent::HoverLeave);
        QCoreApplication::sendEvent(runArrowButton, &leave);
    });
    // Lines up the right edges of menu and button: with the button's right edge at x = 500 and a
    // menu 160 wide, the menu starts at x = 340. The size hint is used because the menu has not
    // been shown yet.
    const QPoint below = runArrowButton->mapToGlobal(QPoint(runArrowButton->width(), runArrowButton->height()));
    menu->popup(below - QPoint(menu->sizeHint().width(), 0));
}

void ImageProgrammeTab::slotRunDownArrowMenuTriggered(QAction *action)
{
    runMode = action->data().toInt();
    updateRunBtnText();
}

void ImageProgrammeTab::slotRunBtnClicked()
{
    // Building comes before saving, because createCommandList refreshes imagePath and flashWords,
    // which go into the model. A request that fails its checks leaves the saved settings as they
    // were.
    if (createCommandList()) {
        saveImgProgModel();
        emit signalImageProgrammeRun(cmdList);
    } else {
        emit signalAddLogs(tr("Run command failed!"), LogError);
    }
}

void ImageProgrammeTab::slotSyncBtnClicked()
{
    // The questions and the capacity check all come before the first change to the settings. Up to
    // then only the tab's own state has changed, so a cancel leaves the stored commands alone.
    if (!createCommandList()) {
        emit signalAddLogs(tr("Synchronize command failed!"), LogError);
        return;
    }
    if (cmdList.isEmpty())
        return;
    const int stageChoice = DialogSeam::custom(
        this, QMessageBox::Information, tr("Tips"),
        tr("Which stage in Production Commands do you want the commands synchronize to?"),
        {tr("Open Stage"), tr("Close Stage"), tr("Cancel")});
    // The answer is the index of the button: 0 opens, 1 closes, and any other value, Cancel
    // included, ends the synchronization.
    if (stageChoice != 0 && stageChoice != 1)
        return;
    const EDownloadStageType stage = stageChoice == 0 ? DownloadStageOpen : DownloadStageClose;
    SettingConfig *config = SettingConfig::instance();
    bool append = false;
    if (config->isBatchProdHasCommands(stage)) {
        const int how = DialogSeam::custom(
            this, QMessageBox::Information, tr("Synchronize Tip"),
            tr("Do you want to reset the original batch command or append the commands to the batch commands?"),
            {tr("Reset"), tr("Append"), tr("Cancel")});
        if (how != 0 && how != 1)
            return;
        append = how == 1;
    }
    // This has to wait for the reset-or-append answer, which is one of its inputs. A stage without
    // commands is not asked about and keeps append false.
    if (!config->stageTakes(stage, cmdList.size(), append)) {
        DialogSeam::warning(this, tr("Warning"), SettingConfig::stageFullText(), QMessageBox::Ok);
        return;
    }
    // The tab's settings go into the same write as the stage: the file is
    // written whole, once per Sync.
    storeImgProgModel();
    if (!config->updateBatchProdCommandList(cmdList, stage, append))
        emit signalAddLogs(tr("Cannot write the setting file!"), LogError);
    emit signalBatchProdCmdUpdate();
}

// ---- Image file and type ----

void ImageProgrammeTab::slotImgSltClicked()
{
    const QString current = fileSelect->text();
    const QString start = current.isEmpty() ? AppFolder::path() : QFileInfo(current).absolutePath();
    const QString chosen = DialogSeam::getOpenFileName(this, tr("Select"), start, QStringLiteral("Bin (*.bin)"));
    // A cancelled dialog gives an empty path, which must not wipe the one already in the field.
    if (!chosen.isEmpty())
        slotImagePathUpdated(chosen);
}

void ImageProgrammeTab::slotImagePathUpdated(const QString &path)
{
    // Paths from the file dialog and from the editor both arrive here. The probe is started by the
    // change of the field's text, not by this method. A typed path does not come this way and
    // reaches imagePath only in createCommandList.
    imagePath = path;
    fileSelect->setText(path);
}

void ImageProgrammeTab::slotFileSelectWgtTextChanged()
{
    // An empty field returns early, so clearing it in reloadConfiguration does not log a missing
    // file.
    const QString path = fileSelect->text();
    if (path.isEmpty())
        return;
    // The offsets of the previous image go before the file is looked at, so a missing file does
    // not leave them in place.
    flashCfgOffset.reset();
    bootHeaderOffset.reset();
    if (!QFileInfo(path).isFile()) {
        emit signalAddLogs(tr("File not found! Path: ") + path, LogError);
        return;
    }
    // The order of the two conditions matters: checkBootImage may also replace the words and the
    // address, so it must not run here for user data.
    if (bootImageRadio->isChecked() && !checkBootImage(true))
        showUnrecognisedImageBox();
}

void ImageProgrammeTab::showUnrecognisedImageBox()
{
    // The handler returns at once; the question comes from the event loop.
    QTimer::singleShot(0, this, [this] {
        // The answers press the real buttons so that the usual handlers run; setChecked on the
        // radio button would bypass slotImageTypeRadioBtnClicked. The timer is bound to the tab
        // and does not fire once the tab is destroyed.
        const int choice = DialogSeam::custom(
            this, QMessageBox::Warning, tr("Warning"),
            tr("Can not find flash config or boot header in this image! Please Edit the image to ensure it can be "
               "recognized by BootRom correctly!Or you can switch to user data to program the image forcefully!"),
            {tr("Edit Image"), tr("Switch to User Data"), tr("Cancel")});
        if (choice == 0)
            editButton->click();
        else if (choice == 1)
            userDataRadio->click();
    });
}

void ImageProgrammeTab::slotImageTypeRadioBtnClicked()
{
    // clicked also arrives when the selected button is clicked again. Comparing with the
    // remembered type filters that out: while user data is remembered only a switch to boot image
    // counts, and the other way round.
    if (!s_rememberedBootImage) {
        if (!bootImageRadio->isChecked())
            return;
        s_rememberedBootImage = true;
        // The flash configuration in the image is of use to flash only, so with eMMC the switch
        // ends here, without a question or a probe.
        if (memoryType != MemoryTypeFlash)
            return;
        if (customCheck->isChecked()) {
            const auto answer = DialogSeam::information(
                this, tr("Tips"),
                tr("Do you want to detect the flash configuration in image file directly? Then the custom flash "
                   "configuration will be cancelled!"),
                QMessageBox::Yes | QMessageBox::No);
            // Declining keeps the custom words and also skips the probe below.
            if (answer != QMessageBox::Yes)
                return;
            customCheck->setChecked(false);
        }
        // The path has not changed, so the field sends no signal; calling its handler directly
        // probes the same file as a boot image.
        slotFileSelectWgtTextChanged();
        return;
    }
    if (!userDataRadio->isChecked())
        return;
    s_rememberedBootImage = false;
    if (!customCheck->isChecked()) {
        const QString kind = memoryType == MemoryTypeEmmc ? QStringLiteral("EMMC") : QStringLiteral("FLASH");
        const auto answer = DialogSeam::information(
            this, tr("Tips"),
            tr("Do you want to select the custom ") + kind + tr(" configuration to ensure image programme success?"),
            QMessageBox::Yes | QMessageBox::No);
        // Checking the box enables the table's fields through slotFlashTitleChkStateChanged.
        // Declining leaves the type switched and the words as they are.
        if (answer == QMessageBox::Yes)
            customCheck->setChecked(true);
    }
}

// ---- Memory and configuration words ----

void ImageProgrammeTab::slotMemoryIdCurrentIndexChanged(int index)
{
    if (index < 0)
        return;
    applyMemoryRow(index, true);
    // applyMemoryRow has just dropped the words, including those read from the image. For flash a
    // new probe can bring them back and work out the address for the new memory.
    if (memoryType != MemoryTypeEmmc)
        checkBootImage(true);
}

void ImageProgrammeTab::applyMemoryRow(int index, bool takeAddress)
{
    if (index < 0)
        return;
    const MemoryItemInfo memory = memoryCombo->itemData(index).value<MemoryItemInfo>();
    const EMemoryType previous = memoryType;
    // The kind must be set before the words are reset: the rebuild reads currentConfig, which
    // chooses between the eMMC and the flash configuration by memoryType.
    memoryType = memory.type;
    resetFlashWords();
    if (takeAddress)
        addressEdit->setText(memoryType == MemoryTypeEmmc ? memory.sectorIndex : memory.address);
    // The address label and the custom box title name the memory's kind.
    retranslateUi();
    if (previous != memoryType)
        initCustomMemoryControlUi();
}

void ImageProgrammeTab::resetFlashWords()
{
    // A count of 0 makes initCustomMemoryControlUi see the words as missing. It then creates empty
    // ones and marks them fresh for the table.
    flashWordCount = 0;
    flashWordBits.clear();
    initCustomMemoryControlUi();
}

void ImageProgrammeTab::parseFlashString2Word(const QStringList &words)
{
    // Takes the words as they were found or loaded, so none of them is marked fresh. Neither their
    // number nor their width is compared with the SoC here; callers run initCustomMemoryControlUi
    // next for that.
    flashWordBits.clear();
    freshWords.clear();
    flashWordCount = words.size();
    for (const QString &word : words)
        flashWordBits << Utils::converHexStr2Binary(word.trimmed());
}

void ImageProgrammeTab::initCustomMemoryControlUi()
{
    const MemoryConfigInfo config = currentConfig();
    // The count from the database is held between 0 and the largest number of words allowed, so a
    // bad entry cannot blow up the list.
    const int count = qBound(0, int(config.optionCount), MemoryConfigWords::MaxWordCount);
    // Words are left alone only if their number is exactly the SoC's count. Otherwise the list is
    // cut or extended with empty entries: two words against a count of 4 keep words 0 and 1 and
    // gain empty words 2 and 3, which are marked fresh below.
    if (!(flashWordCount != 0 && !flashWordBits.isEmpty() && flashWordCount == count)) {
        flashWordBits.resize(count);
        flashWordCount = count;
    }
    // Removes the marks of words that were cut off, so no mark points past the end of the list.
    for (auto it = freshWords.begin(); it != freshWords.end();)
        it = *it < flashWordBits.size() ? std::next(it) : freshWords.erase(it);
    // A word without bits has no value yet. This must be noted before the padding below, after
    // which it would look like a word that was set to zero.
    for (int i = 0; i < flashWordBits.size(); ++i) {
        if (flashWordBits[i].isEmpty())
            freshWords.insert(i);
    }
    // Widens a word to what its options ask for, with zeros in the new bits, and does not shorten
    // any: a 24-bit word under a 32-bit option gains 8 bits. Options with an index past the list
    // or a width above 64 are passed over.
    for (const MemoryConfigOption &option : config.options) {
        const int i = int(option.index);
        if (i < flashWordBits.size() && flashWordBits[i].size() < int(option.bits) && option.bits <= 64)
            flashWordBits[i].resize(int(option.bits));
    }
    customTable->rebuild(config, flashWordBits, freshWords);
    // The state of the custom box is applied again after each rebuild, so the fields are enabled
    // only while it is checked.
    slotFlashTitleChkStateChanged(customCheck->checkState());
}

void ImageProgrammeTab::slotFlashTitleChkStateChanged(int state)
{
    customTable->setFieldsEnabled(state == Qt::Checked);
}

void ImageProgrammeTab::slotFlashWordCalculated()
{
    const QList<MemoryConfigFieldValue> fields = customTable->fieldValuesToWrite();
    if (fields.isEmpty()) {
        // Nothing chosen: the words stay exactly as found or loaded, their
        // count in word 0 included.
        QStringList words;
        for (const QBitArray &word : qAsConst(flashWordBits))
            words << QStringLiteral("0x") + Utils::convertBinary2HexStr(word);
        // Joined by commas without blanks, the form that loadData splits again when the settings
        // are loaded.
        flashWords = words.join(QLatin1Char(','));
    } else {
        // The builder starts from the words held now and takes the fields one after the other. Its
        // result replaces both the text and the bits, so the two stay in step; its complaints are
        // logged but do not stop the calculation.
        MemoryConfigWords builder(currentConfig(), flashWordBits);
        for (const MemoryConfigFieldValue &field : fields)
            builder.setField(field);
        for (const QString &line : builder.messages())
            emit signalAddLogs(line, LogError);
        flashWords = builder.wordsText();
        flashWordBits = builder.words();
        flashWordCount = flashWordBits.size();
    }
    // The marks go once the text has been made. The next initCustomMemoryControlUi marks again
    // those words that still have no bits.
    freshWords.clear();
    emit signalAddLogs(QStringLiteral("Current Memory Configuration Option: [") + flashWords + QStringLiteral("]"),
                       LogDebug);
}

// ---- Probe and command list ----

void ImageProgrammeTab::addLogs(const QList<BootImageProbe::LogLine> &lines)
{
    for (const auto &line : lines)
        emit signalAddLogs(line.first, line.second);
}

bool ImageProgrammeTab::checkBootImage(bool updateAddress)
{
    const BootImageProbe::Result result = BootImageProbe::checkBootImage(fileSelect->text(), customCheck->isChecked());
    addLogs(result.logs);
    // An offset is replaced only when this probe found one; slotFileSelectWgtTextChanged therefore
    // clears both before a new file is probed.
    if (result.flashCfgOffset)
        flashCfgOffset = result.flashCfgOffset;
    if (result.bootHeaderOffset)
        bootHeaderOffset = result.bootHeaderOffset;
    // An image without words leaves the held ones alone. Words that were found go through the
    // rebuild, which fits them to the SoC's count and shows them in the table.
    if (!result.flashWords.isEmpty()) {
        parseFlashString2Word(result.flashWords);
        initCustomMemoryControlUi();
    }
    // The address is worked out from the probe and the base address of the selected memory, hence
    // the need for a selected row. If no address comes out of it, the field keeps its text.
    if (updateAddress && memoryType == MemoryTypeFlash && memoryCombo->currentIndex() >= 0) {
        if (const auto address = BootImageProbe::programAddress(result, currentMemory().address))
            addressEdit->setText(*address);
    }
    return result.usable();
}

bool ImageProgrammeTab::createCommandList()
{
    // The request reads the widgets directly, so a path or address typed just before the click
    // counts.
    ImageCommandList::Request request;
    request.imagePath = fileSelect->text();
    request.bootImage = bootImageRadio->isChecked();
    request.memoryType = memoryType;
    request.programAddress = addressEdit->text();
    request.customWords = customCheck->isChecked();
    if (!request.imagePath.isEmpty())
        imagePath = request.imagePath;
    flashCfgOffset.reset();
    bootHeaderOffset.reset();
    const ImageCommandList::Check check = ImageCommandList::checkRequest(request);
    flashCfgOffset = check.probe.flashCfgOffset;
    bootHeaderOffset = check.probe.bootHeaderOffset;
    // Words from the image are taken over even if the check failed, so the table shows what the
    // probe found.
    if (!check.probe.flashWords.isEmpty()) {
        parseFlashString2Word(check.probe.flashWords);
        initCustomMemoryControlUi();
    }
    // check.logs already begins with the probe's lines; logging check.probe.logs too would print
    // them twice.
    addLogs(check.logs);
    if (!check.ok)
        return false;
    // This must follow the take-over of the image's words above: for eMMC without custom words it
    // throws them away again in favour of the defaults.
    if (check.resetWordsToDefaults)
        resetFlashWords();
    // Brings flashWords in line with the final words. Without this call the list would carry the
    // text of an earlier calculation, or none.
    slotFlashWordCalculated();

    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    ImageCommandList::Parts parts;
    parts.flashWordAddress = flashWordAddress;
    parts.memoryId = currentMemory().value;
    parts.programAddress = request.programAddress;
    parts.imagePath = imagePath;
    parts.flashWords = flashWords;
    parts.verifyChecksum = runMode == 1;
    parts.loadDummyCfgBin = ImageCommandList::isTrueSetting(soc.baseInfo.value(QStringLiteral("loadDummyCfgBin")));
    parts.dummyCfgPath = AppFolder::path() + QStringLiteral("/dummy_cfg.bin");
    QList<BootImageProbe::LogLine> logs;
    // logs receives only what building adds, such as a missing placeholder file; that is a warning
    // and does not make the method fail.
    cmdList = ImageCommandList::buildCommands(parts, &logs);
    addLogs(logs);
    return true;
}

// ---- Image editor ----

void ImageProgrammeTab::slotMenuImageEditClicked()
{
    slotImageEditClicked(true);
}

void ImageProgrammeTab::slotImageEditClicked(bool isMainMenuClicked)
{
    // From the main menu the editor opens for a boot image whatever the radio buttons say; the
    // tab's own Edit button follows them.
    const bool userData = !isMainMenuClicked && userDataRadio->isChecked();
    const QStringList arguments =
        ImageEditorLauncher::arguments(CommonInfo::instance()->currentStandardSocType(),
                                       AppConfigInfo::instance().getLanguage() == 1, userData, fileSelect->text());
    // The result needs no handling, because the launcher logs a missing editor itself. A path the
    // editor reports later comes back through slotImagePathUpdated.
    editor->start(AppFolder::path(), arguments);
}

}  // namespace DevelopViews
