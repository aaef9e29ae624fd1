// The OTP tab: its widgets, the read chain and the read table.
#include "otptab.h"

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "dialogseam.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "utils.h"

#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace DevelopViews {

// The legend and the cells take their colours from the same constants, so they agree. normal_color
// is for words that are not secret in OTP-only mode, whose legend names the secret class alone.
const QColor identify_color(0, 150, 255);
const QColor secure_color(200, 200, 0);
const QColor secret_color(255, 50, 0);
const QColor general_color(0, 200, 0);
const QColor normal_color(255, 255, 255);

namespace {
// The index is the absolute word index, not the table position; slotReadTableWgtItemEntered()
// takes it back from the item under the mouse.
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;

QString colorText(const QColor &color)
{
    // rgba() puts the alpha first: QColor(0, 150, 255) gives "ff0096ff", which the legend uses as
    // #AARRGGBB. The full alpha also keeps the text at eight digits, as no leading zero is lost.
    return QString::number(color.rgba(), 16);
}

// The buttons get no text here; retranslateUi() sets it, so that a language change can set it
// again.
QToolButton *makeToolButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    return button;
}
}  // namespace

// The order matters: signals are connected once the widgets exist and before initStatus() sets the
// start values, so those values already run through the slots. The style sheet comes last, when
// the widgets have their object names.
OTPTab::OTPTab(QWidget *parent) : QWidget(parent)
{
    initUi();
    connectSignals();
    initStatus();
    loadQss();
}

// A closing window ends every open link through the run controller; the tab
// emits nothing while it is destroyed, its receivers may be gone already.
OTPTab::~OTPTab() = default;

void OTPTab::initUi()
{
    setObjectName(QStringLiteral("OTPTab"));
    setAccessibleName(QStringLiteral("OTP"));
    // Installed before the two calls below, which fetch it through layout(). retranslateUi()
    // follows them because it touches the widgets of both.
    auto *layout = new QVBoxLayout(this);
    initTitleUi();
    initContentUi();
    retranslateUi();
    Q_UNUSED(layout);
}

// The two radio buttons share a parent and so exclude each other: checking one unchecks the other.
// That is why connectSignals() needs the toggled signal of just one of them.
void OTPTab::initTitleUi()
{
    readViewRB = new QRadioButton(this);
    readViewRB->setObjectName(QStringLiteral("readViewRB"));
    readViewRB->setAccessibleName(QStringLiteral("Read View"));
    writeViewRB = new QRadioButton(this);
    writeViewRB->setObjectName(QStringLiteral("writeViewRB"));
    writeViewRB->setAccessibleName(QStringLiteral("Write View"));
    tipsLabel = new QLabel(this);
    tipsLabel->setObjectName(QStringLiteral("otpTipsLabel"));
    tipsLabel->setAccessibleName(QStringLiteral("OTP write tips"));
    // A warm red that reads on the dark ground (the secret words' red does not).
    tipsLabel->setStyleSheet(QStringLiteral("color: rgb(255, 110, 80);"));
    tipsLabel->hide();
    writeBtn = makeToolButton(QStringLiteral("otpWriteBtn"), this);
    importBtn = makeToolButton(QStringLiteral("otpImportBtn"), this);
    exportBtn = makeToolButton(QStringLiteral("otpExportBtn"), this);
    vexoBtn = makeToolButton(QStringLiteral("otpVexoBtn"), this);
    syncBtn = makeToolButton(QStringLiteral("otpSyncBtn"), this);
    refreshBtn = makeToolButton(QStringLiteral("otpRefreshBtn"), this);

    auto *title = new QHBoxLayout;
    title->addWidget(readViewRB);
    title->addWidget(writeViewRB);
    title->addWidget(tipsLabel);
    title->addStretch();
    for (QToolButton *button : {writeBtn, importBtn, exportBtn, vexoBtn, syncBtn, refreshBtn}) {
        title->addWidget(button);
    }
    // The cast relies on initUi() having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(title);
}

void OTPTab::initContentUi()
{
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("otpStack"));
    readPage = initReadView();
    writePage = initWriteView();
    stack->addWidget(readPage);
    stack->addWidget(writePage);
    static_cast<QVBoxLayout *>(layout())->addWidget(stack);
}

