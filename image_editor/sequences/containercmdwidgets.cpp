/*
 * Fills, checks and reads back the entry fields of four container commands: configure memory,
 * erase region, reset and write memory. Each editor puts its fields into the contentWidget its
 * base class has created, then loads its drop-downs, so building always comes before filling.
 * setParameters copies in just the keys a command holds, so a new command leaves the starting
 * fields alone. getParameters goes the other way: it checks first and inserts last, so a refused
 * command stays as it was.
 */
#include "containercmdwidgets.h"

#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "cmdresetform.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "editorfileselectwidget.h"
#include "fieldstyle.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// The editor's field grid: captions in column 0, fields in column 1.
QGridLayout *fieldGrid(QWidget *contentWidget)
{
    // Giving the widget to the constructor installs the layout on it and hands over ownership. A
    // widget takes one layout, so this may run once for each contentWidget.
    auto *layout = new QVBoxLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(20);
    // Spare width goes to the fields; the captions keep the width of their text.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // The stretch takes the spare height, so the rows stay together at the top of a taller dialog.
    layout->addStretch();
    return grid;
}

// Makes a caption without text; the editor's retranslateUi supplies it, at first and again after a
// language change.
QLabel *caption(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    return label;
}

// Adds the SoC's flash memories in their listed order, with the name to show and the value as item
// data. The configure-memory and erase-region editors share this list; the write-memory editor
// filters a different one.
void fillFlashMemories(QComboBox *combo)
{
    for (const MemoryItemInfo &memory : CommonInfo::instance()->currentCommonSocInfo().flashMemory)
        combo->addItem(memory.name, memory.value);
}

// Sets the visible caption and the field's accessible name from one text, so the two cannot drift
// apart when the language changes.
void setCaption(QLabel *label, QWidget *field, const QString &text)
{
    label->setText(text);
    field->setAccessibleName(CmdPanelUi::accessibleNameOf(text));
}

}  // namespace

// ---------------------------------------------------------------------------

ICmdWidget::ICmdWidget(QWidget *parent) : QWidget(parent)
{
    // Made in the base constructor because the derived constructors add their fields to it right
    // afterwards.
    contentWidget = CmdPanelUi::contentWidget(this);
}

// Returns false so that a getParameters can show its message and leave in a single return
// statement.
bool ICmdWidget::refuse(const QString &message, QWidget *parent)
{
    DialogSeam::warning(parent, tr("Error"), message, QMessageBox::Ok);
    return false;
}

// memoryId is overwritten either way and is empty after a refusal. Callers therefore pass a local
// variable and copy it into the command once the other checks have passed.
bool ICmdWidget::chosenMemory(const QComboBox *combo, QString &memoryId)
{
    // The builder refuses a command without its memory: never write an empty id.
    memoryId = CmdMemoryCombo::currentId(combo);
    if (memoryId.isEmpty())
        return refuse(tr("Please choose a memory! The SoC offers none for this command."));
    return true;
}

// ---------------------------------------------------------------------------

CmdConfigMemoryWidget::CmdConfigMemoryWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdConfigMemoryWidget::initUi()
{
    setObjectName(QStringLiteral("ContainerConfigMemoryWidget"));
    QGridLayout *grid = fieldGrid(contentWidget);
    memoryLabel = caption(contentWidget);
    wordsLabel = caption(contentWidget);
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, QString());
    dataWordsEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("DataWordsEdit"), QString(), QString(),
                                         CmdParamText::wordListPattern);
    setPlaceholderColour(dataWordsEdit, page_placeholder_color);
    grid->addWidget(memoryLabel, 0, 0);
    grid->addWidget(memoryIdCombo, 0, 1);
    grid->addWidget(wordsLabel, 1, 0);
    grid->addWidget(dataWordsEdit, 1, 1);
    // Has to come after the fields are created, since retranslateUi uses their pointers without a
    // null check.
    retranslateUi();
}

void CmdConfigMemoryWidget::initStatus()
{
    fillFlashMemories(memoryIdCombo);
}

