/*
 * Shows the stored settings in two sections of one scrolling page, with a sidebar whose buttons
 * jump to a section and follow the scroll position. While the dialog is open the edits live only
 * in the widgets: initStatus fills these from the configuration, and slotOkBtnClicked reads them
 * back into a copy that it hands over as a whole. The signals have to be connected before
 * initStatus runs, since it sets the radio buttons by clicking them and relies on the slots to
 * bring the time-out field into the matching state.
 */
#include "globalsettingdlg.h"

#include "appconfiginfo.h"
#include "dialogbuttons.h"
#include "dialogseam.h"
#include "stylesheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

// Appends a label to the layout and returns it without text; retranslateUi fills it in later. With
// warn set, the label wraps its long text and is indented by 25 pixels, which sets a note apart
// from the option above it.
QLabel *addLabel(QVBoxLayout *layout, QWidget *parent, const char *objectName, bool warn)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    if (warn) {
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("padding-left:25px"));
    }
    layout->addWidget(label);
    return label;
}

QLabel *addHeading(QVBoxLayout *layout, QWidget *parent)
{
    QLabel *label = addLabel(layout, parent, "SettingDescLabel", false);
    layout->addSpacing(10);
    return label;
}

QLabel *addNote(QVBoxLayout *layout, QWidget *parent)
{
    return addLabel(layout, parent, "SettingWarnLabel", true);
}

// A null layout leaves the placing to the caller, as for the custom time-out button, which shares
// a row with its field. The parent still matters then, because Qt groups radio buttons by parent
// and not by layout.
QRadioButton *addRadio(QVBoxLayout *layout, QWidget *parent)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QStringLiteral("SettingRadioButton"));
    if (layout)
        layout->addWidget(button);
    return button;
}

void addSeparator(QVBoxLayout *layout, QWidget *parent)
{
    layout->addSpacing(10);
    auto *separator = new QWidget(parent);
    separator->setObjectName(QStringLiteral("SeparatorHWidget"));
    // The widget has no content of its own, so the line is visible only as the background that the
    // style sheet gives it; this attribute has that background painted.
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedHeight(1);
    layout->addWidget(separator);
    layout->addSpacing(10);
}

// The spacing is 0 so that the gaps come only from the explicit addSpacing calls, which differ
// between headings, options and separators.
QVBoxLayout *sectionLayout(QGroupBox *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(10, 20, 10, 10);
    layout->setSpacing(0);
    return layout;
}

// A control's visible text doubles as its accessible name.
template <typename Widget>
void setTextAndName(Widget *widget, const QString &text)
{
    widget->setText(text);
    widget->setAccessibleName(text);
}

}  // namespace

GlobalSettingDlg::GlobalSettingDlg(QWidget *parent)
    : QDialog(parent)
{
    initUi();
    initQss();
    connectSignals();
    resize(700, 520);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Global Settings Dialog"));
    // Needs the connections made above: its clicks run slotTimeoutRBClicked, which enables or
    // disables the time-out field.
    initStatus();
    // Starts at the first section. The click goes through slotSidebarBtnClicked, which checks this
    // button and unchecks the other.
    connectSidebarButton->click();
}

int GlobalSettingDlg::timeoutFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // A number too large for the time-out counts as no number: default time-out.
    if (!ok || value > static_cast<uint>(INT_MAX))
        return 0;
    return static_cast<int>(value);
}

