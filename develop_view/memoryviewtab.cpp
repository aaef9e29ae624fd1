/*
 * Shows a memory as hex and starts reads, erases and image comparisons on it. The read, erase and
 * compare buttons fill the pending list and send a memory query first. Its answer sets the range;
 * when the query succeeds, the pending list follows under the same link id, and when it fails, a
 * dialog asks for configuration words, which are written before the query is repeated. The answer
 * slots ignore ids other than the current link's, so clearing the id ends a job here. A comparison
 * object lives until its link stops or another job releases it.
 */
#include "memoryviewtab.h"

#include "centralwidget.h"
#include "commoninfo.h"
#include "dialogseam.h"
#include "flashconfigdlg.h"
#include "hexviewwidget.h"
#include "inputfile.h"
#include "stylesheet.h"
#include "utils.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace DevelopViews {

using namespace MemoryViewLogic;

namespace {

DownloadCommand command(int type, const QMap<QString, QString> &params)
{
    return DownloadCommand(type, params);
}

// The paragraph tags make Qt show the tooltip as rich text. The lines are not escaped, so a text
// or translation passed here must not contain a bare "<" or "&".
QString paragraphs(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += QStringLiteral("<p>") + line + QStringLiteral("</p>");
    return text;
}

QToolButton *titleButton(QWidget *parent, const char *objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

// Both arrows get the same object name, so one style rule by name fits the two, but a lookup by
// that name cannot tell them apart.
QToolButton *arrowButton(QWidget *parent, const QString &accessibleName)
{
    auto *button = titleButton(parent, "TitleDownArrow");
    button->setArrowType(Qt::DownArrow);
    button->setAccessibleName(accessibleName);
    return button;
}

}  // namespace

MemoryViewTab::MemoryViewTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MemoryViewTab"));
    initUi();
    connectSignals();
    loadQss();
}

MemoryViewTab::~MemoryViewTab() = default;

void MemoryViewTab::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(initTitleUi());
    layout->addWidget(initContentUi(), 1);
    // Has to come last: it writes to widgets of the title and of the content, the hex view
    // included, so both must exist.
    retranslateUi();
}

QWidget *MemoryViewTab::initTitleUi()
{
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("TitleWidget"));
    title->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(title);
    m_titleLabel = new QLabel(title);
    m_titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    m_readBtn = titleButton(title, "TitleLoadButton");
    m_compareBtn = titleButton(title, "TitleCompareButton");
    m_compareArrow = arrowButton(title, tr("Compare type"));
    m_eraseBtn = titleButton(title, "TitleEraseButton");
    m_eraseArrow = arrowButton(title, tr("Erase type"));
    layout->addWidget(m_titleLabel);
    layout->addStretch();
    layout->addWidget(m_readBtn);
    layout->addWidget(m_compareBtn);
    layout->addWidget(m_compareArrow);
    layout->addWidget(m_eraseBtn);
    layout->addWidget(m_eraseArrow);
    return title;
}