QWidget *OTPTab::initReadView()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("otpReadPage"));
    readTitleLabel = new QLabel(page);
    legendLabel = new QLabel(page);
    legendLabel->setObjectName(QStringLiteral("otpLegendLabel"));
    legendLabel->setTextFormat(Qt::RichText);
    // Its words keep the colours of their classes, on a ground dark enough for
    // each of them to read.
    legendLabel->setStyleSheet(QStringLiteral("background: #161616; border-radius: 4px; padding: 2px 8px;"));
    readColumnLabel = new QLabel(page);
    readColumnCombo = new QComboBox(page);
    readColumnCombo->setObjectName(QStringLiteral("readColumnCombo"));
    readColumnCombo->setAccessibleName(QStringLiteral("Read column number"));
    readTable = new QTableWidget(page);
    readTable->setObjectName(QStringLiteral("otpReadTable"));
    readTable->setAccessibleName(QStringLiteral("OTP Readable Words Table"));
    readTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items are placed by computed row and column; sorting would move rows while they are being
    // filled.
    readTable->setSortingEnabled(false);
    readTable->setAlternatingRowColors(true);
    // Without mouse tracking, itemEntered is not emitted while the mouse moves with no button
    // pressed, and the tooltips would not follow it.
    readTable->setMouseTracking(true);
    auto *header = new QHBoxLayout;
    header->addWidget(readTitleLabel);
    header->addWidget(legendLabel);
    header->addStretch();
    header->addWidget(readColumnLabel);
    header->addWidget(readColumnCombo);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(readTable);
    return page;
}

QWidget *OTPTab::initWriteView()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("otpWritePage"));
    writeTitleLabel = new QLabel(page);
    writeColumnLabel = new QLabel(page);
    writeColumnCombo = new QComboBox(page);
    writeColumnCombo->setObjectName(QStringLiteral("writeColumnCombo"));
    writeColumnCombo->setAccessibleName(QStringLiteral("Write column number"));
    addWordsBtn = makeToolButton(QStringLiteral("otpAddWordsBtn"), page);
    removeAllBtn = makeToolButton(QStringLiteral("otpRemoveAllBtn"), page);
    writeTable = new QTableWidget(page);
    writeTable->setObjectName(QStringLiteral("otpWriteTable"));
    writeTable->setAccessibleName(QStringLiteral("OTP Writable Words Table"));
    writeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicks on this table are handled through itemClicked, which needs no selection.
    writeTable->setSelectionMode(QAbstractItemView::NoSelection);
    writeTable->verticalHeader()->hide();
    auto *header = new QHBoxLayout;
    header->addWidget(writeTitleLabel);
    header->addStretch();
    header->addWidget(writeColumnLabel);
    header->addWidget(writeColumnCombo);
    header->addWidget(addWordsBtn);
    header->addWidget(removeAllBtn);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(writeTable);
    return page;
}

void OTPTab::connectSignals()
{
    // toggled also fires when code changes the button and just switches the page; clicked fires
    // for the user alone and may start a read. So openOTPTabWriteView() and initStatus() change
    // the view without touching the device.
    connect(readViewRB, &QRadioButton::toggled, this, &OTPTab::slotViewRadioClicked);
    connect(readViewRB, &QRadioButton::clicked, this, &OTPTab::slotReadRBClicked);
    connect(refreshBtn, &QToolButton::clicked, this, &OTPTab::slotRefreshBtnClicked);
    connect(readColumnCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OTPTab::slotAdjustReadTableData);
    connect(readTable, &QTableWidget::itemEntered, this, &OTPTab::slotReadTableWgtItemEntered);
    connect(writeColumnCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OTPTab::slotAdjustWriteTableData);
    connect(addWordsBtn, &QToolButton::clicked, this, &OTPTab::slotAddNewWordBtnClicked);
    connect(removeAllBtn, &QToolButton::clicked, this, &OTPTab::slotRemoveAllWordBtnClicked);
    connect(writeTable, &QTableWidget::itemClicked, this, &OTPTab::slotWriteTableItemClicked);
    connect(writeBtn, &QToolButton::clicked, this, &OTPTab::slotWriteBtnClicked);
    connect(syncBtn, &QToolButton::clicked, this, &OTPTab::slotSyncBtnClicked);
    connect(importBtn, &QToolButton::clicked, this, &OTPTab::slotImportBtnClicked);
    connect(exportBtn, &QToolButton::clicked, this, &OTPTab::slotExportBtnClicked);
    connect(vexoBtn, &QToolButton::clicked, this, &OTPTab::slotExportVexoProgBtnClicked);
}

