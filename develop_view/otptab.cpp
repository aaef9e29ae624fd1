#include "otptab.h"

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "dialogseam.h"
#include "fusepnselectdlg.h"
#include "otpfileimport.h"
#include "otpfilewriter.h"
#include "otpwordscsv.h"
#include "otpwordsdlg.h"
#include "settingconfig.h"
#include "taskresultkeys.h"
#include "utils.h"
#include "vexoprogotpfile.h"

#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace DevelopViews {

const QColor identify_color(0, 150, 255);
const QColor secure_color(200, 200, 0);
const QColor secret_color(255, 50, 0);
const QColor general_color(0, 200, 0);
const QColor normal_color(255, 255, 255);

namespace {
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
constexpr int kStartRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;

QString colorText(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

QToolButton *makeToolButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    return button;
}
}  // namespace

OTPTab::OTPTab(QWidget *parent) : QWidget(parent)
{
    initUi();
    connectSignals();
    initStatus();
}

// A closing window ends every open link through the run controller; the tab
// emits nothing while it is destroyed, its receivers may be gone already.
OTPTab::~OTPTab() = default;

void OTPTab::initUi()
{
    setObjectName(QStringLiteral("OTPTab"));
    setAccessibleName(QStringLiteral("OTP"));
    auto *layout = new QVBoxLayout(this);
    initTitleUi();
    initContentUi();
    retranslateUi();
    Q_UNUSED(layout);
}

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
    tipsLabel->setStyleSheet(QStringLiteral("color: rgb(255, 50, 0);"));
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
    readColumnLabel = new QLabel(page);
    readColumnCombo = new QComboBox(page);
    readColumnCombo->setObjectName(QStringLiteral("readColumnCombo"));
    readColumnCombo->setAccessibleName(QStringLiteral("Read column number"));
    readTable = new QTableWidget(page);
    readTable->setObjectName(QStringLiteral("otpReadTable"));
    readTable->setAccessibleName(QStringLiteral("OTP Readable Words Table"));
    readTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    readTable->setSortingEnabled(false);
    readTable->setAlternatingRowColors(true);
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
    for (int i = 1; i <= 16; ++i) {
        readColumnCombo->addItem(QString::number(i));
        writeColumnCombo->addItem(QString::number(i));
    }
    readColumnCombo->setCurrentText(QStringLiteral("8"));
    writeColumnCombo->setCurrentText(QStringLiteral("4"));
    readViewRB->setChecked(true);
    slotViewRadioClicked();
}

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
    if (AppConfigInfo::isOTPOnly()) {
        legendLabel->setText(QStringLiteral("%1:<font style='color:#%2'> %3</font>")
                                 .arg(tr("Classification"), colorText(secret_color), tr("Secret")));
    } else {
        legendLabel->setText(QStringLiteral("%1:<font style='color:#%2'> %3</font>/<font style='color:#%4'>%5</font>/"
                                            "<font style='color:#%6'>%7</font>/<font style='color:#%8'>%9</font>")
                                 .arg(tr("Classification"), colorText(identify_color), tr("Identify"),
                                      colorText(secure_color), tr("Secure"), colorText(secret_color), tr("Secret"),
                                      colorText(general_color), tr("General")));
    }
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
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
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
    if (AppConfigInfo::isOTPOnly()) {
        autoRefreshReadView();
    }
}

void OTPTab::openOTPTabWriteView()
{
    writeViewRB->setChecked(true);
}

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
    if (unitSize == 0) {
        slotRefreshBtnClicked();
    }
}

void OTPTab::autoRefreshReadView()
{
    if (isEnabled() && readViewRB->isChecked() && unitSize == 0) {
        slotRefreshBtnClicked();
    }
}

void OTPTab::endLink()
{
    if (!linkUuid.isEmpty()) {
        emit signalLinkedCommandsEndSend(linkUuid, {});
        linkUuid.clear();
    }
}

void OTPTab::slotRefreshBtnClicked()
{
    // The earlier read's link is ended first: no linked task waits for ever.
    endLink();
    readTable->clear();
    readTable->setRowCount(0);
    startAddress = 0;
    endAddress = 0;
    unitSize = 0;
    memorySize = 0;
    otpReadWords.clear();
    firstWord = 0;
    firstWordBits.clear();
    const DownloadCommand query(CmdQueryRte, {{DownloadParamKey::memory, otpMemoryId}});
    readStepCount = 0;
    linkUuid = Utils::createUuid();
    emit signalLinkedCommandsRun(linkUuid, {query}, true, false, true);
}

