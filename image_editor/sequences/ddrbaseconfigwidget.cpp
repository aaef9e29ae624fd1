/*
 * Edits one register command made of an address and a value. The address comes from a register
 * picked by IP block or is typed by hand, and the checked radio button decides which source
 * getParameters reads. Choosing a block refills registerModel, whose rows carry both the displayed
 * text and the address to store. The block list starts without a selection; setParameters or the
 * first show then selects a block, and that fills the register list. The value is a bit number or
 * a hexadecimal number, as fixed at construction.
 */
#include "ddrbaseconfigwidget.h"

#include "cmdpanelui.h"
#include "cmdparamtext.h"
#include "combowheelfilter.h"
#include "dialogseam.h"
#include "editorcommoninfo.h"
#include "editorconstants.h"
#include "fieldstyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

// Pads to eight digits and upper-cases only the digits, so the prefix stays "0x": 0xf301000
// becomes "0x0F301000". This text is also used as a lookup key, so changing its form affects the
// search in setParameters.
QString hex8(uint32_t value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// A register as the register list shows it: its name and address.
QString registerText(const RegisterIPItemInfo &reg)
{
    return QStringLiteral("%1 (%2)").arg(reg.name, hex8(reg.address));
}

// The pixels an editable drop-down's field keeps beside its text: the line
// edit's margin at each side and the cursor.
constexpr int kFieldTextMargins = 2 * 2 + 2;

}  // namespace

QSize ComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // Rows are at least 30 pixels high: a hint of 22 becomes 30, one of 36 stays.
    size.setHeight(qMax(size.height(), 30));
    return size;
}

// The highlight is painted before the text and is partly transparent, so the text stays on top and
// the background shows through.
void ComboBoxDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QString &text) const
{
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(rect, QColor(83, 186, 236, 100));
    QItemDelegate::drawDisplay(painter, option, rect, text);
}

// valueType is set in the initializer list because initUi picks the value field's validation by
// it. Signals are connected after initStatus, so filling the block list does not run the slot yet.
DDRBaseConfigWidget::DDRBaseConfigWidget(const QString &addressLabel, const QString &valueLabel,
                                         EDDRWidgetValueType valueType, QWidget *parent)
    : QWidget(parent), valueType(valueType), addressLabel(addressLabel), valueLabel(valueLabel)
{
    setObjectName(QStringLiteral("DDRBaseConfigWidget"));
    initUi();
    initStatus();
    connectSignals();
    preventComboboxScroll();
    retranslateUi();
    // click() checks the button and runs slotRadioBtnClicked, which leaves the picker enabled and
    // the address field disabled.
    registerRadio->click();
}

void DDRBaseConfigWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();

    registerRadio = new QRadioButton(this);
    registerRadio->setObjectName(QStringLiteral("RegisterListRadio"));
    registerPicker = new QWidget(this);
    registerPicker->setObjectName(QStringLiteral("RegisterPicker"));
    auto *pickerLayout = new QHBoxLayout(registerPicker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(2);
    ipCombo = new QComboBox(registerPicker);
    ipCombo->setObjectName(QStringLiteral("IPComboBox"));
    ipCombo->setView(new QListView(ipCombo));
    ipCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    registerCombo = new QComboBox(registerPicker);
    registerCombo->setObjectName(QStringLiteral("RegisterComboBox"));
    registerCombo->setView(new QListView(registerCombo));
    // Has to precede setCompleter: a combo box has no line edit to attach a completer to until it
    // is editable.
    registerCombo->setEditable(true);
    registerModel = new QStandardItemModel(this);
    registerCombo->setModel(registerModel);
    // The completer works on the same model as the drop-down, so a new IP block changes both lists
    // at once. MatchContains finds typed text anywhere in a row, so part of a name or of an
    // address will do.
    auto *completer = new QCompleter(registerModel, registerCombo);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // A view does not take ownership of its delegate, so the popup is made its parent to have it
    // deleted along with it.
    completer->popup()->setItemDelegate(new ComboBoxDelegate(completer->popup()));
    completer->popup()->setStyleSheet(QStringLiteral("background-color:#353437;"));
    registerCombo->setCompleter(completer);
    pickerLayout->addWidget(ipCombo, 1);
    pickerLayout->addWidget(registerCombo, 3);
    grid->addWidget(registerRadio, 0, 0);
    grid->addWidget(registerPicker, 0, 1);

    manualRadio = new QRadioButton(this);
    manualRadio->setObjectName(QStringLiteral("ManualAddressRadio"));
    addressEdit = CmdPanelUi::lineEdit(this, QStringLiteral("RegisterAddressEdit"), QString(), QString(),
                                       CmdParamText::hexAddressPattern);
    grid->addWidget(manualRadio, 1, 0);
    grid->addWidget(addressEdit, 1, 1);

    valueLabelWidget = new QLabel(this);
    valueLabelWidget->setObjectName(QStringLiteral("DescLabel"));
    if (valueType == DDRValueBit) {
        valueEdit = CmdPanelUi::lineEdit(this, QStringLiteral("RegisterValueEdit"), QString(), QString(), QString());
        // Without bounds this validator accepts any int; the range 0 to 31 is enforced in
        // getParameters.
        valueEdit->setValidator(new QIntValidator(valueEdit));
    } else {
        valueEdit = CmdPanelUi::lineEdit(this, QStringLiteral("RegisterValueEdit"), QString(), QString(),
                                         CmdParamText::hexAddressPattern);
    }
    for (QLineEdit *edit : {addressEdit, valueEdit})
        setPlaceholderColour(edit, page_placeholder_color);
    grid->addWidget(valueLabelWidget, 2, 0);
    grid->addWidget(valueEdit, 2, 1);
}

