/*
 * Builds a table of controls from a memory configuration and turns their values into the text of
 * the configuration words. Each field, visible or fixed, is held by an object whose dynamic
 * properties give its word index and bit range. On OK, buildFlashWord walks the three holder
 * lists, passes each value to a MemoryConfigWords and takes the finished text from it. That text
 * is stored in flashWords and emitted before the dialog closes. The holder lists are filled during
 * construction, and later steps depend on that.
 */
#include "flashconfigdlg.h"

#include "combowheelfilter.h"
#include "commoninfo.h"
#include "dialogbuttons.h"
#include "labelfieldcolumns.h"
#include "memoryconfigwords.h"
#include "stylesheet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

#include <memory>

namespace {

// Property names shared by the code that creates the holders and the code that reads them back.
// kValue has two uses: the text of a fixed field, and the placeholder value of an input field.
// Combo boxes keep their values as item data instead.
const char *const kOptionIndex = "OptionIndex";
const char *const kMinBit = "MinBit";
const char *const kMaxBit = "MaxBit";
const char *const kValue = "Value";

// A validator for any integer: QIntValidator's range is bounded, the field
// is not (a value too wide for its bits is refused when the words are built).
class AnyIntegerValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Never answers Intermediate: -12 and an empty text are both Acceptable, while 0x1F is refused
    // at the x. The pattern is static, so it is built once for all fields.
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression pattern(QStringLiteral("^-?[0-9]*$"));
        return pattern.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

// Every type other than eMMC gets the flash section.
MemoryConfigInfo configOfCurrentSoc(EMemoryType type)
{
    const CommonSocInfo soc = CommonInfo::instance()->currentSocInfo();
    return type == MemoryTypeEmmc ? soc.emmcConfig : soc.flashConfig;
}

}  // namespace

// The configuration is copied into the dialog, so a later change of the current SoC does not alter
// a dialog already built.
FlashConfigDlg::FlashConfigDlg(EMemoryType type, QWidget *parent)
    : FlashConfigDlg(type, configOfCurrentSoc(type), parent)
{
}

