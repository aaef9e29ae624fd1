/*
 * Builds the form for one firmware entry and converts between its text fields and an
 * ImgEditFirmwareInfo. Values come in through setInfo from a record, through setData from an entry
 * read out of an image, or through resetData as defaults; getInfo checks the fields and writes
 * them into the kept record. The firmware type box is wired to a slot that rewrites the offset, so
 * code that sets both must set the type first. After filling the form, setInfo, setData and
 * resetData report through signalItemEnabled whether the required fields hold text.
 */
#include "fwinfotablewidget.h"

#include "descriptorfieldcheck.h"
#include "dialogseam.h"
#include "editorconstants.h"
#include "fieldstyle.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// The order is fixed: setImageType, setData and the type slot rely on RAM being index 0 and XiP
// index 1. The texts are not translated because the slot compares them with the box's current
// text.
const QStringList _firmwareTypeStr = {QStringLiteral("RAM"), QStringLiteral("XiP")};

}  // namespace

FWInfoTableWidget::FWInfoTableWidget(bool containerMode, QWidget *parent)
    : QGroupBox(parent)
    , containerMode(containerMode)
{
    // Signals are connected after the boxes are filled: adding the first row moves the type box
    // from index -1 to 0, which would already run the slot that writes the offset. retranslateUi
    // comes last because it writes to widgets that initUi makes.
    initUi();
    connectSignals();
    retranslateUi();
}

void FWInfoTableWidget::initUi()
{
    setObjectName(QStringLiteral("FWInfoTableWidget"));
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(20);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(15);
    mainLayout->addLayout(grid);
    mainLayout->addStretch();

    auto label = [this]() {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("DescLabel"));
        return l;
    };
    // The validator stops wrong characters while typing but lets unfinished input such as "0x" or
    // "au" stay in the field, and setText is not held back by it. That is why getInfo checks the
    // text again.
    auto edit = [this](const char *name, const QString &pattern) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QRegExpValidator(QRegExp(pattern), e));
        setPlaceholderColour(e, page_placeholder_color);
        return e;
    };

    firmwareTypeLabel = label();
    firmwareTypeCbb = new QComboBox(this);
    firmwareTypeCbb->setObjectName(QStringLiteral("FirmwareTypeComboBox"));
    firmwareTypeCbb->setView(new QListView(firmwareTypeCbb));
    firmwareTypeCbb->addItems(_firmwareTypeStr);

    hashTypeLabel = label();
    hashTypeCbb = new QComboBox(this);
    hashTypeCbb->setObjectName(QStringLiteral("HashTypeComboBox"));
    hashTypeCbb->setView(new QListView(hashTypeCbb));
    // The user data in lower case is what the record stores; the visible text is not used for it.
    // Leaving out "None" in container mode moves the other rows up by one, which
    // updateHashTypeByImgValue has to allow for.
    if (!containerMode)
        hashTypeCbb->addItem(QStringLiteral("None"), QStringLiteral("none"));
    hashTypeCbb->addItem(QStringLiteral("SHA256"), QStringLiteral("sha256"));
    hashTypeCbb->addItem(QStringLiteral("SM3"), QStringLiteral("sm3"));

    offsetLabel = label();
    offsetEdit = edit("FirmwareOffsetEdit", QStringLiteral("^(0x[0-9a-fA-F]+|auto)"));
    loadAddressLabel = label();
    loadAddressEdit = edit("LoadAddressEdit", QStringLiteral("^(0|0x[0-9a-fA-F]+)"));
    entryPointLabel = label();
    entryPointEdit = edit("EntryPointEdit", QStringLiteral("^(0|0x[0-9a-fA-F]+)"));

    grid->addWidget(firmwareTypeLabel, 0, 0);
    grid->addWidget(firmwareTypeCbb, 0, 1);
    grid->addWidget(hashTypeLabel, 1, 0);
    grid->addWidget(hashTypeCbb, 1, 1);
    grid->addWidget(offsetLabel, 2, 0);
    grid->addWidget(offsetEdit, 2, 1);
    grid->addWidget(loadAddressLabel, 3, 0);
    grid->addWidget(loadAddressEdit, 3, 1);
    grid->addWidget(entryPointLabel, 4, 0);
    grid->addWidget(entryPointEdit, 4, 1);
    // The fields are hidden, not left out, so the other methods can read and write them in both
    // modes without testing for null.
    if (containerMode) {
        for (QWidget *w : std::initializer_list<QWidget *>{firmwareTypeLabel, firmwareTypeCbb, loadAddressLabel,
                                                           loadAddressEdit, entryPointLabel, entryPointEdit})
            w->hide();
    }
}

