/*
 * Collects the settings for a key generation, checks them and hands them as a SignConfigModel to a
 * SignToolThread. The shared state is the thread pointer: slotOkBtnClicked sets it,
 * slotThreadFinished clears it, and while it is set a second run and leaving the dialog are
 * refused. The thread's log lines go to the view below the buttons, and its key path signals are
 * passed on unchanged to the dialog's own signals. The serial number and password can be typed or
 * drawn at random.
 */
#include "signkeyconfigdlg.h"

#include "dialogseam.h"
#include "fieldstyle.h"
#include "fileselectwidget.h"
#include "plaintextbrowser.h"
#include "signtoolthread.h"
#include "stylesheet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImageEditor {

namespace {

constexpr int kWidth = 850;
constexpr int kHeight = 750;
constexpr int kSerialLength = 8;
constexpr int kMinPasswordLength = 4;
// The limits count characters and are inclusive; the texts in retranslateUi and slotOkBtnClicked
// repeat 4 and 1022 literally and must be changed along with them.
constexpr int kMaxPasswordLength = 1022;
constexpr int kRandomPasswordLength = 8;

// "_", "-", the digits, then the upper- and lower-case letters.
const QString &passwordAlphabet()
{
    // 2 + 10 + 26 + 26 = 64 characters, the same set that the validator in initPwdUi accepts. Keep
    // the two in step, as setText() does not run the validator.
    static const QString alphabet =
        QStringLiteral("_-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return alphabet;
}

QLabel *descLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    return label;
}

}  // namespace

SignKeyConfigDlg::SignKeyConfigDlg()
{
    registerSignConfigModel();
    initUi();
    initQss();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    retranslateUi();
    // The size must be set before placeOnScreen, which measures the frame to centre or shrink it.
    resize(kWidth, kHeight);
    placeOnScreen();
    // The box starts unticked and so sends no stateChanged of its own; this call puts the CA
    // fields into the matching disabled state.
    slotCACBStateChanged(0);
}

// Destroying a QThread that still runs aborts the program, so the destructor blocks until the
// generation has ended.
SignKeyConfigDlg::~SignKeyConfigDlg()
{
    if (thread)
        thread->wait();
}