QWidget *MemoryViewTab::initContentUi()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("ContentWidget"));
    auto *layout = new QVBoxLayout(content);
    auto *border = new QWidget(content);
    border->setObjectName(QStringLiteral("BorderWgt"));
    border->setAttribute(Qt::WA_StyledBackground);
    // Two lines: the length field's hint, the longest text here, keeps its
    // whole width at the window's first size in either language.
    auto *grid = new QGridLayout(border);
    m_memoryLabel = new QLabel(border);
    m_memoryCombo = new QComboBox(border);
    m_memoryCombo->setObjectName(QStringLiteral("MemoryCbb"));
    m_addressLabel = new QLabel(border);
    m_addressEdit = new QLineEdit(border);
    m_addressEdit->setObjectName(QStringLiteral("AddressLineEdit"));
    // The address needs its 0x prefix and may have any number of digits. Whether it lies inside
    // the memory is only decided after the device has answered the query.
    m_addressEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^0x[0-9a-fA-F]+")), m_addressEdit));
    m_lengthLabel = new QLabel(border);
    m_lengthEdit = new QLineEdit(border);
    m_lengthEdit->setObjectName(QStringLiteral("LengthLineEdit"));
    // Eight digits at most, so a typed length never exceeds 0xFFFFFFFF. The prefix is optional:
    // digits alone are read as decimal, and a letter among them makes the text hexadecimal.
    m_lengthEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(0x)?[0-9a-fA-F]{1,8}")), m_lengthEdit));
    for (QLabel *label : {m_memoryLabel, m_addressLabel, m_lengthLabel})
        label->setObjectName(QStringLiteral("DescLabel"));
    grid->addWidget(m_memoryLabel, 0, 0);
    grid->addWidget(m_memoryCombo, 0, 1);
    grid->addWidget(m_addressLabel, 0, 2);
    grid->addWidget(m_addressEdit, 0, 3);
    grid->addWidget(m_lengthLabel, 1, 0);
    grid->addWidget(m_lengthEdit, 1, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(border);
    m_hexView = new HexViewWidget(content);
    m_hexView->setObjectName(QStringLiteral("HexViewWidget"));
    layout->addWidget(m_hexView, 1);
    return content;
}

void MemoryViewTab::connectSignals()
{
    connect(m_readBtn, &QToolButton::clicked, this, &MemoryViewTab::slotReadBtnClicked);
    connect(m_eraseBtn, &QToolButton::clicked, this, &MemoryViewTab::slotEraseBtnClicked);
    connect(m_eraseArrow, &QToolButton::clicked, this, &MemoryViewTab::slotEraseDownArrowBtnClicked);
    connect(m_compareBtn, &QToolButton::clicked, this, &MemoryViewTab::slotCompareBtnClicked);
    connect(m_compareArrow, &QToolButton::clicked, this, &MemoryViewTab::slotCompareDownArrowBtnClicked);
    // In Qt 5 this signal also has an overload that passes the text, so the int form has to be
    // picked explicitly.
    connect(m_memoryCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MemoryViewTab::slotMemoryCbbCurrentIndexChanged);
}

void MemoryViewTab::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/memoryviewtab.qss"));
}

// Runs at construction and again at a language change, so it sets captions and hints only and
// leaves the typed address and length alone. Texts that depend on the selected memory or mode go
// through the update methods, which keep the current choice.
void MemoryViewTab::retranslateUi()
{
    m_titleLabel->setText(tr("Memory View"));
    m_memoryLabel->setText(tr("Memory: "));
    m_memoryCombo->setAccessibleName(tr("Memory: "));
    m_lengthLabel->setText(tr("Length: "));
    m_lengthEdit->setAccessibleName(tr("Length: "));
    const QString lengthHint = tr("Decimal or hexadecimal format, optional when comparing image and erase chip.");
    m_lengthEdit->setPlaceholderText(lengthHint);
    m_lengthEdit->setToolTip(lengthHint);
    // The field keeps room for all of its hint (its frame, padding and
    // margins take under 30 pixels).
    m_lengthEdit->ensurePolished();
    // Measured from the translated hint, so the minimum width changes with the language.
    m_lengthEdit->setMinimumWidth(m_lengthEdit->fontMetrics().horizontalAdvance(lengthHint) + 30);
    m_addressEdit->setPlaceholderText(tr("Hexadecimal format"));
    m_readBtn->setText(tr("Read"));
    m_readBtn->setAccessibleName(tr("Read"));
    m_hexView->setAccessibleName(tr("Memory data"));
    updateAddressLabel();
    updateCompareTexts();
    updateEraseTexts();
}

void MemoryViewTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Type 0 reads the memory back and compares it here; the other type sends a checksum command. Call
// this after a change of m_compareType, or the button announces a different action from the one it
// starts.
void MemoryViewTab::updateCompareTexts()
{
    if (m_compareType == 0) {
        m_compareBtn->setText(tr("Image Comparison"));
        m_compareBtn->setToolTip(paragraphs(
            {tr("Compare memory and file data byte by byte. Notice:"),
             tr("1. During image comparison, the comparison starts from the beginning of the image by default. "
                "Therefore, you must enter the correct image download address."),
             tr("2. If the length parameter is not specified, the entire image length is used for comparison by "
                "default."),
             tr("3. Alternatively, you can input a specific length value to compare only the content from the "
                "beginning of the image up to that length.")}));
    } else {
        m_compareBtn->setText(tr("Fast Verify Checksum"));
        m_compareBtn->setToolTip(paragraphs(
            {tr("Compare memory and file data by verifying checksum. Notice:"),
             tr("1. During fast verify checksum, the calculation of checksum starts from the beginning of the image "
                "by default. Therefore, you must enter the correct image download address."),
             tr("2. If the length parameter is not specified, the entire image length is used for calculating "
                "checksum by default."),
             tr("3. Alternatively, you can input a specific length value to calculate only the content from the "
                "beginning of the image up to that length.")}));
    }
    m_compareBtn->setAccessibleName(m_compareBtn->text());
}

// Type 0 erases a region and needs address and length; the other type erases the chip. The caption
// follows m_eraseType only through this call, so a change of the type has to be followed by it.
void MemoryViewTab::updateEraseTexts()
{
    if (m_eraseType == 0) {
        m_eraseBtn->setText(tr("Erase Region"));
        m_eraseBtn->setToolTip(tr("Erase specified region of the specified memory"));
    } else {
        m_eraseBtn->setText(tr("Erase Chip"));
        m_eraseBtn->setToolTip(tr("Erase the chip of the specified memory"));
    }
    m_eraseBtn->setAccessibleName(m_eraseBtn->text());
}

// An eMMC address counts sectors of 512 bytes, so an entry of 0x2 means byte 0x400; the label
// tells the user which unit is expected.
void MemoryViewTab::updateAddressLabel()
{
    const QString text = selectedMemoryType() == MemoryTypeEmmc ? tr("Sector Index: ") : tr("Address: ");
    m_addressLabel->setText(text);
    m_addressEdit->setAccessibleName(text);
}

QString MemoryViewTab::selectedMemoryId() const
{
    return m_memoryCombo->currentData().value<MemoryItemInfo>().value;
}

// With nothing selected the answer is flash, which gives the plain address label and leaves the
// erase menu enabled.
EMemoryType MemoryViewTab::selectedMemoryType() const
{
    return m_memoryCombo->currentIndex() < 0 ? MemoryTypeFlash
                                             : m_memoryCombo->currentData().value<MemoryItemInfo>().type;
}

// Refills the memory list for the current SoC and resets the compare mode. The combo's signals are
// blocked while it is emptied and filled, so the index slot does not run on half-built lists; it
// is called once by hand at the end instead.
void MemoryViewTab::reloadConfiguration()
{
    m_memoryCombo->blockSignals(true);
    m_memoryCombo->clear();
    m_memoryCombo->blockSignals(false);
    // Back to the byte comparison, because the arrow may be disabled below, and the user could
    // then no longer leave the checksum mode.
    m_compareType = 0;
    // Climbs the parents until the nearest CentralWidget, since containers may lie between it and
    // the tab. If there is none, the arrow keeps its state.
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *central = qobject_cast<CentralWidget *>(holder)) {
            m_compareArrow->setEnabled(central->isSupportVerifyChecksum());
            break;
        }
    }
    updateCompareTexts();
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    m_memoryCombo->blockSignals(true);
    // Flash memories come first, so index 0 is a flash memory whenever the SoC has one. The item
    // carries the whole MemoryItemInfo, from which id, type and default address are read later.
    for (const MemoryItemInfo &memory : soc.flashMemory + soc.emmcMemory)
        m_memoryCombo->addItem(memory.name, QVariant::fromValue(memory));
    m_memoryCombo->setCurrentIndex(m_memoryCombo->count() > 0 ? 0 : -1);
    m_memoryCombo->blockSignals(false);
    // Also called with -1 for an empty list: the address then stays, but the label and the erase
    // arrow are still brought up to date.
    slotMemoryCbbCurrentIndexChanged(m_memoryCombo->currentIndex());
}

