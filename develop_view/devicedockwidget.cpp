/*
 * Lets the user pick a SoC and a USB-HID or UART device, and starts or ends a connection to it.
 * Selecting a SoC fills the VID and PID fields, and those fields filter which arriving USB devices
 * enter the list, so they must be set before a refresh. The connect button only requests a test by
 * signal; the controls stay locked until slotDeviceConnectTestFinished brings the result. The
 * operation type decides which editing buttons show, and m_activeDevice holds the path in use, so
 * that unplugging a different device leaves the session alone.
 */
#include "devicedockwidget.h"

#include "appconfiginfo.h"
#include "commoninfo.h"
#include "customsoclist.h"
#include "dialogseam.h"
#include "itemremovewidget.h"
#include "settingconfig.h"
#include "stylesheet.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace DevelopViews {

using namespace DeviceDockLogic;

namespace {

// Item data of the SoC list: the key made by socKey, then the plain name. The combo box shares the
// list's model, so itemData with these roles reads the same entries.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
// Index of the USB page in m_pages and of the USB-HID entry in m_typeCombo. The type index is
// handed straight to the page stack, so both orders have to agree.
constexpr int kUsbPage = 0;
// Vendor ID of the single entry in the OTP-only build; with product ID 0 its key is "23063#0".
constexpr int kOtpOnlyVid = 0x5A17;

QLabel *descLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    return label;
}

QToolButton *toolButton(QWidget *parent, const char *objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

// The combo is not editable at this point, so setCurrentText selects the matching item; a text
// that is not among the items leaves the selection as it was.
QComboBox *fixedCombo(QWidget *parent, const char *objectName, const QStringList &items, const QString &current)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->addItems(items);
    combo->setCurrentText(current);
    return combo;
}

}  // namespace

// The order matters: initUi creates the widgets the later steps use, and the signals are connected
// after the SoC list is filled, so filling it runs no slot. retranslateUi comes last and supplies
// the visible texts.
DeviceDockWidget::DeviceDockWidget(QWidget *parent) : QWidget(parent), m_portLister(&RomCmd::serialPortNames)
{
    setObjectName(QStringLiteral("DeviceDockWidget"));
    initUi();
    loadQss();
    connectSignals();
    retranslateUi();
}

void DeviceDockWidget::setPortLister(RomCmd::PortLister lister)
{
    // An empty lister restores the default scan, so slotUartRefreshBtnClicked can call
    // m_portLister without a check.
    m_portLister = lister ? std::move(lister) : RomCmd::PortLister(&RomCmd::serialPortNames);
}

void DeviceDockWidget::initUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    m_socLabel = descLabel(this);
    m_socCombo = new QComboBox(this);
    m_socCombo->setObjectName(QStringLiteral("SltSocCbb"));
    m_socList = new QListWidget(m_socCombo);
    m_socList->setObjectName(QStringLiteral("SocComboListWgt"));
    // The model has to be set before the view. QComboBox::setView gives the view the combo's model
    // unless they already match, and a QListWidget does not accept a foreign model. The list
    // widget is used because its rows can carry widgets, here the name with a trash button.
    m_socCombo->setModel(m_socList->model());
    m_socCombo->setView(m_socList);
    m_socCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_typeLabel = descLabel(this);
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("SltDeviceCbb"));
    // Two empty entries reserve the places for USB-HID and UART; retranslateUi fills in their
    // texts by index.
    m_typeCombo->addItems({QString(), QString()});
    m_connectBtn = toolButton(this, "ConnectBtn");
    // The checked state doubles as the session flag: it is set from the click on, through the
    // test, and while connected. The unplug handlers read it.
    m_connectBtn->setCheckable(true);
    top->addWidget(m_socLabel, 0, 0);
    top->addWidget(m_socCombo, 0, 1, 1, 2);
    top->addWidget(m_typeLabel, 1, 0);
    top->addWidget(m_typeCombo, 1, 1);
    top->addWidget(m_connectBtn, 1, 2);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("DevicePages"));
    m_pages->addWidget(initUsbPage());
    m_pages->addWidget(initUartPage());
    layout->addWidget(m_pages);
    layout->addStretch();

    updateSoCCbbItems();
    m_socCombo->blockSignals(true);
    // Adding the first item made the combo select it. Going back to -1 starts with no SoC chosen,
    // and connecting is refused until one is.
    m_socCombo->setCurrentIndex(-1);
    m_socCombo->blockSignals(false);
    // Follows the index reset because the Edit button is enabled according to the current index.
    setOperationType(Normal);
    m_pages->setCurrentIndex(kUsbPage);
}