void FWInfoTableWidget::connectSignals()
{
    // editingFinished comes from the user's editing and not from setText, so methods that fill the
    // form call checkWhetherItemEnabled themselves.
    for (QLineEdit *e : {offsetEdit, loadAddressEdit, entryPointEdit})
        connect(e, &QLineEdit::editingFinished, this, &FWInfoTableWidget::slotLineEditFinished);
    connect(firmwareTypeCbb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FWInfoTableWidget::slotFirmwareTypeCurrentIndexChanged);
}

// Runs once from the constructor and again on each language change, so it must not overwrite texts
// that the form's state has chosen since.
void FWInfoTableWidget::retranslateUi()
{
    firmwareTypeLabel->setText(tr("Executable Firmware Type:"));
    firmwareTypeCbb->setAccessibleName(tr("Executable Firmware Type:"));
    hashTypeLabel->setText(tr("Hash Type: "));
    hashTypeCbb->setAccessibleName(tr("Hash Type: "));
    offsetLabel->setText(tr("The offset value which firmware address subtract container address:"));
    offsetEdit->setAccessibleName(tr("Firmware offset"));
    // The placeholder "auto", set when RAM is chosen, is left alone here.
    if (offsetEdit->placeholderText().isEmpty() || offsetEdit->placeholderText() == QLatin1String("required"))
        offsetEdit->setPlaceholderText(tr("required"));
    loadAddressLabel->setText(tr("Load Address: "));
    loadAddressEdit->setAccessibleName(tr("Load Address: "));
    entryPointLabel->setText(tr("Entry Point: "));
    entryPointEdit->setAccessibleName(tr("Entry Point: "));
    // Filled only while empty, so that the example address setImageType chose for the image type
    // survives a language change.
    if (loadAddressEdit->placeholderText().isEmpty()) {
        loadAddressEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x0"));
        entryPointEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x0"));
    }
    switch (titleState) {
    case 1:
        setTitle(tr("Firmware information has been detected and filled in the form automatically!"));
        break;
    case 2:
        setTitle(tr("Firmware information can not be detected and you must input it manually!"));
        break;
    default:
        // In state 0 a title that is already there is kept; the plain one is only the fallback.
        if (title().isEmpty())
            setTitle(tr("Firmware Information Table"));
    }
    setAccessibleName(tr("Firmware Information Table"));
}

void FWInfoTableWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

// Tests only that the fields hold text, not that the text is valid; getInfo does that. In
// container mode the offset alone decides, since the two address fields are hidden there.
void FWInfoTableWidget::checkWhetherItemEnabled()
{
    bool enabled = !offsetEdit->text().isEmpty();
    if (!containerMode)
        enabled = enabled && !loadAddressEdit->text().isEmpty() && !entryPointEdit->text().isEmpty();
    emit signalItemEnabled(ItemFirmwareInfoTable, enabled);
}

void FWInfoTableWidget::slotLineEditFinished()
{
    checkWhetherItemEnabled();
}