void SignKeyConfigDlg::initUi()
{
    setObjectName(QStringLiteral("signKeyConfigDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    // The second argument is the first grid row of each part. The CA part takes rows 0 to 2, so
    // the next one starts at 3; a part that grows must push the later numbers down.
    initCAUi(grid, 0);
    initKlUi(grid, 3);
    initDurationUi(grid, 4);
    initSerialUi(grid, 5);
    initPwdUi(grid, 6);
    secondaryCheck = new QCheckBox(this);
    secondaryCheck->setObjectName(QStringLiteral("secondaryCheck"));
    grid->addWidget(secondaryCheck, 8, 0, 1, 2);
    layout->addLayout(grid);

    layout->addSpacing(20);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    generateBtn = new QToolButton(this);
    generateBtn->setObjectName(QStringLiteral("OkButton"));
    closeBtn = new QToolButton(this);
    closeBtn->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(generateBtn);
    buttons->addWidget(closeBtn);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addSpacing(20);
    logView = new PlainTextBrowser(this);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setReadOnly(true);
    layout->addWidget(logView);

    connect(customCaCheck, &QCheckBox::stateChanged, this, &SignKeyConfigDlg::slotCACBStateChanged);
    connect(caKeyField, &FileSelectWidget::signalSelectBtnClicked, this, &SignKeyConfigDlg::slotCAKeyClicked);
    connect(caCertField, &FileSelectWidget::signalSelectBtnClicked, this, &SignKeyConfigDlg::slotCACertClicked);
    connect(serialRandomBtn, &QToolButton::clicked, this, &SignKeyConfigDlg::slotSerialRandomClicked);
    connect(passwordRandomBtn, &QToolButton::clicked, this, &SignKeyConfigDlg::slotPwdRandomClicked);
    connect(generateBtn, &QToolButton::clicked, this, &SignKeyConfigDlg::slotOkBtnClicked);
    // close() sends a close event, so this button is held back by closeEvent during a run like the
    // window's own close button.
    connect(closeBtn, &QToolButton::clicked, this, &QWidget::close);
}

void SignKeyConfigDlg::initCAUi(QGridLayout *layout, int row)
{
    customCaCheck = new QCheckBox(this);
    customCaCheck->setObjectName(QStringLiteral("customCaCheck"));
    caKeyLabel = descLabel(this);
    caKeyField = new FileSelectWidget(this);
    caKeyField->setObjectName(QStringLiteral("caKeyField"));
    caCertLabel = descLabel(this);
    caCertField = new FileSelectWidget(this);
    caCertField->setObjectName(QStringLiteral("caCertField"));
    layout->addWidget(customCaCheck, row, 0, 1, 2);
    layout->addWidget(caKeyLabel, row + 1, 0);
    layout->addWidget(caKeyField, row + 1, 1);
    layout->addWidget(caCertLabel, row + 2, 0);
    layout->addWidget(caCertField, row + 2, 1);
    // A generation always makes its own CA: the row is built but not shown.
    for (QWidget *widget : {static_cast<QWidget *>(customCaCheck), static_cast<QWidget *>(caKeyLabel),
                            static_cast<QWidget *>(caKeyField), static_cast<QWidget *>(caCertLabel),
                            static_cast<QWidget *>(caCertField)})
        widget->hide();
}

void SignKeyConfigDlg::initKlUi(QGridLayout *layout, int row)
{
    keyLengthLabel = descLabel(this);
    // The two radio buttons get a parent of their own, which makes them exclusive among
    // themselves. One is ticked from the start, so a key type is always chosen in normal use.
    auto *choice = new QWidget(this);
    auto *box = new QHBoxLayout(choice);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    prime256v1Btn = new QRadioButton(choice);
    prime256v1Btn->setObjectName(QStringLiteral("prime256v1Btn"));
    prime256v1Btn->setChecked(true);
    sm2Btn = new QRadioButton(choice);
    sm2Btn->setObjectName(QStringLiteral("sm2Btn"));
    box->addWidget(prime256v1Btn);
    box->addSpacing(30);
    box->addWidget(sm2Btn);
    box->addStretch();
    layout->addWidget(keyLengthLabel, row, 0);
    layout->addWidget(choice, row, 1);
}

void SignKeyConfigDlg::initDurationUi(QGridLayout *layout, int row)
{
    durationLabel = descLabel(this);
    durationCombo = new QComboBox(this);
    durationCombo->setObjectName(QStringLiteral("durationCombo"));
    durationCombo->setView(new QListView(durationCombo));
    // Items read "1" to "10" and the first is preselected. The item's text, not its index, goes
    // into the model as the number of years.
    for (int years = 1; years <= 10; ++years)
        durationCombo->addItem(QString::number(years));
    durationCombo->setCurrentIndex(0);
    layout->addWidget(durationLabel, row, 0);
    layout->addWidget(durationCombo, row, 1);
}

void SignKeyConfigDlg::initSerialUi(QGridLayout *layout, int row)
{
    serialLabel = descLabel(this);
    serialEdit = new QLineEdit(this);
    serialEdit->setObjectName(QStringLiteral("serialEdit"));
    // The validator lets through zero to eight digits, so a short number can stay in the field;
    // the exact length is checked in slotOkBtnClicked.
    serialEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), serialEdit));
    setPlaceholderColour(serialEdit);
    serialRandomBtn = new QToolButton(this);
    serialRandomBtn->setObjectName(QStringLiteral("RandomBtn"));
    auto *box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    box->addWidget(serialEdit);
    box->addWidget(serialRandomBtn);
    layout->addWidget(serialLabel, row, 0);
    layout->addLayout(box, row, 1);
}

void SignKeyConfigDlg::initPwdUi(QGridLayout *layout, int row)
{
    passwordLabel = descLabel(this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // One character more than allowed fits in, so an overlong password of 1023 characters reaches
    // the length check and is refused, instead of being cut to 1022 without a word.
    passwordEdit->setMaxLength(kMaxPasswordLength + 1);
    // This is where the characters are restricted; slotOkBtnClicked checks only the length.
    passwordEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9a-zA-Z\\-\\_]+")), passwordEdit));
    setPlaceholderColour(passwordEdit);
    passwordRandomBtn = new QToolButton(this);
    passwordRandomBtn->setObjectName(QStringLiteral("RandomBtn"));
    auto *box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    box->addWidget(passwordEdit);
    box->addWidget(passwordRandomBtn);
    layout->addWidget(passwordLabel, row, 0);
    layout->addLayout(box, row, 1);
}

void SignKeyConfigDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/signkeydlg.qss"));
}