QWidget *DeviceDockWidget::initUsbPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("UsbPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *deviceRow = new QHBoxLayout;
    m_deviceLabel = descLabel(page);
    m_usbCombo = new QComboBox(page);
    m_usbCombo->setObjectName(QStringLiteral("UsbDeviceCbb"));
    deviceRow->addWidget(m_deviceLabel);
    deviceRow->addWidget(m_usbCombo, 1);
    layout->addLayout(deviceRow);

    auto *group = new QFrame(page);
    group->setObjectName(QStringLiteral("UsbVidPidFrame"));
    group->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(group);
    // The validator matches the whole text, so a finished entry is "0x" and exactly four hex
    // digits: "0x5a17" passes, "0x5a1" counts as incomplete and a fifth digit is not accepted.
    // Text set by code is not checked.
    const QRegularExpression idPattern(QStringLiteral("^0x[0-9a-fA-F]{4}"));
    m_vidLabel = descLabel(group);
    m_pidLabel = descLabel(group);
    m_vidEdit = new QLineEdit(group);
    m_pidEdit = new QLineEdit(group);
    for (QLineEdit *edit : {m_vidEdit, m_pidEdit}) {
        edit->setObjectName(QStringLiteral("UsbLineEdit"));
        edit->setValidator(new QRegularExpressionValidator(idPattern, edit));
    }
    grid->addWidget(m_vidLabel, 0, 0);
    grid->addWidget(m_vidEdit, 0, 1);
    grid->addWidget(m_pidLabel, 1, 0);
    grid->addWidget(m_pidEdit, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_addBtn = toolButton(group, "UsbAddButton");
    m_cancelBtn = toolButton(group, "UsbCancelButton");
    m_editBtn = toolButton(group, "UsbEditButton");
    m_delBtn = toolButton(group, "UsbDelButton");
    for (QToolButton *button : {m_addBtn, m_cancelBtn, m_editBtn, m_delBtn})
        buttons->addWidget(button);
    grid->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(group);
    return page;
}

QWidget *DeviceDockWidget::initUartPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("UartPage"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    m_uartLabel = descLabel(page);
    m_portCombo = new QComboBox(page);
    m_portCombo->setObjectName(QStringLiteral("UartPortCbb"));
    // Room for a whole device path such as "/dev/ttyUSB0" or "/dev/pts/12";
    // the dock widens to keep it.
    QStyleOptionComboBox option;
    option.initFrom(m_portCombo);
    const QFontMetrics metrics = m_portCombo->fontMetrics();
    m_portCombo->setMinimumWidth(
        m_portCombo->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option,
                               QSize(metrics.horizontalAdvance(QStringLiteral("/dev/ttyUSB0")), metrics.height()),
                               m_portCombo)
            .width());
    m_refreshBtn = toolButton(page, "RefreshBtn");
    m_baudLabel = descLabel(page);
    m_baudCombo = fixedCombo(page, "BaudRateCbb", serial_baudRates, QStringLiteral("115200"));
    // Rates that are not in the list can be typed. The validator limits typing to whole numbers
    // from 0 to INT_MAX, but the field can still be left empty; serialPortRecord then reports it
    // and uses 115200.
    m_baudCombo->setEditable(true);
    m_baudCombo->setValidator(new QIntValidator(0, INT_MAX, m_baudCombo));
    m_baudCombo->setCurrentText(QStringLiteral("115200"));
    m_dataBitsLabel = descLabel(page);
    m_dataBitsCombo = fixedCombo(page, "DataBitsCbb", serial_dataBits, QStringLiteral("8"));
    m_parityLabel = descLabel(page);
    m_parityCombo = fixedCombo(page, "ParityCbb", serial_parityBits, QStringLiteral("None"));
    m_stopBitsLabel = descLabel(page);
    m_stopBitsCombo = fixedCombo(page, "StopBitsCbb", serial_stopBits, QStringLiteral("1"));
    grid->addWidget(m_uartLabel, 0, 0);
    grid->addWidget(m_portCombo, 0, 1);
    grid->addWidget(m_refreshBtn, 0, 2);
    const QList<QPair<QLabel *, QComboBox *>> rows{{m_baudLabel, m_baudCombo},
                                                   {m_dataBitsLabel, m_dataBitsCombo},
                                                   {m_parityLabel, m_parityCombo},
                                                   {m_stopBitsLabel, m_stopBitsCombo}};
    for (int i = 0; i < rows.size(); ++i) {
        // Row 0 holds the port and the refresh button, so the settings start at row 1, and their
        // combos span the button's column too.
        grid->addWidget(rows[i].first, i + 1, 0);
        grid->addWidget(rows[i].second, i + 1, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    // A connection always runs 8N1.
    for (QComboBox *fixed : {m_dataBitsCombo, m_parityCombo, m_stopBitsCombo})
        fixed->setEnabled(false);
    return page;
}

void DeviceDockWidget::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/docks.qss"));
}

void DeviceDockWidget::connectSignals()
{
    // currentIndexChanged also fires for changes made by code. Code that rebuilds or trims the
    // list therefore blocks the combo's signals and runs the slot once at the end.
    connect(m_socCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DeviceDockWidget::slotSltSocCbbIndexChanged);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DeviceDockWidget::slotSltDeviceTypeCbbIndexChanged);
    connect(m_editBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotUsbEditBtnClicked);
    connect(m_addBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotUsbAddBtnClicked);
    connect(m_cancelBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotUsbCancelBtnClicked);
    connect(m_delBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotUsbDelBtnClicked);
    connect(m_refreshBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotUartRefreshBtnClicked);
    // Uses clicked and not toggled: setChecked in the connection code then changes the button
    // without entering this slot again.
    connect(m_connectBtn, &QToolButton::clicked, this, &DeviceDockWidget::slotConnectBtnClicked);
}

