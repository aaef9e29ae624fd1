/*
 * Collects the fields of one firmware record in a form and hands the result over by signal. The
 * record member is the working copy: setInfo fills it and the widgets, and OK checks the widgets,
 * writes them back into it, emits it and closes the dialog. Cancel closes without emitting. The
 * combo boxes keep the stored values as item data, apart from the translated texts on show.
 */
#include "firmwareinfodlg.h"

#include "dialogbuttons.h"
#include "dialogseam.h"
#include "fileselectwidget.h"
#include "stylesheet.h"
#include "utils.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The validator is a child of the edit and is deleted with it. It has to match the whole text:
// 0x400 is acceptable, 400 is refused at its first digit, and a lone 0x is only an intermediate
// state. It filters what is typed, while text given to setText is not checked by it.
QLineEdit *hexEdit(QWidget *parent, const QString &objectName, const QString &accessibleName,
                   const QString &placeholder = QString())
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    edit->setPlaceholderText(placeholder);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^0x[0-9a-fA-F]+")), edit));
    return edit;
}

QLabel *descLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    return label;
}

}  // namespace

// The order matters: the accessible name reads the title set just before it, and initUi must
// create the top-level layout before initBottomBtnUi appends the button row to it.
FirmwareInfoDlg::FirmwareInfoDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FirmwareInfoDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Firmware Info Dialog"));
    setAccessibleName(windowTitle());
    initUi();
    initBottomBtnUi();
    initQss();
    initStatus();
    connectSignals();
}

void FirmwareInfoDlg::initUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    exipOffsetRadio = new QRadioButton(tr("EXIP Offset: "), this);
    exipOffsetRadio->setObjectName(QStringLiteral("ExipOffsetRadio"));
    exipOffsetRadio->setAccessibleName(exipOffsetRadio->text());
    offsetRadio = new QRadioButton(tr("Offset(Optional): "), this);
    offsetRadio->setObjectName(QStringLiteral("OffsetRadio"));
    offsetRadio->setAccessibleName(offsetRadio->text());
    // The group makes the two radio buttons exclusive. Neither is checked at first, which is why
    // slotOkBtnClicked has to test for no choice at all.
    auto *group = new QButtonGroup(this);
    group->addButton(exipOffsetRadio);
    group->addButton(offsetRadio);
    exipOffsetEdit = hexEdit(this, QStringLiteral("ExipOffsetEdit"), tr("EXIP Offset: "));
    offsetEdit = hexEdit(this, QStringLiteral("OffsetEdit"), tr("Offset(Optional): "), tr("auto"));
    auto *offsetRow = new QHBoxLayout;
    offsetRow->addWidget(exipOffsetRadio);
    offsetRow->addWidget(exipOffsetEdit);
    offsetRow->addWidget(offsetRadio);
    offsetRow->addWidget(offsetEdit);
    form->addRow(offsetRow);

    hashCombo = new QComboBox(this);
    hashCombo->setObjectName(QStringLiteral("HashTypeCombo"));
    hashCombo->setAccessibleName(tr("Hash Type: "));
    // The second argument is what goes into the record's hashType and what setInfo searches for,
    // so these strings must stay the same whatever the language; only the first argument is
    // translated.
    hashCombo->addItem(tr("None"), QStringLiteral("none"));
    hashCombo->addItem(tr("SHA256"), QStringLiteral("sha256"));
    hashCombo->addItem(tr("SM3"), QStringLiteral("sm3"));
    form->addRow(descLabel(tr("Hash Type: "), this), hashCombo);

    encryptedCombo = new QComboBox(this);
    encryptedCombo->setObjectName(QStringLiteral("EncryptedCombo"));
    encryptedCombo->setAccessibleName(tr("Is Encrypted: "));
    // False must stay at index 0 and True at index 1, because setInfo selects by position while OK
    // reads the item data.
    encryptedCombo->addItem(tr("False"), false);
    encryptedCombo->addItem(tr("True"), true);
    form->addRow(descLabel(tr("Is Encrypted: "), this), encryptedCombo);

    const QString addressHint = tr("Hexadecimal Format, example: 0x400");
    loadAddressEdit = hexEdit(this, QStringLiteral("LoadAddressEdit"), tr("Load Address: "), addressHint);
    form->addRow(descLabel(tr("Load Address: "), this), loadAddressEdit);
    entryPointEdit = hexEdit(this, QStringLiteral("EntryPointEdit"), tr("Entry Point: "), addressHint);
    form->addRow(descLabel(tr("Entry Point: "), this), entryPointEdit);

    binaryWidget = new FileSelectWidget(this);
    binaryWidget->setObjectName(QStringLiteral("BinaryPathWidget"));
    binaryWidget->setAccessibleName(tr("Binary Path: "));
    form->addRow(descLabel(tr("Binary Path: "), this), binaryWidget);

    connect(exipOffsetRadio, &QRadioButton::clicked, this, &FirmwareInfoDlg::slotOffsetRBClicked);
    connect(offsetRadio, &QRadioButton::clicked, this, &FirmwareInfoDlg::slotOffsetRBClicked);
    connect(binaryWidget, &FileSelectWidget::signalSelectBtnClicked, this,
            &FirmwareInfoDlg::slotBinFileSelectBtnClicked);
}

