/*
 * Composes a command that writes data to device memory, and loads a stored one back into the
 * fields. The data source is a choice on two levels: a word list or the file method, and within
 * the file method a single file or a folder. Slots keep the enabled fields, the address row and
 * the verify check box in step with the radio buttons and the chosen memory. setParameters turns
 * the chosen source into one data key, while getParameters picks the buttons from the keys it
 * finds and then runs the slots by hand.
 */
#include "cmdwritememorywidget.h"

#include "cmdaddressrule.h"
#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "dialogseam.h"
#include "fileselectwidget.h"
#include "wholepagescrollarea.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Written by setParameters and compared by getParameters. An unticked box is stored as a missing
// key, not as another value.
const QString kVerifyOn = QStringLiteral("1");

// A radio button with its description beside it, wrapped.
QRadioButton *describedRadio(QWidget *parent, QVBoxLayout *layout, const QString &objectName,
                             const QString &description)
{
    // QRadioButton does not wrap its own text, so the button stays without text and the label
    // carries the description. The accessible name gives the button that description for screen
    // readers.
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(objectName);
    radio->setAccessibleName(description);
    auto *text = new QLabel(description, parent);
    text->setObjectName(QStringLiteral("DescLabel"));
    text->setAccessibleName(description);
    text->setWordWrap(true);
    text->setBuddy(radio);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(radio, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    layout->addLayout(row);
    return radio;
}

}  // namespace

CmdWriteMemoryWidget::CmdWriteMemoryWidget(bool supportVerify, QWidget *parent)
    : ICmdWidget(parent), supportVerify(supportVerify)
{
    initUi();
    // This has to follow initUi: filling the memory combo box leads to slotMemoryIdCbbChanged,
    // which uses the address row and the verify check box.
    initStatus();
    applyVerifyCheckBoxRule();
}

