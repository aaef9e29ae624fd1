/*
 * Lets the user compose a new device command or edit a stored one, and saves it to the settings.
 * An empty id means a new command; otherwise the command is looked up in the given stage's list
 * and its type and stage are locked. The command combo box selects one of the prepared panels, and
 * the dialog resizes to fit it. On OK the panel fills a copy of the command, store writes it to
 * the settings, and only then does the dialog announce the change and close. Any failure on the
 * way leaves it open with the input intact.
 */
#include "commanddlg.h"

#include "cmdchiperasewidget.h"
#include "cmdconfigmemorywidget.h"
#include "cmdemptywidget.h"
#include "cmderaseregionwidget.h"
#include "cmdloadimagewidget.h"
#include "cmdqueryrtewidget.h"
#include "cmdreadmemorywidget.h"
#include "cmdresetwidget.h"
#include "cmdverifychecksumwidget.h"
#include "cmdwritememorywidget.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "utils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

CommandDlg::CommandDlg(const QString &id, EDownloadStageType stage, int index, bool supportVerify, QWidget *parent)
    : QDialog(parent), id(id), index(index), editMode(!id.isEmpty()), supportVerify(supportVerify), stage(stage)
{
    // Queued signal connections need the registered type to carry the stage in
    // signalEditCommondUpdate.
    qRegisterMetaType<EDownloadStageType>();
    // The id is made once per dialog, not once per OK, so store can recognise the same new command
    // on a second attempt.
    if (!editMode)
        command.id = Utils::createUuid();
    initUi();
    // The sheet's fonts before any panel is shown: the dialog takes its
    // height from the shown panel's, measured in them.
    loadQss();
    // The order matters: initCombos offers only types that have a panel, connectSignals follows so
    // that filling the boxes does not trigger the slot, and retranslateUi needs the two stage
    // items to exist.
    initPanels();
    initCombos();
    connectSignals();
    retranslateUi();

    if (editMode) {
        selectStage(stage);
        const SettingsModel &model = SettingConfig::instance()->model;
        initStackStatus(stage == DownloadStageOpen ? model.openCommands : model.closeCommands);
    } else {
        // The first entry became current before the signal was connected, so its panel has to be
        // shown by hand.
        slotCmdCbbCurrentIndexChanged(commandCombo->currentIndex());
    }
    if (index >= 0)
        selectStage(stage);
}

