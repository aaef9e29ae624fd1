/*
 * Turns a memory configuration into rows of labels and controls and later collects the values that
 * belong in the configuration words. Each control, or a bare QObject for a fixed value, carries
 * its option index, bit range and a write flag as dynamic properties, so no separate record has to
 * be kept in step. rebuild() sets the flag for fields of fresh words, and slotHolderChanged() sets
 * it for an edited field. fieldValuesToWrite() then reads back only the flagged ones.
 */
#include "custommemoryconfigtable.h"

#include "combowheelfilter.h"
#include "labelfieldcolumns.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

namespace DevelopViews {

namespace {

// Names of the dynamic properties on the holders. Reading a name that was never set gives an
// invalid QVariant, which turns into 0 or false without an error, so writer and reader must share
// these constants.
const char *const kOptionIndex = "OptionIndex";
const char *const kMinBit = "MinBit";
const char *const kMaxBit = "MaxBit";
const char *const kValue = "Value";
const char *const kWrites = "WritesValue";

void setFieldProperties(QObject *holder, const MemoryConfigOption &option, const MemoryConfigOptionParam &param)
{
    holder->setProperty(kOptionIndex, int(option.index));
    holder->setProperty(kMinBit, param.minBit);
    holder->setProperty(kMaxBit, param.maxBit);
}

// Reads back what setFieldProperties() stored; the caller supplies the value because each kind of
// holder keeps it differently.
MemoryConfigFieldValue fieldOf(const QObject *holder, int64_t value)
{
    MemoryConfigFieldValue field;
    field.optionIndex = holder->property(kOptionIndex).toInt();
    field.minBit = holder->property(kMinBit).toInt();
    field.maxBit = holder->property(kMaxBit).toInt();
    field.value = value;
    return field;
}

}  // namespace

CustomMemoryConfigTable::CustomMemoryConfigTable(QWidget *parent)
    : QTableWidget(parent)
    , wheelFilter(new ComboWheelFilter(this))
{
    setObjectName(QStringLiteral("customMemoryConfigTable"));
    setAccessibleName(QStringLiteral("Custom memory configuration"));
    setColumnCount(4);
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setLabelFieldColumns(this);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
}

void CustomMemoryConfigTable::clearControlUi()
{
    // The controls are cut off first, so a signal sent while they are being removed cannot reach
    // slotHolderChanged() and count as an edit.
    for (QComboBox *combo : qAsConst(m_comboHolders))
        combo->disconnect(this);
    for (QLineEdit *input : qAsConst(m_inputHolders))
        input->disconnect(this);
    // Fixed-value holders sit in no cell, so they are deleted here. The combo boxes and line edits
    // are cell widgets, which the table itself disposes of; their lists are emptied so that no
    // pointer to them remains.
    qDeleteAll(m_valueHolders);
    m_comboHolders.clear();
    m_inputHolders.clear();
    m_valueHolders.clear();
    clearContents();
    setRowCount(0);
}

void CustomMemoryConfigTable::rebuild(const MemoryConfigInfo &config, const QVector<QBitArray> &words,
                                      const QSet<int> &freshWords)
{
    clearControlUi();
    // Row -1 makes the first visible field open a row. Row and column carry on from one option to
    // the next, so fields of two different words can share a row.
    int row = -1;
    int column = 0;
    for (const MemoryConfigOption &option : config.options) {
        const bool fresh = freshWords.contains(int(option.index));
        for (const MemoryConfigOptionParam &param : option.params)
            addField(option, param, words, fresh, row, column);
    }
}

void CustomMemoryConfigTable::addField(const MemoryConfigOption &option, const MemoryConfigOptionParam &param,
                                       const QVector<QBitArray> &words, bool fresh, int &row, int &column)
{
    if (param.hide)
        return;
    const int index = int(option.index);
    // The field's current bits, as the word holds them; a fresh word (or
    // none) shows the field's own initial value instead.
    std::optional<int64_t> current;
    // An index outside words leaves current empty, just as a fresh word does. In that case the
    // initial value is shown but is written only after an edit, since the word is not marked
    // fresh.
    if (!fresh && index >= 0 && index < words.size())
        current = MemoryConfigWords::fieldValue(words[index], param.minBit, param.maxBit);

    // A fixed value takes no cell and nobody can edit it. Its flag therefore never changes after
    // this point: it is written for a fresh word and left alone otherwise.
    if (param.type == ConfigParamValue) {
        auto *holder = new QObject(this);
        setFieldProperties(holder, option, param);
        holder->setProperty(kValue, param.text);
        markWrites(holder, fresh);
        m_valueHolders << holder;
        return;
    }
    if (param.type != ConfigParamSelect && param.type != ConfigParamInput)
        return;
    // Each field uses two columns. The first goes to columns 0 and 1, the second to 2 and 3;
    // column is then 4, so the third opens a new row at 0.
    if (column >= 4 || row < 0) {
        row = rowCount();
        insertRow(row);
        column = 0;
    }
    auto *label = new QLabel(param.name, this);
    label->setToolTip(param.desc);
    label->setObjectName(QStringLiteral("customConfigLabel_%1_%2").arg(index).arg(param.minBit));
    setCellWidget(row, column++, label);

    QWidget *control = nullptr;
    if (param.type == ConfigParamInput) {
        auto *input = new QLineEdit(this);
        input->setValidator(new QIntValidator(input));
        input->setText(param.defaultValue);
        input->setPlaceholderText(param.placeholder);
        setFieldProperties(input, option, param);
        input->setProperty(kValue, param.placeholderValue);
        if (current) {
            // The placeholder stands for placeholderValue, so a word holding that value shows an
            // empty field. With a placeholderValue of "0", bits equal to 0 show the placeholder
            // text and bits equal to 5 show "5".
            if (QString::number(*current) == param.placeholderValue)
                input->clear();
            else
                input->setText(QString::number(*current));
        }
        markWrites(input, fresh);
        connect(input, &QLineEdit::editingFinished, this, &CustomMemoryConfigTable::slotHolderChanged);
        m_inputHolders << input;
        control = input;
    } else {
        auto *combo = new QComboBox(this);
        combo->setView(new QListView(combo));
        auto *model = new QStandardItemModel(combo);
        for (auto it = param.items.cbegin(); it != param.items.cend(); ++it) {
            auto *item = new QStandardItem(it.value().first);
            item->setToolTip(it.value().second);
            // The number is stored as qulonglong and searched for as qulonglong below, so
            // findData() compares values of one type.
            item->setData(qulonglong(MemoryConfigWords::itemValue(it.key())), Qt::UserRole);
            model->appendRow(item);
        }
        combo->setModel(model);
        setFieldProperties(combo, option, param);
        const QString initial = MemoryConfigWords::initialItem(param);
        // A null name means that the field has no initial item, and the list then starts with
        // nothing selected.
        combo->setCurrentIndex(initial.isNull() ? -1 : combo->findData(qulonglong(MemoryConfigWords::itemValue(initial)), Qt::UserRole));
        if (current) {
            // The word's own value, also 0: a value no item has shows no
            // item rather than one the word does not hold.
            combo->setCurrentIndex(combo->findData(qulonglong(*current), Qt::UserRole));
        }
        markWrites(combo, fresh);
        // Must follow the presets above: setCurrentIndex() emits currentTextChanged when the text
        // changes, which would flag the field as edited and write a value nobody chose.
        connect(combo, &QComboBox::currentTextChanged, this, &CustomMemoryConfigTable::slotHolderChanged);
        wheelFilter->watch(combo);
        m_comboHolders << combo;
        control = combo;
    }
    // The name joins option index and lowest bit: the field of option 3 starting at bit 8 is
    // customConfigField_3_8, and its label ends in the same numbers.
    control->setObjectName(QStringLiteral("customConfigField_%1_%2").arg(index).arg(param.minBit));
    control->setAccessibleName(param.name);
    label->setBuddy(control);
    setCellWidget(row, column++, control);
}

// Affects only what can be operated. fieldValuesToWrite() does not look at the enabled state, so a
// flagged field is still written while disabled.
void CustomMemoryConfigTable::setFieldsEnabled(bool enabled)
{
    for (QComboBox *combo : qAsConst(m_comboHolders))
        combo->setEnabled(enabled);
    for (QLineEdit *input : qAsConst(m_inputHolders))
        input->setEnabled(enabled);
}

QList<MemoryConfigFieldValue> CustomMemoryConfigTable::fieldValuesToWrite() const
{
    QList<MemoryConfigFieldValue> fields;
    for (const QObject *holder : m_valueHolders) {
        if (writes(holder))
            fields << fieldOf(holder, MemoryConfigWords::fixedFieldValue(holder->property(kValue).toString()));
    }
    for (const QComboBox *combo : m_comboHolders) {
        // A list with no item selected has no data, which toULongLong() would turn into 0.
        // Skipping it keeps that 0 out of the word.
        if (writes(combo) && combo->currentIndex() >= 0)
            fields << fieldOf(combo, int64_t(combo->currentData(Qt::UserRole).toULongLong()));
    }
    for (const QLineEdit *input : m_inputHolders) {
        // The text may be empty because addField() cleared it in favour of the placeholder, so the
        // placeholder and the value it stands for go along with it.
        if (writes(input))
            fields << fieldOf(input, MemoryConfigWords::inputFieldValue(input->text(), input->placeholderText(),
                                                                        input->property(kValue).toString()));
    }
    return fields;
}

void CustomMemoryConfigTable::slotHolderChanged()
{
    // The flag is set before the signal goes out, so a receiver that calls fieldValuesToWrite() at
    // once already gets the edited field.
    if (QObject *holder = sender())
        markWrites(holder, true);
    emit signalFieldChanged();
}

// Once an edit has set the flag, it stays set until rebuild() replaces the holder; typing the old
// value back does not clear it.
void CustomMemoryConfigTable::markWrites(QObject *holder, bool value)
{
    holder->setProperty(kWrites, value);
}

bool CustomMemoryConfigTable::writes(const QObject *holder)
{
    return holder->property(kWrites).toBool();
}

}  // namespace DevelopViews