void GlobalSettingDlg::initUi()
{
    setObjectName(QStringLiteral("GlobalSettingDlg"));

    auto *sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("SidebarWidget"));
    auto *sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    connectSidebarButton = new QToolButton(sidebar);
    programSidebarButton = new QToolButton(sidebar);
    // The two buttons are checkable but in no exclusive group; the sidebar and scroll bar slots
    // keep exactly one of them checked.
    for (QToolButton *button : {connectSidebarButton, programSidebarButton}) {
        button->setObjectName(QStringLiteral("SidebarButton"));
        button->setCheckable(true);
        sidebarLayout->addWidget(button);
    }
    sidebarLayout->addStretch();

    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("SeparatorVWidget"));
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedWidth(1);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("ScrollAreaWidget"));
    scrollArea->setAccessibleName(QStringLiteral("Settings"));
    scrollArea->setMinimumWidth(600);
    // The content takes the width of the visible area, so the notes wrap within it; this matters
    // because the horizontal scroll bar is switched off and wider content could not be reached.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *scrollContent = new QWidget(scrollArea);
    scrollContent->setObjectName(QStringLiteral("ScrollAreaWidget"));
    auto *scrollLayout = new QVBoxLayout(scrollContent);
    scrollLayout->setContentsMargins(0, 0, 0, 0);
    scrollLayout->setSpacing(10);
    connectSection = createConnectSection();
    programSection = createProgramSection();
    // Both sections become children of the scrolled widget, so their y() is a position within the
    // page. The two scrolling slots depend on this when they use y() as a scroll bar value or
    // compare it with one.
    connectSection->setParent(scrollContent);
    programSection->setParent(scrollContent);
    scrollLayout->addWidget(connectSection);
    scrollLayout->addWidget(programSection);
    scrollArea->setWidget(scrollContent);

    auto *content = new QWidget(this);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    sidebar->setParent(content);
    separator->setParent(content);
    scrollArea->setParent(content);
    contentLayout->addWidget(sidebar);
    contentLayout->addSpacing(5);
    contentLayout->addWidget(separator);
    contentLayout->addSpacing(5);
    contentLayout->addWidget(scrollArea);

    QHBoxLayout *buttons =
        DialogButtons::make(this, &okButton, &cancelButton, DialogButtons::Shape().spacing(0).gap(20));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 20, 5, 20);
    layout->setSpacing(0);
    layout->addWidget(content);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Must stay after both sections and the OK and Cancel buttons are created, because it writes
    // to their widgets without testing for null.
    retranslateUi();
}

QGroupBox *GlobalSettingDlg::createConnectSection()
{
    auto *section = new QGroupBox(this);
    section->setObjectName(QStringLiteral("ConnectSettingsGroup"));
    QVBoxLayout *layout = sectionLayout(section);

    firmwareHeading = addHeading(layout, section);
    autoFirmwareButton = addRadio(layout, section);
    autoFirmwareNote = addNote(layout, section);
    layout->addSpacing(5);
    unsignedFirmwareButton = addRadio(layout, section);
    layout->addSpacing(5);
    signedFirmwareButton = addRadio(layout, section);
    layout->addSpacing(5);
    // The firmware and baud rate buttons share one parent, and Qt would treat them as a single
    // exclusive set. The two button groups separate them; without these, choosing a baud rate
    // would clear the firmware choice.
    firmwareGroup = new QButtonGroup(section);
    firmwareGroup->setExclusive(true);
    firmwareGroup->addButton(autoFirmwareButton);
    firmwareGroup->addButton(unsignedFirmwareButton);
    firmwareGroup->addButton(signedFirmwareButton);

    addSeparator(layout, section);
    baudHeading = addHeading(layout, section);
    fixedBaudButton = addRadio(layout, section);
    fixedBaudNote = addNote(layout, section);
    layout->addSpacing(5);
    userBaudButton = addRadio(layout, section);
    layout->addSpacing(5);
    userBaudNote = addNote(layout, section);
    baudGroup = new QButtonGroup(section);
    baudGroup->setExclusive(true);
    baudGroup->addButton(fixedBaudButton);
    baudGroup->addButton(userBaudButton);
    return section;
}

QGroupBox *GlobalSettingDlg::createProgramSection()
{
    auto *section = new QGroupBox(this);
    section->setObjectName(QStringLiteral("ProgramSettingsGroup"));
    QVBoxLayout *layout = sectionLayout(section);

    timeoutHeading = addHeading(layout, section);
    defaultTimeoutButton = addRadio(layout, section);
    defaultTimeoutNote = addNote(layout, section);
    layout->addSpacing(5);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The two time-out buttons need no button group: they are the only radio buttons in this
    // section, so their common parent makes them exclusive. A further radio button here would join
    // them unless it got a group of its own.
    customTimeoutButton = addRadio(nullptr, section);
    timeoutLineEdit = new QLineEdit(section);
    timeoutLineEdit->setObjectName(QStringLiteral("TimeoutLineEdit"));
    row->addWidget(customTimeoutButton);
    row->addSpacing(10);
    row->addWidget(timeoutLineEdit);
    // Adding the row to the section's layout also hands over its ownership; it was created without
    // a parent.
    layout->addLayout(row);

    addSeparator(layout, section);
    autoConnectHeading = addHeading(layout, section);
    autoConnectBox = new QCheckBox(section);
    autoConnectBox->setObjectName(QStringLiteral("AutoConnectCheckBox"));
    layout->addWidget(autoConnectBox);
    autoConnectNote = addNote(layout, section);

    addSeparator(layout, section);
    allStatesHeading = addHeading(layout, section);
    allStatesBox = new QCheckBox(section);
    allStatesBox->setObjectName(QStringLiteral("AllStatesCheckBox"));
    layout->addWidget(allStatesBox);
    allStatesNote = addNote(layout, section);
    return section;
}

