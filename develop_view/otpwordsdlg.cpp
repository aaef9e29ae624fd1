/*
 * Builds a modal dialog with two pages that both end in signalOTPWordsAdd. The constructor fills a
 * table with the fuse fields of the current SoC, and each field's key item keeps the data needed
 * later to compose words. Pressing OK runs the handler of the page in front, which checks its
 * input, emits the words and returns true; only then does the dialog close with accept(). A failed
 * check shows a warning and leaves the dialog open with nothing emitted.
 */
#include "otpwordsdlg.h"

#include "combowheelfilter.h"
#include "commoninfo.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "labelfieldcolumns.h"
#include "otptabmodel.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace DevelopViews {

namespace {
// Each key item carries its field's word index, bit offsets, width and kind under these roles, so
// OkBtnClickedInTemplate can rebuild the field from the table without reading the fuse map again.
constexpr int kWordRole = Qt::UserRole;
constexpr int kOffsetRole = Qt::UserRole + 1;
constexpr int kWidthRole = Qt::UserRole + 2;
constexpr int kKindRole = Qt::UserRole + 3;
const QColor kShadeOdd(48, 48, 48);
const QColor kShadeEven(35, 35, 35);
}  // namespace

// Compared with the tick box's text, which is the untranslated field name from the fuse map, so an
// entry must match it exactly, case included.
const QStringList OTPWordsDlg::checkTextList = {QStringLiteral("LIFE_CYCLE"), QStringLiteral("JTAG_DISABLE"),
                                                QStringLiteral("DEBUG_DISABLE")};

// The dialog is a window of its own: the parent only owns it.
OTPWordsDlg::OTPWordsDlg(QWidget *parent) : QDialog(parent, Qt::Window), wheelFilter(new ComboWheelFilter(this))
{
    // The order matters: initUi creates the widgets that the next two steps use, and wheelFilter
    // already exists because the initialiser list makes it, which initTemplateUi needs for its
    // combo boxes.
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
}

OTPWordsDlg::OTPWordsDlg(uint start, const QString &words, QWidget *parent) : OTPWordsDlg(parent)
{
    // The delegated constructor has built the widgets by now. The user cannot change the start,
    // yet a disabled edit still returns its text, so OkBtnClickedInCustom reads it as usual.
    startEdit->setText(QString::number(start));
    startEdit->setEnabled(false);
    // The count is the number of comma-separated parts: "0x1,0x2,0x3" gives 3.
    countEdit->setText(QString::number(words.split(QLatin1Char(',')).size()));
    wordsEdit->setPlainText(words);
    tabWidget->setCurrentWidget(customPage);
}