void CmdWriteMemoryWidget::initUi()
{
    setObjectName(QStringLiteral("CmdWriteMemoryWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    // Connected before the entries go in, so the first entry sets the address row.
    connect(memoryIdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CmdWriteMemoryWidget::slotMemoryIdCbbChanged);
    addressLabel = CmdPanelUi::label(contentWidget, tr("Address: "));
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"), tr("Address"),
                                       tr("Hexadecimal Format, example: 0xFFFF"), CmdParamText::hexAddressPattern);

    auto *methodBox = new QGroupBox(tr("Select the method for writing data"), contentWidget);
    methodBox->setObjectName(QStringLiteral("MethodGroupBox"));
    methodBox->setAccessibleName(methodBox->title());
    auto *boxLayout = new QVBoxLayout(methodBox);
    boxLayout->setContentsMargins(5, 5, 5, 5);
    // As tall as the page at the dialog's width, so the dialog opens with
    // every method and field in view; smaller, the page scrolls.
    methodScrollArea = new WholePageScrollArea(methodBox);
    methodScrollArea->setObjectName(QStringLiteral("MethodScrollArea"));
    methodScrollArea->setFrameShape(QFrame::NoFrame);
    // The page is created without a parent; setWidget makes the scroll area its owner.
    methodScrollArea->setWidget(createMethodPage());
    // Keeps a usable part of the page visible when the dialog is too short to show all of it.
    methodScrollArea->setMinimumHeight(180);
    boxLayout->addWidget(methodScrollArea);

    verifyCheckBox = new QCheckBox(tr("Verify checksum after writing memory."), contentWidget);
    verifyCheckBox->setObjectName(QStringLiteral("VerifyCheckBox"));
    verifyCheckBox->setAccessibleName(verifyCheckBox->text());

    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->addWidget(addressLabel, 1, 0);
    layout->addWidget(addressEdit, 1, 1);
    layout->addWidget(methodBox, 2, 0, 1, 2);
    layout->addWidget(verifyCheckBox, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

QWidget *CmdWriteMemoryWidget::createMethodPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("MethodPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    wordRadio = describedRadio(page, layout, QStringLiteral("WordRadioButton"),
                               tr("Write four-byte hexadecimal values directly, starting with '0x' and separated by "
                                  "commas, for example: 0xfcf90001, 0x00000007, 0x0, 0x0"));
    auto *wordRow = new QHBoxLayout;
    wordRow->setContentsMargins(20, 0, 0, 0);
    const QString wordText = tr("Four-byte hexadecimal Array: ");
    const QString wordHint = tr("Multiple four-byte hexadecimal format starting with '0x', separated by commas");
    wordEdit = CmdPanelUi::lineEdit(page, QStringLiteral("WordLineEdit"), CmdPanelUi::accessibleNameOf(wordText),
                                    wordHint, CmdParamText::wordListTypingPattern);
    wordEdit->setToolTip(wordHint);
    wordRow->addWidget(CmdPanelUi::label(page, wordText));
    wordRow->addWidget(wordEdit, 1);
    layout->addLayout(wordRow);

    fileRadio = describedRadio(page, layout, QStringLiteral("FileRadioButton"),
                               tr("Write the binary file contents directly"));
    // Both file options and their path fields are children of this widget, so disabling it
    // switches off the whole file method at once.
    fileOptionsWidget = new QWidget(page);
    fileOptionsWidget->setObjectName(QStringLiteral("FileOptionsWidget"));
    auto *options = new QVBoxLayout(fileOptionsWidget);
    options->setContentsMargins(20, 0, 0, 0);
    options->setSpacing(8);
    singleFileRadio = describedRadio(fileOptionsWidget, options, QStringLiteral("SingleFileRadioButton"),
                                     tr("Select a binary file to write directly"));
    const QString fileText = tr("File Path: ");
    fileSelectWidget = new FileSelectWidget(fileOptionsWidget);
    fileSelectWidget->setObjectName(QStringLiteral("FileSelectWidget"));
    fileSelectWidget->setAccessibleName(CmdPanelUi::accessibleNameOf(fileText));
    auto *fileRow = new QHBoxLayout;
    fileRow->setContentsMargins(20, 0, 0, 0);
    fileRow->addWidget(CmdPanelUi::label(fileOptionsWidget, fileText));
    fileRow->addWidget(fileSelectWidget, 1);
    options->addLayout(fileRow);

    folderRadio = describedRadio(fileOptionsWidget, options, QStringLiteral("FolderRadioButton"),
                                 tr("You can pre-select a folder including binary files. The tool will automatically "
                                    "list available files, allowing you to manually choose the target file before "
                                    "programming."));
    const QString folderText = tr("Folder Path: ");
    folderSelectWidget = new FileSelectWidget(fileOptionsWidget);
    folderSelectWidget->setObjectName(QStringLiteral("FolderSelectWidget"));
    folderSelectWidget->setAccessibleName(CmdPanelUi::accessibleNameOf(folderText));
    auto *folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(20, 0, 0, 0);
    folderRow->addWidget(CmdPanelUi::label(fileOptionsWidget, folderText));
    folderRow->addWidget(folderSelectWidget, 1);
    options->addLayout(folderRow);
    layout->addWidget(fileOptionsWidget);
    layout->addStretch();

    // Two separate groups keep the levels independent: choosing the folder option unchecks the
    // single file option but leaves fileRadio checked.
    methodGroup = new QButtonGroup(this);
    methodGroup->addButton(wordRadio);
    methodGroup->addButton(fileRadio);
    fileOptionGroup = new QButtonGroup(this);
    fileOptionGroup->addButton(singleFileRadio);
    fileOptionGroup->addButton(folderRadio);
    // All four buttons share one slot, which works out the state of the whole page from what is
    // checked, not from which button was clicked.
    for (QRadioButton *radio : {wordRadio, fileRadio, singleFileRadio, folderRadio})
        connect(radio, &QRadioButton::clicked, this, &CmdWriteMemoryWidget::slotRadioBtnClicked);
    connect(fileSelectWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &CmdWriteMemoryWidget::slotFileSelectBtnClicked);
    connect(folderSelectWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &CmdWriteMemoryWidget::slotFolderSelectBtnClicked);
    return page;
}

void CmdWriteMemoryWidget::initStatus()
{
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::MemoryView);
    // Neither file option is checked at the start. On a new panel, clicking fileRadio alone
    // enables the two options, but both path fields stay disabled until one option is chosen.
    wordRadio->setChecked(true);
    // setChecked does not emit clicked, so the enabled state has to be set by hand.
    slotRadioBtnClicked();
    slotMemoryIdCbbChanged(memoryIdCombo->currentIndex());
}

void CmdWriteMemoryWidget::applyVerifyCheckBoxRule()
{
    // Both conditions must hold. Without device support the box stays hidden for every memory;
    // with it, the box disappears while an OTP memory is chosen and returns with the next other
    // memory.
    verifyCheckBox->setVisible(supportVerify && !CmdAddressRule::isOtpName(memoryIdCombo->currentText()));
}

void CmdWriteMemoryWidget::slotMemoryIdCbbChanged(int)
{
    // The form of the address row depends on the shown name as well as the id. The combo box is
    // read instead of the index argument, so the slot can also be called directly.
    CmdAddressRule::apply(
        CmdAddressRule::formFor(memoryIdCombo->currentText(), CmdMemoryCombo::currentId(memoryIdCombo)),
        addressLabel, addressEdit);
    applyVerifyCheckBoxRule();
}

void CmdWriteMemoryWidget::slotRadioBtnClicked()
{
    // Disabling a field keeps its text, so a user can switch methods and come back to earlier
    // input.
    wordEdit->setEnabled(wordRadio->isChecked());
    const bool fileMethod = fileRadio->isChecked();
    fileOptionsWidget->setEnabled(fileMethod);
    // The disabled parent already covers the two path fields. Returning here also keeps the page
    // from scrolling away from the word field.
    if (!fileMethod)
        return;
    // These states take effect together with the parent's: a path field is usable only when the
    // file method and its own option are both chosen.
    fileSelectWidget->setEnabled(singleFileRadio->isChecked());
    folderSelectWidget->setEnabled(folderRadio->isChecked());
    // Bring the file options into view.
    methodScrollArea->verticalScrollBar()->setValue(methodScrollArea->verticalScrollBar()->maximum());
}

void CmdWriteMemoryWidget::slotFileSelectBtnClicked()
{
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select"), fileSelectWidget->text(), tr("Bin (*.bin)"));
    // An empty result keeps the path already entered.
    if (!path.isEmpty())
        fileSelectWidget->setText(path);
}

void CmdWriteMemoryWidget::slotFolderSelectBtnClicked()
{
    const QString folder = DialogSeam::getExistingDirectory(this, tr("Select"), folderSelectWidget->text());
    // As with the file, an empty result changes nothing.
    if (!folder.isEmpty())
        folderSelectWidget->setText(folder);
}

void CmdWriteMemoryWidget::slotSocEditUpdate(const QString &words)
{
    wordEdit->setText(words);
    // The tool tip now shows the words in full, replacing the input hint set when the field was
    // created.
    wordEdit->setToolTip(words);
}

bool CmdWriteMemoryWidget::setParameters(DownloadCommand &cmd)
{
    if (addressEdit->text().isEmpty())
        return refuse(tr("Please input an address!"));
    // The key and value are collected first and inserted only after the last possible refusal, so
    // a refused command is left as it was passed in.
    QString dataKey;
    QString dataValue;
    if (wordRadio->isChecked()) {
        const QString words = wordEdit->text();
        if (words.isEmpty())
            return refuse(tr("Please input hexadecimal array!"));
        // Words can also be set by slotSocEditUpdate or from a stored command, so the complete
        // text is checked here, not only while typing.
        if (!CmdParamText::isWordList(words)) {
            return refuse(tr("The hexadecimal array format is error! Please input multiple four-byte hexadecimal "
                             "format starting with '0x', separated by commas"));
        }
        dataKey = DownloadParamKey::word;
        dataValue = words;
    } else if (singleFileRadio->isChecked()) {
        // Only presence is checked here; whether the file exists is not looked at.
        if (fileSelectWidget->text().isEmpty())
            return refuse(tr("Please select a file path!"));
        dataKey = DownloadParamKey::imagePath;
        dataValue = fileSelectWidget->text();
    } else if (folderRadio->isChecked()) {
        if (folderSelectWidget->text().isEmpty())
            return refuse(tr("Please select an image folder!"));
        // The folder itself is stored, not a file from it, so the target file is still open when
        // this command is composed.
        dataKey = DownloadParamKey::imageFolder;
        dataValue = folderSelectWidget->text();
    }
    // The file method without an option chosen writes no data key.
    if (!dataKey.isEmpty())
        cmd.params.insert(dataKey, dataValue);
    // The key is only ever added, never removed, so the caller has to pass a command without old
    // parameters for an unticked box to count.
    if (supportVerify && verifyCheckBox->isChecked())
        cmd.params.insert(DownloadParamKey::verifyChecksum, kVerifyOn);
    cmd.params.insert(DownloadParamKey::address, CmdParamText::normaliseAddress(addressEdit->text()));
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdWriteMemoryWidget::getParameters(const DownloadCommand &cmd)
{
    const QMap<QString, QString> &params = cmd.params;
    // A key the command lacks leaves its field as it is.
    if (params.contains(DownloadParamKey::address))
        addressEdit->setText(params.value(DownloadParamKey::address));
    if (params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, params.value(DownloadParamKey::memoryId));
    // Words take precedence over a single file: with both keys present, the file path is not
    // loaded.
    if (params.contains(DownloadParamKey::word)) {
        wordEdit->setText(params.value(DownloadParamKey::word));
        wordRadio->setChecked(true);
    } else if (params.contains(DownloadParamKey::imagePath)) {
        fileSelectWidget->setText(params.value(DownloadParamKey::imagePath));
        // The option and the method are in different groups, so both buttons must be checked for
        // the single file to become the active source.
        singleFileRadio->setChecked(true);
        fileRadio->setChecked(true);
    }
    // A command holding both a file and a folder opens on the folder.
    if (params.contains(DownloadParamKey::imageFolder)) {
        // This test stands apart from the chain above, so a folder also overrides words. With both
        // keys present the words are in their field, but the panel opens on the folder with that
        // field disabled.
        folderSelectWidget->setText(params.value(DownloadParamKey::imageFolder));
        folderRadio->setChecked(true);
        fileRadio->setChecked(true);
    }
    // Unlike the fields above, the box is set even if the key is missing: an absent value is an
    // empty string, which differs from "1" and clears the tick.
    verifyCheckBox->setChecked(supportVerify && params.value(DownloadParamKey::verifyChecksum) == kVerifyOn);
    // The buttons were checked by code, which emits no clicked signal, so the enabled state is
    // refreshed here.
    slotRadioBtnClicked();
    // Selecting the memory that is already current emits no change signal, so the address row and
    // verify check box are brought up to date here.
    slotMemoryIdCbbChanged(memoryIdCombo->currentIndex());
}