void CmdConfigMemoryWidget::retranslateUi()
{
    setCaption(memoryLabel, memoryIdCombo, tr("Memory ID: "));
    setCaption(wordsLabel, dataWordsEdit, tr("Data Words: "));
    dataWordsEdit->setPlaceholderText(tr("Multiple hexadecimal format starting with '0x', separated by commas"));
}

// Qt sends LanguageChange when a translator is installed or removed. Texts already set do not
// follow by themselves, so they are looked up again; the event still goes on to the base class.
void CmdConfigMemoryWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ICmdWidget::changeEvent(event);
}

// An absent key leaves its field untouched, whereas a key with an empty string clears the words
// field.
void CmdConfigMemoryWidget::setParameters(const CmdContainerCommand &cmd)
{
    if (cmd.params.contains(ContainerCmdKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(ContainerCmdKey::memoryId));
    if (cmd.params.contains(ContainerCmdKey::dataWords))
        dataWordsEdit->setText(cmd.params.value(ContainerCmdKey::dataWords));
}

// An empty list gets its own message before wordsFault sees it. The words are stored as typed,
// commas included: "0x1,0x2" remains one string here, and containerCmdToJson later splits it into
// an array of two.
bool CmdConfigMemoryWidget::getParameters(CmdContainerCommand &cmd)
{
    const QString words = dataWordsEdit->text();
    if (words.isEmpty())
        return refuse(tr("Please input the data word!"));
    QString memoryId;
    if (!chosenMemory(memoryIdCombo, memoryId))
        return false;
    // The configuration data must fit one container node.
    if (const auto fault = ContainerCmdText::wordsFault(words, ContainerCmdText::maxConfigureMemoryWords()))
        return refuse(*fault, this);
    cmd.params.insert(ContainerCmdKey::dataWords, words);
    cmd.params.insert(ContainerCmdKey::memoryId, memoryId);
    return true;
}

// ---------------------------------------------------------------------------

CmdEraseRegionWidget::CmdEraseRegionWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdEraseRegionWidget::initUi()
{
    setObjectName(QStringLiteral("ContainerEraseRegionWidget"));
    QGridLayout *grid = fieldGrid(contentWidget);
    memoryLabel = caption(contentWidget);
    addressLabel = caption(contentWidget);
    lengthLabel = caption(contentWidget);
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, QString());
    // Whatever this pattern lets through is still judged by numberText in getParameters, which
    // also holds the value to 32 bits.
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"), QString(), QString(),
                                       CmdParamText::hexAddressPattern);
    lengthEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("LengthLineEdit"), QString(), QString(),
                                      CmdParamText::lengthPattern);
    setPlaceholderColour(addressEdit, page_placeholder_color);
    setPlaceholderColour(lengthEdit, page_placeholder_color);
    grid->addWidget(memoryLabel, 0, 0);
    grid->addWidget(memoryIdCombo, 0, 1);
    grid->addWidget(addressLabel, 1, 0);
    grid->addWidget(addressEdit, 1, 1);
    grid->addWidget(lengthLabel, 2, 0);
    grid->addWidget(lengthEdit, 2, 1);
    retranslateUi();
}

void CmdEraseRegionWidget::initStatus()
{
    fillFlashMemories(memoryIdCombo);
}

void CmdEraseRegionWidget::retranslateUi()
{
    setCaption(memoryLabel, memoryIdCombo, tr("Memory ID: "));
    setCaption(addressLabel, addressEdit, tr("Address: "));
    setCaption(lengthLabel, lengthEdit, tr("Length: "));
    addressEdit->setPlaceholderText(tr("Hexadecimal Format: 0xFFFF"));
    lengthEdit->setPlaceholderText(tr("Decimal or hexadecimal number"));
}

void CmdEraseRegionWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ICmdWidget::changeEvent(event);
}