void OTPWordsDlg::initUi()
{
    setObjectName(QStringLiteral("OTPWordsDlg"));
    setAccessibleName(QStringLiteral("OTP Words Dialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("otpWordsTabWidget"));
    tabWidget->setAccessibleName(QStringLiteral("OTP words pages"));
    // The template page must be added first: retranslateUi titles the tabs by index, 0 for the
    // template and 1 for the custom page.
    initTemplateUi();
    initCustomUi();

    QHBoxLayout *buttons = DialogButtons::make(this, &okBtn, &cancelBtn);
    // Its own names: the shared sheet's look for "OkButton" is not this
    // dialog's.
    okBtn->setObjectName(QStringLiteral("okBtn"));
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addLayout(buttons);
    // Wide enough that the value column shows the fields' hints and the
    // descriptions of the common fields whole.
    resize(900, 560);
}

// Lays out each word's fields two to a row as key and value pairs, in columns 1-2 and 3-4, with
// the word index in column 0. Three fields take two rows: the first two share the upper row and
// the third sits in columns 1-2 of the next.
void OTPWordsDlg::initTemplateUi()
{
    templateTable = new QTableWidget(0, 5, tabWidget);
    templateTable->setObjectName(QStringLiteral("templateTable"));
    templateTable->setAccessibleName(QStringLiteral("Template fields"));
    templateTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    templateTable->setSelectionMode(QAbstractItemView::NoSelection);
    templateTable->horizontalHeader()->setSectionsClickable(false);
    templateTable->verticalHeader()->hide();
    tabWidget->addTab(templateTable, QString());

    int row = 0;
    int shown = 0;
    // Read once, while the dialog is being built; the table keeps the fields of the SoC that was
    // current then.
    const FuseInfo fuseMap = CommonInfo::instance()->currentSocInfo().fuseMap;
    for (const FuseWordInfo &word : fuseMap) {
        // Fields of type FuseFieldNone are dropped before the layout, so the index i below runs
        // without gaps and leaves no empty pair between two fields. A word with no field left
        // takes no row.
        QList<FuseWordFieldInfo> fields;
        for (const FuseWordFieldInfo &field : word.fields) {
            if (field.type != FuseFieldNone) {
                fields.append(field);
            }
        }
        if (fields.isEmpty()) {
            continue;
        }
        // The counter moves only for words that get rows, so neighbouring blocks keep alternating
        // shades even when words between them are skipped.
        const QColor shade = shown++ % 2 == 0 ? kShadeOdd : kShadeEven;
        const int firstRow = row;
        for (int i = 0; i < fields.size(); ++i) {
            const FuseWordFieldInfo &field = fields.at(i);
            // Even i gives column 1, odd i column 3. With firstRow 4, i = 2 inserts a row and
            // lands at row 5, column 1, and i = 3 joins it at column 3.
            const int col = 1 + 2 * (i % 2);
            if (i % 2 == 0) {
                templateTable->insertRow(templateTable->rowCount());
            }
            const int at = firstRow + i / 2;
            // The item shares its cell with the tick box set below: the box takes the clicks, the
            // item holds the data and the shade. The table owns both once they are set.
            auto *key = new QTableWidgetItem;
            key->setData(kWordRole, word.index);
            key->setData(kOffsetRole, field.offset);
            key->setData(kWidthRole, field.width);
            key->setData(kKindRole, field.type);
            key->setToolTip(field.desc);
            key->setBackground(shade);
            templateTable->setItem(at, col, key);
            auto *box = new QCheckBox(field.name, templateTable);
            // Word index plus field name keeps the object names of equally named fields in
            // different words apart. The field name is filled in last, so a percent sign in it is
            // not taken for a place marker.
            box->setObjectName(QStringLiteral("fieldCheck_%1_%2").arg(word.index).arg(field.name));
            box->setAccessibleName(field.name);
            box->setToolTip(field.desc);
            templateTable->setCellWidget(at, col, box);
            // Row and column are captured by value and stay right because rows are only appended
            // and never sorted. The slot gets the value column, one to the right of the box.
            connect(box, &QCheckBox::stateChanged, this,
                    [this, at, col](int state) { slotChkBoxStateChanged(state, at, col + 1); });

            // A check field has no editor, only its description as a plain item; ticking it is the
            // whole input and gives the value 1.
            if (field.type == FuseFieldCheck) {
                auto *value = new QTableWidgetItem(field.desc);
                value->setToolTip(field.desc);  // a long description ends early in its cell
                value->setBackground(shade);
                templateTable->setItem(at, col + 1, value);
            } else if (field.type == FuseFieldInput) {
                auto *edit = new QLineEdit(field.defaultValue, templateTable);
                edit->setObjectName(QStringLiteral("fieldValue_%1_%2").arg(word.index).arg(field.name));
                edit->setAccessibleName(field.name);
                // Limits typing to eight digits after an optional 0x. Whether the text parses and
                // fits the field's width is checked only on OK.
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("^(0x)?[0-9a-fA-F]{1,8}")), edit));
                edit->setPlaceholderText(tr("Decimal or hexadecimal format"));
                edit->setToolTip(tr("Decimal or hexadecimal format"));
                edit->setEnabled(false);
                templateTable->setCellWidget(at, col + 1, edit);
            } else if (field.type == FuseFieldSelect) {
                auto *combo = new QComboBox(templateTable);
                combo->setObjectName(QStringLiteral("fieldValue_%1_%2").arg(word.index).arg(field.name));
                combo->setAccessibleName(field.name);
                for (auto it = field.items.cbegin(); it != field.items.cend(); ++it) {
                    // The list shows the item's text and keeps the map key as user data.
                    // OkBtnClickedInTemplate reads that data back as a decimal number, so a key in
                    // another notation would be refused.
                    combo->addItem(it.value(), it.key());
                    combo->setItemData(combo->count() - 1, it.value(), Qt::ToolTipRole);
                }
                combo->setEnabled(false);
                wheelFilter->watch(combo);
                templateTable->setCellWidget(at, col + 1, combo);
            } else {
                DialogSeam::warning(this, tr("Error"), tr("Type Error in ") + field.name);
            }
        }
        row = templateTable->rowCount();
        auto *wordItem = new QTableWidgetItem(QString::number(word.index));
        wordItem->setTextAlignment(Qt::AlignCenter);
        wordItem->setBackground(shade);
        templateTable->setItem(firstRow, 0, wordItem);
        // Qt warns about a span of one cell, so only words with three or more fields, which fill
        // at least two rows, get one.
        if (row - firstRow > 1) {
            templateTable->setSpan(firstRow, 0, row - firstRow, 1);
        }
    }
    // The word and key columns follow their contents (also the header texts,
    // which come later and change with the language); the values share the
    // rest, so the dialog's width goes to the descriptions and hints.
    setLabelFieldColumns(templateTable, 1);
}