// Puts the default offset of the chosen type into the form, replacing what was there: "auto" for
// RAM, "0x2000" for XiP. It runs only when the index really changes, so choosing the current type
// again keeps the offset.
void FWInfoTableWidget::slotFirmwareTypeCurrentIndexChanged(int index)
{
    Q_UNUSED(index)
    const QString text = firmwareTypeCbb->currentText();
    if (text == _firmwareTypeStr.at(0)) {
        offsetEdit->setText(QStringLiteral("auto"));
        offsetEdit->setPlaceholderText(QStringLiteral("auto"));
    } else if (text == _firmwareTypeStr.at(1)) {
        offsetEdit->setText(QStringLiteral("0x2000"));
        offsetEdit->setPlaceholderText(tr("required"));
    }
}

// Selecting the type here also sets the offset through the type slot if the index changes. A flash
// image starts as XiP and leaves the choice open; a serial boot image is held at RAM with the box
// disabled. Other image types leave the form as it is.
void FWInfoTableWidget::setImageType(EImageType type)
{
    if (type == FlashImage) {
        firmwareTypeCbb->setCurrentIndex(1);
        loadAddressEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x80003000"));
        entryPointEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x80003000"));
        firmwareTypeCbb->setEnabled(true);
    } else if (type == SerialBootImage) {
        firmwareTypeCbb->setCurrentIndex(0);
        loadAddressEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x0"));
        entryPointEdit->setPlaceholderText(tr("Hexadecimal Format, example: 0x0"));
        firmwareTypeCbb->setEnabled(false);
    }
}

bool FWInfoTableWidget::refuse(const QString &text)
{
    DialogSeam::warning(nullptr, tr("Error"), text, QMessageBox::Ok);
    return false;
}

// Stops at the first field that fails, with info not yet written, so a refused form leaves the
// kept record unchanged.
std::optional<ImgEditFirmwareInfo> FWInfoTableWidget::getInfo()
{
    if (offsetEdit->text().isEmpty()) {
        refuse(tr("Firmware's offset is empty!"));
        return std::nullopt;
    }
    const QString lowered = offsetEdit->text().toLower();
    // Completes a beginning of "auto" in any letter case, so "a" or "AU" becomes "auto". An empty
    // text would match as well, which is why the empty check has to come first.
    if (QStringLiteral("auto").startsWith(lowered))
        offsetEdit->setText(QStringLiteral("auto"));
    // The builder reads "010" as octal and refuses a bare "0x".
    if (offsetEdit->text() != QLatin1String("auto") && !DescriptorFieldCheck::isAddressText(offsetEdit->text())) {
        refuse(tr("Firmware's offset \"%1\" is not \"auto\" or a hexadecimal number such as 0x2000!")
                   .arg(offsetEdit->text()));
        return std::nullopt;
    }
    if (!containerMode) {
        if (loadAddressEdit->text().isEmpty()) {
            refuse(tr("Firmware's load address is empty!"));
            return std::nullopt;
        }
        if (entryPointEdit->text().isEmpty()) {
            refuse(tr("Firmware's entry point is empty!"));
            return std::nullopt;
        }
        if (!DescriptorFieldCheck::isAddressText(loadAddressEdit->text())) {
            refuse(tr("Firmware's load address \"%1\" is not 0 or a hexadecimal number such as 0x80003000!")
                       .arg(loadAddressEdit->text()));
            return std::nullopt;
        }
        if (!DescriptorFieldCheck::isAddressText(entryPointEdit->text())) {
            refuse(tr("Firmware's entry point \"%1\" is not 0 or a hexadecimal number such as 0x80003000!")
                       .arg(entryPointEdit->text()));
            return std::nullopt;
        }
    }
    // Writes into the kept record instead of a new one, so what setInfo stored in other members is
    // passed on. In container mode this includes the load address and entry point, which the user
    // cannot see or edit there.
    info.offset = offsetEdit->text();
    info.hashType = hashTypeCbb->currentData().toString();
    info.isEncrypted = false;
    if (!containerMode) {
        info.loadAddress = loadAddressEdit->text();
        info.entryPoint = entryPointEdit->text();
    }
    return info;
}