void CmdEraseRegionWidget::setParameters(const CmdContainerCommand &cmd)
{
    if (cmd.params.contains(ContainerCmdKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(ContainerCmdKey::memoryId));
    if (cmd.params.contains(ContainerCmdKey::startAddr))
        addressEdit->setText(cmd.params.value(ContainerCmdKey::startAddr));
    if (cmd.params.contains(ContainerCmdKey::size))
        lengthEdit->setText(cmd.params.value(ContainerCmdKey::size));
}

// Both numbers are converted before the first insert, so a good address with a bad length leaves
// the command unchanged.
bool CmdEraseRegionWidget::getParameters(CmdContainerCommand &cmd)
{
    if (addressEdit->text().isEmpty() || lengthEdit->text().isEmpty())
        return refuse(tr("Please input an address and a length!"));
    QString memoryId;
    if (!chosenMemory(memoryIdCombo, memoryId))
        return false;
    const auto address = ContainerCmdText::numberText(addressEdit->text());
    if (!address)
        return refuse(tr("The address \"%1\" is not a 32-bit number: give \"0x\" and up to eight hexadecimal "
                         "digits.")
                          .arg(addressEdit->text()));
    // numberText returns the text to store, not just a verdict. A length typed as 4096 is stored
    // as "0x00001000", while "0x1000" is kept as typed; opening the command again shows the stored
    // form.
    const auto size = ContainerCmdText::numberText(lengthEdit->text());
    if (!size)
        return refuse(tr("The length \"%1\" is not a 32-bit number: give decimal digits, or \"0x\" and up to "
                         "eight hexadecimal digits.")
                          .arg(lengthEdit->text()));
    cmd.params.insert(ContainerCmdKey::memoryId, memoryId);
    cmd.params.insert(ContainerCmdKey::startAddr, *address);
    cmd.params.insert(ContainerCmdKey::size, *size);
    return true;
}

// ---------------------------------------------------------------------------

CmdResetWidget::CmdResetWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdResetWidget::initUi()
{
    setObjectName(QStringLiteral("ContainerResetWidget"));
    // CmdResetForm builds the whole form; the drop-down is kept here because loading and reading
    // need it.
    resetTypeCombo = CmdResetForm::initUi(contentWidget);
}

void CmdResetWidget::initStatus()
{
    CmdResetForm::initStatus(resetTypeCombo);
}

void CmdResetWidget::setParameters(const CmdContainerCommand &cmd)
{
    if (cmd.params.contains(ContainerCmdKey::extra))
        CmdMemoryCombo::select(resetTypeCombo, cmd.params.value(ContainerCmdKey::extra));
}

// Nothing is refused here, as the value comes from the chosen item's data and not from typed text.
// With no current item, currentData() is an invalid QVariant and the parameter becomes an empty
// string.
bool CmdResetWidget::getParameters(CmdContainerCommand &cmd)
{
    cmd.params.insert(ContainerCmdKey::extra, resetTypeCombo->currentData().toString());
    return true;
}

// ---------------------------------------------------------------------------

CmdWriteMemoryWidget::CmdWriteMemoryWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdWriteMemoryWidget::initUi()
{
    setObjectName(QStringLiteral("ContainerWriteMemoryWidget"));
    QGridLayout *grid = fieldGrid(contentWidget);
    memoryLabel = caption(contentWidget);
    addressLabel = caption(contentWidget);
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, QString());
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"), QString(), QString(),
                                       CmdParamText::hexAddressPattern);
    setPlaceholderColour(addressEdit, page_placeholder_color);
    // The two radio buttons exclude each other because they share the parent contentWidget. Moving
    // one into a widget of its own would let both be checked at once.
    dataRadioBtn = new QRadioButton(contentWidget);
    dataRadioBtn->setObjectName(QStringLiteral("DataRadioButton"));
    // Wraps the words field so that slotRadioBtnClicked can switch everything beside the radio
    // button with one setEnabled call.
    dataFieldWidget = new QWidget(contentWidget);
    dataFieldWidget->setObjectName(QStringLiteral("DataFieldWidget"));
    auto *dataLayout = new QHBoxLayout(dataFieldWidget);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(10);
    dataWordsEdit = CmdPanelUi::lineEdit(dataFieldWidget, QStringLiteral("DataWordsEdit"), QString(), QString(),
                                         CmdParamText::wordListTypingPattern);
    dataLayout->addWidget(dataWordsEdit);
    fileRadioBtn = new QRadioButton(contentWidget);
    fileRadioBtn->setObjectName(QStringLiteral("FileRadioButton"));
    fileSelector = new FileSelectWidget(contentWidget);
    fileSelector->setObjectName(QStringLiteral("WriteFileSelect"));
    grid->addWidget(memoryLabel, 0, 0);
    grid->addWidget(memoryIdCombo, 0, 1);
    grid->addWidget(addressLabel, 1, 0);
    grid->addWidget(addressEdit, 1, 1);
    grid->addWidget(dataRadioBtn, 2, 0);
    grid->addWidget(dataFieldWidget, 2, 1);
    grid->addWidget(fileRadioBtn, 3, 0);
    grid->addWidget(fileSelector, 3, 1);
    // QOverload selects the int form, because Qt 5 also has a QString form of this signal. The
    // connection is made before initStatus fills the list, so adding the first memory can already
    // run the slot.
    connect(memoryIdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CmdWriteMemoryWidget::slotMemoryIdCbbChanged);
    // The signal is clicked, which setChecked() does not emit but click() does. initStatus and
    // setParameters both rely on this difference.
    connect(dataRadioBtn, &QRadioButton::clicked, this, &CmdWriteMemoryWidget::slotRadioBtnClicked);
    connect(fileRadioBtn, &QRadioButton::clicked, this, &CmdWriteMemoryWidget::slotRadioBtnClicked);
    connect(fileSelector, &FileSelectWidget::signalSelectBtnClicked, this,
            &CmdWriteMemoryWidget::slotFileSelectBtnClicked);
    retranslateUi();
}

