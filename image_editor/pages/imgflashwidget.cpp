/*
 * Edits a flash configuration block: an offset and a comma-separated list of words, each held as
 * text in its line edit. Words come from a typical set in the combo box, from the flash option
 * dialog, from a caller through setData, or from a descriptor. The setters report through
 * signalItemEnabled whether both fields are filled. getImageInfo checks the text and writes
 * flash_cfg, and setImageInfo reads it back. The last combo box row is CUSTOM, and selecting it
 * opens the dialog, so code that moves the box there must block its signals.
 */
#include "imgflashwidget.h"

#include "descriptorfieldcheck.h"
#include "dialogseam.h"
#include "fieldstyle.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "firmwareprobe.h"
#include "editorflashconfigdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

ImgFlashWidget::ImgFlashWidget(bool containerMode, QWidget *parent)
    : QGroupBox(parent)
    , containerMode(containerMode)
{
    const CommonSocInfo &soc = CommonInfo::instance()->currentCommonSocInfo();
    // Names and values run in parallel, and the combo box row is the index into both. Three
    // typical sets would give rows 0 to 2 and CUSTOM row 3, whose empty value keeps the lists
    // equally long.
    for (const CommonNameValueOption &demo : soc.flashWordsDemo) {
        flashWordsDemoNames << demo.name;
        flashWordsDemoValues << demo.value;
    }
    flashWordsDemoNames << tr("CUSTOM");
    flashWordsDemoValues << QString();
    // A negative default index from the SoC data becomes row 0.
    defaultDemoIndex = qMax(0, CommonInfo::flashWordsDemoDefaultIndex(soc));
    // The order matters: initUi fills the box while nothing is connected, so the first row
    // becoming current runs no slot. initStatus comes last because it relies on that connection to
    // load the default words.
    initUi();
    connectSignals();
    retranslateUi();
    initStatus();
}