FlashConfigDlg::FlashConfigDlg(EMemoryType type, const MemoryConfigInfo &memoryConfig, QWidget *parent)
    : QDialog(parent), memoryType(type), config(memoryConfig)
{
    setObjectName(QStringLiteral("FlashConfigDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(type == MemoryTypeEmmc ? tr("eMMC/SD Configuration Dialog") : tr("Flash Option Configuration Dialog"));
    setAccessibleName(windowTitle());
    // Must come before initUi, since presetFromWord checks each word index against flashWordBits
    // while the controls are created. preventComboboxScroll comes last because it needs the combo
    // boxes initUi has made.
    initFlashWord();
    initUi();
    initQss();
    preventComboboxScroll();
}

void FlashConfigDlg::initFlashWord()
{
    // The words are sized (and a broken option count bounded) as the builder
    // sizes them, so presetting and building agree.
    if (flashWords.isEmpty()) {
        MemoryConfigWords sized(config);
        flashWordBits = QVector<QBitArray>(sized.words().size());
        flashWordCount = flashWordBits.size();
    }
}

void FlashConfigDlg::initUi()
{
    // The layout is installed on the dialog first; initBottomBtnUi later fetches it through
    // layout() and casts it.
    auto *layout = new QVBoxLayout(this);
    initMainUi();
    layout->addWidget(table);
    initBottomBtnUi();
    resize(900, 420);
}

void FlashConfigDlg::initMainUi()
{
    table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("FlashConfigTable"));
    table->setAccessibleName(tr("Configuration fields"));
    // Two label and control pairs side by side.
    table->setColumnCount(4);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    // Rows as tall as a field with its margins in the dialog's style sheet.
    table->verticalHeader()->setDefaultSectionSize(40);
    setLabelFieldColumns(table);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setAlternatingRowColors(true);
    // Row -1 makes the first visible field insert row 0. Both counters are passed by reference and
    // run on across options, so an option does not start a new row: five visible fields fill rows
    // of two, two and one.
    int row = -1;
    int column = 0;
    for (const MemoryConfigOption &option : config.options) {
        for (const MemoryConfigOptionParam &param : option.params)
            initControlUi(option, param, row, column);
    }
}

void FlashConfigDlg::initControlUi(const MemoryConfigOption &option, const MemoryConfigOptionParam &param, int &row,
                                   int &column)
{
    // A hidden field gets no holder either, so it passes no value to the word builder.
    if (param.hide)
        return;
    const int optionIndex = int(option.index);
    // A fixed field takes no table cell. Its holder is a plain QObject owned by the dialog,
    // existing only to carry the properties that buildFlashWord reads.
    if (param.type == ConfigParamValue) {
        auto *holder = new QObject(this);
        holder->setProperty(kOptionIndex, optionIndex);
        holder->setProperty(kMinBit, param.minBit);
        holder->setProperty(kMaxBit, param.maxBit);
        holder->setProperty(kValue, param.text);
        valueHolders << holder;
        return;
    }
    if (param.type != ConfigParamSelect && param.type != ConfigParamInput)
        return;  // no control for a field kind the database does not use
    // Each field advances the column by two, so it goes 0, 2, 4, and at 4 the next field opens a
    // new row.
    if (column >= 4 || row < 0) {
        row = table->rowCount();
        table->insertRow(row);
        column = 0;
    }
    auto *label = new QLabel(param.name, table);
    label->setObjectName(QStringLiteral("DescLabel"));
    label->setToolTip(param.desc);
    table->setCellWidget(row, column++, label);

    QWidget *control = nullptr;
    if (param.type == ConfigParamInput) {
        auto *edit = new QLineEdit(table);
        edit->setValidator(new AnyIntegerValidator(edit));
        edit->setText(param.defaultValue);
        edit->setPlaceholderText(param.placeholder);
        edit->setProperty(kValue, param.placeholderValue);
        inputHolders << edit;
        control = edit;
    } else {
        auto *combo = new QComboBox(table);
        combo->setView(new QListView(combo));
        // setModel does not take ownership; the combo box as parent is what frees the model.
        auto *model = new QStandardItemModel(combo);
        for (auto it = param.items.constBegin(); it != param.items.constEnd(); ++it) {
            auto *item = new QStandardItem(it.value().first);
            item->setToolTip(it.value().second);
            // Stored as uint, the type presetFromWord searches for and buildFlashWord reads.
            item->setData(QVariant::fromValue(uint(MemoryConfigWords::itemValue(it.key()))), Qt::UserRole);
            model->appendRow(item);
        }
        combo->setModel(model);
        const QString initial = MemoryConfigWords::initialItem(param);
        // Rows were appended in the map's iteration order, so the distance of the key from the
        // beginning is its row: the third key visited is row 2. With a null key the combo box
        // keeps the selection it got from the model.
        if (!initial.isNull())
            combo->setCurrentIndex(int(std::distance(param.items.constBegin(), param.items.find(initial))));
        comboHolders << combo;
        control = combo;
    }
    control->setObjectName(QStringLiteral("FlashConfigField"));
    control->setAccessibleName(param.name);
    control->setToolTip(param.desc);
    control->setProperty(kOptionIndex, optionIndex);
    control->setProperty(kMinBit, param.minBit);
    control->setProperty(kMaxBit, param.maxBit);
    presetFromWord(control, param, optionIndex);
    table->setCellWidget(row, column++, control);
}

// Takes over a field's value from an existing word, on top of the default already set. The default
// stays when the index is out of range, the word is empty or has no bit set, or the bit range does
// not fit the word.
void FlashConfigDlg::presetFromWord(QObject *holder, const MemoryConfigOptionParam &param, int optionIndex)
{
    if (optionIndex < 0 || optionIndex >= flashWordBits.size())
        return;
    const QBitArray &word = flashWordBits[optionIndex];
    if (word.count(true) == 0 || param.minBit < 0 || param.maxBit >= word.size() || param.maxBit < param.minBit)
        return;
    uint64_t value = 0;
    // Reads from the highest bit down, so the value comes out with minBit as its lowest bit. For
    // bits 7 to 4 holding 1, 0, 1, 0 it grows through 1, 2, 5 to 10.
    for (int bit = param.maxBit; bit >= param.minBit; --bit)
        value = (value << 1) | (word.testBit(bit) ? 1u : 0u);
    if (auto *edit = qobject_cast<QLineEdit *>(holder)) {
        // A value equal to the placeholder's is not written out, leaving the field's text as it
        // was.
        if (QString::number(value) != param.placeholderValue)
            edit->setText(QString::number(value));
    } else if (auto *combo = qobject_cast<QComboBox *>(holder)) {
        const int index = combo->findData(QVariant::fromValue(uint(value)), Qt::UserRole);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
}

void FlashConfigDlg::initBottomBtnUi()
{
    QHBoxLayout *buttons = DialogButtons::make(this, &okButton, &cancelButton);
    DialogButtons::setTexts(okButton, tr("Ok"), cancelButton, tr("Cancel"));
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(okButton, &QToolButton::clicked, this, &FlashConfigDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &FlashConfigDlg::slotCancelBtnClicked);
}

void FlashConfigDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/flashconfigdlg.qss"));
}

void FlashConfigDlg::preventComboboxScroll()
{
    auto *filter = new ComboWheelFilter(this);
    for (QComboBox *combo : comboHolders)
        filter->watch(combo);
}

// Works only while buildFlashWord runs: builder is null at all other times.
void FlashConfigDlg::buildBitArray(int optionIndex, int minBit, int maxBit, int64_t value)
{
    builder->setField({optionIndex, minBit, maxBit, value});
}

QString FlashConfigDlg::buildFlashWord()
{
    // A new builder for each call, so nothing from an earlier build is carried over. The member
    // points at this local object and must be reset before the function returns.
    MemoryConfigWords words(config);
    builder = &words;
    for (QObject *holder : valueHolders)
        buildBitArray(holder->property(kOptionIndex).toInt(), holder->property(kMinBit).toInt(),
                      holder->property(kMaxBit).toInt(),
                      MemoryConfigWords::fixedFieldValue(holder->property(kValue).toString()));
    // Going through uint before widening keeps the value positive: 0xFFFFFFFF arrives as
    // 4294967295, not as -1.
    for (QComboBox *combo : comboHolders)
        buildBitArray(combo->property(kOptionIndex).toInt(), combo->property(kMinBit).toInt(),
                      combo->property(kMaxBit).toInt(), int64_t(combo->currentData(Qt::UserRole).toUInt()));
    for (QLineEdit *edit : inputHolders)
        buildBitArray(edit->property(kOptionIndex).toInt(), edit->property(kMinBit).toInt(),
                      edit->property(kMaxBit).toInt(),
                      MemoryConfigWords::inputFieldValue(edit->text(), edit->placeholderText(),
                                                         edit->property(kValue).toString()));
    const QString text = words.wordsText();
    // Read after wordsText. The messages are only logged; the text is still returned and OK still
    // closes the dialog as accepted.
    for (const QString &line : words.messages())
        qCritical().noquote() << line;
    flashWordBits = words.words();
    builder = nullptr;
    return text;
}

void FlashConfigDlg::slotOkBtnClicked()
{
    const QString words = buildFlashWord();
    flashWords.clear();
    flashWords = words;
    // Sent before done, so a directly connected receiver has the words before exec returns.
    emit signalSocEditUpdate(flashWords);
    done(QDialog::Accepted);
}

// Leaves flashWords alone and emits nothing.
void FlashConfigDlg::slotCancelBtnClicked()
{
    done(QDialog::Rejected);
}