void OTPWordsDlg::initCustomUi()
{
    customPage = new QWidget(tabWidget);
    customPage->setObjectName(QStringLiteral("customPage"));
    startLabel = new QLabel(customPage);
    countLabel = new QLabel(customPage);
    listLabel = new QLabel(customPage);
    listLabel->setWordWrap(true);
    startEdit = new QLineEdit(customPage);
    startEdit->setObjectName(QStringLiteral("startEdit"));
    startEdit->setAccessibleName(QStringLiteral("Start Address"));
    startEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(0x)?[0-9a-fA-F]+")), startEdit));
    countEdit = new QLineEdit(customPage);
    countEdit->setObjectName(QStringLiteral("countEdit"));
    countEdit->setAccessibleName(QStringLiteral("Word Count"));
    countEdit->setValidator(new QIntValidator(countEdit));
    wordsEdit = new QPlainTextEdit(customPage);
    wordsEdit->setObjectName(QStringLiteral("wordsEdit"));
    wordsEdit->setAccessibleName(QStringLiteral("Word List"));
    auto *layout = new QFormLayout(customPage);
    layout->addRow(startLabel, startEdit);
    layout->addRow(countLabel, countEdit);
    layout->addRow(listLabel);
    layout->addRow(wordsEdit);
    tabWidget->addTab(customPage, QString());
}

void OTPWordsDlg::connectSignals()
{
    connect(okBtn, &QPushButton::clicked, this, &OTPWordsDlg::slotOkBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &OTPWordsDlg::slotCancelBtnClicked);
}

void OTPWordsDlg::retranslateUi()
{
    setWindowTitle(tr("OTP Words Dialog"));
    tabWidget->setTabText(0, tr("Template"));
    tabWidget->setTabText(1, tr("Custom"));
    templateTable->setHorizontalHeaderLabels({tr("Word"), tr("Key"), tr("Value"), tr("Key"), tr("Value")});
    startLabel->setText(tr("Start Address: "));
    startEdit->setPlaceholderText(tr("Decimal or hexadecimal number"));
    countLabel->setText(tr("Word Count: "));
    countEdit->setPlaceholderText(tr("Digital type"));
    listLabel->setText(tr("Word List (Please input 8 bit hexadecimal number and split them by ',')"));
    wordsEdit->setPlaceholderText(
        tr("Expamle: 0x00000000,0x00000001,0x00000002,0x00000003,0x00000004,0x00000005"));
    DialogButtons::setTexts(okBtn, tr("OK"), cancelBtn, tr("Cancel"));
}

void OTPWordsDlg::loadQss()
{
    // The dialog's frame, then the OTP tab's own rules for its tabs, table,
    // fields and buttons: the dialog composes the tab's words and reads as
    // the tab does (the frame sheet alone leaves a light default table under
    // the dark word and key cells).
    const QString sheet = StyleSheet::read(QStringLiteral(":/qss/fileeditdlg.qss"))
                          + StyleSheet::read(QStringLiteral(":/qss/devcentralwidget.qss"));
    // If both sheets come back empty, the dialog keeps the style it already has.
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
}

void OTPWordsDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

// Here col is the value column, so the box sits at col - 1. The warning for a listed field leaves
// the tick in place. Check fields have no cell widget in the value column, so nothing is switched
// for them.
void OTPWordsDlg::slotChkBoxStateChanged(int status, int row, int col)
{
    auto *box = qobject_cast<QCheckBox *>(templateTable->cellWidget(row, col - 1));
    if (status == Qt::Checked && box && checkTextList.contains(box->text())) {
        DialogSeam::warning(this, tr("Warning"),
                            tr("Change '") + box->text() +
                                tr("' is dangerous. You should write it only in volume production stage!"));
    }
    if (QWidget *editor = templateTable->cellWidget(row, col)) {
        editor->setEnabled(status == Qt::Checked);
    }
}