void ImgFlashWidget::initUi()
{
    setObjectName(QStringLiteral("ImgFlashWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    auto *row1 = new QHBoxLayout;
    row1->setContentsMargins(0, 0, 0, 0);
    typeLabel = new QLabel(this);
    typeLabel->setObjectName(QStringLiteral("DescLabel"));
    flashTypeCbb = new QComboBox(this);
    flashTypeCbb->setObjectName(QStringLiteral("FlashTypeComboBox"));
    flashTypeCbb->setView(new QListView(flashTypeCbb));
    flashTypeCbb->addItems(flashWordsDemoNames);
    addressLabel = new QLabel(this);
    addressLabel->setObjectName(QStringLiteral("DescLabel"));
    offsetLE = new QLineEdit(this);
    offsetLE->setObjectName(QStringLiteral("FlashOffsetEdit"));
    // The pattern has to match the whole text: 0 and 0x400 pass, 400 and 010 do not. A bare 0x
    // counts as unfinished and can still stand in the field, and setText is not held to the
    // validator, which is why getImageInfo checks the address again.
    offsetLE->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^(0|0x[0-9a-fA-F]+)")), offsetLE));
    setPlaceholderColour(offsetLE, page_placeholder_color);
    row1->addWidget(typeLabel);
    row1->addSpacing(10);
    row1->addWidget(flashTypeCbb);
    row1->addSpacing(50);
    row1->addWidget(addressLabel);
    row1->addSpacing(10);
    row1->addWidget(offsetLE);
    layout->addLayout(row1);
    layout->addSpacing(20);

    auto *row2 = new QHBoxLayout;
    row2->setContentsMargins(0, 0, 0, 0);
    row2->setSpacing(10);
    wordsLabel = new QLabel(this);
    wordsLabel->setObjectName(QStringLiteral("DescLabel"));
    flashWordsLE = new QLineEdit(this);
    flashWordsLE->setObjectName(QStringLiteral("FlashWordsEdit"));
    wordBtn = new QToolButton(this);
    wordBtn->setObjectName(QStringLiteral("SettingButton"));
    row2->addWidget(wordsLabel);
    row2->addSpacing(10);
    row2->addWidget(flashWordsLE);
    row2->addWidget(wordBtn);
    layout->addLayout(row2);
    layout->addStretch();
}

void ImgFlashWidget::connectSignals()
{
    connect(wordBtn, &QToolButton::clicked, this, &ImgFlashWidget::slotWordBtnClicked);
    connect(offsetLE, &QLineEdit::editingFinished, this, &ImgFlashWidget::slotOffsetLEEditFinished);
    connect(flashTypeCbb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImgFlashWidget::slotFlashTypeCbbCurrentIndexChanged);
}

void ImgFlashWidget::retranslateUi()
{
    typeLabel->setText(tr("Flash Word Typical configuration:"));
    flashTypeCbb->setAccessibleName(tr("Flash Word Typical configuration:"));
    // Only the last row is translated here; the other names come from the SoC data. A new item
    // text keeps the current index, so the dialog does not open.
    flashTypeCbb->setItemText(flashTypeCbb->count() - 1, tr("CUSTOM"));
    addressLabel->setText(tr("Address: "));
    offsetLE->setPlaceholderText(tr("Hexadecimal Format, example: 0x400"));
    offsetLE->setAccessibleName(tr("Flash configuration address"));
    wordsLabel->setText(tr("Flash Word: "));
    flashWordsLE->setAccessibleName(tr("Flash Word: "));
    wordBtn->setAccessibleName(tr("Flash Option Configuration Dialog"));
    wordBtn->setToolTip(tr("Flash Option Configuration Dialog"));
    // titleState keeps the last outcome, so a language change brings back the matching title and
    // not the plain one.
    if (titleState == 1)
        setTitle(tr("XPI Flash option has been detected and filled in the form automatically!"));
    else if (titleState == 2)
        setTitle(tr("XPI Flash option can not be detected and you must input it manually!"));
    else
        setTitle(tr("XPI Flash Configuration"));
    setAccessibleName(tr("XPI Flash Configuration"));
}

void ImgFlashWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

QString ImgFlashWidget::flashwords() const
{
    return flashWordsLE->text();
}

QString ImgFlashWidget::offsetText() const
{
    return offsetLE->text();
}

void ImgFlashWidget::checkWhetherItemEnabled()
{
    emit signalItemEnabled(ItemXpiFlash, !offsetLE->text().isEmpty() && !flashWordsLE->text().isEmpty());
}

void ImgFlashWidget::setOffset(uint32_t offset)
{
    offsetLE->setText(FirmwareProbe::hexText(offset, 4));
    checkWhetherItemEnabled();
}

void ImgFlashWidget::setFlashwords(const QString &words)
{
    flashWordsLE->setText(words);
    flashWordsLE->setToolTip(words);
    checkWhetherItemEnabled();
}

void ImgFlashWidget::setFlashwords(const QStringList &words)
{
    setFlashwords(words.join(QLatin1Char(',')));
}

void ImgFlashWidget::clearFlashwords()
{
    flashWordsLE->clear();
    // Setting the index that is already current emits nothing, so in that case the slot is called
    // directly. Otherwise a reset on the default row would leave the words empty.
    if (flashTypeCbb->currentIndex() == defaultDemoIndex)
        slotFlashTypeCbbCurrentIndexChanged(defaultDemoIndex);
    else
        flashTypeCbb->setCurrentIndex(defaultDemoIndex);
}

void ImgFlashWidget::clearOffset()
{
    offsetLE->clear();
}

void ImgFlashWidget::initStatus()
{
    setOffset(defaultOffset);
    clearFlashwords();
}

void ImgFlashWidget::slotFlashTypeCbbCurrentIndexChanged(int index)
{
    // The combo box reports -1 when no row is current.
    if (index < 0 || index >= flashWordsDemoValues.size())
        return;
    // CUSTOM has no words of its own: the line is emptied and the dialog starts from an empty
    // text. If the dialog sends no words, the line stays empty.
    if (index == flashWordsDemoValues.size() - 1) {
        flashWordsLE->clear();
        slotWordBtnClicked();
        return;
    }
    setFlashwords(flashWordsDemoValues.at(index));
}

void ImgFlashWidget::slotWordBtnClicked()
{
    // The dialog lives on the stack for this call and hands its words over through the signal, so
    // the result of exec is not used.
    FlashConfigDlg dialog(flashWordsLE->text(), this);
    connect(&dialog, &FlashConfigDlg::signalSocEditUpdate, this, &ImgFlashWidget::slotSocEditUpdate);
    DialogSeam::exec(&dialog);
}

void ImgFlashWidget::slotSocEditUpdate(const QString &words)
{
    setFlashwords(words);
}

void ImgFlashWidget::slotOffsetLEEditFinished()
{
    checkWhetherItemEnabled();
}

void ImgFlashWidget::setData(const QStringList &words, uint32_t offset)
{
    // In container mode titleState stays 0 and the plain title remains.
    if (!containerMode) {
        titleState = 1;
        retranslateUi();
    }
    setFlashwords(words);
    {
        // Words from a caller are not matched against the typical sets, so the box shows CUSTOM.
        // Without the blocker the change would run the slot, which clears the words just set and
        // opens the dialog.
        const QSignalBlocker blocker(flashTypeCbb);
        flashTypeCbb->setCurrentIndex(flashTypeCbb->count() - 1);
    }
    setOffset(offset);
    emit signalItemEnabled(ItemXpiFlash, true);
}

void ImgFlashWidget::resetData()
{
    if (!containerMode) {
        titleState = 2;
        retranslateUi();
    }
    clearFlashwords();
    clearOffset();
    setOffset(defaultOffset);
}

bool ImgFlashWidget::refuse(const QString &text)
{
    DialogSeam::warning(nullptr, tr("Error"), text, QMessageBox::Ok);
    return false;
}

bool ImgFlashWidget::getImageInfo(QJsonObject &info)
{
    if (offsetLE->text().isEmpty())
        return refuse(tr("Address is empty!"));
    if (flashWordsLE->text().isEmpty())
        return refuse(tr("Flash option is empty!"));
    // The builder reads "010" as octal and refuses a bare "0x".
    if (!DescriptorFieldCheck::isAddressText(offsetLE->text()))
        return refuse(tr("Address \"%1\" is not 0 or a hexadecimal number such as 0x400!").arg(offsetLE->text()));
    QStringList words;
    // An empty problem text means the words passed, and the list filled through the pointer is
    // what goes into the descriptor. The object is changed only after all the checks, so a refusal
    // leaves it as it was.
    const QString problem =
        DescriptorFieldCheck::checkFlashWords(flashWordsLE->text(), FirmwareProbe::maxFlashWords, &words);
    if (!problem.isEmpty())
        return refuse(problem);
    QJsonObject flashCfg;
    flashCfg.insert(QStringLiteral("offset"), offsetLE->text());
    flashCfg.insert(QStringLiteral("cfg_option"), QJsonArray::fromStringList(words));
    info.insert(QStringLiteral("flash_cfg"), flashCfg);
    return true;
}

void ImgFlashWidget::setImageInfo(const QJsonObject &info)
{
    if (!info.contains(QStringLiteral("flash_cfg")))
        return;
    const QJsonObject flashCfg = info.value(QStringLiteral("flash_cfg")).toObject();
    if (flashCfg.contains(QStringLiteral("offset")))
        offsetLE->setText(flashCfg.value(QStringLiteral("offset")).toString());
    if (flashCfg.contains(QStringLiteral("cfg_option"))) {
        QStringList words;
        for (const QJsonValue &value : flashCfg.value(QStringLiteral("cfg_option")).toArray())
            words << value.toString();
        flashWordsLE->setText(words.join(QLatin1Char(',')));
    }
}

}  // namespace ImageEditor