void DeviceDockWidget::retranslateUi()
{
    m_socLabel->setText(tr("SoC: "));
    m_socCombo->setAccessibleName(tr("SoC: "));
    m_typeLabel->setText(tr("Type: "));
    m_typeCombo->setAccessibleName(tr("Type: "));
    m_typeCombo->setItemText(0, tr("USB-HID"));
    m_typeCombo->setItemText(1, tr("UART"));
    // Taken from the checked state, so a language change during a session keeps the disconnect
    // wording.
    m_connectBtn->setText(m_connectBtn->isChecked() ? tr("Disconnect") : tr("Connect"));
    m_connectBtn->setAccessibleName(tr("Connect"));
    m_deviceLabel->setText(tr("Device: "));
    m_usbCombo->setAccessibleName(tr("Device: "));
    m_vidLabel->setText(tr("Vid: "));
    m_pidLabel->setText(tr("Pid: "));
    m_vidEdit->setPlaceholderText(tr("2 bytes hexadecimal number, example: 0x5a17"));
    m_vidEdit->setAccessibleName(tr("Vid: "));
    m_pidEdit->setPlaceholderText(tr("2 bytes hexadecimal number, example: 0x0001"));
    m_pidEdit->setAccessibleName(tr("Pid: "));
    const QList<QPair<QToolButton *, QString>> buttons{
        {m_addBtn, tr("Add")}, {m_cancelBtn, tr("Cancel")}, {m_editBtn, tr("Edit")}, {m_delBtn, tr("Delete")}};
    for (const auto &button : buttons) {
        button.first->setText(button.second);
        button.first->setAccessibleName(button.second);
    }
    m_uartLabel->setText(tr("UART Name: "));
    m_portCombo->setAccessibleName(tr("UART Name: "));
    m_refreshBtn->setText(tr("Refresh"));
    m_refreshBtn->setToolTip(tr("Refresh"));
    m_refreshBtn->setAccessibleName(tr("Refresh"));
    m_baudLabel->setText(tr("Baud Rate: "));
    m_baudCombo->setAccessibleName(tr("Baud Rate: "));
    m_dataBitsLabel->setText(tr("Data Bit: "));
    m_dataBitsCombo->setAccessibleName(tr("Data Bit: "));
    m_parityLabel->setText(tr("Parity: "));
    m_parityCombo->setAccessibleName(tr("Parity: "));
    m_stopBitsLabel->setText(tr("Stop Bit: "));
    m_stopBitsCombo->setAccessibleName(tr("Stop Bit: "));
}