// Selecting a memory replaces the address field with that memory's default, including an address
// the user has typed.
void MemoryViewTab::slotMemoryCbbCurrentIndexChanged(int index)
{
    if (index >= 0) {
        const MemoryItemInfo memory = m_memoryCombo->itemData(index).value<MemoryItemInfo>();
        if (memory.type == MemoryTypeEmmc) {
            m_addressEdit->setText(memory.sectorIndex);
            // Region erase is forced for eMMC because the arrow is disabled below: a chip erase
            // chosen earlier for a flash memory could otherwise not be switched back.
            m_eraseType = 0;
            updateEraseTexts();
        } else {
            m_addressEdit->setText(memory.address);
        }
    }
    updateAddressLabel();
    m_eraseArrow->setEnabled(selectedMemoryType() == MemoryTypeFlash);
}

// Shows the choices as a checkable menu and returns when it closes. An entry's position in texts
// is stored as its data and becomes the new type, so the order of the texts must match the type
// values. Closing the menu without a choice triggers nothing and keeps the type.
void MemoryViewTab::runTypeMenu(QToolButton *arrow, const QStringList &texts, int current,
                                void (MemoryViewTab::*triggered)(QAction *))
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TitleWidgetMenu"));
    for (int i = 0; i < texts.size(); ++i) {
        QAction *action = menu.addAction(texts[i]);
        action->setCheckable(true);
        action->setChecked(i == current);
        action->setData(i);
    }
    connect(&menu, &QMenu::triggered, this, triggered);
    // Right-aligned with the arrow, directly below it.
    const QPoint below = arrow->mapToGlobal(QPoint(arrow->width(), arrow->height()));
    // The size hint stands in for the width, as the menu has not been shown yet. With the arrow's
    // right edge at x = 500 and a hint of 120, the menu starts at x = 380.
    menu.exec(below - QPoint(menu.sizeHint().width(), 0));
    // While the popup holds the mouse, the arrow may miss its own leave event and stay drawn as
    // hovered, so one is sent to it.
    QEvent leave(QEvent::HoverLeave);
    QCoreApplication::sendEvent(arrow, &leave);
}

void MemoryViewTab::slotEraseDownArrowBtnClicked()
{
    runTypeMenu(m_eraseArrow, {tr("Erase Region"), tr("Erase Chip")}, m_eraseType,
                &MemoryViewTab::slotEraseDownArrowMenuTriggered);
}

void MemoryViewTab::slotEraseDownArrowMenuTriggered(QAction *action)
{
    m_eraseType = action->data().toInt();
    updateEraseTexts();
}

void MemoryViewTab::slotCompareDownArrowBtnClicked()
{
    runTypeMenu(m_compareArrow, {tr("Image Comparison"), tr("Fast Verify Checksum")}, m_compareType,
                &MemoryViewTab::slotCompareDownArrowMenuTriggered);
}

void MemoryViewTab::slotCompareDownArrowMenuTriggered(QAction *action)
{
    // The type is read again when data arrives and when the link stops, so it must not change
    // while a comparison runs.
    m_compareType = action->data().toInt();
    updateCompareTexts();
}

// ---- actions ----