void SignKeyConfigDlg::retranslateUi()
{
    setWindowTitle(tr("Sign Key Config Dialog"));
    customCaCheck->setText(tr("Custom CA"));
    caKeyLabel->setText(tr("CA Key: "));
    caCertLabel->setText(tr("CA Cert: "));
    keyLengthLabel->setText(tr("Key Length: "));
    prime256v1Btn->setText(tr("Prime256v1"));
    sm2Btn->setText(tr("SM2"));
    durationLabel->setText(tr("Duration (years): "));
    serialLabel->setText(tr("Serial Number: "));
    serialEdit->setPlaceholderText(tr("eight-digit number"));
    serialRandomBtn->setText(tr("Random"));
    passwordLabel->setText(tr("Encrypted key password: "));
    passwordEdit->setPlaceholderText(tr("Alphabet, digit, minus or underline and the length is 4~1022."));
    passwordRandomBtn->setText(tr("Random"));
    secondaryCheck->setText(tr("Create secondary SRK"));
    generateBtn->setText(tr("Generate"));
    closeBtn->setText(tr("Close"));

    // Names copied with text() must come after the setText() calls above, or they would keep the
    // previous language.
    customCaCheck->setAccessibleName(customCaCheck->text());
    caKeyField->setAccessibleName(tr("CA key file"));
    caCertField->setAccessibleName(tr("CA certificate file"));
    prime256v1Btn->setAccessibleName(prime256v1Btn->text());
    sm2Btn->setAccessibleName(sm2Btn->text());
    durationCombo->setAccessibleName(tr("Duration in years"));
    serialEdit->setAccessibleName(tr("Serial number"));
    serialRandomBtn->setAccessibleName(tr("Random serial number"));
    passwordEdit->setAccessibleName(tr("Encrypted key password"));
    passwordRandomBtn->setAccessibleName(tr("Random password"));
    secondaryCheck->setAccessibleName(secondaryCheck->text());
    generateBtn->setAccessibleName(generateBtn->text());
    closeBtn->setAccessibleName(closeBtn->text());
    logView->setAccessibleName(tr("Key generation log"));
}

void SignKeyConfigDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Returns either a position or a new size, never both. With an area of 1920 x 1040 at 0,0 and a
// frame of 850 x 750, the dialog moves to x = (1920 - 850) / 2 = 535 and y = (1040 - 750) / 2 =
// 145. It is static and uses only its arguments, so it can be tried without a screen.
SignKeyConfigDlg::Placement SignKeyConfigDlg::place(const QRect &available, const QRect &frame)
{
    Placement placement;
    // Height is tested first, and an equal height counts as not fitting. An area 700 high gives a
    // size of 850 x 668.
    if (available.height() <= frame.height()) {
        placement.size = QSize(kWidth, available.height() - 32);
    } else if (available.width() > frame.width()) {
        placement.move = true;
        placement.topLeft = QPoint(available.x() + (available.width() - frame.width()) / 2,
                                   available.y() + (available.height() - frame.height()) / 2);
    } else {
        // Tall enough but not wider than the frame: an area of 800 x 1000 gives 800 x 750.
        placement.size = QSize(available.width(), kHeight);
    }
    return placement;
}

void SignKeyConfigDlg::placeOnScreen()
{
    // The screen under the mouse pointer is used. If the pointer is on none, the dialog keeps its
    // default size and the position the system gives it.
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        return;
    const Placement placement = place(screen->availableGeometry(), frameGeometry());
    if (placement.move)
        move(placement.topLeft);
    else
        resize(placement.size);
}

void SignKeyConfigDlg::slotCACBStateChanged(int state)
{
    // The constructor passes 0, which is Qt::Unchecked.
    const bool enabled = state == Qt::Checked;
    for (QWidget *widget : {static_cast<QWidget *>(caKeyLabel), static_cast<QWidget *>(caKeyField),
                            static_cast<QWidget *>(caCertLabel), static_cast<QWidget *>(caCertField)})
        widget->setEnabled(enabled);
}

void SignKeyConfigDlg::slotCAKeyClicked()
{
    // The dialog starts from the current path, and an empty result leaves the field as it was.
    const QString path = DialogSeam::getOpenFileName(nullptr, tr("Select Key"), caKeyField->text(), tr("CERT(*.pem)"));
    if (!path.isEmpty())
        caKeyField->setText(path);
}

void SignKeyConfigDlg::slotCACertClicked()
{
    const QString path = DialogSeam::getOpenFileName(nullptr, tr("Select Key"), QString(), tr("CERT(*.pem)"));
    if (!path.isEmpty())
        caCertField->setText(path);
}

void SignKeyConfigDlg::slotSerialRandomClicked()
{
    // Built digit by digit as text, since a number would lose leading zeros: "00421975" must stay
    // eight characters long. bounded(10u) excludes its limit and gives 0 to 9.
    QString serial;
    for (int i = 0; i < kSerialLength; ++i)
        serial += QChar('0' + static_cast<int>(QRandomGenerator::system()->bounded(10u)));
    serialEdit->setText(serial);
}

