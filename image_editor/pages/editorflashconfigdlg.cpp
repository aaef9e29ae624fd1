/*
 * Splits the given configuration words into bit fields, shows a control for each visible input or
 * select field, and packs the values back on OK. The constructor parses the words before it builds
 * the controls, because each control takes its start value from them. The fields list links the
 * two halves: initUi fills it and buildFlashWord walks it, so a parameter left out of it is never
 * written. A successful OK stores the new words, signals them and accepts; a refused value leaves
 * the dialog open.
 */
#include "editorflashconfigdlg.h"

#include "combowheelfilter.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "fieldstyle.h"
#include "labelfieldcolumns.h"
#include "memoryconfigwords.h"
#include "stylesheet.h"
#include "utils.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// Two pairs of name and control side by side in each row.
constexpr int tableColumns = 4;

// A word as typed: "0x" optional, hexadecimal digits; anything else reads 0.
uint32_t wordValue(const QString &text)
{
    bool ok = false;
    const uint64_t value = Utils::parseHex(text, &ok);
    // The value is parsed in 64 bits so that one too wide for a word is caught and not cut:
    // "100000000" is above 0xFFFFFFFF and reads 0.
    return ok && value <= 0xFFFFFFFFu ? uint32_t(value) : 0u;
}

// Array index and bit number agree: 0x5 sets bits 0 and 2. The result has 32 bits even for 0,
// unlike the empty array that marks a word not given.
QBitArray wordBits(uint32_t value)
{
    QBitArray bits(32);
    for (int bit = 0; bit < 32; ++bit)
        bits.setBit(bit, (value >> bit) & 1u);
    return bits;
}

}  // namespace