void MemoryViewTab::slotReadBtnClicked()
{
    // Only missing input is refused here; the range check waits for the query's answer.
    if (m_addressEdit->text().isEmpty()) {
        DialogSeam::warning(this, tr("Warning"), tr("Please input the address at first!"));
        return;
    }
    if (m_lengthEdit->text().isEmpty()) {
        DialogSeam::warning(this, tr("Warning"), tr("Please input the length of read region at first!"));
        return;
    }
    releaseComparison();  // a read is never a comparison
    m_hexView->clearData();
    // The length is capped before the cast to int: 0xFFFFFFFF becomes 2147483647 instead of a
    // negative number. The command below still carries the text as typed.
    m_hexView->setInitialInfo(QStringLiteral("0"), int(qMin<uint64_t>(convertLength2Num(m_lengthEdit->text()), INT_MAX)));
    m_pendingList = {command(CmdReadMemory, {{DownloadParamKey::memoryId, selectedMemoryId()},
                                             {DownloadParamKey::address, m_addressEdit->text()},
                                             {DownloadParamKey::length, m_lengthEdit->text()},
                                             {DownloadParamKey::showReadMemoryLog, QStringLiteral("false")}})};
    sendMemoryQueryCmd();
}

void MemoryViewTab::slotEraseBtnClicked()
{
    // A chip erase needs neither address nor length, so the two fields are only required for a
    // region.
    if (m_eraseType == 0) {
        if (m_addressEdit->text().isEmpty()) {
            DialogSeam::warning(this, tr("Warning"), tr("Please input the address at first!"));
            return;
        }
        if (m_lengthEdit->text().isEmpty()) {
            DialogSeam::warning(this, tr("Warning"), tr("Please input the length of erase region at first!"));
            return;
        }
        m_pendingList = {command(CmdEraseRegion, {{DownloadParamKey::memoryId, selectedMemoryId()},
                                                  {DownloadParamKey::address, m_addressEdit->text()},
                                                  {DownloadParamKey::length, m_lengthEdit->text()}})};
    } else {
        m_pendingList = {command(CmdEraseChip, {{DownloadParamKey::memoryId, selectedMemoryId()}})};
    }
    // Without this, a comparison left from an earlier job would have its summary logged when the
    // erase ends. It comes after the input checks, so a refused click leaves things as they were.
    releaseComparison();
    sendMemoryQueryCmd();
}

void MemoryViewTab::slotEraseAllBtnClicked()
{
    // Sent at once and without a link id: no memory query comes first, the pending list is
    // untouched, and the link slots of this tab take no part.
    emit signalCommondsRun({command(CmdEraseChip, {{DownloadParamKey::memoryId, selectedMemoryId()}})});
}

void MemoryViewTab::slotCompareBtnClicked()
{
    const QString path = DialogSeam::getOpenFileName(this, tr("Select"), QString(), tr("Bin (*.bin)"));
    // A cancelled file dialog returns before anything is released or cleared.
    if (path.isEmpty())
        return;
    releaseComparison();
    QSharedPointer<QFile> file(new QFile(path));
    if (!InputFile::openRegular(*file)) {
        emit signalAddLogs(path + tr(" open failed!"), LogError);
        return;
    }
    uint64_t length = uint64_t(file->size());
    if (!m_lengthEdit->text().isEmpty()) {
        // A typed length may shorten the comparison but not exceed the file. For a file of 1000
        // bytes, "0x200" compares the first 512, while "2000" is refused; the return then drops
        // the last reference to the file, which closes it.
        const uint64_t typed = convertLength2Num(m_lengthEdit->text());
        if (typed > length) {
            DialogSeam::warning(this, tr("Warning"),
                                tr("The file size is ") + QString::number(length) +
                                    tr(" byte. And the read length is greater than it! Please update the length!"));
            return;
        }
        length = typed;
    }
    m_hexView->clearData();
    m_hexView->setInitialInfo(QStringLiteral("0"), int(qMin<uint64_t>(length, INT_MAX)));
    // Created for both types. In checksum mode no chunk is passed to it; its presence only tells
    // stopLinkedCommand that a result line is due.
    m_comparison.reset(new ImageComparison(file, length));
    // The length goes out as decimal text, which convertLength2Num reads back as the same number:
    // 512 is sent as "512" and not taken for 0x512.
    if (m_compareType == 0)
        m_pendingList = {command(CmdReadMemory, {{DownloadParamKey::memoryId, selectedMemoryId()},
                                                 {DownloadParamKey::address, m_addressEdit->text()},
                                                 {DownloadParamKey::length, QString::number(length)},
                                                 {DownloadParamKey::showReadMemoryLog, QStringLiteral("false")}})};
    else
        m_pendingList = {command(CmdVerifyChecksum, {{DownloadParamKey::memoryId, selectedMemoryId()},
                                                     {DownloadParamKey::address, m_addressEdit->text()},
                                                     {DownloadParamKey::length, QString::number(length)},
                                                     {DownloadParamKey::imagePath, path}})};
    sendMemoryQueryCmd();
}