void SignKeyConfigDlg::slotPwdRandomClicked()
{
    // Each character is an independent draw from the system's random source. bounded(64) gives 0
    // to 63, which are exactly the valid indexes of the alphabet.
    const QString &alphabet = passwordAlphabet();
    QString password;
    for (int i = 0; i < kRandomPasswordLength; ++i)
        password += alphabet.at(static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size()))));
    passwordEdit->setText(password);
}

// The checks run from top to bottom; the first that fails shows its message and ends the call, so
// nothing is started and the fields keep their contents.
void SignKeyConfigDlg::slotOkBtnClicked()
{
    auto refuse = [](const QString &text) { DialogSeam::warning(nullptr, tr("Error"), text); };
    // The box is hidden and starts unticked, so this applies only if code ticks it.
    if (customCaCheck->isChecked() && (caKeyField->text().isEmpty() || caCertField->text().isEmpty()))
        return refuse(tr("CA key or cert is empty!"));
    if (!prime256v1Btn->isChecked() && !sm2Btn->isChecked())
        return refuse(tr("Please select key length!"));
    if (serialEdit->text().isEmpty())
        return refuse(tr("Serial number is empty!"));
    if (serialEdit->text().size() != kSerialLength)
        return refuse(tr("Serial number's length must be 8!"));
    if (passwordEdit->text().isEmpty())
        return refuse(tr("Passowrd is empty!"));
    // Lengths 4 and 1022 pass; 3 and 1023 are refused.
    if (passwordEdit->text().size() < kMinPasswordLength || passwordEdit->text().size() > kMaxPasswordLength)
        return refuse(tr("The length of password must be 4~1022 characters!"));
    // The Generate button is disabled during a run, but this is a public slot and can be called
    // without it.
    if (thread)
        return;  // one generation at a time

    // The thread gets its settings through this model, so it needs no access to the widgets, which
    // belong to the GUI thread.
    SignConfigModel model;
    model.useCustomCA = customCaCheck->isChecked();
    if (model.useCustomCA) {
        model.caKeyPath = caKeyField->text();
        model.caCertPath = caCertField->text();
    }
    // Both types come from the one choice: 0 for Prime256v1, 1 for SM2.
    model.keyType = model.digestType = prime256v1Btn->isChecked() ? 0 : 1;
    model.years = durationCombo->currentText();
    model.serialNumber = serialEdit->text();
    model.password = passwordEdit->text();
    model.secondarySrk = secondaryCheck->isChecked();

    generateBtn->setEnabled(false);
    thread = QSharedPointer<SignToolThread>::create(model);
    // All connections are made before start(), so that no early log line or finished signal is
    // missed. The dialog lives in the GUI thread, so signals emitted from the worker are queued
    // and handled there.
    connect(thread.data(), &SignToolThread::signalAddLogs, this, &SignKeyConfigDlg::slotAddlogs);
    connect(thread.data(), &SignToolThread::signalRootKeyPemUpdated, this, &SignKeyConfigDlg::signalRootKeyPemUpdated);
    connect(thread.data(), &SignToolThread::signalSGKPemUpdated, this, &SignKeyConfigDlg::signalSGKPemUpdated);
    connect(thread.data(), &QThread::finished, this, &SignKeyConfigDlg::slotThreadFinished);
    thread->start(QThread::InheritPriority);
    // Sent right after the start, not at the end: a listener learns the settings, password
    // included, but must not take this as a sign that the keys exist.
    emit signalPemUpdated(model);
}

// Runs for failed and successful generations alike, since it hangs on the end of the thread and
// not on a result.
void SignKeyConfigDlg::slotThreadFinished()
{
    if (thread) {
        // finished is emitted shortly before the thread has really ended, so wait() must come
        // before reset(), which may destroy the thread object.
        thread->wait();
        thread.reset();
    }
    generateBtn->setEnabled(true);
}

void SignKeyConfigDlg::slotAddlogs(QString log)
{
    // Nothing here clears the view, so the logs of successive runs follow one another.
    logView->appendPlainText(log);
}

// Returns true, after a warning, when the dialog has to stay open. The test is on the pointer, so
// the dialog is held until slotThreadFinished has run, even if the thread itself has just ended.
bool SignKeyConfigDlg::refuseToLeave()
{
    if (!thread)
        return false;
    DialogSeam::warning(this, tr("Warning"), tr("The sign tool is running in backend! Please wait a moment!"));
    return true;
}

// The Escape key calls reject() directly, so the test in closeEvent alone would not stop it.
void SignKeyConfigDlg::reject()
{
    if (!refuseToLeave())
        QDialog::reject();
}

void SignKeyConfigDlg::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open.
    if (refuseToLeave())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace ImageEditor