void OTPTab::initStatus()
{
    // The first item added becomes current and already triggers the table slots, with a column
    // number of 1. From then on the combo boxes are not empty, so the row computation does not
    // divide by zero.
    for (int i = 1; i <= 16; ++i) {
        readColumnCombo->addItem(QString::number(i));
        writeColumnCombo->addItem(QString::number(i));
    }
    readColumnCombo->setCurrentText(QStringLiteral("8"));
    writeColumnCombo->setCurrentText(QStringLiteral("4"));
    // setChecked() emits no clicked signal, so no read starts here, before a configuration has
    // been loaded.
    readViewRB->setChecked(true);
    slotViewRadioClicked();
}

// Runs at construction and again on each language change, so it sets texts and creates nothing. At
// construction the write table has no header item yet, hence the null check for the address
// column.
void OTPTab::retranslateUi()
{
    readViewRB->setText(tr("Read View"));
    writeViewRB->setText(tr("Write View"));
    tipsLabel->setText(tr("(There exist OTP words need to be wrote!)"));
    writeBtn->setText(tr("Write"));
    importBtn->setText(tr("Import"));
    importBtn->setToolTip(tr("Import an OTP configuration to write view"));
    exportBtn->setText(tr("Export"));
    exportBtn->setToolTip(tr("Export to csv file"));
    vexoBtn->setText(tr("Convert to VEXO"));
    vexoBtn->setToolTip(
        tr("Convert OTP write view data into a format suitable for importing into VEXO as OTP data."));
    syncBtn->setText(tr("Sync to..."));
    syncBtn->setToolTip(tr("Synchronize to Production Commands"));
    refreshBtn->setText(tr("Refresh"));
    readTitleLabel->setText(tr("OTP Readable Words Table"));
    readColumnLabel->setText(tr("Column Number: "));
    writeTitleLabel->setText(tr("OTP Writable Words Table"));
    writeColumnLabel->setText(tr("Column Number: "));
    addWordsBtn->setText(tr("Add Words"));
    removeAllBtn->setText(tr("Remove All"));
    // The column titles are numbers, but for the first.
    if (QTableWidgetItem *address = writeTable->horizontalHeaderItem(0))
        address->setText(tr("Address"));
    if (AppConfigInfo::isOTPOnly()) {
        legendLabel->setText(QStringLiteral("%1:<font style='color:#%2'> %3</font>")
                                 .arg(tr("Classification"), colorText(secret_color), tr("Secret")));
    } else {
        // The nine values go into one arg() call, which replaces them together: a percent sign in
        // a translated word is not mistaken for a placeholder, as it could be with chained calls.
        legendLabel->setText(QStringLiteral("%1:<font style='color:#%2'> %3</font>/<font style='color:#%4'>%5</font>/"
                                            "<font style='color:#%6'>%7</font>/<font style='color:#%8'>%9</font>")
                                 .arg(tr("Classification"), colorText(identify_color), tr("Identify"),
                                      colorText(secure_color), tr("Secure"), colorText(secret_color), tr("Secret"),
                                      colorText(general_color), tr("General")));
    }
}

void OTPTab::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/otptab.qss"));
}

void OTPTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QWidget::changeEvent(event);
}

void OTPTab::showEvent(QShowEvent *event)
{
    // Starts a read when the tab is shown with none answered yet; autoRefreshReadView() holds the
    // conditions, so showing the tab again does not repeat it.
    autoRefreshReadView();
    QWidget::showEvent(event);
}

void OTPTab::log(const QString &text, LogLevel level)
{
    emit signalAddLogs(text, level);
}

void OTPTab::logLines(const OtpLogLines &lines)
{
    for (const OtpLogLine &line : lines) {
        log(line.text, line.level);
    }
}

// ---------------------------------------------------------------- read view