void CommandDlg::initUi()
{
    setObjectName(QStringLiteral("CommandDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(640);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    commandLabel = new QLabel(this);
    commandLabel->setObjectName(QStringLiteral("DescLabel"));
    stageLabel = new QLabel(this);
    stageLabel->setObjectName(QStringLiteral("DescLabel"));
    parametersLabel = new QLabel(this);
    parametersLabel->setObjectName(QStringLiteral("DescLabel"));
    commandCombo = new QComboBox(this);
    commandCombo->setObjectName(QStringLiteral("CommandComboBox"));
    commandCombo->setView(new QListView(commandCombo));
    stageCombo = new QComboBox(this);
    stageCombo->setObjectName(QStringLiteral("StageComboBox"));
    stageCombo->setView(new QListView(stageCombo));
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("ParametersStackedWidget"));
    grid->addWidget(commandLabel, 0, 0);
    grid->addWidget(commandCombo, 0, 1);
    grid->addWidget(stageLabel, 1, 0);
    grid->addWidget(stageCombo, 1, 1);
    grid->addWidget(parametersLabel, 2, 0, 1, 2);
    grid->addWidget(stackedWidget, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();

    QHBoxLayout *buttons = DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().spacing(20));
    layout->addLayout(buttons);

    if (editMode) {
        commandCombo->setEnabled(false);
        stageCombo->setEnabled(false);
    }
    // The index goes to the settings together with the stage, so a given position ties the command
    // to the stage passed in.
    if (index >= 0)
        stageCombo->setEnabled(false);
}

void CommandDlg::initPanels()
{
    // Every panel is built once; each keeps its input while others are shown.
    panels.insert(CmdQueryRte, new CmdQueryRteWidget(supportVerify, this));
    panels.insert(CmdConfigMemory, new CmdConfigMemoryWidget(this));
    panels.insert(CmdReadMemory, new CmdReadMemoryWidget(this));
    panels.insert(CmdWriteMemory, new CmdWriteMemoryWidget(supportVerify, this));
    panels.insert(CmdEraseRegion, new CmdEraseRegionWidget(this));
    panels.insert(CmdEraseChip, new CmdChipEraseWidget(this));
    panels.insert(CmdLoadImage, new CmdLoadImageWidget(this));
    panels.insert(CmdReset, new CmdResetWidget(this));
    emptyPanel = new CmdEmptyWidget(this);
    panels.insert(CmdVerifyChecksum, new CmdVerifyChecksumWidget(this));

    for (int type : {CmdQueryRte, CmdConfigMemory, CmdReadMemory, CmdWriteMemory, CmdEraseRegion, CmdEraseChip,
                     CmdLoadImage, CmdReset}) {
        // slotCmdCbbCurrentIndexChanged picks pages by pointer, so the page order carries no
        // meaning there.
        stackedWidget->addWidget(panels.value(type));
    }
    stackedWidget->addWidget(emptyPanel);
    stackedWidget->addWidget(panels.value(CmdVerifyChecksum));
    // A stacked widget takes its size from its largest page, including pages not shown. Hiding the
    // contents keeps a tall panel from stretching the dialog for a short one.
    for (ICmdWidget *panel : qAsConst(panels))
        panel->contentWidget->hide();
}

void CommandDlg::initCombos()
{
    for (auto it = RomCmdNameMap.cbegin(); it != RomCmdNameMap.cend(); ++it) {
        const int type = it.key();
        if (!panels.contains(type))
            continue;  // no panel: never composed here
        if (type == CmdVerifyChecksum && !supportVerify)
            continue;
        // The type travels as item data; the rest of the dialog finds commands by it, never by row
        // or name.
        commandCombo->addItem(it.value(), type);
    }
    // The texts come from retranslateUi. It and selectStage rely on Open being item 0 and Close
    // item 1.
    stageCombo->addItem(QString(), static_cast<int>(DownloadStageOpen));
    stageCombo->addItem(QString(), static_cast<int>(DownloadStageClose));
}

void CommandDlg::connectSignals()
{
    connect(commandCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CommandDlg::slotCmdCbbCurrentIndexChanged);
    connect(cancelButton, &QToolButton::clicked, this, &CommandDlg::slotCancelBtnClicked);
    connect(okButton, &QToolButton::clicked, this, &CommandDlg::slotOkBtnClicked);
}

void CommandDlg::retranslateUi()
{
    setWindowTitle(tr("Command Dialog"));
    commandLabel->setText(tr("Select Commands: "));
    stageLabel->setText(tr("Select Stage: "));
    parametersLabel->setText(tr("Parameters: "));
    commandCombo->setAccessibleName(tr("Select Commands"));
    stageCombo->setAccessibleName(tr("Select Stage"));
    stageCombo->setItemText(0, tr("Open"));
    stageCombo->setItemText(1, tr("Close"));
    stackedWidget->setAccessibleName(tr("Parameters"));
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
}

void CommandDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/commanddlg.qss"));
}

void CommandDlg::selectStage(EDownloadStageType chosen)
{
    stageCombo->setCurrentIndex(chosen == DownloadStageOpen ? 0 : 1);
}

void CommandDlg::initStackStatus(const QList<DownloadCommand> &list)
{
    for (const DownloadCommand &stored : list) {
        if (stored.id != id)
            continue;
        storedFound = true;
        command = stored;
        ICmdWidget *panel = panels.value(stored.type);
        // A panel alone is not enough. A stored checksum verification on a device without verify
        // support has a panel but no entry, so findData gives -1 and the command counts as found
        // but not loaded.
        const int entry = commandCombo->findData(stored.type);
        if (panel == nullptr || entry < 0)
            return;  // not composed here: no panel is shown
        panel->getParameters(stored);
        storedLoaded = true;
        // Setting the index that is already current emits no signal, so in that case the slot is
        // called directly to show the panel.
        if (entry == commandCombo->currentIndex())
            slotCmdCbbCurrentIndexChanged(entry);
        else
            commandCombo->setCurrentIndex(entry);
        return;
    }
}