void DeviceDockWidget::paintEvent(QPaintEvent *event)
{
    // A direct QWidget subclass does not paint a style sheet's background or border by itself;
    // drawing PE_Widget through the style does.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void DeviceDockWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// ---- SoC list ----

void DeviceDockWidget::updateSoCCbbItems()
{
    if (AppConfigInfo::isOTPOnly()) {
        // The one entry is hidden together with its label, yet it still supplies the name and key
        // that the rest of the class reads from the combo.
        addSocItem(QStringLiteral("OnlyOTP"), kOtpOnlyVid, 0, false);
        m_socLabel->hide();
        m_socCombo->hide();
        updateSocListWidth();
        return;
    }
    for (const CommonSocInfo &soc : CommonInfo::instance()->socInfoList) {
        // Internal SoCs appear only when the application's configuration allows their name; others
        // are listed without a check.
        if (soc.isInternal && !AppConfigInfo::instance().isSocCanbeShow(soc.name))
            continue;
        addSocItem(soc.name, int(soc.vid), int(soc.pid), false);
    }
    // Custom SoCs follow the built-in ones and are the ones with a trash button. One added later
    // also goes to the end, so the order is the same after a reload.
    for (const CustomSocModelItem &custom : SettingConfig::instance()->model.customSocs)
        addSocItem(custom.name, custom.vid, custom.pid, true);
    updateSocListWidth();
}

// The name is kept three ways: as item text for the closed combo and findText, under kNameRole for
// messages, and in the row widget shown in the popup.
void DeviceDockWidget::addSocItem(const QString &name, int vid, int pid, bool removable)
{
    auto *item = new QListWidgetItem(name);
    item->setData(kKeyRole, socKey(vid, pid));
    item->setData(kNameRole, name);
    item->setData(Qt::ToolTipRole, name);
    // The item must be in the list before setItemWidget, which finds the row through it.
    m_socList->addItem(item);
    auto *row = new ItemRemoveWidget(name, removable);
    row->setObjectName(QStringLiteral("SocItemWidget"));
    row->setAccessibleName(name);
    m_socList->setItemWidget(item, row);
    // The row is as tall as its widget (text and trash button), not as a
    // line of bare text, which showed half of each name.
    row->ensurePolished();
    item->setSizeHint(row->sizeHint());
    connect(row, &ItemRemoveWidget::signalTrashBtnClicked, this, &DeviceDockWidget::slotSltSocCbbTrashBtnClicked);
}

// Makes the popup at least as wide as its widest row, even where the combo itself is narrower.
// Call it after rows are added or removed; with no rows the minimum goes back to 0.
void DeviceDockWidget::updateSocListWidth()
{
    int width = 0;
    for (int i = 0; i < m_socList->count(); ++i) {
        if (auto *row = qobject_cast<ItemRemoveWidget *>(m_socList->itemWidget(m_socList->item(i))))
            width = qMax(width, row->getMinWidth());
    }
    m_socList->setMinimumWidth(width);
}

// Looks in the saved custom SoCs and not in the visible list; both IDs have to match.
bool DeviceDockWidget::isSoCUsbCustom(int vid, int pid) const
{
    for (const CustomSocModelItem &custom : SettingConfig::instance()->model.customSocs) {
        if (custom.vid == vid && custom.pid == pid)
            return true;
    }
    return false;
}

// Overwrites whatever was typed with the IDs of the selected entry: key "23063#1" shows "0x5a17"
// and "0x0001". With no selection, or a key that does not parse, both fields are emptied.
void DeviceDockWidget::setFieldsFromSelection()
{
    int vid = 0;
    int pid = 0;
    const int index = m_socCombo->currentIndex();
    if (index >= 0 && parseSocKey(m_socCombo->itemData(index, kKeyRole).toString(), vid, pid)) {
        m_vidEdit->setText(usbIdText(vid));
        m_pidEdit->setText(usbIdText(pid));
    } else {
        m_vidEdit->clear();
        m_pidEdit->clear();
    }
}

void DeviceDockWidget::slotSltSocCbbIndexChanged(int index)
{
    // Comes before the refresh below, since devices reported in answer to it are filtered by these
    // fields.
    setFieldsFromSelection();
    int vid = 0;
    int pid = 0;
    // The selected entry decides the mode: a custom SoC offers Delete, a built-in one offers Edit.
    // With no selection the mode stays, but it is applied again so that the Edit button's enabled
    // state follows the index.
    if (index >= 0 && parseSocKey(m_socCombo->itemData(index, kKeyRole).toString(), vid, pid))
        setOperationType(isSoCUsbCustom(vid, pid) ? Delete : Normal);
    else
        setOperationType(m_opType);
    refreshDeviceList();
}

void DeviceDockWidget::slotSltDeviceTypeCbbIndexChanged(int index)
{
    int vid = 0;
    int pid = 0;
    // Coming back to the USB page sets the buttons by the selected SoC, which also ends an open
    // edit.
    if (index == kUsbPage && m_socCombo->currentIndex() >= 0 &&
        parseSocKey(m_socCombo->currentData(kKeyRole).toString(), vid, pid))
        setOperationType(isSoCUsbCustom(vid, pid) ? Delete : Normal);
    m_pages->setCurrentIndex(index);
    refreshDeviceList();
}

// Normal shows Edit, Edit shows Add and Cancel with writable fields, Delete shows Delete. It is
// also called with the current mode, to restore these states after setUiEnabled has switched every
// child alike.
void DeviceDockWidget::setOperationType(EUsbVidPidOpType type)
{
    m_opType = type;
    m_vidEdit->setEnabled(type == Edit);
    m_pidEdit->setEnabled(type == Edit);
    m_editBtn->setVisible(type == Normal);
    // Editing needs a selected SoC, because its name becomes the reference of the custom one.
    m_editBtn->setEnabled(m_socCombo->currentIndex() >= 0);
    m_addBtn->setVisible(type == Edit);
    m_cancelBtn->setVisible(type == Edit);
    // Edit is usable while connected, so its way back is too. Add and Delete
    // keep the state the connection gave them: they change the SoC list
    // under the connected board.
    if (type == Edit)
        m_cancelBtn->setEnabled(true);
    m_delBtn->setVisible(type == Delete);
}

void DeviceDockWidget::slotUsbEditBtnClicked()
{
    setOperationType(Edit);
}

void DeviceDockWidget::slotUsbCancelBtnClicked()
{
    // Drops the typed IDs. The Edit button is visible in Normal mode only, so that is the mode to
    // return to.
    setFieldsFromSelection();
    setOperationType(Normal);
}

void DeviceDockWidget::slotUsbAddBtnClicked()
{
    const int vid = int(parseIdField(m_vidEdit->text()));
    const int pid = int(parseIdField(m_pidEdit->text()));
    const QString key = socKey(vid, pid);
    // A key may occur once in the list, built-in entries included. Keys are built from numbers, so
    // "0x5A17" and "0x5a17" count as the same ID.
    for (int i = 0; i < m_socList->count(); ++i) {
        if (m_socList->item(i)->data(kKeyRole).toString() == key) {
            emit signalAddLogs(tr("The vid and pid is used for ") + m_socList->item(i)->data(kNameRole).toString(),
                               LogError);
            return;
        }
    }
    CustomSocModelItem custom;
    // The selected SoC is the base: reference "X" with 0x5a17 and 0x0001 becomes
    // "X_VID5a17_PID0001".
    custom.ref = m_socCombo->currentText();
    custom.vid = vid;
    custom.pid = pid;
    custom.name = customSocName(custom.ref, vid, pid);
    // The settings come first and the list after, so a failed write leaves both the list and the
    // selection as they were.
    if (!CustomSocList::add(*SettingConfig::instance(), custom)) {
        emit signalAddLogs(tr("The setting file can not be written, the custom SoC is not added!"), LogError);
        return;
    }
    m_socCombo->blockSignals(true);
    addSocItem(custom.name, vid, pid, true);
    m_socCombo->blockSignals(false);
    updateSocListWidth();
    // Selecting the new last row, with signals on again, runs the selection slot: it fills the
    // fields, changes to Delete mode and refreshes the devices.
    m_socCombo->setCurrentIndex(m_socList->count() - 1);
}

void DeviceDockWidget::slotUsbDelBtnClicked()
{
    if (m_socCombo->currentIndex() >= 0)
        removeSoCItem(m_socCombo->currentIndex());
}

void DeviceDockWidget::slotSltSocCbbTrashBtnClicked()
{
    for (int i = 0; i < m_socList->count(); ++i) {
        // Row numbers shift as entries are removed, so the row is found by comparing its widget
        // with the sender.
        if (m_socList->itemWidget(m_socList->item(i)) == sender()) {
            removeSoCItem(i);
            return;
        }
    }
}

void DeviceDockWidget::removeSoCItem(int index)
{
    QListWidgetItem *item = m_socList->item(index);
    // QListWidget::item returns null for an index outside the list.
    if (!item)
        return;
    const QString name = item->data(kNameRole).toString();
    if (DialogSeam::warning(this, tr("Warning"), tr("Do you really want to remove the custom SoC: ") + name + "?",
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The key is copied before the item is deleted. NotSaved is the one result that keeps the row;
    // any other goes on to remove it.
    const QString key = item->data(kKeyRole).toString();
    if (CustomSocList::remove(*SettingConfig::instance(), key) == CustomSocList::ERemoveResult::NotSaved) {
        // Still in the file, so still in the list.
        emit signalAddLogs(tr("The setting file can not be written, the custom SoC is not removed!"), LogError);
        return;
    }
    // Has to be read before takeItem, which can move the combo's selection.
    const bool wasSelected = index == m_socCombo->currentIndex();
    m_socCombo->blockSignals(true);
    m_socList->removeItemWidget(item);  // deletes the row's widget
    // takeItem hands ownership to the caller, so the item is deleted here.
    delete m_socList->takeItem(index);
    if (wasSelected)
        m_socCombo->setCurrentIndex(-1);
    m_socCombo->blockSignals(false);
    if (wasSelected) {
        // Once, whether or not the removal had moved the selection already:
        // the fields are cleared and the device list refreshed one time.
        slotSltSocCbbIndexChanged(-1);
        // The slot called with -1 keeps the mode it finds, which would leave the Delete button
        // showing with nothing selected.
        setOperationType(Normal);
    }
    updateSocListWidth();
}

// ---- device lists ----

void DeviceDockWidget::refreshDeviceList()
{
    if (m_typeCombo->currentIndex() == kUsbPage) {
        emit signalAddLogs(QStringLiteral("Refresh USB-HID List"), LogDebug);
        // Emptied before the request goes out, so that devices reported during the emit stay in
        // the list. They come in through slotUpdateUsbDevice.
        m_usbCombo->clear();
        emit signalUsbRefreshBtnClicked();
        emit signalAddLogs(QStringLiteral("Refresh USB-HID List Finished!"), LogDebug);
    } else {
        slotUartRefreshBtnClicked();
    }
}

void DeviceDockWidget::slotUartRefreshBtnClicked()
{
    emit signalAddLogs(QStringLiteral("Refresh UART List"), LogDebug);
    m_portCombo->clear();
    // Ports are read directly within this call and listed without a filter, unlike USB devices,
    // which are requested by signal and matched against the ID fields.
    for (const QString &name : m_portLister()) {
        emit signalAddLogs(QStringLiteral("Detect UART: ") + name, LogDebug);
        m_portCombo->addItem(name);
    }
    emit signalAddLogs(QStringLiteral("Refresh UART List Finished!"), LogDebug);
}

void DeviceDockWidget::slotUpdateUsbDevice(UsbInfo info, bool isArrival)
{
    if (!isArrival) {
        // Entries are identified by device path. A device that the filter kept out is not found,
        // and its removal is ignored without a log line.
        const int index = m_usbCombo->findText(info.devicePath);
        if (index < 0)
            return;
        // Only the board in use ends the session; another device going away
        // just leaves the list.
        if (m_connectBtn->isChecked() && m_activeDevice == info.devicePath)
            slotConnectBtnClicked(false);
        m_usbCombo->removeItem(index);
        emit signalAddLogs(QStringLiteral("Remove USB: ") + info.devicePath, LogWarning);
        return;
    }
    // Built once for both outcomes: a listed device is logged at info level, one that was filtered
    // out at debug level.
    const QString message = QStringLiteral("%1, vid: 0x%2, pid: 0x%3")
                                .arg(QStringLiteral("Detect Usb: ") + info.devicePath)
                                .arg(uint(info.vendorId), 4, 16, QLatin1Char('0'))
                                .arg(uint(info.productId), 4, 16, QLatin1Char('0'));
    if (isUsbDeviceListed(info, m_vidEdit->text(), m_pidEdit->text(), AppConfigInfo::isOTPOnly())) {
        // The whole record travels with the entry, so connectUsb can take it from the selection
        // without another lookup.
        m_usbCombo->addItem(info.devicePath, QVariant::fromValue(info));
        emit signalAddLogs(message, LogInfo);
    } else {
        emit signalAddLogs(message, LogDebug);
    }
}

void DeviceDockWidget::slotUpdatePortDevice(QString port, bool isArrival)
{
    if (!isArrival) {
        int index = m_portCombo->findText(port);
        if (index < 0 && port.startsWith(QLatin1String("/dev/")))
            index = m_portCombo->findText(port.mid(5));  // listed by the scan without its folder
        if (index < 0)
            return;
        // Compared with the full path and not with the entry's text: serialPortRecord puts "/dev/"
        // before a bare name, so "ttyUSB0" in the list is "/dev/ttyUSB0" in m_activeDevice.
        if (m_connectBtn->isChecked() && m_activeDevice == port)
            slotConnectBtnClicked(false);
        m_portCombo->removeItem(index);
        emit signalAddLogs(QStringLiteral("Remove UART: ") + port, LogDebug);
        return;
    }
    emit signalAddLogs(QStringLiteral("Detect UART: ") + port, LogDebug);
    m_portCombo->addItem(port);
}

// ---- connection ----

void DeviceDockWidget::slotConnectBtnClicked(bool checked)
{
    // Reached by the user's second click and by the unplug handlers. The latter call it directly,
    // so the button has to be unchecked by hand here.
    if (!checked) {
        m_activeDevice.clear();
        m_connectBtn->setEnabled(true);
        m_connectBtn->setChecked(false);
        m_connectBtn->setText(tr("Connect"));
        setUiEnabled(true);
        emit signalDeviceDisconnected();
        return;
    }
    // Blocks a second click while the attempt runs. Each way out enables it again: the failure
    // branches, setUiConnectState and the disconnect branch above.
    m_connectBtn->setEnabled(false);
    if (m_socCombo->currentText().isEmpty()) {
        m_connectBtn->setChecked(false);
        m_connectBtn->setEnabled(true);
        emit signalAddLogs(tr("Please select a Korvane SoC"), LogError);
        return;
    }
    SettingConfig *settings = SettingConfig::instance();
    // Saved before the device is checked, so the SoC choice is kept even if the attempt then stops
    // for lack of a device.
    settings->model.base.socType = m_socCombo->currentText();
    settings->save();
    if (m_typeCombo->currentIndex() == kUsbPage) {
        // Leaves edit mode before the controls are locked, because setUiEnabled applies m_opType
        // again and would make the fields writable during the connection.
        if (m_opType == Edit)
            setOperationType(Normal);
        setUiEnabled(false);
        connectUsb();
    } else {
        setUiEnabled(false);
        connectUart();
    }
}

void DeviceDockWidget::connectUsb()
{
    if (m_usbCombo->currentText().isEmpty()) {
        // Undoes the locking done by the caller. setUiEnabled(true) covers the connect button as
        // well, since it is among the children.
        m_connectBtn->setChecked(false);
        setUiEnabled(true);
        emit signalAddLogs(tr("Please select an USB-HID device"), LogError);
        return;
    }
    m_connectBtn->setText(tr("Connecting..."));
    const UsbInfo info = m_usbCombo->currentData().value<UsbInfo>();
    // Set before the test is requested: the button is already checked, so unplugging this device
    // during the test ends the attempt, and a result delivered within the emit is not overwritten
    // afterwards.
    m_activeDevice = info.devicePath;
    emit signalAddLogs(QStringLiteral("%1, vid: %2, pid: %3")
                           .arg(QStringLiteral("Connect device: ") + info.devicePath)
                           .arg(info.vendorId)
                           .arg(info.productId),
                       LogDebug);
    emit signalDeviceConnectTest(QVariant::fromValue(info), DeviceUsbHid, 0);
}

void DeviceDockWidget::connectUart()
{
    if (m_portCombo->currentText().isEmpty()) {
        m_connectBtn->setChecked(false);
        setUiEnabled(true);
        emit signalAddLogs(tr("Please select an UART device"), LogError);
        return;
    }
    bool baudOk = false;
    const SerialPortInfo port =
        serialPortRecord(m_portCombo->currentText(), m_baudCombo->currentText(), m_dataBitsCombo->currentText(),
                         m_parityCombo->currentText(), m_stopBitsCombo->currentText(), &baudOk);
    m_connectBtn->setText(tr("Connecting..."));
    // A rate that does not read is reported but does not stop the attempt; the record already
    // holds 115200.
    if (!baudOk)
        emit signalAddLogs(tr("Baud rate is not corrent: ") + m_baudCombo->currentText() +
                               tr(" Set to default 115200!"),
                           LogWarning);
    m_activeDevice = port.portName;
    emit signalAddLogs(
        QStringLiteral("%1, baud rate: %2").arg(QStringLiteral("Connect device: ") + port.portName).arg(port.baudRate),
        LogDebug);
    emit signalDeviceConnectTest(QVariant::fromValue(port), DeviceUart, 0);
}

void DeviceDockWidget::slotDeviceConnectTestFinished(QVariant info, EDeviceType type, bool result)
{
    // The record that comes with the result replaces the path noted at the click, so the unplug
    // handlers watch the device that was in fact connected. A failed test leaves no active device.
    if (result) {
        if (type == DeviceUsbHid)
            m_activeDevice = info.value<UsbInfo>().devicePath;
        else if (type == DeviceUart)
            m_activeDevice = info.value<SerialPortInfo>().portName;
    } else {
        m_activeDevice.clear();
    }
    setUiConnectState(result);
}

// Locks or unlocks the panel in passes whose order matters: first every descendant alike, then the
// exceptions. The connect button is among the descendants, so a caller that wants it usable while
// the rest is locked enables it afterwards.
void DeviceDockWidget::setUiEnabled(bool enabled)
{
    for (QWidget *child : findChildren<QWidget *>())
        child->setEnabled(enabled);
    // The frames around the VID/PID editor stay enabled: a disabled frame
    // would disable the Edit button in it, which is usable while connected.
    // Every other control in them keeps the state it was given above.
    for (QWidget *holder = m_editBtn->parentWidget(); holder != nullptr && holder != this;
         holder = holder->parentWidget())
        holder->setEnabled(true);
    // Puts back what the mode dictates, such as fields that are read-only outside Edit, after the
    // loop has treated them like the rest.
    setOperationType(m_opType);
    // The loop may have enabled these three; they stay fixed in either state.
    for (QComboBox *fixed : {m_dataBitsCombo, m_parityCombo, m_stopBitsCombo})
        fixed->setEnabled(false);
}

void DeviceDockWidget::setUiConnectState(bool connected)
{
    setUiEnabled(!connected);
    // Follows setUiEnabled, which has just disabled this button along with the rest when
    // connected; without it the user could not disconnect.
    m_connectBtn->setEnabled(true);
    m_connectBtn->setText(connected ? tr("Disconnect") : tr("Connect"));
    m_connectBtn->setChecked(connected);
}

void DeviceDockWidget::loadSoc()
{
    const int index = m_socCombo->findText(CommonInfo::instance()->currentSocType());
    if (index < 0)
        return;
    // setCurrentIndex emits nothing when the index stays the same, so the slot is called directly
    // to refill the fields and refresh the devices. A name that is not in the list changes
    // nothing.
    if (index == m_socCombo->currentIndex())
        slotSltSocCbbIndexChanged(index);
    else
        m_socCombo->setCurrentIndex(index);
}

void DeviceDockWidget::slotReloadConfiguration()
{
    // Resets the panel to its disconnected look without emitting signalDeviceDisconnected, unlike
    // a click on the button.
    m_activeDevice.clear();
    setUiConnectState(false);
    m_socCombo->blockSignals(true);
    m_socList->clear();  // the view deletes the rows' item widgets
    updateSoCCbbItems();
    m_socCombo->blockSignals(false);
    // Refilling the list selected its first row while signals were blocked. Going to -1 with
    // signals on clears the fields, so if loadSoc finds no match, no SoC is left selected and no
    // old IDs remain.
    m_socCombo->setCurrentIndex(-1);
    loadSoc();
}

}  // namespace DevelopViews