void OTPTab::slotLinkedRomMemoryQueried(QString uuid, uint32_t start, uint32_t end, uint32_t unit, uint32_t size)
{
    if (uuid != linkUuid) {
        return;
    }
    qInfo().noquote() << "startAddress: " << start << " endAddress: " << end << " unitSize: " << unit
                      << " memorySize: " << size;
    startAddress = start;
    endAddress = end;
    unitSize = unit;
    memorySize = size;
    const QString error =
        OtpModel::checkMemoryAttributes(start, end, size, AppConfigInfo::isOTPOnly() ? -1 : int(fuseMap.size()));
    if (!error.isEmpty()) {
        log(error, LogError);
        return;
    }
    otpReadWords = OtpModel::ReadWords(int(size));
    if (size > 0) {
        sendMemoryReadRequest(uuid, start);
    }
}

void OTPTab::sendMemoryReadRequest(const QString &uuid, uint32_t wordIndex)
{
    const DownloadCommand read(CmdReadMemory, {{DownloadParamKey::memoryId, otpMemoryId},
                                               {DownloadParamKey::address, OtpFiles::formatWord(wordIndex)},
                                               {DownloadParamKey::length, QStringLiteral("16")},
                                               {DownloadParamKey::showReadMemoryLog, QStringLiteral("false")}});
    ++readStepCount;
    emit signalLinkedCommandsRun(uuid, {read}, true, false, true);
}

bool OTPTab::isSecretWord(uint32_t index) const
{
    if (AppConfigInfo::isOTPOnly()) {
        return AppConfigInfo::instance().isOTPWordSecret(index);
    }
    return index < uint32_t(fuseMap.size()) && fuseMap.at(int(index)).type == FuseWordSecret;
}

void OTPTab::slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec)
{
    if (uuid != linkUuid) {
        return;
    }
    QString error;
    if (!OtpModel::storeReadBlock(otpReadWords, startAddress, address, dataVec, &error)) {
        log(error, LogError);
        return;  // reading stops; what was read stays shown
    }
    if (address == startAddress) {
        firstWord = *otpReadWords.at(0);
        firstWordBits = OtpModel::lockWordBits(firstWord);
        log(OtpModel::firstWordLogLine(firstWord), LogDebug);
    }
    adjustReadViewData();
    // Lock bits and classes are looked up by absolute word index.
    const uint32_t endIndex = startAddress + uint32_t(otpReadWords.size());
    QVector<uint32_t> skipped;
    const uint32_t next = OtpModel::nextReadGroup(address + OtpModel::kWordsPerRead, endIndex, firstWord,
                                                  [this](uint32_t i) { return isSecretWord(i); }, &skipped);
    for (uint32_t start : skipped) {
        for (uint32_t k = 0; k < OtpModel::kWordsPerRead && start + k - startAddress < uint32_t(otpReadWords.size()); ++k) {
            otpReadWords[int(start + k - startAddress)].reset();
        }
    }
    if (next < endIndex) {
        sendMemoryReadRequest(uuid, next);
    }
}

void OTPTab::slotLinkedStepFinished(QString uuid, int step, bool result)
{
    Q_UNUSED(result);
    if (uuid.isEmpty() || uuid != linkUuid || step != readStepCount) {
        return;
    }
    endLink();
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
        return QColor();
    }
}

void OTPTab::slotAdjustReadTableData()
{
    adjustReadViewData();
}

void OTPTab::adjustReadViewData()
{
    readTable->clear();
    const int columns = readColumnCombo->currentText().toInt();
    const int count = otpReadWords.size();
    readTable->setColumnCount(columns);
    readTable->setRowCount(count == 0 ? 0 : (count + columns - 1) / columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        headers << QString::number(c);
    }
    readTable->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < readTable->rowCount(); ++row) {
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
        if (value) {
            item->setData(kValueRole, *value);
        }
        item->setTextAlignment(Qt::AlignCenter);
        const QColor color = wordColor(index);
        if (color.isValid()) {
            item->setForeground(color);
        }
        if (!AppConfigInfo::isOTPOnly()) {
            const QList<FuseWordFieldInfo> fields =
                index < uint32_t(fuseMap.size()) ? fuseMap.at(int(index)).fields : QList<FuseWordFieldInfo>();
            item->setToolTip(getReadTableItemTooltip(int(index), value, fields));
        }
        readTable->setItem(i / columns, i % columns, item);
    }
}

QString OTPTab::getReadTableItemTooltip(int index, std::optional<uint> value, const QList<FuseWordFieldInfo> &fields) const
{
    return OtpModel::readTableItemTooltip(index, value, fields);
}