void CommandDlg::slotCmdCbbCurrentIndexChanged(int entry)
{
    for (ICmdWidget *panel : qAsConst(panels))
        panel->contentWidget->hide();
    ICmdWidget *panel = panels.value(commandCombo->itemData(entry).toInt());
    if (panel != nullptr) {
        stackedWidget->setCurrentWidget(panel);
        panel->contentWidget->show();
    } else {
        stackedWidget->setCurrentWidget(emptyPanel);
    }
    // Layouts learn of the hidden and shown panels through posted layout
    // requests; settle them first so the dialog's height follows this panel.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Cached size hints still belong to the previous panel; both calls drop them before the new
    // height is measured.
    stackedWidget->updateGeometry();
    layout->invalidate();
    fitToShownPanel();
}

void CommandDlg::fitToShownPanel()
{
    adjustSize();
    // adjustSize measures a page of wrapped lines at the dialog's preferred
    // width, not at the width it then gets, and keeps a window within two
    // thirds of its screen: the height is taken again at the dialog's width,
    // so the page is shown whole wherever the screen has room for it and
    // scrolls only where it has not.
    if (!layout->hasHeightForWidth())
        return;
    const QScreen *shownOn = screen();
    // This must follow adjustSize, because wrapped text needs a different height at each width and
    // the width is only settled then.
    const int wanted = layout->totalHeightForWidth(width());
    // With 900 wanted and 800 available on the screen the dialog becomes 800 high; with 500 wanted
    // it becomes 500.
    const int fitted = shownOn != nullptr ? qMin(wanted, shownOn->availableGeometry().height()) : wanted;
    if (height() != fitted)
        resize(width(), fitted);
}

void CommandDlg::slotOkBtnClicked()
{
    const auto chosenStage = static_cast<EDownloadStageType>(stageCombo->currentData().toInt());
    const int type = commandCombo->currentData().toInt();
    ICmdWidget *panel = panels.value(type);
    if (panel == nullptr)
        return;
    // Found but not loaded means the combo box still shows some other type, not the stored
    // command's.
    if (editMode && storedFound && !storedLoaded) {
        // Writing the first offered type's panel over it would lose the command.
        DialogSeam::warning(this, tr("Error"), tr("This command cannot be edited here!"), QMessageBox::Ok);
        return;
    }
    // The panel works on a copy, so a refusal leaves the command as it was.
    DownloadCommand composed = command;
    composed.type = type;
    // Panels only insert keys. If a write command changed from a folder to words kept its old
    // folder key, it would open on the folder again next time.
    composed.params.clear();
    if (!panel->setParameters(composed))
        return;
    command = composed;
    // store reads the member, so it is assigned first. If saving fails, the member keeps its id
    // for the next attempt.
    if (!store())
        return;
    // A new command's id is taken over only after a successful save, so that the signal can name
    // it.
    if (!editMode)
        id = command.id;
    emit signalEditCommondUpdate(chosenStage, id);
    accept();
}

bool CommandDlg::store()
{
    SettingConfig *settings = SettingConfig::instance();
    const auto chosenStage = static_cast<EDownloadStageType>(stageCombo->currentData().toInt());
    // A new command already in the lists got there on an attempt whose save
    // failed: it is replaced, not added twice.
    const bool alreadyAdded = !editMode && settings->getCommandinBatchProdList(command.id).id == command.id;
    // The target is the command to replace: the given id when editing, the new command's own id
    // when a failed attempt already added it, and empty for a true addition.
    const QString target = editMode || alreadyAdded ? (editMode ? id : command.id) : QString();
    // Only an addition needs a free place. A replacement does not lengthen the list, so it is
    // allowed even when the stage is full.
    if (target.isEmpty() && !settings->stageTakes(chosenStage, 1)) {
        DialogSeam::warning(this, tr("Error"), SettingConfig::stageFullText(), QMessageBox::Ok);
        return false;
    }
    if (!settings->insertCmd2DownloadCommand(chosenStage, target, index, command)) {
        DialogSeam::warning(this, tr("Error"), tr("The command could not be stored!"), QMessageBox::Ok);
        return false;
    }
    return true;
}

void CommandDlg::slotCancelBtnClicked()
{
    reject();
}