void CmdWriteMemoryWidget::initStatus()
{
    for (const MemoryViewItemInfo &memory : CommonInfo::instance()->currentCommonSocInfo().memoryView) {
        // The memory view also lists memories that container commands cannot use here; only the
        // marked ones are offered.
        if (memory.containerCmd)
            memoryIdCombo->addItem(memory.name, memory.value);
    }
    dataRadioBtn->setChecked(true);
    // setChecked() above has not run the slot, so it is called directly; otherwise the file
    // selector would start out enabled next to an unchecked button.
    slotRadioBtnClicked();
    // Sets the address pattern even when no memory was added and thus no index change was
    // signalled. The slot ignores its argument.
    slotMemoryIdCbbChanged(0);
}

// Also runs when another memory is chosen, since the address caption and its hint depend on
// whether that memory is the OTP.
void CmdWriteMemoryWidget::retranslateUi()
{
    setCaption(memoryLabel, memoryIdCombo, tr("Memory ID: "));
    addressLabel->setText(isOtpChosen() ? tr("Start Address:") : tr("Address: "));
    addressEdit->setAccessibleName(CmdPanelUi::accessibleNameOf(addressLabel->text()));
    addressEdit->setPlaceholderText(isOtpChosen() ? tr("Decimal or hexadecimal number")
                                                  : tr("Hexadecimal Format, example: 0xFFFF"));
    dataRadioBtn->setText(tr("Write four-byte hexadecimal Array: "));
    fileRadioBtn->setText(tr("Write file: "));
    const QString wordsHint = tr("Multiple four-byte hexadecimal format starting with '0x', separated by commas");
    dataWordsEdit->setToolTip(wordsHint);
    dataWordsEdit->setPlaceholderText(wordsHint);
    dataRadioBtn->setAccessibleName(CmdPanelUi::accessibleNameOf(dataRadioBtn->text()));
    fileRadioBtn->setAccessibleName(CmdPanelUi::accessibleNameOf(fileRadioBtn->text()));
    // The words field and the file selector have no label of their own, so each takes the
    // accessible name of the radio button beside it.
    dataWordsEdit->setAccessibleName(CmdPanelUi::accessibleNameOf(dataRadioBtn->text()));
    fileSelector->setAccessibleName(CmdPanelUi::accessibleNameOf(fileRadioBtn->text()));
}

void CmdWriteMemoryWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ICmdWidget::changeEvent(event);
}

// Goes by the displayed name, not by the item's value: "OTP" anywhere in it counts, "otp" does
// not. Renaming a memory in the SoC data can therefore change how its address is entered. With no
// memory the text is empty and the answer is false.
bool CmdWriteMemoryWidget::isOtpChosen() const
{
    return memoryIdCombo->currentText().contains(QLatin1String("OTP"), Qt::CaseSensitive);
}