void DDRBaseConfigWidget::initStatus()
{
    // The item data is the block's address in hex8 form, which setParameters searches for.
    for (const RegisterIPInfo &block : CommonInfo::instance()->currentCommonSocInfo().registerAddress)
        ipCombo->addItem(block.name, hex8(block.address));
    // QComboBox selects the first item added to an empty list. Clearing that makes a later choice
    // of block 0 a real index change, which is what fills the register list.
    ipCombo->setCurrentIndex(-1);
}

void DDRBaseConfigWidget::connectSignals()
{
    connect(registerRadio, &QRadioButton::clicked, this, &DDRBaseConfigWidget::slotRadioBtnClicked);
    connect(manualRadio, &QRadioButton::clicked, this, &DDRBaseConfigWidget::slotRadioBtnClicked);
    connect(ipCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DDRBaseConfigWidget::slotIPCBCurrentIndexChanged);
}

// The address and value captions are the texts given to the constructor; the others are looked up
// again with tr().
void DDRBaseConfigWidget::retranslateUi()
{
    registerRadio->setText(tr("Common Register: "));
    manualRadio->setText(addressLabel);
    registerRadio->setAccessibleName(CmdPanelUi::accessibleNameOf(registerRadio->text()));
    manualRadio->setAccessibleName(CmdPanelUi::accessibleNameOf(addressLabel));
    valueLabelWidget->setText(valueLabel);
    ipCombo->setAccessibleName(tr("IP block"));
    registerCombo->setAccessibleName(tr("Register"));
    addressEdit->setAccessibleName(CmdPanelUi::accessibleNameOf(addressLabel));
    addressEdit->setPlaceholderText(tr("Hexadecimal Format: 0xF3010000"));
    valueEdit->setAccessibleName(CmdPanelUi::accessibleNameOf(valueLabel));
    valueEdit->setPlaceholderText(valueType == DDRValueBit ? tr("0~31") : tr("Hexadecimal Format: 0xFFFFFFFF"));
}

void DDRBaseConfigWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// findChildren sees only the combo boxes that exist already, so this must run after initUi. A
// combo box added later would have to be watched separately.
void DDRBaseConfigWidget::preventComboboxScroll()
{
    auto *filter = new ComboWheelFilter(this);
    for (QComboBox *combo : findChildren<QComboBox *>())
        filter->watch(combo);
}

void DDRBaseConfigWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitRegisterComboToRegisters();
    // Picks the first block only when register mode is on and nothing is selected yet. A block set
    // earlier by setParameters is kept, and in manual mode the list stays unselected.
    if (ipCombo->currentIndex() < 0 && registerRadio->isChecked() && ipCombo->count() > 0)
        ipCombo->setCurrentIndex(0);
}

void DDRBaseConfigWidget::fitRegisterComboToRegisters()
{
    // Measured once shown, in the fonts the style sheets give. The list is
    // filled only when an IP block is chosen, so the width covers every
    // register of every block: no choice later cuts a name, and the dialog
    // holding the field grows to it.
    const QFontMetrics metrics(registerCombo->font());
    int widest = 0;
    for (const RegisterIPInfo &block : CommonInfo::instance()->currentCommonSocInfo().registerAddress) {
        for (const RegisterIPItemInfo &reg : block.items)
            widest = qMax(widest, metrics.horizontalAdvance(registerText(reg)));
    }
    QStyleOptionComboBox option;
    option.initFrom(registerCombo);
    // The style places the edit field differently for editable boxes, so the option has to say so
    // before the rectangle is asked for.
    option.editable = true;
    const QRect field =
        registerCombo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, registerCombo);
    // What the frame and arrow take from the width. With a box of 200 and a field of 170 this is
    // 30; a widest text of 250 then gives a minimum of 250 + 6 + 30 = 286.
    const int besideField = registerCombo->width() - field.width();
    registerCombo->setMinimumWidth(widest + kFieldTextMargins + besideField);
}

