/*
 * Builds the form for a production package and turns its fields into a BuildZipPackageInfo. The
 * constructor makes the widgets, connects and labels them, sets their initial enabled state and
 * then offers the name and folder of the path stored in the settings. While the user types, slots
 * switch OK and the confirm row on or off. Pressing OK hands the fields to
 * BuildZipPackInput::check(), which either returns a warning, and the dialog stays open, or fills
 * packageInfo before accept(). The caller reads the package with getPackageInfo() once the dialog
 * was accepted.
 */
#include "buildzippackdlg.h"

#include "buildzippackinput.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "settingconfig.h"
#include "stylesheet.h"

#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QToolButton>

namespace {

// 1 to 50 characters, none of \ / : * ? " < > |
const QRegExp kNamePattern(QStringLiteral("^[^\\\\/:*?\"<>|]{1,50}$"));
// 1 to 16 ASCII characters
const QRegExp kPasswordPattern(QStringLiteral("[\\x00-\\x7F]{1,16}$"));

// Starts unchecked with the closed eye, matching the Password echo mode initUi() gives the edit
// beside it.
QToolButton *eyeButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("PasswdEyeButton"));
    button->setCheckable(true);
    button->setIcon(QIcon(QStringLiteral(":/img/passwd_eye_close")));
    return button;
}

QLabel *descLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    return label;
}

// Echo mode and icon change together here, so the eye always tells whether the text is readable.
void showClear(QLineEdit *edit, QToolButton *button, bool clear)
{
    edit->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
    button->setIcon(QIcon(clear ? QStringLiteral(":/img/passwd_eye") : QStringLiteral(":/img/passwd_eye_close")));
}

}  // namespace

// initUi() has to come first, since the later steps dereference the widgets it creates. The two
// slots are called by hand because no textChanged has fired yet: with no stored path the fields
// stay empty, setText() emits nothing, and OK and the confirm row would stay enabled.
BuildZipPackDlg::BuildZipPackDlg(QWidget *parent) : QDialog(parent)
{
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    slotRequiredLineTextChanged();
    slotPasswdLineEditTextChanged();

    // The signals are connected by now, so a non-empty name and folder enable OK through
    // textChanged.
    QString name;
    QString folder;
    BuildZipPackInput::prefill(SettingConfig::instance()->model.base.productionPackagePath, name, folder);
    nameEdit->setText(name);
    pathEdit->setText(folder);
}

// Returns a copy, which holds a package only after an accepted OK.
BuildZipPackageInfo BuildZipPackDlg::getPackageInfo() const
{
    return packageInfo;
}

void BuildZipPackDlg::initUi()
{
    // Removes the "?" help button that Windows shows in a dialog's title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(800);

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);

    nameLabel = descLabel(this);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("PackageNameEdit"));
    nameEdit->setValidator(new QRegExpValidator(kNamePattern, nameEdit));
    suffixLabel = descLabel(this);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(nameEdit, 0, 2);
    grid->addWidget(suffixLabel, 0, 3);

    pathLabel = descLabel(this);
    pathEdit = new QLineEdit(this);
    pathEdit->setObjectName(QStringLiteral("PackagePathEdit"));
    browseButton = new QToolButton(this);
    browseButton->setObjectName(QStringLiteral("SelectButton"));
    browseButton->setIcon(QIcon(QStringLiteral(":/img/folder")));
    grid->addWidget(pathLabel, 1, 1);
    grid->addWidget(pathEdit, 1, 2);
    grid->addWidget(browseButton, 1, 3);

    passwordLabel = descLabel(this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // A QRegExpValidator matches the whole text, so the pattern needs no leading ^: a 17th
    // character, or one outside ASCII, is refused while typing. The field can still be left empty,
    // which means no password.
    passwordEdit->setValidator(new QRegExpValidator(kPasswordPattern, passwordEdit));
    passwordEyeButton = eyeButton(this);
    grid->addWidget(passwordLabel, 2, 1);
    grid->addWidget(passwordEdit, 2, 2);
    grid->addWidget(passwordEyeButton, 2, 3);

    confirmLabel = descLabel(this);
    confirmEdit = new QLineEdit(this);
    confirmEdit->setObjectName(QStringLiteral("ConfirmPasswordEdit"));
    confirmEdit->setEchoMode(QLineEdit::Password);
    confirmEdit->setValidator(new QRegExpValidator(kPasswordPattern, confirmEdit));
    confirmEyeButton = eyeButton(this);
    grid->addWidget(confirmLabel, 3, 1);
    grid->addWidget(confirmEdit, 3, 2);
    grid->addWidget(confirmEyeButton, 3, 3);

    // Made after the fields, so that Tab reaches the buttons last; their row spans the grid's
    // columns 1 to 3.
    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().okFirst().centred().spacing(20));
    grid->addLayout(buttons, 4, 1, 1, 3);
}

