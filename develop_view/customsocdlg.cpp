/*
 * Collects a name, two USB IDs and a template in a form and turns them into one custom SoC entry.
 * The validators only limit what can be typed; the real checks run in slotOkBtnClicked(). The
 * first check that fails shows its warning and returns with the dialog still open and the input
 * kept. The dialog is accepted only after CustomSocList::add() has reported the entry as saved.
 */
#include "customsocdlg.h"

#include "commoninfo.h"
#include "customsoclist.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "settingconfig.h"
#include "stylesheet.h"
#include "utils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// The warning in slotOkBtnClicked() spells this number out, so the two have to change together.
constexpr int kMaxNameLength = 20;

// The validator matches the pattern against the whole text, so no closing anchor is needed.
// Unfinished input such as "0x" can still be typed and must be caught when OK is clicked.
QLineEdit *makeEdit(QWidget *parent, const QString &objectName, const QString &placeholder, const QString &pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

}  // namespace

CustomSocDlg::CustomSocDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomSocDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Custom SoC Dialog"));
    setAccessibleName(windowTitle());
    initUi();
    initQss();
    setMinimumWidth(420);
}

void CustomSocDlg::initUi()
{
    auto *grid = new QGridLayout(this);
    const QStringList labels{tr("Name:"), tr("Vid:"), tr("Pid:"), tr("Soc Template:")};
    // The position in this list is the grid row, so its order must match the rows 0 to 3 given to
    // the fields further down.
    for (int row = 0; row < labels.size(); ++row) {
        auto *label = new QLabel(labels[row], this);
        label->setObjectName(QStringLiteral("DescLabel"));
        grid->addWidget(label, row, 0);
    }
    nameEdit = makeEdit(this, QStringLiteral("CustomSocNameEdit"), tr("Alphabet, digit or underline"),
                        QStringLiteral("^[0-9a-zA-Z\\-\\_]+"));
    nameEdit->setAccessibleName(tr("Name:"));
    vidEdit = makeEdit(this, QStringLiteral("CustomSocVidEdit"), tr("Hexadecimal Format, example: 0x5a17"),
                       QStringLiteral("^0x[0-9a-fA-F]+"));
    vidEdit->setAccessibleName(tr("Vid:"));
    pidEdit = makeEdit(this, QStringLiteral("CustomSocPidEdit"), tr("Hexadecimal Format, example: 0x0001"),
                       QStringLiteral("^0x[0-9a-fA-F]+"));
    pidEdit->setAccessibleName(tr("Pid:"));
    templateCombo = new QComboBox(this);
    templateCombo->setObjectName(QStringLiteral("CustomSocTemplateCombo"));
    templateCombo->setAccessibleName(tr("Soc Template:"));
    templateCombo->setView(new QListView(templateCombo));
    // The name is stored as text and as item data: the duplicate check reads the data, while the
    // finished entry takes the text as its template.
    for (const CommonSocInfo &soc : CommonInfo::instance()->socInfoList)
        templateCombo->addItem(soc.name, soc.name);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(vidEdit, 1, 1);
    grid->addWidget(pidEdit, 2, 1);
    grid->addWidget(templateCombo, 3, 1);

    // make() fills in both button pointers, so it has to come before the calls that set their
    // texts and connect them.
    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().okFirst().centred());
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(okButton, &QToolButton::clicked, this, &CustomSocDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &QDialog::reject);
}

void CustomSocDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/fileeditdlg.qss"));
}

void CustomSocDlg::warn(const QString &text)
{
    DialogSeam::warning(this, tr("Warning"), text);
}

bool CustomSocDlg::parseUsbId(const QString &text, int32_t &value)
{
    bool ok = false;
    // The range is checked on the 64-bit result before it is narrowed: 0xFFFF passes, while
    // 0x10000 is refused. value is written only on success, so a caller keeps its old number after
    // a failure.
    const uint64_t parsed = Utils::parseHex(text, &ok);
    if (!ok || parsed > 0xFFFFu)
        return false;
    value = int32_t(parsed);
    return true;
}

void CustomSocDlg::slotOkBtnClicked()
{
    const QString name = nameEdit->text();
    if (name.isEmpty())
        return warn(tr("SoC name can not be empty!"));
    // Exactly 20 characters are accepted; 21 are refused.
    if (name.size() > kMaxNameLength)
        return warn(tr("SoC name should not exceed 20 characters!"));
    for (int i = 0; i < templateCombo->count(); ++i) {
        // The comparison is case-sensitive, here and in the custom list below, so a name differing
        // from an existing one only in case counts as new.
        if (templateCombo->itemData(i, Qt::UserRole).toString() == name)
            return warn(tr("SoC name is exist in SoC template list!"));
    }
    SettingConfig *settings = SettingConfig::instance();
    for (const CustomSocModelItem &item : settings->model.customSocs) {
        if (item.name == name)
            return warn(tr("SoC name is exist in custom SoC list!"));
    }
    if (vidEdit->text().isEmpty() || pidEdit->text().isEmpty())
        return warn(tr("Vid or pid can not be empty!"));
    // A local entry is filled step by step. If the vendor ID reads but the product ID does not,
    // the half-filled entry is dropped on return and the settings stay untouched.
    CustomSocModelItem item;
    // USB IDs are 16 bits; a wider number is refused rather than stored as 0.
    if (!parseUsbId(vidEdit->text(), item.vid) || !parseUsbId(pidEdit->text(), item.pid))
        return warn(tr("Vid or pid should be a 2 bytes hexadecimal number!"));
    // The index is -1 when the SoC list gave the combo box no entries; there is then no template
    // to refer to.
    if (templateCombo->currentIndex() < 0)
        return warn(tr("SoC template can not be empty!"));
    item.name = name;
    item.ref = templateCombo->currentText();
    // Nothing that looks added stays behind a file that was not written.
    if (!DevelopViews::CustomSocList::add(*settings, item))
        return warn(tr("The setting file can not be written, the custom SoC is not added!"));
    accept();
}