void OTPTab::reloadConfiguration()
{
    // Takes over a new chip or project: its OTP memory id, its fuse map and the saved write words.
    // The link is ended before the write view is rebuilt, and map and order are replaced together
    // because they describe the same words.
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    // Stays empty when the chip lists no OTP memory, instead of keeping the id of the previous
    // one.
    otpMemoryId.clear();
    for (const MemoryViewItemInfo &item : soc.memoryView) {
        if (item.name == CommonInfo::MEMORYVIEW_OTP_KEY_NAME) {
            otpMemoryId = item.value;
            break;
        }
    }
    fuseMap = soc.fuseMap;
    otpWordCount = uint(fuseMap.size());
    // A configuration change ends any read under way: its answers belong to
    // the earlier configuration.
    endLink();
    otpWriteMap = SettingConfig::instance()->model.otpWordMap;
    otpWriteOrder = SettingConfig::instance()->model.otpWordOrder;
    slotAdjustWriteTableData();
    // In this mode the words are read at once, provided the read view is showing and no earlier
    // answer is held.
    if (AppConfigInfo::isOTPOnly()) {
        autoRefreshReadView();
    }
}

void OTPTab::openOTPTabWriteView()
{
    writeViewRB->setChecked(true);
}

// Each view has its own buttons: export and refresh work on the words read, the others on the
// words to be written. Syncing is not offered in OTP-only mode.
void OTPTab::slotViewRadioClicked()
{
    const bool read = readViewRB->isChecked();
    exportBtn->setVisible(read);
    refreshBtn->setVisible(read);
    writeBtn->setVisible(!read);
    importBtn->setVisible(!read);
    vexoBtn->setVisible(!read);
    syncBtn->setVisible(!read && !AppConfigInfo::isOTPOnly());
    stack->setCurrentWidget(read ? readPage : writePage);
}

void OTPTab::slotReadRBClicked()
{
    // unitSize is 0 until a memory query has been answered. Clicking the button again later keeps
    // the words shown; Refresh reads them anew.
    if (unitSize == 0) {
        slotRefreshBtnClicked();
    }
}

void OTPTab::autoRefreshReadView()
{
    // A disabled tab starts no read by itself.
    if (isEnabled() && readViewRB->isChecked() && unitSize == 0) {
        slotRefreshBtnClicked();
    }
}

// May be called at any time: without an open link it does nothing. Once linkUuid is cleared, late
// answers carrying the old id no longer match and are dropped by the slots below.
void OTPTab::endLink()
{
    if (!linkUuid.isEmpty()) {
        emit signalLinkedCommandsEndSend(linkUuid, {});
        linkUuid.clear();
    }
}

void OTPTab::clearReadView()
{
    // The earlier read's link is ended first: no linked task waits for ever.
    endLink();
    // clear() removes items and headers but keeps the table's size, so the rows are removed
    // separately.
    readTable->clear();
    readTable->setRowCount(0);
    startAddress = 0;
    endAddress = 0;
    // Zero marks the view as unread, which is what lets autoRefreshReadView() and
    // slotReadRBClicked() start a read.
    unitSize = 0;
    memorySize = 0;
    otpReadWords.clear();
    // The lock bits come from this word; those of an earlier read must not decide which groups the
    // next read leaves out.
    firstWord = 0;
    firstWordBits.clear();
}

// Starts the read chain. The query's answer reaches slotLinkedRomMemoryQueried(), which asks for
// the first group; slotLinkedMemoryDataReadFinished() stores each group and asks for the next.
// When a step finishes and no further read was requested, slotLinkedStepFinished() closes the
// link.
void OTPTab::slotRefreshBtnClicked()
{
    clearReadView();
    const DownloadCommand query(CmdQueryRte, {{DownloadParamKey::memory, otpMemoryId}});
    readStepCount = 0;
    // The id is stored before the signal goes out, so an answer that arrives while the signal is
    // still being handled already matches.
    linkUuid = Utils::createUuid();
    emit signalLinkedCommandsRun(linkUuid, {query}, true, false, true);
}

void OTPTab::slotLinkedRomMemoryQueried(QString uuid, uint32_t start, uint32_t end, uint32_t unit, uint32_t size)
{
    // Answers to other links, or to a read that has since been replaced, are ignored.
    if (uuid != linkUuid) {
        return;
    }
    qInfo().noquote() << "startAddress: " << start << " endAddress: " << end << " unitSize: " << unit
                      << " memorySize: " << size;
    // Kept even if the check below fails: with a nonzero unitSize, showing the tab again does not
    // repeat a query whose answer was refused, while Refresh does.
    startAddress = start;
    endAddress = end;
    unitSize = unit;
    memorySize = size;
    const QString error =
        OtpModel::checkMemoryAttributes(start, end, size, AppConfigInfo::isOTPOnly() ? -1 : int(fuseMap.size()));
    if (!error.isEmpty()) {
        log(error, LogError);
        // No read is requested, so readStepCount stays 0 and the query's own step can close the
        // link.
        return;
    }
    // One entry for each word, all without a value at first; an entry left that way is shown as
    // "--".
    otpReadWords = OtpModel::ReadWords(int(size));
    if (size > 0) {
        sendMemoryReadRequest(uuid, start);
    }
}