// ---- links ----

bool MemoryViewTab::isCommandRunNeedShowProgress() const
{
    // Looks at the pending list, not at the commands being sent, so the query ahead of an erase
    // already runs without progress. The list therefore has to be filled before a query or
    // configuration is sent.
    for (const DownloadCommand &cmd : m_pendingList) {
        if (cmd.type == CmdEraseRegion || cmd.type == CmdEraseChip)
            return false;
    }
    return true;
}

void MemoryViewTab::sendMemoryQueryCmd()
{
    // A fresh id makes late answers to an earlier link fail the comparison in the slots, and the
    // emptied range keeps the previous memory's limits from being applied to this one.
    m_linkId = Utils::createUuid();
    m_range = MemoryRange();
    emit signalLinkedCommandsRun(m_linkId, {command(CmdQueryRte, {{DownloadParamKey::memory, selectedMemoryId()}})},
                                 true, isCommandRunNeedShowProgress(), false);
}

void MemoryViewTab::sendMemoryFlashWordConfig(const QString &words)
{
    m_linkId = Utils::createUuid();
    m_range = MemoryRange();
    const QString memoryId = selectedMemoryId();
    // The order matters: the words must be in memory at m_configAddress before the configure
    // command refers to that address, and only then can the query succeed. The pending list is
    // left as it is, so the job the user asked for follows the repeated query.
    const QList<DownloadCommand> list{
        command(CmdWriteMemory, {{DownloadParamKey::memoryId, QStringLiteral("0x0")},
                                 {DownloadParamKey::address, m_configAddress},
                                 {DownloadParamKey::word, words}}),
        command(CmdConfigMemory, {{DownloadParamKey::memoryId, memoryId}, {DownloadParamKey::address, m_configAddress}}),
        command(CmdQueryRte, {{DownloadParamKey::memory, memoryId}})};
    emit signalLinkedCommandsRun(m_linkId, list, true, isCommandRunNeedShowProgress(), true);
}

void MemoryViewTab::slotLinkedRomMemoryQueried(QString uuid, uint32_t startAddress, uint32_t endAddress,
                                               uint32_t unitSize, uint32_t memorySize)
{
    if (uuid != m_linkId)
        return;
    // Must be set before the query's step is reported as finished, because the range check there
    // reads it.
    m_range = memoryRange(startAddress, endAddress, unitSize, memorySize);
}