// confirmEdit has no connection of its own, as it is compared with the password only on OK.
void BuildZipPackDlg::connectSignals()
{
    connect(browseButton, &QToolButton::clicked, this, &BuildZipPackDlg::slotPathBrowserBtnClicked);
    connect(passwordEyeButton, &QToolButton::clicked, this, &BuildZipPackDlg::slotPwdEyeBtnClicked);
    connect(confirmEyeButton, &QToolButton::clicked, this, &BuildZipPackDlg::slotEnsurePwdBtnClicked);
    connect(okButton, &QPushButton::clicked, this, &BuildZipPackDlg::slotOKBtnClicked);
    connect(cancelButton, &QPushButton::clicked, this, &BuildZipPackDlg::reject);
    connect(nameEdit, &QLineEdit::textChanged, this, &BuildZipPackDlg::slotRequiredLineTextChanged);
    connect(pathEdit, &QLineEdit::textChanged, this, &BuildZipPackDlg::slotRequiredLineTextChanged);
    connect(passwordEdit, &QLineEdit::textChanged, this, &BuildZipPackDlg::slotPasswdLineEditTextChanged);
}

// The font tag makes QLabel treat the text as rich text and draw a red star at the two required
// fields; the accessible names leave the markup out. The ".zip" suffix is not translated because
// check() appends exactly that text to the name.
void BuildZipPackDlg::retranslateUi()
{
    setWindowTitle(tr("Build Production Package"));
    nameLabel->setText(tr("<font color=red>*</font>Package Name:"));
    nameEdit->setPlaceholderText(tr("The maximum name length is 50 and exclude \\/:*?\"<>|"));
    nameEdit->setAccessibleName(tr("Package name"));
    suffixLabel->setText(QStringLiteral(".zip"));
    pathLabel->setText(tr("<font color=red>*</font>Package Path:"));
    pathEdit->setAccessibleName(tr("Package path"));
    browseButton->setAccessibleName(tr("Choose the package folder"));
    passwordLabel->setText(tr("Package Password:"));
    passwordEdit->setPlaceholderText(tr("The max length is 16 byte ASCII characters."));
    passwordEdit->setAccessibleName(tr("Package password"));
    passwordEyeButton->setAccessibleName(tr("Show the password"));
    confirmLabel->setText(tr("Confirm Password:"));
    confirmEdit->setAccessibleName(tr("Confirm password"));
    confirmEyeButton->setAccessibleName(tr("Show the confirmed password"));
    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
}

void BuildZipPackDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/fileeditdlg.qss"));
}

// Looks at emptiness only, so a single space counts as filled; whether the folder exists is asked
// once, on OK, and not at every keystroke.
void BuildZipPackDlg::slotRequiredLineTextChanged()
{
    okButton->setEnabled(!nameEdit->text().isEmpty() && !pathEdit->text().isEmpty());
}

// Emptying the password disables the confirm row but keeps its text, which check() ignores as long
// as the password is empty.
void BuildZipPackDlg::slotPasswdLineEditTextChanged()
{
    const bool hasPassword = !passwordEdit->text().isEmpty();
    confirmLabel->setEnabled(hasPassword);
    confirmEdit->setEnabled(hasPassword);
    confirmEyeButton->setEnabled(hasPassword);
}

// checked is the state after the click, so true means show the text.
void BuildZipPackDlg::slotPwdEyeBtnClicked(bool checked)
{
    showClear(passwordEdit, passwordEyeButton, checked);
}

void BuildZipPackDlg::slotEnsurePwdBtnClicked(bool checked)
{
    showClear(confirmEdit, confirmEyeButton, checked);
}

void BuildZipPackDlg::slotPathBrowserBtnClicked()
{
    // Cancelling gives an empty string and leaves the path alone; otherwise setText() fires
    // textChanged, which updates OK.
    const QString folder = DialogSeam::getExistingDirectory(this, tr("Open Directory"), QString());
    if (!folder.isEmpty())
        pathEdit->setText(QDir::toNativeSeparators(folder));
}

void BuildZipPackDlg::slotOKBtnClicked()
{
    // check() resets packageInfo before its tests, so a refused attempt leaves nothing behind from
    // an earlier one.
    const QString warning = BuildZipPackInput::check(nameEdit->text(), pathEdit->text(), passwordEdit->text(),
                                                     confirmEdit->text(), packageInfo);
    if (!warning.isEmpty()) {
        DialogSeam::warning(this, tr("warning"), warning);
        return;
    }
    accept();
}