void GlobalSettingDlg::retranslateUi()
{
    setTextAndName(connectSidebarButton, tr("Connect Settings"));
    setTextAndName(programSidebarButton, tr("Program Settings"));
    connectSection->setTitle(tr("Connect Settings"));
    connectSection->setAccessibleName(tr("Connect Settings"));
    programSection->setTitle(tr("Program Settings"));
    programSection->setAccessibleName(tr("Program Settings"));

    firmwareHeading->setText(tr("1. Bootloader firmware type select"));
    setTextAndName(autoFirmwareButton, tr("Auto select firmware by SoC life cycle."));
    autoFirmwareNote->setText(tr("If life cycle is secure, signed firmware will be used as default. If signed "
                                 "firmware exists and can be loaded by current life cycle. Signed firmware will "
                                 "be used at first."));
    setTextAndName(unsignedFirmwareButton, tr("Use unsigned firmware."));
    setTextAndName(signedFirmwareButton, tr("Use signed firmware."));
    baudHeading->setText(tr("2. Load bootloader firmware baudrate select"));
    setTextAndName(fixedBaudButton, tr("Use 115200 baudrate to load bootloader firmware."));
    fixedBaudNote->setText(tr("The tool will use 115200 baudrate to load bootloader firmware to ensure that "
                              "firmware can be loaded success."));
    setTextAndName(userBaudButton, tr("Use baudrate that user set to load bootloader firmware."));
    userBaudNote->setText(tr("The tool will use baudrate that user set to load bootloader firmware. Maybe this "
                             "will accelerate the speed if you use a large baudrate, but there is a risk of not "
                             "being able to connect."));

    timeoutHeading->setText(tr("1. Program command timeout setting"));
    setTextAndName(defaultTimeoutButton, tr("Default timeout time"));
    defaultTimeoutNote->setText(tr("The default timeout for one program is 10s and the time will be extended if "
                                   "you use erase command to ensure erase command execute success. You can custom "
                                   "the timeout time by select the custom timeout option."));
    setTextAndName(customTimeoutButton, tr("Custom timeout time(unit:ms)"));
    // The field has no label of its own, so it borrows the text of the radio button beside it as
    // its accessible name.
    timeoutLineEdit->setAccessibleName(tr("Custom timeout time(unit:ms)"));
    autoConnectHeading->setText(tr("2. In Production mode serial port auto connect setting"));
    setTextAndName(autoConnectBox, tr("Auto connect the same port when the port is connected."));
    autoConnectNote->setText(tr("The tool will connect the same port when the port is connected in production "
                                "mode. If you don't want to use this and reset the port parameters, you can "
                                "unselect this checkbox."));
    allStatesHeading->setText(tr("3. In Production mode which device state can be started"));
    setTextAndName(allStatesBox, tr("All the state of the device can be started when the start button click."));
    allStatesNote->setText(tr("If you unselect this checkbox and the device is programed success in production "
                              "mode, the device will not be programmed again even if you restart the button."));

    DialogButtons::setTexts(okButton, tr("OK"), cancelButton, tr("Cancel"));
}

void GlobalSettingDlg::initQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/fileeditdlg.qss"));
}

void GlobalSettingDlg::connectSignals()
{
    connect(connectSidebarButton, &QToolButton::clicked, this, &GlobalSettingDlg::slotSidebarBtnClicked);
    connect(programSidebarButton, &QToolButton::clicked, this, &GlobalSettingDlg::slotSidebarBtnClicked);
    // Dragging, the wheel and the sidebar's own jumps all change the scroll bar's value, so this
    // one connection keeps the sidebar in step with each of them.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GlobalSettingDlg::slotScrollbarValueChanged);
    connect(defaultTimeoutButton, &QRadioButton::clicked, this, &GlobalSettingDlg::slotTimeoutRBClicked);
    connect(customTimeoutButton, &QRadioButton::clicked, this, &GlobalSettingDlg::slotTimeoutRBClicked);
    connect(okButton, &QToolButton::clicked, this, &GlobalSettingDlg::slotOkBtnClicked);
    connect(cancelButton, &QToolButton::clicked, this, &GlobalSettingDlg::slotCancelBtnClicked);
}