void MemoryViewTab::slotLinkedStepFinished(QString uuid, int step, bool result)
{
    // Between jobs m_linkId is empty, so an empty uuid would match it; the first test keeps such a
    // report out.
    if (uuid.isEmpty() || uuid != m_linkId)
        return;
    if (result && step == 0) {
        if (checkCmdListMemoryRangeCorrect(m_pendingList, m_range)) {
            // The link id is kept, so the data and the end of the pending commands still pass the
            // id checks.
            emit signalLinkedCommandsRun(m_linkId, m_pendingList, true, isCommandRunNeedShowProgress(), true);
        } else {
            emit signalAddLogs(rangeErrorText(m_range), LogError);
            // Ends the link as failed; a byte comparison waiting on it then logs that it did not
            // run to its end.
            stopLinkedCommand(uuid, false);
        }
        return;
    }
    // Steps other than 0 end the job, with their result as the result of the whole.
    if (step != 0) {
        stopLinkedCommand(uuid, result);
        return;
    }
    // The memory did not answer: it has to be configured first.
    emit signalLinkedCommandsEndSend(uuid, {});
    // Cleared before the dialog opens, since its event loop can still deliver reports of the old
    // link, which are then ignored.
    m_linkId.clear();
    emit signalAddLogs(tr("Memory must be configured before using!"), LogError);
    FlashConfigDlg dialog(selectedMemoryType(), this);
    if (DialogSeam::exec(&dialog) == QDialog::Accepted) {
        sendMemoryFlashWordConfig(dialog.flashWords);
    } else {
        emit signalAddLogs(tr("Memory is not configured, can not read and erase it!"), LogError);
        // No link is left that would stop the comparison, so it is dropped here, without a
        // summary.
        releaseComparison();
    }
}

void MemoryViewTab::slotLinkedMemoryDataReadFinished(QString uuid, uint32_t address, QVector<uint8_t> dataVec)
{
    Q_UNUSED(address)
    if (uuid.isEmpty() || uuid != m_linkId)
        return;
    QVector<unsigned char> bytes(dataVec.begin(), dataVec.end());
    QVector<unsigned int> marks;
    QString logText;
    // A plain read has no comparison object, and a checksum run has one that must not consume the
    // file. The comparison runs at once rather than deferred, because it takes the file's next
    // bytes and depends on the order of the chunks.
    if (m_comparison && m_compareType == 0) {
        ImageComparison::ChunkResult chunk = m_comparison->compareChunk(dataVec);
        marks = std::move(chunk.marks);
        logText = std::move(chunk.logText);
    }
    if (!logText.isEmpty())
        postLog(logText, LogError);
    // The view is updated from the event loop after this slot has returned. The lambda holds its
    // own copies of the data, and with the tab as context it is not run once the tab is destroyed.
    QTimer::singleShot(0, this, [this, bytes, marks]() { m_hexView->appendData(bytes, marks); });
}

// Emits the log line from the event loop instead of inside the link slot that is still running;
// line and level are captured by value because the caller's variables are gone by then.
void MemoryViewTab::postLog(const QString &line, LogLevel level)
{
    QTimer::singleShot(0, this, [this, line, level]() { emit signalAddLogs(line, level); });
}

void MemoryViewTab::stopLinkedCommand(const QString &uuid, bool result)
{
    emit signalLinkedCommandsEndSend(uuid, {});
    // Later reports of this link are ignored from here on. Reads and erases are done at this
    // point; only a comparison still owes a closing line.
    m_linkId.clear();
    if (!m_comparison)
        return;
    if (m_compareType == 0) {
        // Has to precede the release, which destroys the counters. A successful link alone is not
        // enough: the summary is still an error when fewer bytes were compared than asked for.
        const QPair<QString, LogLevel> summary = m_comparison->summary(result);
        postLog(summary.first, summary.second);
    } else {
        // The verdict is the link's result alone; the image is not read by this class in checksum
        // mode.
        postLog(QStringLiteral("Fast verify checksum finished! Result: ") +
                    (result ? QStringLiteral("success") : QStringLiteral("failure")),
                result ? LogInfo : LogError);
    }
    releaseComparison();
}

// Harmless when there is no comparison, so a job can call it unconditionally. The file is closed
// explicitly, so that it does not stay open if another shared pointer still refers to it.
void MemoryViewTab::releaseComparison()
{
    if (m_comparison && m_comparison->file())
        m_comparison->file()->close();
    m_comparison.reset();
}

}  // namespace DevelopViews