FlashConfigDlg::FlashConfigDlg(const QString &words, QWidget *parent)
    : QDialog(parent)
    , config(CommonInfo::instance()->currentCommonSocInfo().flashConfig)
    , wheelFilter(new ComboWheelFilter(this))
{
    setObjectName(QStringLiteral("FlashConfigDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(860, 480);
    // Must run before initUi, which reads the start values out of initialWords.
    initFlashWord(words);
    initUi();
    retranslateUi();
    StyleSheet::apply(this, QStringLiteral(":/qss/flashconfigdlg.qss"));
}

// Parts are dealt out by position. With an option count of 2, "a,b,c" puts 0xa and 0xb into
// initialWords and 0xc into extraWords.
void FlashConfigDlg::initFlashWord(const QString &words)
{
    // An empty text is one empty part: word 0 then has its 32 zero bits and
    // the other words none, so their fields start from their defaults.
    const QStringList parts = words.split(QLatin1Char(','));
    const int count = qMax(0, config.optionCount);
    for (int i = 0; i < parts.size(); ++i) {
        if (i < count)
            initialWords << wordValue(parts.at(i));
        else
            extraWords << wordValue(parts.at(i));
    }
}

// Returns bits minBit to maxBit of a start word, moved down to bit 0: for 0xC0 and bits 4 to 7,
// the shift gives 0xC and the mask 0xF keeps 12. A word not given or a range outside 0 to 31 gives
// 0, so a caller must check by itself whether the word exists.
uint64_t FlashConfigDlg::fieldBits(int optionIndex, int minBit, int maxBit) const
{
    if (optionIndex < 0 || optionIndex >= initialWords.size() || minBit < 0 || maxBit > 31 || maxBit < minBit)
        return 0;
    const uint64_t word = initialWords.at(optionIndex);
    const int width = maxBit - minBit + 1;
    // The 1 is 64 bits wide so that a field of all 32 bits works; shifting a 32-bit 1 by 32 would
    // be undefined.
    return (word >> minBit) & ((uint64_t(1) << width) - 1);
}

void FlashConfigDlg::initUi()
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 20, 20, 20);
    mainLayout->setSpacing(0);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("FlashConfigTable"));
    tableWidget->setColumnCount(tableColumns);
    setLabelFieldColumns(tableWidget);
    tableWidget->horizontalHeader()->hide();
    tableWidget->verticalHeader()->hide();
    tableWidget->setShowGrid(false);
    tableWidget->setSortingEnabled(false);
    tableWidget->setAlternatingRowColors(true);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    mainLayout->addWidget(tableWidget);
    mainLayout->addSpacing(20);
    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().spacing(0).gap(20));
    mainLayout->addLayout(buttons);
    connect(okButton, &QToolButton::clicked, this, &FlashConfigDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &FlashConfigDlg::slotCancelBtnClicked);

    int row = -1;
    int column = tableColumns;
    // Puts a name and its control into the next free pair of cells. The first two fields share row
    // 0; the third finds column at 4 and opens row 1. The table takes ownership of the control.
    auto placeCell = [&](const MemoryConfigOptionParam &param, QWidget *control) {
        if (column >= tableColumns || row < 0) {
            row = tableWidget->rowCount();
            tableWidget->insertRow(row);
            tableWidget->setRowHeight(row, 40);
            column = 0;
        }
        auto *name = new QTableWidgetItem(param.name);
        name->setToolTip(param.desc);
        tableWidget->setItem(row, column++, name);
        tableWidget->setCellWidget(row, column++, control);
        control->setAccessibleName(param.name);
        control->setToolTip(param.desc);
    };

    for (const MemoryConfigOption &option : config.options) {
        for (const MemoryConfigOptionParam &param : option.params) {
            // A hidden parameter gets no Field, so packing does not write it and its bits in a
            // given word stay as they were.
            if (param.hide)
                continue;
            Field field;
            field.name = param.name;
            field.optionIndex = int(option.index);
            field.minBit = param.minBit;
            field.maxBit = param.maxBit;
            field.type = param.type;
            const uint64_t current = fieldBits(field.optionIndex, field.minBit, field.maxBit);
            // fieldBits gives 0 for a missing word too; this tells a real 0 from no word at all.
            const bool hasWord = field.optionIndex < initialWords.size();
            // A fixed value gets no control but is still added to fields, so that it is packed on
            // OK.
            if (param.type == ConfigParamValue) {
                field.fixedText = param.text;
            } else if (param.type == ConfigParamInput) {
                field.edit = new QLineEdit(tableWidget);
                field.edit->setObjectName(QStringLiteral("FlashFieldEdit"));
                // Without a range the validator lets a minus sign through; buildFlashWord refuses
                // negative numbers later.
                field.edit->setValidator(new QIntValidator(field.edit));
                field.edit->setText(param.defaultValue);
                field.edit->setPlaceholderText(param.placeholder);
                setPlaceholderColour(field.edit);
                field.placeholder = param.placeholder;
                field.placeholderValue = param.placeholderValue;
                // The number in the word replaces the default text unless it equals the
                // placeholder's value. With a placeholder value of "0", bits holding 5 show "5",
                // while bits holding 0 leave the edit as it is, so an empty default lets the
                // placeholder show.
                if (hasWord && QString::number(current) != param.placeholderValue)
                    field.edit->setText(QString::number(current));
                placeCell(param, field.edit);
            } else if (param.type == ConfigParamSelect) {
                field.combo = new QComboBox(tableWidget);
                field.combo->setObjectName(QStringLiteral("FlashFieldComboBox"));
                field.combo->setView(new QListView(field.combo));
                auto *model = new QStandardItemModel(field.combo);
                for (auto it = param.items.constBegin(); it != param.items.constEnd(); ++it) {
                    auto *item = new QStandardItem(it.value().first);
                    item->setToolTip(it.value().second);
                    // Stored as qlonglong, the type the findData calls below search with;
                    // buildFlashWord reads the same number back through currentData.
                    item->setData(qlonglong(MemoryConfigWords::itemValue(it.key())), Qt::UserRole);
                    model->appendRow(item);
                }
                field.combo->setModel(model);
                const QString initial = MemoryConfigWords::initialItem(param);
                int index = field.combo->findData(qlonglong(MemoryConfigWords::itemValue(initial)), Qt::UserRole);
                if (hasWord) {
                    const int fromWord = field.combo->findData(qlonglong(current), Qt::UserRole);
                    // The word wins over the database's initial item, but only when an item has
                    // its value; otherwise the initial item stays selected.
                    if (fromWord >= 0)
                        index = fromWord;
                }
                // With no match the index is -1, and the first item is taken instead.
                field.combo->setCurrentIndex(qMax(0, index));
                wheelFilter->watch(field.combo);
                placeCell(param, field.combo);
            } else {
                // Other types get neither a control nor a Field, so packing leaves their bits
                // alone.
                continue;
            }
            fields << field;
        }
    }
}