void FirmwareInfoDlg::initBottomBtnUi()
{
    QHBoxLayout *buttons = DialogButtons::make(this, &okButton, &cancelButton);
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
    // The cast holds because initUi installed a QVBoxLayout as the dialog's layout.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(okButton, &QToolButton::clicked, this, &FirmwareInfoDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &FirmwareInfoDlg::slotCancelBtnClicked);
}

void FirmwareInfoDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/fileeditdlg.qss"));
}

// Keeps a copy of the whole record, so that the id, which has no widget, is still there when OK
// rewrites the other fields.
void FirmwareInfoDlg::setInfo(const ImgEditFirmwareInfo &info)
{
    record = info;
    // The record has a single offset text; the flag decides which of the two edits receives it,
    // and OK reads it back by the same rule.
    if (info.isExipOffset) {
        exipOffsetRadio->setChecked(true);
        exipOffsetEdit->setText(info.offset);
    } else {
        offsetRadio->setChecked(true);
        offsetEdit->setText(info.offset);
    }
    loadAddressEdit->setText(info.loadAddress);
    entryPointEdit->setText(info.entryPoint);
    binaryWidget->setText(info.binaryPath);
    const int hash = hashCombo->findData(info.hashType);
    // findData gives -1 for a hash type the list does not offer. The current selection then stays,
    // where passing -1 on would leave the combo box blank.
    if (hash >= 0)
        hashCombo->setCurrentIndex(hash);
    encryptedCombo->setCurrentIndex(info.isEncrypted ? 1 : 0);
}

void FirmwareInfoDlg::slotOffsetRBClicked()
{
    // Both radio buttons lead here. The slot reads their states instead of asking which one was
    // clicked, so after a click just the edit of the checked one accepts input.
    exipOffsetEdit->setEnabled(exipOffsetRadio->isChecked());
    offsetEdit->setEnabled(offsetRadio->isChecked());
}

void FirmwareInfoDlg::slotBinFileSelectBtnClicked()
{
    const QString path = DialogSeam::getOpenFileName(this, tr("Select"), QString(), tr("File(*.bin)"));
    // An empty path means the file selection was cancelled; the path entered before is kept.
    if (!path.isEmpty())
        binaryWidget->setText(path);
}

void FirmwareInfoDlg::showError(const QString &text)
{
    DialogSeam::critical(nullptr, tr("Error"), text);
}

// Checks run from the top of the form down and stop at the first failure with one message, leaving
// the dialog open and the record untouched. An empty EXIP offset is refused, but an empty plain
// offset passes and is stored as an empty string, matching its optional label.
void FirmwareInfoDlg::slotOkBtnClicked()
{
    if (!exipOffsetRadio->isChecked() && !offsetRadio->isChecked())
        return showError(tr("Please select an offset type!"));
    if (exipOffsetRadio->isChecked() && exipOffsetEdit->text().isEmpty())
        return showError(tr("EXIP offset is empty!"));
    if (loadAddressEdit->text().isEmpty())
        return showError(tr("Address is empty!"));
    if (entryPointEdit->text().isEmpty())
        return showError(tr("Entry Point is empty!"));
    if (binaryWidget->text().isEmpty())
        return showError(tr("Bin File is empty!"));
    // Only a record without an id gets a new one, so an edited entry keeps its identity and the
    // receiver can tell it from an added one.
    if (record.id.isEmpty())
        record.id = Utils::createUuid();
    record.isExipOffset = exipOffsetRadio->isChecked();
    record.offset = record.isExipOffset ? exipOffsetEdit->text() : offsetEdit->text();
    record.hashType = hashCombo->currentData().toString();
    record.isEncrypted = encryptedCombo->currentData().toBool();
    record.loadAddress = loadAddressEdit->text();
    record.entryPoint = entryPointEdit->text();
    record.binaryPath = binaryWidget->text();
    // Emitted before accept, so a directly connected receiver has the record by the time exec
    // returns.
    emit signalFirmwareInfoAdded(record);
    accept();
}

void FirmwareInfoDlg::slotCancelBtnClicked()
{
    reject();
}