// Reads the buttons' own states because both of them are connected here, and the argument does not
// tell which one was clicked.
void DDRBaseConfigWidget::slotRadioBtnClicked(bool checked)
{
    Q_UNUSED(checked)
    if (registerRadio->isChecked()) {
        registerPicker->setEnabled(true);
        addressEdit->setEnabled(false);
    } else if (manualRadio->isChecked()) {
        registerPicker->setEnabled(false);
        addressEdit->setEnabled(true);
    }
}

// The block is found by its name, not by the index. With no selection the name is empty, so the
// list is normally just cleared. The loop does not stop at a match, so blocks of the same name
// contribute their registers together.
void DDRBaseConfigWidget::slotIPCBCurrentIndexChanged(int index)
{
    Q_UNUSED(index)
    registerModel->clear();
    const QString name = ipCombo->currentText();
    for (const RegisterIPInfo &block : CommonInfo::instance()->currentCommonSocInfo().registerAddress) {
        if (block.name != name)
            continue;
        for (const RegisterIPItemInfo &reg : block.items) {
            auto *row = new QStandardItem(registerText(reg));
            row->setData(reg.desc, Qt::ToolTipRole);
            // getParameters reads the address from this same role; the two must be changed
            // together.
            row->setData(hex8(reg.address), Qt::UserRole + 1);
            registerModel->appendRow(row);
        }
    }
}

void DDRBaseConfigWidget::setParameters(const Flash2DDRCommand &cmd)
{
    // The parameters are address and value, in that order. Any other count is ignored, which also
    // keeps the at() calls within range.
    if (cmd.params.size() != 2)
        return;
    // Filled even when the register is found in the list, so switching to manual entry shows the
    // command's address.
    addressEdit->setText(cmd.params.at(0));
    valueEdit->setText(cmd.params.at(1));
    const QPair<QString, QString> pair = CommonInfo::instance()->getIPRegAddressPair(cmd.params.at(0));
    if (pair.first.isEmpty() || pair.second.isEmpty()) {
        manualRadio->click();
        return;
    }
    registerRadio->click();
    // Compared with the hex8 text stored in initStatus. A changed index refills registerModel at
    // once through the connected slot, so the rows searched below belong to this block.
    const int ipIndex = ipCombo->findData(pair.first);
    if (ipIndex >= 0)
        ipCombo->setCurrentIndex(ipIndex);
    int match = -1;
    int matches = 0;
    for (int row = 0; row < registerModel->rowCount(); ++row) {
        if (registerModel->item(row)->text().contains(pair.second)) {
            match = row;
            ++matches;
        }
    }
    // The search is for a part of the row text, so "CTL" would occur in both "CTL0" and "CTL1". A
    // row is selected only when it is the single match; otherwise the selection is left alone.
    if (matches == 1)
        registerCombo->setCurrentIndex(match);
}

bool DDRBaseConfigWidget::refuse(const QString &message)
{
    DialogSeam::warning(nullptr, tr("Error"), message, QMessageBox::Ok);
    return false;
}

// Nothing is appended until both operands have passed, so a refusal leaves the command unchanged.
bool DDRBaseConfigWidget::getParameters(Flash2DDRCommand &cmd)
{
    // Takes a lower-case "0x" and one to eight digits: "0x1F" passes, while "0X1F", "0x" and nine
    // digits do not. Being static, it is built once for all calls.
    static const QRegularExpression hexNumber(QStringLiteral("^0x[0-9a-fA-F]{1,8}$"));
    QString address;
    if (registerRadio->isChecked()) {
        // The address is taken from the selected row's data, not from the text in the editable
        // field. A row without that data gives an empty string and is refused like a missing
        // selection.
        address = registerCombo->currentIndex() >= 0 ? registerCombo->currentData(Qt::UserRole + 1).toString()
                                                     : QString();
        // The builder refuses an empty operand: choose a register first.
        if (address.isEmpty())
            return refuse(tr("Please choose a register, or input the address!"));
    } else {
        address = addressEdit->text();
        if (address.isEmpty())
            return refuse(tr("Please input ") + addressLabel + QStringLiteral("!"));
        if (!hexNumber.match(address).hasMatch())
            return refuse(tr("The address \"%1\" is not \"0x\" with one to eight hexadecimal digits!").arg(address));
    }
    const QString value = valueEdit->text();
    if (value.isEmpty())
        return refuse(tr("Please input ") + valueLabel + QStringLiteral("!"));
    if (valueType == DDRValueBit) {
        bool ok = false;
        // Base 10 is explicit, so "010" is ten. 31 is accepted, 32 and -1 are refused, and so is
        // text that does not convert.
        const int bit = value.toInt(&ok, 10);
        if (!ok || bit < 0 || bit > 31)
            return refuse(tr("The bit value is not in the range 0~31"));
    } else if (!hexNumber.match(value).hasMatch()) {
        return refuse(tr("The value \"%1\" is not \"0x\" with one to eight hexadecimal digits!").arg(value));
    }
    // Appends and does not replace, so the caller must pass a command with empty parameters;
    // setParameters accepts exactly two.
    cmd.params << address << value;
    return true;
}

}  // namespace ImageEditor