void FlashConfigDlg::retranslateUi()
{
    setWindowTitle(tr("Flash Option Configuration Dialog"));
    setAccessibleName(tr("Flash Option Configuration Dialog"));
    DialogButtons::setTexts(okButton, tr("Ok"), cancelButton, tr("Cancel"));
    tableWidget->setAccessibleName(tr("Flash options"));
}

void FlashConfigDlg::changeEvent(QEvent *event)
{
    // Only the dialog's own texts are set again; field names and tooltips come from the database
    // record and stay.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Works in two passes: the first reads and checks the value of every field, the second hands them
// to the builder. It changes no control, so a refusal costs the user no input.
QString FlashConfigDlg::buildFlashWord(QString *refusal) const
{
    const int count = qMax(0, config.optionCount);
    if (count + extraWords.size() > MemoryConfigWords::MaxWordCount) {
        *refusal = tr("%1 flash configuration words are more than the %2 that word 0 can count.")
                       .arg(count + extraWords.size())
                       .arg(MemoryConfigWords::MaxWordCount);
        return QString();
    }
    // The words as given, so that bits no field covers keep their value; a
    // word not given starts empty and takes its fields' values. The words
    // beyond the SoC's pass through and count in word 0 like the others.
    QVector<QBitArray> words(count);
    // initFlashWord never stores more than count words here, so the index stays inside the array.
    for (int i = 0; i < initialWords.size(); ++i)
        words[i] = wordBits(initialWords.at(i));
    for (uint32_t extra : extraWords)
        words << wordBits(extra);
    MemoryConfigWords builder(config, words);
    QList<MemoryConfigFieldValue> values;
    for (const Field &field : fields) {
        MemoryConfigFieldValue value{field.optionIndex, field.minBit, field.maxBit, 0};
        if (field.type == ConfigParamValue) {
            value.value = MemoryConfigWords::fixedFieldValue(field.fixedText);
        } else if (field.combo != nullptr) {
            // A combo without a current item has no data, which reads as 0.
            value.value = field.combo->currentData(Qt::UserRole).toLongLong();
        } else if (field.edit != nullptr) {
            const QString text = field.edit->text().trimmed();
            bool ok = true;
            // An empty edit is allowed; inputFieldValue receives it together with the placeholder
            // and its value.
            if (!text.isEmpty())
                text.toLongLong(&ok);
            // The test for the sign also stops "-0", which would parse as a number.
            if (!ok || text.startsWith(QLatin1Char('-'))) {
                *refusal = tr("%1: \"%2\" is not a number from 0 up.").arg(field.name, text);
                return QString();
            }
            value.value =
                MemoryConfigWords::inputFieldValue(text, field.placeholder, field.placeholderValue);
        }
        const int width = field.maxBit - field.minBit + 1;
        // Bits 4 to 7 make a width of 4, so 15 passes and 16 is refused. The bound of 63 keeps the
        // shift within the positive range of int64_t.
        if (width < 63 && value.value >= (int64_t(1) << width)) {
            *refusal = tr("%1: the value %2 does not fit into its %3 bits (%4 to %5).")
                           .arg(field.name)
                           .arg(value.value)
                           .arg(width)
                           .arg(field.minBit)
                           .arg(field.maxBit);
            return QString();
        }
        values << value;
    }
    for (const MemoryConfigFieldValue &value : values) {
        // The builder can refuse a value as well; its newest message then becomes the refusal.
        if (!builder.setField(value)) {
            *refusal = builder.messages().value(builder.messages().size() - 1);
            return QString();
        }
    }
    // slotOkBtnClicked takes an empty refusal as success, so text from an earlier call must not
    // remain.
    refusal->clear();
    return builder.wordsText();
}

void FlashConfigDlg::slotOkBtnClicked()
{
    QString refusal;
    const QString words = buildFlashWord(&refusal);
    if (!refusal.isEmpty()) {
        // The dialog stays open with every control as it was.
        DialogSeam::warning(this, tr("Error"), refusal, QMessageBox::Ok);
        return;
    }
    // Stored ahead of the signal and accept, so that whoever reacts to either reads the new words
    // from flashWords().
    flashWordsText = words;
    emit signalSocEditUpdate(flashWordsText);
    accept();
}

void FlashConfigDlg::slotCancelBtnClicked()
{
    reject();
}

}  // namespace ImageEditor