void OTPTab::slotReadTableWgtItemEntered(QTableWidgetItem *item)
{
    if (!item || AppConfigInfo::isOTPOnly()) {
        return;
    }
    const uint32_t index = item->data(kIndexRole).toUInt();
    const uint32_t at = index - startAddress;
    if (index < startAddress || at >= uint32_t(otpReadWords.size()) || index >= uint32_t(fuseMap.size())) {
        return;
    }
    QToolTip::showText(QCursor::pos(),
                       getReadTableItemTooltip(int(index), otpReadWords.at(int(at)), fuseMap.at(int(index)).fields));
}

// --------------------------------------------------------------- write view

void OTPTab::slotAdjustWriteTableData()
{
    adjustWriteViewData();
}

void OTPTab::adjustWriteViewData()
{
    writeTable->clear();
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
        const int shade = otpWriteOrder.isEmpty() ? (start == 0 ? keys.size() : keys.indexOf(start)) : 0;
        addOTPWords2WriteTable(start, otpWriteMap.value(start), shade, columns);
    }
    writeTable->resizeColumnToContents(0);
    updateOTPWriteTipsShowStatus();
}

void OTPTab::addOTPWords2WriteTable(uint32_t start, const QVector<OTPWordModel> &words, int shade, int columns)
{
    if (words.isEmpty()) {
        return;
    }
    const int firstRow = writeTable->rowCount();
    const int rows = (words.size() + columns - 1) / columns;
    writeTable->setRowCount(firstRow + rows);
    auto *address = new QTableWidgetItem(QIcon(QStringLiteral(":/img/edit")),
                                         QStringLiteral("%1:%2").arg(start).arg(start + uint32_t(words.size()) - 1));
    QFont font = address->font();
    font.setItalic(true);
    address->setFont(font);
    address->setForeground(QColor(156, 160, 167));
    address->setBackground(QColor(70, 70, 70));
    address->setTextAlignment(Qt::AlignCenter);
    address->setData(kStartRole, start);
    writeTable->setItem(firstRow, 0, address);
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
        writeTable->setItem(firstRow + position / columns, 1 + position % columns, item);
    }
}

void OTPTab::storeWriteMap()
{
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
    SettingConfig::instance()->model.otpWordOrder = otpWriteOrder;
}

void OTPTab::updateOTPWriteTipsShowStatus()
{
    const bool show = SettingConfig::instance()->isOTPWriteViewShowTips();
    tipsLabel->setVisible(show);
    emit signalShowTabsDotTips(show);
}

void OTPTab::slotOTPWordsAdd(uint32_t start, const QVector<OTPWordModel> &dataVec)
{
    otpWriteOrder.clear();
    const OtpModel::EMergeResult result = OtpModel::mergeGroup(otpWriteMap, start, dataVec);
    storeWriteMap();
    SettingConfig *config = SettingConfig::instance();
    if (result == OtpModel::EMergeResult::Stored) {
        config->setOTPWriteViewShowTips(true);
    } else {
        if (otpWriteMap.isEmpty()) {
            config->setOTPWriteViewShowTips(false);
        }
        config->save();
    }
    slotAdjustWriteTableData();
}

