// The OTP tab's write side: the write table, the words dialog, Write with the
// re-read and compare, Sync to a production stage and the image editor's
// messages.
#include "otptab.h"

#include "appconfiginfo.h"
#include "dialogseam.h"
#include "otpwordsdlg.h"
#include "settingconfig.h"
#include "taskresultkeys.h"
#include "utils.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>

namespace DevelopViews {

namespace {
// Both the address cell and the word cells carry their group's start word under this role;
// slotWriteTableItemClicked reads it back to find the group in otpWriteMap.
constexpr int kStartRole = Qt::UserRole;
// Zero-based position of a word inside its group, set on word cells only.
constexpr int kPositionRole = Qt::UserRole + 1;
}  // namespace

void OTPTab::slotAdjustWriteTableData()
{
    adjustWriteViewData();
}

// Rebuilds the whole table from otpWriteMap, so it must run after every change to the map. Rows
// appear in programming order, the same order buildCommandList uses, so the table shows what is
// burned first.
void OTPTab::adjustWriteViewData()
{
    writeTable->clear();
    // QTableWidget::clear() drops items and headers but keeps spans; old address spans would
    // otherwise cover cells of the new layout.
    writeTable->clearSpans();
    const int columns = writeColumnCombo->currentText().toInt();
    writeTable->setRowCount(0);
    writeTable->setColumnCount(1 + columns);
    QStringList headers{tr("Address")};
    for (int c = 1; c <= columns; ++c) {
        headers << QString::number(c);
    }
    writeTable->setHorizontalHeaderLabels(headers);
    const QVector<uint32_t> starts = OtpModel::programmingOrder(otpWriteMap, otpWriteOrder);
    const QList<uint> keys = otpWriteMap.keys();
    for (uint32_t start : starts) {
        // Shades alternate between neighbouring groups. Group 0 is first among the keys but is
        // listed last, so it takes keys.size(): keys 0, 16, 20 are shown as 16, 20, 0 with shades
        // 1, 2, 3. An imported order gives every group the same shade.
        const int shade = otpWriteOrder.isEmpty() ? (start == 0 ? keys.size() : keys.indexOf(start)) : 0;
        addOTPWords2WriteTable(start, otpWriteMap.value(start), shade, columns);
    }
    writeTable->resizeColumnToContents(0);
    updateOTPWriteTipsShowStatus();
}

// Appends one group below the rows already there. columns must be at least 1, since it is used as
// a divisor; an empty group adds no row.
void OTPTab::addOTPWords2WriteTable(uint32_t start, const QVector<OTPWordModel> &words, int shade, int columns)
{
    if (words.isEmpty()) {
        return;
    }
    const int firstRow = writeTable->rowCount();
    // Rounds up: 8 words in 3 columns give (8 + 2) / 3 = 3 rows, the last one only partly filled.
    const int rows = (words.size() + columns - 1) / columns;
    writeTable->setRowCount(firstRow + rows);
    // The range shown is inclusive: start 16 with 8 words reads "16:23".
    auto *address = new QTableWidgetItem(QIcon(QStringLiteral(":/img/otp_edit")),
                                         QStringLiteral("%1:%2").arg(start).arg(start + uint32_t(words.size()) - 1));
    QFont font = address->font();
    font.setItalic(true);
    address->setFont(font);
    address->setForeground(QColor(156, 160, 167));
    address->setBackground(QColor(70, 70, 70));
    address->setTextAlignment(Qt::AlignCenter);
    address->setData(kStartRole, start);
    writeTable->setItem(firstRow, 0, address);
    // A one-row group needs no span, and Qt warns about a span of a single cell.
    if (rows > 1) {
        writeTable->setSpan(firstRow, 0, rows, 1);
    }
    for (int position = 0; position < words.size(); ++position) {
        const OTPWordModel &word = words.at(position);
        auto *item = new QTableWidgetItem(word.isRandom ? QStringLiteral("random") : OtpFiles::formatWord(word.value));
        if (word.isRandom) {
            item->setForeground(QColor(173, 191, 13));
        }
        item->setData(kStartRole, start);
        item->setData(kPositionRole, position);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(shade % 2 ? QColor(48, 48, 48) : QColor(35, 35, 35));
        // Column 0 belongs to the address, hence the offset of 1. With 4 columns, position 5 lands
        // in the group's second row, column 2.
        writeTable->setItem(firstRow + position / columns, 1 + position % columns, item);
    }
}

// Copies the map and its order into the shared settings model together, so that neither is stored
// without the other. Calling save() is left to the caller.
void OTPTab::storeWriteMap()
{
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
    SettingConfig::instance()->model.otpWordOrder = otpWriteOrder;
}

// The flag in the settings is the single source: the label here and the dot on the tab both follow
// it. Call this after changing the flag.
void OTPTab::updateOTPWriteTipsShowStatus()
{
    const bool show = SettingConfig::instance()->isOTPWriteViewShowTips();
    tipsLabel->setVisible(show);
    emit signalShowTabsDotTips(show);
}

// Common entry for words from the dialog and from the image editor.
void OTPTab::slotOTPWordsAdd(uint32_t start, const QVector<OTPWordModel> &dataVec)
{
    // An imported order lists fixed starts, and programmingOrder leaves out groups it does not
    // name, so a newly added group would never be programmed. An empty order means all starts
    // ascending, with group 0 last.
    otpWriteOrder.clear();
    const OtpModel::EMergeResult result = OtpModel::mergeGroup(otpWriteMap, start, dataVec);
    storeWriteMap();
    SettingConfig *config = SettingConfig::instance();
    if (result == OtpModel::EMergeResult::Stored) {
        config->setOTPWriteViewShowTips(true);
    } else {
        // Reached for Removed and Unchanged. The tips go away only when the last group is gone;
        // otherwise the flag stays as it was.
        if (otpWriteMap.isEmpty()) {
            config->setOTPWriteViewShowTips(false);
        }
        config->save();
    }
    slotAdjustWriteTableData();
}

// Opens the dialog filled with the group at start, or empty when there is no start or no group
// there.
void OTPTab::showOTPWordDlg(std::optional<uint32_t> start)
{
    // Adding and editing alike: any merge cancels an imported programming
    // order, so the engineer is asked first.
    if (!otpWriteOrder.isEmpty()) {
        // No is the default button. Agreeing does not yet drop the order; slotOTPWordsAdd does
        // that once words arrive, so closing the dialog without words keeps the order.
        const auto answer = DialogSeam::warning(
            this, tr("Warning"),
            tr("Detected that the current OTP words are sorted. Adding new words will cancel the sorted status. Are "
               "you sure you want to proceed with adding them?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return;
        }
    }
    // The dialog has this tab as parent but is deleted at the end of this function; a QObject
    // detaches itself from its parent when destroyed, so it is not deleted twice.
    std::unique_ptr<OTPWordsDlg> dialog;
    if (start && otpWriteMap.contains(*start)) {
        QStringList words;
        for (const OTPWordModel &word : otpWriteMap.value(*start)) {
            words << OtpFiles::formatWord(word.value);
        }
        dialog.reset(new OTPWordsDlg(*start, words.join(QLatin1Char(',')), this));
    } else {
        dialog.reset(new OTPWordsDlg(this));
    }
    // Must be connected before exec, which returns only after the dialog has closed.
    connect(dialog.get(), &OTPWordsDlg::signalOTPWordsAdd, this, &OTPTab::slotOTPWordsAdd);
    DialogSeam::exec(dialog.get());
}

void OTPTab::slotAddNewWordBtnClicked()
{
    showOTPWordDlg(std::nullopt);
}

void OTPTab::slotRemoveAllWordBtnClicked()
{
    const auto answer = DialogSeam::warning(this, tr("Warning"), tr("Do you really want to remove all of the OTP words?"),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return;
    }
    otpWriteMap.clear();
    otpWriteOrder.clear();
    storeWriteMap();
    SettingConfig::instance()->setOTPWriteViewShowTips(false);
    slotAdjustWriteTableData();
}

// Only the address column reacts; a click on a word cell does nothing.
void OTPTab::slotWriteTableItemClicked(QTableWidgetItem *item)
{
    if (!item || item->column() != 0) {
        return;
    }
    // Copied out first, because rebuilding the table below deletes the clicked item.
    const uint32_t start = item->data(kStartRole).toUInt();
    const int answer = DialogSeam::custom(
        this, QMessageBox::Information, tr("Delete Tip"),
        tr("Do you want to edit the OTP words or delete them derectly which started at ") + QString::number(start),
        {tr("Edit"), tr("Delete"), tr("Cancel")});
    // The answer is the button's index: 0 edits, 1 deletes, anything else leaves the group alone.
    if (answer == 0) {
        showOTPWordDlg(start);
    } else if (answer == 1) {
        if (!otpWriteMap.contains(start)) {
            log(tr("Can not find data in dataMap"), LogError);
        } else {
            // otpWriteOrder may keep naming this start; programmingOrder skips starts that have no
            // group.
            otpWriteMap.remove(start);
            SettingConfig::instance()->model.otpWordMap = otpWriteMap;
            if (otpWriteMap.isEmpty()) {
                SettingConfig::instance()->setOTPWriteViewShowTips(false);
            }
            SettingConfig::instance()->save();
        }
        slotAdjustWriteTableData();
    }
}

void OTPTab::slotWriteBtnClicked()
{
    if (otpWriteMap.isEmpty()) {
        return;
    }
    // Stored and saved before the question, so the list is kept even when the answer is No.
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
    SettingConfig::instance()->save();
    if (DialogSeam::information(this, tr("Tips"), tr("Do you really want to write the OTP words in the list? "),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    OtpLogLines lines;
    // Draws the random words and puts their values into otpWriteMap, so a later compare checks the
    // values that were really sent.
    const QList<DownloadCommand> list =
        OtpModel::buildCommandList(otpWriteMap, otpWriteOrder, otpMemoryId, &Utils::createUuid432Bit, &lines);
    logLines(lines);
    // Set before the signal, since a directly connected receiver could finish the run before emit
    // returns.
    writePending = true;
    emit signalCommondsRun(list);
    // Stored a second time because the map now holds the drawn values.
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
    // Cleared as soon as the run starts; slotCmdRunFinished raises the tips again if the run
    // fails.
    SettingConfig::instance()->setOTPWriteViewShowTips(false);
    updateOTPWriteTipsShowStatus();
}

void OTPTab::slotCmdRunFinished(bool result, QMap<QString, QVariant> resultInfoMap)
{
    // The end of a read link is no answer to the write run, which is a run of
    // its own: a late link end must not take the write's place.
    if (!writePending || resultInfoMap.contains(RomCmd::TaskResultKey::linkedUuid) ||
        resultInfoMap.contains(RomCmd::TaskResultKey::linkedTaskInfo)) {
        return;
    }
    // Cleared before any box opens, so one write is answered once, even if another run ends while
    // the question is still showing.
    writePending = false;
    if (!result) {
        // The device refused or lost a word: the run's own lines say which.
        // The words still wait to be programmed, so the tips stay up.
        log(tr("Write OTP words failed!"), LogError);
        SettingConfig::instance()->setOTPWriteViewShowTips(true);
        updateOTPWriteTipsShowStatus();
        return;
    }
    if (DialogSeam::information(this, tr("Tips"), tr("Do you want to refresh the OTP words in read view? "),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Set before the refresh is started, so it already holds when the re-read's answers come in.
    comparePending = true;
    {
        // Keeps readViewRB's own signals silent, so the view switch comes from the direct call
        // below. The inner scope ends the blocking before that call.
        const QSignalBlocker blocker(readViewRB);
        readViewRB->setChecked(true);
    }
    slotViewRadioClicked();
    slotRefreshBtnClicked();
}

// Checks only that programmed bits read 1, so extra bits pass: for a written 0x5, a read 0x7 is
// accepted and 0x4 fails. The outcome goes to the log only.
void OTPTab::compareReadVecWithWriteVec()
{
    OtpLogLines lines;
    OtpModel::compareReadWithWrite(otpWriteMap, otpReadWords, startAddress, firstWord,
                                   [this](uint32_t i) { return isSecretWord(i); }, &lines);
    logLines(lines);
}

// Turns the list into the same commands as Write, but stores them in a production stage instead of
// running them.
void OTPTab::slotSyncBtnClicked()
{
    SettingConfig *config = SettingConfig::instance();
    // The file is written whole, once per Sync: with the stage when one is
    // stored, otherwise with the words as they stood before any random word
    // was drawn, while the model keeps the drawn ones.
    const OtpWriteMap undrawn = otpWriteMap;
    // Called on every exit that stores no stage: an empty list, either question cancelled, or a
    // stage that cannot take the commands.
    const auto saveUndrawn = [config, &undrawn, this] {
        config->model.otpWordMap = undrawn;
        config->save();
        config->model.otpWordMap = otpWriteMap;
    };
    config->model.otpWordMap = otpWriteMap;
    OtpLogLines lines;
    const QList<DownloadCommand> list =
        OtpModel::buildCommandList(otpWriteMap, otpWriteOrder, otpMemoryId, &Utils::createUuid432Bit, &lines);
    logLines(lines);
    config->model.otpWordMap = otpWriteMap;
    if (list.isEmpty()) {
        saveUndrawn();
        return;
    }
    const int stageAnswer = DialogSeam::custom(
        this, QMessageBox::Information, tr("Tips"),
        tr("Which stage in Production Commands do you want the commands synchronize to?"),
        {tr("Open Stage"), tr("Close Stage"), tr("Cancel")});
    if (stageAnswer != 0 && stageAnswer != 1) {
        saveUndrawn();
        return;
    }
    const EDownloadStageType stage = stageAnswer == 0 ? DownloadStageOpen : DownloadStageClose;
    // Stays false for a stage without commands, where there is nothing to append to and no
    // question is needed.
    bool append = false;
    if (config->isBatchProdHasCommands(stage)) {
        const int answer = DialogSeam::custom(
            this, QMessageBox::Information, tr("Synchronize Tip"),
            tr("Do you want to reset the original batch command or append the commands to the batch commands?"),
            {tr("Reset"), tr("Append"), tr("Cancel")});
        if (answer != 0 && answer != 1) {
            saveUndrawn();
            return;
        }
        append = answer == 1;
    }
    // Checked before the stage is touched, so a refused list leaves its commands as they were.
    if (!config->stageTakes(stage, list.size(), append)) {
        saveUndrawn();
        DialogSeam::warning(this, tr("Warning"), SettingConfig::stageFullText(), QMessageBox::Ok);
        return;
    }
    // The tips are cleared in the same write as the stage.
    config->model.base.showOTPWriteViewTips = false;
    // The model holds the drawn words by now, so the saved words agree with the values in the
    // stage's commands.
    config->updateBatchProdCommandList(list, stage, append);
    emit signalBatchProdCmdUpdate();
    updateOTPWriteTipsShowStatus();
}

// ------------------------------------------------------ image-editor messages

void OTPTab::applyWordsPayload(const QString &payload, int wordCount, const QString &kind)
{
    uint32_t start = 0;
    QVector<OTPWordModel> words;
    QString error;
    // A refused payload changes nothing in the map; kind only tells the log which message was at
    // fault.
    if (!OtpModel::parseWordsPayload(payload, wordCount, &start, &words, &error)) {
        log(kind + QStringLiteral(": ") + error, LogError);
        return;
    }
    // Replaces any group at start as a whole and drops an imported order without the question
    // showOTPWordDlg asks.
    slotOTPWordsAdd(start, words);
}

void OTPTab::slotOTPEXIPAdded(QString exipStr)
{
    // 0 accepts any number of words.
    applyWordsPayload(exipStr, 0, QStringLiteral("EXIPKEK"));
}

void OTPTab::slotOTPSRKHashAdded(QString srkHash)
{
    // Exactly 8 words, 256 bits; any other count is refused.
    applyWordsPayload(srkHash, 8, QStringLiteral("SRKHASH"));
}

void OTPTab::slotOTPEXIPEnabled(QString enableStr)
{
    bool set = false;
    uint32_t word = 0;
    uint32_t mask = 0;
    QString error;
    const OtpModel::EPayloadResult result = OtpModel::parseEnablePayload(enableStr, &set, &word, &mask, &error);
    if (result == OtpModel::EPayloadResult::Refused) {
        log(QStringLiteral("EXIPENABLE: ") + error, LogError);
    }
    // An Ignored payload ends here without a log line; only Refused is reported.
    if (result != OtpModel::EPayloadResult::Ok) {
        return;
    }
    // The rest of an existing group is kept: a first word 0x1 with mask 0x10 set becomes 0x11. If
    // clearing leaves a one-word group at 0, the merge removes that group.
    if (const auto group = OtpModel::applyMask(otpWriteMap, word, mask, set)) {
        slotOTPWordsAdd(word, *group);
    }
}

void OTPTab::slotOTPEXIPLocked(QString exipLockStr)
{
    bool set = false;
    uint32_t mask = 0;
    QString error;
    const OtpModel::EPayloadResult result = OtpModel::parseLockPayload(exipLockStr, &set, &mask, &error);
    if (result == OtpModel::EPayloadResult::Refused) {
        log(QStringLiteral("EXIPLOCK: ") + error, LogError);
    }
    if (result != OtpModel::EPayloadResult::Ok) {
        return;
    }
    // Lock bits live in word 0, so the target is always group 0. Each bit covers 4 words: words 16
    // to 23 are groups 4 and 5, mask 0x30. Group 0 is programmed last, so the locks come after the
    // words they protect.
    if (const auto group = OtpModel::applyMask(otpWriteMap, 0, mask, set)) {
        slotOTPWordsAdd(0, *group);
    }
}

void OTPTab::slotShowOTPWriteView()
{
    writeViewRB->setChecked(true);
    emit signalOpenOTPTabs();
}

}  // namespace DevelopViews