void GlobalSettingDlg::initStatus()
{
    // A load type that is neither unsigned nor signed falls to the automatic choice, so one
    // firmware button is selected whatever value is stored.
    const AppConfigInfo &config = AppConfigInfo::instance();
    if (config.fwLoadType == AppConfigInfo::FwLoadUnsigned)
        unsignedFirmwareButton->click();
    else if (config.fwLoadType == AppConfigInfo::FwLoadSigned)
        signedFirmwareButton->click();
    else
        autoFirmwareButton->click();

    if (config.fwLoadUseCustomBaudRate)
        userBaudButton->click();
    else
        fixedBaudButton->click();

    // Only a positive value counts as a custom time-out. Both 0 and the -1 that slotOkBtnClicked
    // stores select the default, and the field then keeps no number.
    if (config.cmdTimeout > 0) {
        timeoutLineEdit->setText(QString::number(config.cmdTimeout));
        // click() is used instead of setChecked() because only a click emits the clicked signal
        // that enables the field.
        customTimeoutButton->click();
    } else {
        defaultTimeoutButton->click();
    }

    // No slot listens to the check boxes, so setting their state directly is enough.
    autoConnectBox->setChecked(config.isAutoAddPort());
    allStatesBox->setChecked(config.isDownloadAllStateDevices());
}

void GlobalSettingDlg::slotSidebarBtnClicked(bool checked)
{
    Q_UNUSED(checked);
    // The sender tells the two buttons apart, so the slot works only when a signal invokes it. In
    // a direct call there is no sender, and it returns without a change.
    QObject *button = sender();
    QGroupBox *target = nullptr;
    if (button == connectSidebarButton)
        target = connectSection;
    else if (button == programSidebarButton)
        target = programSection;
    else
        return;
    // Clicking a checkable button toggles it, so a click on the current one has just unchecked it.
    // Setting both states from the target checks it again.
    connectSidebarButton->setChecked(target == connectSection);
    programSidebarButton->setChecked(target == programSection);
    // The scroll bar limits the value to its range, so a section near the end of the page may not
    // reach the top. If the value changes, slotScrollbarValueChanged runs and sets both buttons
    // again from the position reached.
    scrollArea->verticalScrollBar()->setValue(target->y());
}

void GlobalSettingDlg::slotScrollbarValueChanged(int value)
{
    // The switch comes halfway between the tops of the sections. With tops at 0 and 300 the middle
    // is 150: a value of 149 marks the connect button, 150 the program button. The two conditions
    // are opposites, so one button is always checked, and setChecked emits no clicked signal that
    // could scroll the page again.
    const int middle = (connectSection->y() + programSection->y()) / 2;
    connectSidebarButton->setChecked(middle > value);
    programSidebarButton->setChecked(middle <= value);
}

void GlobalSettingDlg::slotTimeoutRBClicked()
{
    // Both radio buttons end up here, so the state is read from the custom button instead of from
    // the one that was clicked.
    timeoutLineEdit->setEnabled(customTimeoutButton->isChecked());
}

void GlobalSettingDlg::slotOkBtnClicked()
{
    AppConfigInfo &config = AppConfigInfo::instance();
    // Starts from the current values, so settings that this dialog does not show go back
    // unchanged.
    IniBaseInfo info = config.getAppConfigInfo();
    if (unsignedFirmwareButton->isChecked())
        info.fwLoadType = AppConfigInfo::FwLoadUnsigned;
    else if (signedFirmwareButton->isChecked())
        info.fwLoadType = AppConfigInfo::FwLoadSigned;
    else
        info.fwLoadType = AppConfigInfo::FwLoadByLifeCycle;
    info.fwLoadUseCustomBaudRate = userBaudButton->isChecked();
    // The field is read only when the custom option is chosen; otherwise -1 is stored, even if a
    // number is still in it. With the custom option, "2500" stores 2500 and "abc" stores 0, which
    // the next opening shows as the default option.
    info.cmdTimeout = customTimeoutButton->isChecked() ? timeoutFromText(timeoutLineEdit->text()) : -1;
    info.autoAddPort = autoConnectBox->isChecked();
    info.downloadAllStateDevices = allStatesBox->isChecked();

    if (!config.setAppConfigInfo(info)) {
        // The values are in force for this run, but the file did not take
        // them: say so instead of closing as if saved.
        DialogSeam::warning(this, tr("Warning"),
                            tr("The settings could not be saved to config.ini. They apply until the tool "
                               "is closed. Check that the file can be written and press OK again."));
        // Skipping accept keeps the widgets as they are, so the next OK collects the same choices
        // and tries again.
        return;
    }
    accept();
}

void GlobalSettingDlg::slotCancelBtnClicked()
{
    // Nothing has to be undone for the edits made since opening or since the last OK, as they
    // exist only in the widgets.
    reject();
}