// Asks for one group under the link already open; wordIndex is an absolute word index, not an
// offset into otpReadWords.
void OTPTab::sendMemoryReadRequest(const QString &uuid, uint32_t wordIndex)
{
    const DownloadCommand read(CmdReadMemory, {{DownloadParamKey::memoryId, otpMemoryId},
                                               {DownloadParamKey::address, OtpFiles::formatWord(wordIndex)},
                                               {DownloadParamKey::length, QStringLiteral("16")},
                                               {DownloadParamKey::showReadMemoryLog, QStringLiteral("false")}});
    // Counted before the signal, so that slotLinkedStepFinished() knows another step is coming
    // even if the step before it finishes right away.
    ++readStepCount;
    emit signalLinkedCommandsRun(uuid, {read}, true, false, true);
}

bool OTPTab::isSecretWord(uint32_t index) const
{
    if (AppConfigInfo::isOTPOnly()) {
        return AppConfigInfo::instance().isOTPWordSecret(index);
    }
    // Outside OTP-only mode the fuse map decides, and a word beyond its end counts as not secret.
    return index < uint32_t(fuseMap.size()) && fuseMap.at(int(index)).type == FuseWordSecret;
}

void OTPTab::slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec)
{
    if (uuid != linkUuid) {
        return;
    }
    QString error;
    // A block the model refuses ends the chain: no further read is requested, so the step now
    // finishing is the last and closes the link.
    if (!OtpModel::storeReadBlock(otpReadWords, startAddress, address, dataVec, &error)) {
        log(error, LogError);
        return;  // reading stops; what was read stays shown
    }
    // The first group holds the word with the lock bits. It must be taken over before
    // nextReadGroup() is called below, which decides by it; the dereference needs the block just
    // stored to have filled entry 0.
    if (address == startAddress) {
        firstWord = *otpReadWords.at(0);
        firstWordBits = OtpModel::lockWordBits(firstWord);
        log(OtpModel::firstWordLogLine(firstWord), LogDebug);
    }
    // Rebuilt after every group, so the table fills up while the read goes on.
    adjustReadViewData();
    // Lock bits and classes are looked up by absolute word index.
    const uint32_t endIndex = startAddress + uint32_t(otpReadWords.size());
    QVector<uint32_t> skipped;
    // The search starts just behind the group received. The groups it passes over come back in
    // skipped, by their first word index.
    const uint32_t next = OtpModel::nextReadGroup(address + OtpModel::kWordsPerRead, endIndex, firstWord,
                                                  [this](uint32_t i) { return isSecretWord(i); }, &skipped);
    for (uint32_t start : skipped) {
        // Group starts are absolute, entries are relative: with startAddress 8, start 16 and k 1
        // the entry is 9. The second condition stops a last group that reaches past the end of the
        // memory.
        for (uint32_t k = 0; k < OtpModel::kWordsPerRead && start + k - startAddress < uint32_t(otpReadWords.size()); ++k) {
            otpReadWords[int(start + k - startAddress)].reset();
        }
    }
    // At or past endIndex nothing more is requested, which leaves readStepCount unchanged and lets
    // the current step end the link.
    if (next < endIndex) {
        sendMemoryReadRequest(uuid, next);
    }
}

void OTPTab::slotLinkedStepFinished(QString uuid, int step, bool result)
{
    // A failed step closes the link like a successful one, so the link does not stay open after an
    // error.
    Q_UNUSED(result);
    // linkUuid is empty when no read is under way, so an empty id would match without the first
    // test. With two reads requested, readStepCount is 2: step 1 is passed over and step 2 ends
    // the link.
    if (uuid.isEmpty() || uuid != linkUuid || step != readStepCount) {
        return;
    }
    endLink();
    // A comparison that waited for this read runs now, on the words it brought. The flag is
    // cleared first, so one request gives one comparison, even if that starts another read.
    if (comparePending) {
        comparePending = false;
        compareReadVecWithWriteVec();
    }
}