void OTPWordsDlg::slotOkBtnClicked()
{
    // Only the page in front counts; entries on the other page are ignored.
    const bool ok = tabWidget->currentWidget() == customPage ? OkBtnClickedInCustom() : OkBtnClickedInTemplate();
    if (ok) {
        accept();
    }
}

void OTPWordsDlg::slotCancelBtnClicked()
{
    reject();
}

// Gathers the ticked fields with checked values, lets OtpModel::composeTemplateWords turn them
// into words, then emits. Nothing is emitted before that last step, so one bad field or a compose
// error stops the whole input instead of adding part of it.
bool OTPWordsDlg::OkBtnClickedInTemplate()
{
    QList<OtpModel::TemplateField> fields;
    for (int row = 0; row < templateTable->rowCount(); ++row) {
        // Columns 1 and 3 hold the keys. A word with an odd number of fields leaves the second
        // pair of its last row empty, so box and key may be null.
        for (int col : {1, 3}) {
            auto *box = qobject_cast<QCheckBox *>(templateTable->cellWidget(row, col));
            QTableWidgetItem *key = templateTable->item(row, col);
            if (!box || !key || !box->isChecked()) {
                continue;
            }
            OtpModel::TemplateField field;
            field.name = box->text();
            field.wordIndex = key->data(kWordRole).toUInt();
            field.offsets = key->data(kOffsetRole).toString();
            field.width = key->data(kWidthRole).toUInt();
            const int kind = key->data(kKindRole).toInt();
            // The largest value that fits the width: 3 bits give (1 << 3) - 1 = 7. From 32 bits up
            // the limit is a full word, and the shift, undefined from 64 on, is not evaluated.
            const uint64_t largest = field.width >= 32 ? 0xffffffffull : (1ull << field.width) - 1;
            const QString widthText = QStringLiteral(" bit width: %1").arg(field.width);
            if (kind == FuseFieldCheck) {
                field.value = 1;
            } else if (kind == FuseFieldInput) {
                auto *edit = qobject_cast<QLineEdit *>(templateTable->cellWidget(row, col + 1));
                // Starts as false, so a missing editor ends in the same warning as text that does
                // not parse.
                bool ok = false;
                field.value = edit ? Utils::parseStr2uint(edit->text(), &ok) : 0;
                if (!ok) {
                    DialogSeam::warning(this, tr("Error"),
                                        tr("Please input decimal or hexadecimal format. ") + field.name + widthText);
                    return false;
                }
                if (field.value > largest) {
                    DialogSeam::warning(this, tr("Error"),
                                        tr("Input value greater than the threshold! key: ") + field.name + widthText);
                    return false;
                }
            } else if (kind == FuseFieldSelect) {
                auto *combo = qobject_cast<QComboBox *>(templateTable->cellWidget(row, col + 1));
                // Also stays false for a combo box without a selection: its data is then invalid
                // and reads as an empty string, which is no number.
                bool ok = false;
                field.value = combo ? combo->currentData().toString().toULongLong(&ok) : 0;
                if (!ok || field.value > largest) {
                    DialogSeam::warning(this, tr("Error"),
                                        tr("Select value greater than the threshold! key: ") + field.name + widthText);
                    return false;
                }
            }
            fields.append(field);
        }
    }
    QMap<uint32_t, uint32_t> words;
    QString error;
    if (!OtpModel::composeTemplateWords(fields, &words, &error)) {
        DialogSeam::warning(this, tr("Error"), error);
        return false;
    }
    // Each word goes out in a signal of its own, since the indexes need not be consecutive and a
    // signal has just one start address.
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        OTPWordModel word;
        word.value = it.value();
        emit signalOTPWordsAdd(it.key(), {word});
    }
    return true;
}

bool OTPWordsDlg::OkBtnClickedInCustom()
{
    const OtpModel::CustomWordsResult result =
        OtpModel::parseCustomWords(startEdit->text(), countEdit->text(), wordsEdit->toPlainText(),
                                   SettingConfig::instance()->model.otpWordMap);
    if (!result.ok) {
        DialogSeam::warning(this, result.title, result.error);
        return false;
    }
    // Unlike the template page, the whole list goes out in one signal with its start.
    emit signalOTPWordsAdd(result.start, result.words);
    return true;
}

}  // namespace DevelopViews