void FWInfoTableWidget::setInfo(const ImgEditFirmwareInfo &record)
{
    info = record;
    offsetEdit->setText(record.offset);
    loadAddressEdit->setText(record.loadAddress);
    entryPointEdit->setText(record.entryPoint);
    // A hash type without a row, such as "none" in container mode, gives -1 and the selection
    // stays as it was.
    const int index = hashTypeCbb->findData(record.hashType);
    if (index >= 0)
        hashTypeCbb->setCurrentIndex(index);
    checkWhetherItemEnabled();
}

void FWInfoTableWidget::resetData()
{
    if (!containerMode) {
        titleState = 2;
        setTitle(tr("Firmware information can not be detected and you must input it manually!"));
    }
    // If the index changes, the type slot sets both offset text and placeholder to "auto"; if it
    // is 0 already, the slot does not run. Setting both again afterwards gives the same result
    // either way.
    firmwareTypeCbb->setCurrentIndex(0);
    offsetEdit->setPlaceholderText(tr("required"));
    offsetEdit->setText(QStringLiteral("auto"));
    loadAddressEdit->clear();
    entryPointEdit->clear();
    hashTypeCbb->setCurrentIndex(0);
    checkWhetherItemEnabled();
}

void FWInfoTableWidget::setData(const firmware_info_t &entry, bool isXip)
{
    if (!containerMode) {
        titleState = 1;
        setTitle(tr("Firmware information has been detected and filled in the form automatically!"));
    }
    // Must come before the offset: a change of type runs the slot that writes "auto" or "0x2000",
    // which would replace the offset read from the file.
    firmwareTypeCbb->setCurrentIndex(isXip ? 1 : 0);
    // Pads to at least four hexadecimal digits, so 0x400 becomes "0x0400"; larger values are not
    // cut. The two addresses below are padded to eight.
    offsetEdit->setText(QStringLiteral("0x%1").arg(entry.offset, 4, 16, QLatin1Char('0')));
    loadAddressEdit->setText(QStringLiteral("0x%1").arg(entry.load_addr, 8, 16, QLatin1Char('0')));
    entryPointEdit->setText(QStringLiteral("0x%1").arg(entry.entry_point, 8, 16, QLatin1Char('0')));
    // Only the low four bits are kept, for comparison with the BootImage hash constants. The value
    // stays in the member so that slotSignatureCbbIndexChanged can return to it later.
    imageHashType = entry.hash_type & 0x0F;
    updateHashTypeByImgValue();
    checkWhetherItemEnabled();
}

// Turns the stored hash value into a row of the box: SHA256 is row 1 behind "None", but row 0 in
// container mode, and SM3 follows it. Any other value selects row 0.
void FWInfoTableWidget::updateHashTypeByImgValue()
{
    int index = 0;
    if (imageHashType == BootImage::kHashSha256)
        index = containerMode ? 0 : 1;
    else if (imageHashType == BootImage::kHashSm3)
        index = containerMode ? 1 : 2;
    hashTypeCbb->setCurrentIndex(index);
}

// Lets the hash type follow the chosen signature algorithm. An empty name means there is none to
// follow, and the hash goes back to the value last taken from an image.
void FWInfoTableWidget::slotSignatureCbbIndexChanged(const QString &algo)
{
    if (algo.isEmpty()) {
        updateHashTypeByImgValue();
        return;
    }
    // The position in signature_type_values is used directly as a row of the hash box, so the
    // order of that list matters. An unknown name gives -1 and, like a position past the last row,
    // changes nothing.
    const int position = signature_type_values.indexOf(algo);
    if (position >= 0 && position < hashTypeCbb->count())
        hashTypeCbb->setCurrentIndex(position);
}

}  // namespace ImageEditor