QColor OTPTab::wordColor(uint32_t index) const
{
    if (AppConfigInfo::isOTPOnly()) {
        return isSecretWord(index) ? secret_color : normal_color;
    }
    // Words the fuse map does not describe are shown as general ones.
    if (index >= uint32_t(fuseMap.size())) {
        return general_color;
    }
    switch (fuseMap.at(int(index)).type) {
    case FuseWordIdentify:
        return identify_color;
    case FuseWordSecure:
        return secure_color;
    case FuseWordSecret:
        return secret_color;
    case FuseWordGeneral:
        return general_color;
    default:
        // An invalid colour tells adjustReadViewData() to leave the table's own text colour.
        return QColor();
    }
}

void OTPTab::slotAdjustReadTableData()
{
    adjustReadViewData();
}

// Builds the whole table anew from otpReadWords, for the column number chosen. It runs after each
// group read and whenever that number changes, and asks nothing of the device.
void OTPTab::adjustReadViewData()
{
    readTable->clear();
    const int columns = readColumnCombo->currentText().toInt();
    const int count = otpReadWords.size();
    readTable->setColumnCount(columns);
    // Rounded up, so a last row that is not full is kept: 100 words in 8 columns give (100 + 7) /
    // 8 = 13 rows.
    readTable->setRowCount(count == 0 ? 0 : (count + columns - 1) / columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        headers << QString::number(c);
    }
    readTable->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < readTable->rowCount(); ++row) {
        // Row titles show absolute word indexes. With startAddress 0, 100 words and 8 columns, row
        // 12 starts at 96 and its end, 103, is cut to 99: "96:99".
        const int first = int(startAddress) + row * columns;
        const int last = qMin(first + columns - 1, int(startAddress) + count - 1);
        auto *header = new QTableWidgetItem(QStringLiteral("%1:%2").arg(first).arg(last));
        header->setTextAlignment(Qt::AlignCenter);
        readTable->setVerticalHeaderItem(row, header);
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t index = startAddress + uint32_t(i);
        const std::optional<uint32_t> value = otpReadWords.at(i);
        auto *item = new QTableWidgetItem(value ? OtpFiles::formatWord(*value) : QStringLiteral("--"));
        item->setData(kIndexRole, index);
        // The role stays unset for a word without a value, which keeps it apart from a word that
        // was read as 0.
        if (value) {
            item->setData(kValueRole, *value);
        }
        item->setTextAlignment(Qt::AlignCenter);
        const QColor color = wordColor(index);
        if (color.isValid()) {
            item->setForeground(color);
        }
        if (!AppConfigInfo::isOTPOnly()) {
            // A word beyond the fuse map gets a tooltip with no fields.
            const QList<FuseWordFieldInfo> fields =
                index < uint32_t(fuseMap.size()) ? fuseMap.at(int(index)).fields : QList<FuseWordFieldInfo>();
            item->setToolTip(getReadTableItemTooltip(int(index), value, fields));
        }
        // Placed by the offset i, not by the absolute index: offset 10 in 8 columns is row 1,
        // column 2. The table takes ownership of the item.
        readTable->setItem(i / columns, i % columns, item);
    }
}

QString OTPTab::getReadTableItemTooltip(int index, std::optional<uint> value, const QList<FuseWordFieldInfo> &fields) const
{
    return OtpModel::readTableItemTooltip(index, value, fields);
}

// Shows the tooltip as soon as the mouse enters a cell, without the usual delay. The text is made
// from the current words rather than taken from the item.
void OTPTab::slotReadTableWgtItemEntered(QTableWidgetItem *item)
{
    if (!item || AppConfigInfo::isOTPOnly()) {
        return;
    }
    const uint32_t index = item->data(kIndexRole).toUInt();
    // The subtraction is unsigned and wraps for an index below startAddress: 2 - 4 gives
    // 4294967294. The test below therefore checks the index itself before the offset is used.
    const uint32_t at = index - startAddress;
    if (index < startAddress || at >= uint32_t(otpReadWords.size()) || index >= uint32_t(fuseMap.size())) {
        return;
    }
    QToolTip::showText(QCursor::pos(),
                       getReadTableItemTooltip(int(index), otpReadWords.at(int(at)), fuseMap.at(int(index)).fields));
}

}  // namespace DevelopViews
