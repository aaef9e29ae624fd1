/*
 * Composes a command that checks device memory against expected data, and loads a stored one back
 * into the fields. The chosen memory decides the form of the address row, and two radio buttons
 * decide whether a word list or a file supplies the data. setParameters reads only the chosen side
 * and either refuses with a message or fills the command. getParameters does the reverse and then
 * runs the two state slots itself, so that the address row and the enabled fields match what was
 * loaded.
 */
#include "cmdverifychecksumwidget.h"

#include "cmdaddressrule.h"
#include "cmdmemorycombo.h"
#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "dialogseam.h"
#include "fileselectwidget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

CmdVerifyChecksumWidget::CmdVerifyChecksumWidget(QWidget *parent) : ICmdWidget(parent)
{
    initUi();
    initStatus();
}

void CmdVerifyChecksumWidget::initUi()
{
    setObjectName(QStringLiteral("CmdVerifyChecksumWidget"));
    QGridLayout *layout = CmdPanelUi::grid(contentWidget);
    const QString memoryText = tr("Memory ID: ");
    memoryIdCombo = CmdMemoryCombo::create(contentWidget, CmdPanelUi::accessibleNameOf(memoryText));
    // The slot uses the address label and field created just below, so the combo box must stay
    // empty until initStatus fills it.
    connect(memoryIdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CmdVerifyChecksumWidget::slotMemoryIdCbbChanged);
    addressLabel = CmdPanelUi::label(contentWidget, tr("Address: "));
    addressEdit = CmdPanelUi::lineEdit(contentWidget, QStringLiteral("AddressLineEdit"), tr("Address"),
                                       tr("Hexadecimal Format, example: 0xFFFF"), CmdParamText::hexAddressPattern);

    auto *methodBox = new QGroupBox(tr("Select method and input the data that ready for verifying checksum"),
                                    contentWidget);
    methodBox->setObjectName(QStringLiteral("MethodGroupBox"));
    methodBox->setAccessibleName(methodBox->title());
    auto *boxLayout = new QGridLayout(methodBox);
    boxLayout->setContentsMargins(5, 5, 5, 5);
    const QString wordText = tr("Four-byte hexadecimal array: ");
    const QString fileText = tr("File path: ");
    wordRadio = new QRadioButton(wordText, methodBox);
    wordRadio->setObjectName(QStringLiteral("WordRadioButton"));
    wordRadio->setAccessibleName(CmdPanelUi::accessibleNameOf(wordText));
    const QString wordHint = tr("Multiple four-byte hexadecimal format starting with '0x', separated by commas");
    wordEdit = CmdPanelUi::lineEdit(methodBox, QStringLiteral("WordLineEdit"), tr("Four-byte hexadecimal array"),
                                    wordHint, CmdParamText::wordListTypingPattern);
    wordEdit->setToolTip(wordHint);
    fileRadio = new QRadioButton(fileText, methodBox);
    fileRadio->setObjectName(QStringLiteral("FileRadioButton"));
    fileRadio->setAccessibleName(CmdPanelUi::accessibleNameOf(fileText));
    fileSelectWidget = new FileSelectWidget(methodBox);
    fileSelectWidget->setObjectName(QStringLiteral("FileSelectWidget"));
    fileSelectWidget->setAccessibleName(tr("File path"));
    boxLayout->addWidget(wordRadio, 0, 0);
    boxLayout->addWidget(wordEdit, 0, 1);
    boxLayout->addWidget(fileRadio, 1, 0);
    boxLayout->addWidget(fileSelectWidget, 1, 1);
    boxLayout->setColumnStretch(1, 1);

    // The group makes the two buttons exclude each other. With one of them checked from the start,
    // setParameters can take an unchecked wordRadio to mean the file method.
    methodGroup = new QButtonGroup(this);
    methodGroup->addButton(wordRadio);
    methodGroup->addButton(fileRadio);
    for (QRadioButton *radio : {wordRadio, fileRadio})
        connect(radio, &QRadioButton::clicked, this, &CmdVerifyChecksumWidget::slotRadioBtnClicked);
    connect(fileSelectWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &CmdVerifyChecksumWidget::slotFileSelectBtnClicked);

    layout->addWidget(CmdPanelUi::label(contentWidget, memoryText), 0, 0);
    layout->addWidget(memoryIdCombo, 0, 1);
    layout->addWidget(addressLabel, 1, 0);
    layout->addWidget(addressEdit, 1, 1);
    layout->addWidget(methodBox, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

void CmdVerifyChecksumWidget::initStatus()
{
    CmdMemoryCombo::fill(memoryIdCombo, CmdMemoryCombo::EEntries::MemoryViewWithoutOtp);
    wordRadio->setChecked(true);
    // setChecked does not emit clicked, so the slot is called by hand to disable the file side.
    slotRadioBtnClicked();
    slotMemoryIdCbbChanged(memoryIdCombo->currentIndex());
}

void CmdVerifyChecksumWidget::slotMemoryIdCbbChanged(int)
{
    // The index argument is ignored and the combo box is read instead, which lets initStatus and
    // getParameters call this slot directly to refresh the address row.
    CmdAddressRule::apply(
        CmdAddressRule::formFor(memoryIdCombo->currentText(), CmdMemoryCombo::currentId(memoryIdCombo)),
        addressLabel, addressEdit);
}

void CmdVerifyChecksumWidget::slotRadioBtnClicked()
{
    // The side not chosen is only disabled. Its text stays, so switching back and forth loses no
    // input.
    wordEdit->setEnabled(wordRadio->isChecked());
    fileSelectWidget->setEnabled(fileRadio->isChecked());
}

void CmdVerifyChecksumWidget::slotFileSelectBtnClicked()
{
    const QString path =
        DialogSeam::getOpenFileName(this, tr("Select"), fileSelectWidget->text(), tr("Bin (*.bin)"));
    // An empty result keeps the path already entered.
    if (!path.isEmpty())
        fileSelectWidget->setText(path);
}

void CmdVerifyChecksumWidget::slotSocEditUpdate(const QString &words)
{
    wordEdit->setText(words);
    wordEdit->setToolTip(words);
}

bool CmdVerifyChecksumWidget::setParameters(DownloadCommand &cmd)
{
    // Every refusal comes before the first insert, so a refused command is left as it was passed
    // in.
    if (addressEdit->text().isEmpty())
        return refuse(tr("Please input an address!"));
    if (wordRadio->isChecked()) {
        const QString words = wordEdit->text();
        if (words.isEmpty())
            return refuse(tr("Please input hexadecimal array!"));
        // Words also arrive through setText, from slotSocEditUpdate or a stored command, so the
        // complete text is checked here.
        if (!CmdParamText::isWordList(words)) {
            return refuse(tr("The hexadecimal array format is error! Please input multiple four-byte hexadecimal "
                             "format starting with '0x', separated by commas"));
        }
        cmd.params.insert(DownloadParamKey::word, words);
    } else {
        if (fileSelectWidget->text().isEmpty())
            return refuse(tr("Please select a file path!"));
        cmd.params.insert(DownloadParamKey::imagePath, fileSelectWidget->text());
    }
    cmd.params.insert(DownloadParamKey::address, CmdParamText::normaliseAddress(addressEdit->text()));
    cmd.params.insert(DownloadParamKey::memoryId, CmdMemoryCombo::currentId(memoryIdCombo));
    return true;
}

void CmdVerifyChecksumWidget::getParameters(const DownloadCommand &cmd)
{
    // A key the command lacks leaves its field as it is.
    const QMap<QString, QString> &params = cmd.params;
    if (params.contains(DownloadParamKey::address))
        addressEdit->setText(params.value(DownloadParamKey::address));
    if (params.contains(DownloadParamKey::memoryId))
        CmdMemoryCombo::select(memoryIdCombo, params.value(DownloadParamKey::memoryId));
    // If a command holds both kinds of data, the word list wins and the file path is not loaded.
    if (params.contains(DownloadParamKey::word)) {
        wordEdit->setText(params.value(DownloadParamKey::word));
        wordRadio->setChecked(true);
    } else if (params.contains(DownloadParamKey::imagePath)) {
        fileSelectWidget->setText(params.value(DownloadParamKey::imagePath));
        fileRadio->setChecked(true);
    }
    slotRadioBtnClicked();
    // Selecting the memory that is already current emits no change signal, so the address row is
    // refreshed here in any case.
    slotMemoryIdCbbChanged(memoryIdCombo->currentIndex());
}