void CmdWriteMemoryWidget::slotMemoryIdCbbChanged(int index)
{
    Q_UNUSED(index)
    // The OTP takes word numbers in decimal too; the text typed so far stays.
    CmdPanelUi::setPattern(addressEdit,
                           isOtpChosen() ? CmdParamText::otpAddressPattern : CmdParamText::hexAddressPattern);
    retranslateUi();
}

// Disables the field of the other choice without clearing it, so its text is back when the user
// switches again. getParameters reads the checked choice alone.
void CmdWriteMemoryWidget::slotRadioBtnClicked()
{
    dataFieldWidget->setEnabled(dataRadioBtn->isChecked());
    fileSelector->setEnabled(fileRadioBtn->isChecked());
}

void CmdWriteMemoryWidget::slotFileSelectBtnClicked()
{
    // The dialog gets the current path as its starting point. An empty result means it was
    // cancelled, and the earlier path stays.
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select"), fileSelector->text(), QStringLiteral("Bin (*.bin)"));
    if (!path.isEmpty())
        fileSelector->setText(path);
}

// Replaces the whole word list and repeats it as the tooltip. The radio buttons are not touched,
// so the choice between words and file stays as it was.
void CmdWriteMemoryWidget::slotSocEditUpdate(const QString &words)
{
    dataWordsEdit->setText(words);
    dataWordsEdit->setToolTip(words);
}

void CmdWriteMemoryWidget::setParameters(const CmdContainerCommand &cmd)
{
    if (cmd.params.contains(ContainerCmdKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, cmd.params.value(ContainerCmdKey::memoryId));
    if (cmd.params.contains(ContainerCmdKey::startAddr))
        addressEdit->setText(cmd.params.value(ContainerCmdKey::startAddr));
    // click() both checks the button and runs slotRadioBtnClicked, which enables the matching
    // field. If a command holds words and a file path, the file ends up chosen, because its click
    // comes last.
    if (cmd.params.contains(ContainerCmdKey::dataWords)) {
        dataWordsEdit->setText(cmd.params.value(ContainerCmdKey::dataWords));
        dataRadioBtn->click();
    }
    if (cmd.params.contains(ContainerCmdKey::filePath)) {
        fileSelector->setText(cmd.params.value(ContainerCmdKey::filePath));
        fileRadioBtn->click();
    }
    // Selecting the memory that is already current signals no change, so the pattern and captions
    // are brought up to date explicitly.
    slotMemoryIdCbbChanged(0);
}

bool CmdWriteMemoryWidget::getParameters(CmdContainerCommand &cmd)
{
    QString memoryId;
    if (!chosenMemory(memoryIdCombo, memoryId))
        return false;
    if (addressEdit->text().isEmpty())
        return refuse(tr("Please input the address!"));
    // Plain digits are read as decimal: the OTP word number 16 is stored as "0x00000010".
    const auto address = ContainerCmdText::numberText(addressEdit->text());
    if (!address)
        return refuse(tr("The address \"%1\" is not a 32-bit number: give decimal digits, or \"0x\" and "
                         "hexadecimal digits.")
                          .arg(addressEdit->text()));
    // Each branch inserts only after its own checks, and no check follows the branches, so a
    // refusal still leaves the command unwritten. For a file, just an empty path is refused;
    // whether the file exists is not looked at.
    if (dataRadioBtn->isChecked()) {
        const QString words = dataWordsEdit->text();
        if (words.isEmpty())
            return refuse(tr("Please input the hexadecimal array!"));
        if (const auto fault = ContainerCmdText::wordsFault(words, ContainerCmdText::maxWriteMemoryWords()))
            return refuse(*fault, this);
        cmd.params.insert(ContainerCmdKey::dataWords, words);
    } else {
        if (fileSelector->text().isEmpty())
            return refuse(tr("Please input the file path!"));
        cmd.params.insert(ContainerCmdKey::filePath, fileSelector->text());
    }
    cmd.params.insert(ContainerCmdKey::memoryId, memoryId);
    cmd.params.insert(ContainerCmdKey::startAddr, *address);
    return true;
}

}  // namespace ImageEditor