void OTPTab::showOTPWordDlg(std::optional<uint32_t> start)
{
    if (!start && !otpWriteOrder.isEmpty()) {
        const auto answer = DialogSeam::warning(
            this, tr("Warning"),
            tr("Detected that the current OTP words are sorted. Adding new words will cancel the sorted status. Are "
               "you sure you want to proceed with adding them?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return;
        }
    }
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

void OTPTab::slotWriteTableItemClicked(QTableWidgetItem *item)
{
    if (!item || item->column() != 0) {
        return;
    }
    const uint32_t start = item->data(kStartRole).toUInt();
    const int answer = DialogSeam::custom(
        this, QMessageBox::Information, tr("Delete Tip"),
        tr("Do you want to edit the OTP words or delete them derectly which started at ") + QString::number(start),
        {tr("Edit"), tr("Delete"), tr("Cancel")});
    if (answer == 0) {
        showOTPWordDlg(start);
    } else if (answer == 1) {
        if (!otpWriteMap.contains(start)) {
            log(tr("Can not find data in dataMap"), LogError);
        } else {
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
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
    SettingConfig::instance()->save();
    if (DialogSeam::information(this, tr("Tips"), tr("Do you really want to write the OTP words in the list? "),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    OtpLogLines lines;
    const QList<DownloadCommand> list =
        OtpModel::buildCommandList(otpWriteMap, otpWriteOrder, otpMemoryId, &Utils::createUuid432Bit, &lines);
    logLines(lines);
    writePending = true;
    emit signalCommondsRun(list);
    SettingConfig::instance()->model.otpWordMap = otpWriteMap;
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
    writePending = false;
    if (!result) {
        return;
    }
    if (DialogSeam::information(this, tr("Tips"), tr("Do you want to refresh the OTP words in read view? "),
                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    comparePending = true;
    {
        const QSignalBlocker blocker(readViewRB);
        readViewRB->setChecked(true);
    }
    slotViewRadioClicked();
    slotRefreshBtnClicked();
}

void OTPTab::compareReadVecWithWriteVec()
{
    OtpLogLines lines;
    OtpModel::compareReadWithWrite(otpWriteMap, otpReadWords, startAddress, firstWord,
                                   [this](uint32_t i) { return isSecretWord(i); }, &lines);
    logLines(lines);
}

void OTPTab::slotSyncBtnClicked()
{
    SettingConfig *config = SettingConfig::instance();
    config->model.otpWordMap = otpWriteMap;
    config->save();
    OtpLogLines lines;
    const QList<DownloadCommand> list =
        OtpModel::buildCommandList(otpWriteMap, otpWriteOrder, otpMemoryId, &Utils::createUuid432Bit, &lines);
    logLines(lines);
    if (list.isEmpty()) {
        return;
    }
    config->model.otpWordMap = otpWriteMap;
    const int stageAnswer = DialogSeam::custom(
        this, QMessageBox::Information, tr("Tips"),
        tr("Which stage in Production Commands do you want the commands synchronize to?"),
        {tr("Open Stage"), tr("Close Stage"), tr("Cancel")});
    if (stageAnswer != 0 && stageAnswer != 1) {
        return;
    }
    const EDownloadStageType stage = stageAnswer == 0 ? DownloadStageOpen : DownloadStageClose;
    bool append = false;
    if (config->isBatchProdHasCommands(stage)) {
        const int answer = DialogSeam::custom(
            this, QMessageBox::Information, tr("Synchronize Tip"),
            tr("Do you want to reset the original batch command or append the commands to the batch commands?"),
            {tr("Reset"), tr("Append"), tr("Cancel")});
        if (answer != 0 && answer != 1) {
            return;
        }
        append = answer == 1;
    }
    config->updateBatchProdCommandList(list, stage, append);
    emit signalBatchProdCmdUpdate();
    config->setOTPWriteViewShowTips(false);
    updateOTPWriteTipsShowStatus();
}

// ------------------------------------------------------ image-editor messages

void OTPTab::applyWordsPayload(const QString &payload, int wordCount, const QString &kind)
{
    uint32_t start = 0;
    QVector<OTPWordModel> words;
    QString error;
    if (!OtpModel::parseWordsPayload(payload, wordCount, &start, &words, &error)) {
        log(kind + QStringLiteral(": ") + error, LogError);
        return;
    }
    slotOTPWordsAdd(start, words);
}

void OTPTab::slotOTPEXIPAdded(QString exipStr)
{
    applyWordsPayload(exipStr, 0, QStringLiteral("EXIPKEK"));
}

void OTPTab::slotOTPSRKHashAdded(QString srkHash)
{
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
    if (result != OtpModel::EPayloadResult::Ok) {
        return;
    }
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
    if (const auto group = OtpModel::applyMask(otpWriteMap, 0, mask, set)) {
        slotOTPWordsAdd(0, *group);
    }
}

void OTPTab::slotShowOTPWriteView()
{
    writeViewRB->setChecked(true);
    emit signalOpenOTPTabs();
}

// ------------------------------------------------------------------- files

uint32_t OTPTab::importWordCount() const
{
    return AppConfigInfo::isOTPOnly() ? (unitSize == 0 ? 0 : memorySize) : otpWordCount;
}

void OTPTab::importDateToOTPWriteMap(const QString &name, const OtpWriteMap &map, const QVector<uint> &order)
{
    otpWriteMap = map;
    otpWriteOrder = order;
    storeWriteMap();
    SettingConfig::instance()->setOTPWriteViewShowTips(!map.isEmpty());
    slotAdjustWriteTableData();
    log(name + tr(" import success!"), LogInfo);
}

void OTPTab::applyImport(const OtpImportResult &result)
{
    logLines(result.lines);
    if (result.ok) {
        importDateToOTPWriteMap(result.name, result.map, result.order);
    }
}

QString OTPTab::chooseSaveFile()
{
    QString filter;
    const QString chosen = DialogSeam::getSaveFileName(
        this, tr("Save File"), QString(), OtpWordsCsv::csvFilter + QStringLiteral(";;") + OtpWordsCsv::textFilter,
        &filter);
    if (chosen.isEmpty()) {
        return QString();
    }
    const QString path = OtpWordsCsv::pathWithSuffix(chosen, filter.isEmpty() ? OtpWordsCsv::csvFilter : filter);
    // The suffix may have changed the name the dialog confirmed.
    if (path != chosen && QFileInfo::exists(path) &&
        DialogSeam::warning(this, tr("Warn"), tr("%1 already exists. Do you want to replace it?").arg(path),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return QString();
    }
    return path;
}

void OTPTab::slotExportBtnClicked()
{
    const QString path = chooseSaveFile();
    if (path.isEmpty()) {
        return;
    }
    if (otpReadWords.isEmpty()) {
        log(tr("OTP words is empty! Please refresh the read view"), LogError);
        return;
    }
    QString error;
    if (!OtpFiles::writeFileAtomically(path, OtpWordsCsv::exportText(otpReadWords), &error)) {
        log(error, LogError);
        return;
    }
    log(tr("File export success! Path: ") + path, LogInfo);
}

bool OTPTab::exportCSVTemplate()
{
    const QString path = chooseSaveFile();
    if (path.isEmpty()) {
        return false;
    }
    QString error;
    if (!OtpFiles::writeFileAtomically(path, OtpWordsCsv::templateText(int(otpWordCount)), &error)) {
        log(error, LogError);
        return false;
    }
    log(path + tr(" export success! Please continue to edit it!"), LogInfo);
    if (!DialogSeam::hasHandler()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }
    return true;
}

void OTPTab::slotImportBtnClicked()
{
    if (!otpWriteMap.isEmpty() &&
        DialogSeam::warning(this, tr("Warn"),
                            tr("Import OTP configuration will remove all the OTP data in write view, do you want to "
                               "continue?"),
                            QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes) {
        return;
    }
    const int answer = DialogSeam::custom(nullptr, QMessageBox::Information, tr("Information"),
                                          tr("Do you want to use a OTP template or import directly?"),
                                          {tr("Use Template"), tr("Import Directly"), tr("Cancel")});
    if (answer == 0) {
        exportCSVTemplate();
        return;
    }
    if (answer != 1) {
        return;
    }
    const QString filter = AppConfigInfo::instance().isOTPSupportExcel()
                               ? tr("CSV File (*.csv);;Text File (*.txt);;Excel File(*.xlsx);;VEXO File (*.info)")
                               : tr("CSV File (*.csv);;Text File (*.txt);;VEXO File (*.info)");
    const QString path = DialogSeam::getOpenFileName(this, tr("Open File"), QString(), filter);
    if (path.isEmpty()) {
        return;
    }
    switch (otpFileFormat(path)) {
    case EOtpFileFormat::Text:
        importOTPByCSVFormat(path);
        break;
    case EOtpFileFormat::Workbook:
        importOTPByExcelFormat(path);
        break;
    case EOtpFileFormat::Vexo:
        importOTPByVexoProgFormat(path);
        break;
    case EOtpFileFormat::Unknown:
        log(tr("Import file format error"), LogError);
        break;
    }
}

void OTPTab::importOTPByCSVFormat(const QString &path)
{
    applyImport(importOtpWordsText(path, importWordCount()));
}

void OTPTab::importOTPByExcelFormat(const QString &path)
{
    const FuseColumnChooser choose = [this](const FuseListWorkbook::Grid &grid) {
        FuseColumnChoice choice;
        FusePNSelectdlg dialog(grid, this);
        choice.accepted = DialogSeam::exec(&dialog) == QDialog::Accepted;
        choice.column = dialog.getPartNumberIndex();
        choice.randomAddrs = dialog.getRandomWordList();
        return choice;
    };
    applyImport(importFuseListWorkbook(path, importWordCount(), choose));
}

void OTPTab::importOTPByVexoProgFormat(const QString &path)
{
    applyImport(importVexoProgFile(path, AppConfigInfo::instance().getVexoProgAesKey(), importWordCount()));
}

void OTPTab::slotExportVexoProgBtnClicked()
{
    // The path is used as chosen: the dialog has confirmed it.
    const QString path = DialogSeam::getSaveFileName(this, tr("Export VEXO File"), QString(), tr("VEXO File (*.info)"));
    if (path.isEmpty()) {
        return;
    }
    QString error;
    const QByteArray cipher = VexoProgOtpFile::encode(otpWriteMap, AppConfigInfo::instance().getVexoProgAesKey(), &error);
    if (cipher.isEmpty() || !OtpFiles::writeFileAtomically(path, cipher, &error)) {
        log(error, LogError);
        return;
    }
    log(tr("Export VEXO OTP data success!"), LogInfo);
}

}  // namespace DevelopViews
