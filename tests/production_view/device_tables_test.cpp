// The production device tables with synthetic events: the USB table's rows
// and their filter, the routing of progress updates by transport, the status
// colours, command step and progress, and language changes.
#include "devicelistinfo.h"
#include "deviceportwidget.h"
#include "devicestacklist.h"
#include "devicetable.h"
#include "deviceusbwidget.h"
#include "messagecapture.h"
#include "production_fixture.h"
#include "progresswidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTranslator>

#include <cmath>

using namespace prodtest;

namespace {

// Drives the two device tables through the stack's signals and slots, then reads the cells back as
// text, colour and status number. Arrivals add rows, and task updates then find a row by transport
// and identifier, so a test must add a device before it sends progress for it. The serial table
// keeps an "Add New" entry in row 0, which puts its first port in row 1, while USB rows start at
// 0. A fresh stack is built for every test, and the raw table pointers are good only as long as
// that stack.
const int kVid = 0x5A17;
const int kPid = 0x0001;

// The path doubles as devicePath and instanceId, so the name in a row and the key of later updates
// are one string. A test that needs to tell the two apart overwrites one of them.
UsbInfo usbDevice(const QString &path, int vid = kVid, int pid = kPid)
{
    UsbInfo info;
    info.devicePath = path;
    info.instanceId = path;
    info.vendorId = vid;
    info.productId = pid;
    info.status = DeviceStatusDetected;
    return info;
}

// The defaults describe a task without work: command 0 of 0 and progress 0 of 0. Type and status
// are plain ints, so a test can also send numbers that no table or status text knows, such as type
// 3 or status 99.
DownloadTaskInfo update(int type, int status, int index = 0, int count = 0, int progress = 0, int total = 0)
{
    DownloadTaskInfo info;
    info.deviceType = type;
    info.commandType = CmdWriteMemory;
    info.status = status;
    info.commandIndex = index;
    info.commandCount = count;
    info.progress = progress;
    info.total = total;
    return info;
}

// What a row shows.
struct Row {
    QString name;
    QString step;
    QString status;
    int statusValue = -1;
    QColor colour;
    QString percent;
};

// Copies the cells into values, so a Row stays as it was when the table later changes or is
// translated. The row must exist with items in columns 0 to 2, as these are used without a null
// check.
Row rowOf(QTableWidget *table, int row)
{
    Row shown;
    shown.name = table->item(row, 0)->text();
    shown.step = table->item(row, 1)->text();
    QTableWidgetItem *status = table->item(row, 2);
    shown.status = status->text();
    // A role that was not set reads as 0 here, so 0 does not prove that a status was stored.
    shown.statusValue = status->data(DeviceTable::StatusRole).toInt();
    shown.colour = status->foreground().color();
    auto *progress = qobject_cast<ProgressWidget *>(table->cellWidget(row, 3));
    // A cell without a ProgressWidget yields "none", which fails a comparison with a readable
    // text. Where the widget exists, its ProgressLabel child must exist too.
    shown.percent = progress ? progress->findChild<QLabel *>("ProgressLabel")->text() : QString("none");
    return shown;
}

class DeviceTablesTest : public ProductionViewTest
{
protected:
    void SetUp() override
    {
        ProductionViewTest::SetUp();
        // The USB rows are filtered by the current SoC, and kVid with kPid is the pair that passes
        // for this one.
        SettingConfig::instance()->model.base.socType = QStringLiteral("KVN7A00/KVN7B00");
        // The list is a singleton that outlives a test, so ports left by an earlier one would
        // otherwise still be in it.
        DeviceListInfo::instance()->portList.clear();
        stack = std::make_unique<DeviceStackList>();
        usb = stack->usbWidget()->table();
        ports = stack->portWidget()->table();
        // Port listing is answered from "present", so the tests do not depend on the ports of the
        // machine. The list is empty unless a test fills it.
        stack->setPortLister([this]() { return present; });
    }

    // Adds a serial port row as the settings dialog would.
    void addPort(const QString &path)
    {
        SerialPortInfo port;
        port.portName = path;
        port.status = DeviceStatusDetected;
        // The slot is looked up by name at run time: a renamed slot or another argument type still
        // compiles and simply adds no row. Called within one thread it runs at once, so the row is
        // there on return.
        QMetaObject::invokeMethod(stack->portWidget(), "slotAddNewSerialPort", Q_ARG(SerialPortInfo, port));
    }

    std::unique_ptr<DeviceStackList> stack;
    QTableWidget *usb = nullptr;
    QTableWidget *ports = nullptr;
    QStringList present;
};

TEST_F(DeviceTablesTest, UsbDevicesOfTheCurrentSocGetOneRowEach)
{
    // Capturing starts before the first arrival, so the count below covers accepted, refused and
    // repeated devices alike.
    kvntest::MessageCapture messages;
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw1"), true);
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw2"), true);
    // Another product of the same vendor, another vendor: no row, one line each.
    UsbInfo otherProduct = usbDevice("/dev/hidraw3", kVid, 0x0002);
    // An identifier unlike the path shows that the log line names the instanceId and not
    // "/dev/hidraw3".
    otherProduct.instanceId = "usb-other";
    emit stack->signalUpdateUsbDevice(otherProduct, true);
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw4", 0x1234, kPid), true);
    // A repeated arrival leaves the row as it is.
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw1"), true);

    ASSERT_EQ(usb->rowCount(), 2);
    const Row first = rowOf(usb, 0);
    EXPECT_EQ(first.name, "/dev/hidraw1");
    EXPECT_EQ(usb->item(0, 0)->data(Qt::UserRole).toString(), "/dev/hidraw1");
    EXPECT_EQ(first.step, "0/0");
    EXPECT_EQ(first.status, "Detected");
    EXPECT_EQ(first.colour, QColor(0, 200, 0));
    EXPECT_EQ(first.percent, "0.00%");
    EXPECT_EQ(rowOf(usb, 1).name, "/dev/hidraw2");
    ASSERT_EQ(messages.info().size(), 2) << messages.info().join("|").toStdString();
    EXPECT_EQ(messages.info().at(0), "\"usb-other\"  is not include in filter list!");
}

TEST_F(DeviceTablesTest, ProgressUpdatesGoToTheTableOfTheirTransport)
{
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw1"), true);
    addPort("/dev/ttyUSB0");
    // The same identifier in both tables: only the transport decides.
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/ttyUSB0"), true);

    stack->slotDownloadTaskUpdate("/dev/hidraw1", update(DeviceUsbHid, DeviceStatusRunCommand, 3, 7, 50, 200));
    stack->slotDownloadTaskUpdate("/dev/ttyUSB0", update(DeviceUart, DeviceStatusWaiting, 1, 2, 1, 4));
    // Type 3 belongs to neither table. This update and the next carry "9/9" and Stop, values that
    // would stand out in the rows below if one were delivered by mistake.
    stack->slotDownloadTaskUpdate("/dev/ttyUSB0", update(3, DeviceStatusStop, 9, 9, 9, 9));
    // The name exists only in the USB table, so an update marked as serial finds no row and is
    // dropped; the USB row keeps 3/7.
    stack->slotDownloadTaskUpdate("/dev/hidraw1", update(DeviceUart, DeviceStatusStop, 9, 9, 9, 9));

    const Row usbRow = rowOf(usb, 0);
    EXPECT_EQ(usbRow.step, "3/7");
    EXPECT_EQ(usbRow.status, "Run Command");
    EXPECT_EQ(usbRow.colour, QColor(10, 255, 10));
    EXPECT_EQ(usbRow.percent, "25.00%");
    // This USB row shares its name with the port and still shows the state of its arrival, though
    // a serial update came for that name.
    const Row sameName = rowOf(usb, 1);
    EXPECT_EQ(sameName.step, "0/0");
    EXPECT_EQ(sameName.status, "Detected");
    const Row portRow = rowOf(ports, 1);
    EXPECT_EQ(portRow.step, "1/2");
    EXPECT_EQ(portRow.status, "Waiting");
    EXPECT_EQ(portRow.colour, QColor(200, 200, 0));
    EXPECT_EQ(portRow.percent, "25.00%");
}

TEST_F(DeviceTablesTest, StatusStepAndProgressOfARow)
{
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw1"), true);
    // The cases run in order on one row, and the order matters: status 99 sets no colour, so its
    // expected colour is the one left by the case before it. Types and statuses are written as
    // numbers, so renumbering the enums would show here.
    const struct {
        DownloadTaskInfo info;
        const char *step;
        const char *status;
        int statusValue;
        QColor colour;
        const char *percent;
    } cases[] = {
        {update(2, 11, 1, 4, 0, 200), "1/4", "Stop", 11, QColor(200, 0, 0), "0.00%"},
        {update(2, 7, 2, 4, 0, 0), "2/4", "Run Command", 7, QColor(10, 255, 10), "0.00%"},
        {update(2, 6, 3, 7, 50, 200), "3/7", "Waiting", 6, QColor(200, 200, 0), "25.00%"},
        // Work reported against a total of 0: done, never infinite.
        {update(2, 7, 3, 7, 5, 0), "3/7", "Run Command", 7, QColor(10, 255, 10), "100.00%"},
        // An unknown status: no text, the colour stays, the value is kept.
        {update(2, 99, 4, 7, 1, 2), "4/7", "", 99, QColor(10, 255, 10), "50.00%"},
        {update(2, 10, 7, 7, 200, 200), "7/7", "Run success!", 10, QColor(0, 200, 0), "100.00%"},
        {update(2, 9, 5, 7, 400, 200), "5/7", "Failed! Please reconnect device!", 9, QColor(200, 0, 0), "100.00%"},
    };
    // Progress is kept within 0 and 100 percent: 50 of 200 gives 25.00%, and 400 of 200 is cut to
    // 100.00%. With a total of 0, no work shows 0.00% and any reported work 100.00%.
    for (const auto &c : cases) {
        stack->slotDownloadTaskUpdate("/dev/hidraw1", c.info);
        const Row row = rowOf(usb, 0);
        EXPECT_EQ(row.step, c.step) << c.status;
        EXPECT_EQ(row.status, c.status) << c.status;
        EXPECT_EQ(row.statusValue, c.statusValue) << c.status;
        EXPECT_EQ(row.colour, c.colour) << c.status;
        EXPECT_EQ(row.percent, c.percent) << c.status;
    }
}

TEST_F(DeviceTablesTest, RemovalDropsTheRowAndLaterUpdatesForIt)
{
    for (const char *path : {"/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3"})
        emit stack->signalUpdateUsbDevice(usbDevice(path), true);
    // Taking out the middle row moves hidraw3 from row 2 to row 1, so the update for it below must
    // find its present place.
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw2"), false);
    // A removal for a device that never arrived leaves the two rows alone.
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw9"), false);
    ASSERT_EQ(usb->rowCount(), 2);
    EXPECT_EQ(rowOf(usb, 1).name, "/dev/hidraw3");

    // An update for the removed device neither brings its row back nor lands in a neighbour: row 0
    // still says "Detected".
    stack->slotDownloadTaskUpdate("/dev/hidraw2", update(DeviceUsbHid, DeviceStatusStop, 5, 5, 1, 1));
    stack->slotDownloadTaskUpdate("/dev/hidraw3", update(DeviceUsbHid, DeviceStatusConnected, 1, 5, 1, 1));
    EXPECT_EQ(rowOf(usb, 0).status, "Detected");
    EXPECT_EQ(rowOf(usb, 1).status, "Connected");
    EXPECT_EQ(rowOf(usb, 1).step, "1/5");
}

TEST_F(DeviceTablesTest, PageSwitch)
{
    EXPECT_EQ(stack->currentIndex(), 0);
    stack->setCurrentWidgetByType(DeviceTabSerialPort);
    EXPECT_EQ(stack->currentWidget(), stack->portWidget());
    // The value 2 names no page, so the serial page chosen before stays in front.
    stack->setCurrentWidgetByType(static_cast<EDeviceTabType>(2));
    EXPECT_EQ(stack->currentWidget(), stack->portWidget());
    stack->setCurrentWidgetByType(DeviceTabUsb);
    EXPECT_EQ(stack->currentWidget(), stack->usbWidget());
}

TEST_F(DeviceTablesTest, LanguageChangeRewritesHeadersAndStatusesOnly)
{
    emit stack->signalUpdateUsbDevice(usbDevice("/dev/hidraw1"), true);
    addPort("/dev/ttyUSB0");
    stack->slotDownloadTaskUpdate("/dev/hidraw1", update(DeviceUsbHid, DeviceStatusRunCommand, 3, 7, 50, 200));
    stack->slotDownloadTaskUpdate("/dev/ttyUSB0", update(DeviceUart, DeviceStatusRunSuccess, 2, 2, 1, 1));

    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    // Widgets rewrite their texts when they handle the language change event, so pending events
    // are processed before anything is read.
    QCoreApplication::processEvents();
    // Status texts are looked up in the "QObject" context and headers in that of their widget. A
    // wrong context would return the English source text.
    const QString runCommand = QCoreApplication::translate("QObject", "Run Command");
    const QString runSuccess = QCoreApplication::translate("QObject", "Run success!");
    const QString addNew = QCoreApplication::translate("DevicePortWidget", "Add New");
    const QString instanceHeader = QCoreApplication::translate("DeviceUsbWidget", "InstanceId");
    const QString nameHeader = QCoreApplication::translate("DevicePortWidget", "Name");
    // All shown texts are gathered while Chinese is installed and compared only after it is
    // removed.
    const Row usbRow = rowOf(usb, 0);
    const Row portRow = rowOf(ports, 1);
    const QString addNewShown = ports->item(0, 0)->text();
    // Rewriting the "Add New" text must leave its icon and its span over all four columns.
    const bool addNewKeepsIcon = !ports->item(0, 0)->icon().isNull() && ports->columnSpan(0, 0) == 4;
    const QString usbHeader = usb->horizontalHeaderItem(0)->text();
    const QString portHeader = ports->horizontalHeaderItem(0)->text();
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();

    // Without a real translation the comparison after this one would match English with English
    // and prove nothing.
    EXPECT_NE(runCommand, "Run Command") << "the Chinese translation has the status texts";
    EXPECT_EQ(usbRow.status, runCommand);
    EXPECT_EQ(usbRow.step, "3/7");
    EXPECT_EQ(usbRow.percent, "25.00%");
    EXPECT_EQ(usbRow.colour, QColor(10, 255, 10));
    EXPECT_EQ(portRow.status, runSuccess);
    EXPECT_EQ(addNewShown, addNew);
    EXPECT_NE(addNew, "Add New");
    EXPECT_TRUE(addNewKeepsIcon);
    EXPECT_EQ(usbHeader, instanceHeader);
    EXPECT_EQ(portHeader, nameHeader);
    // And back in the source language.
    EXPECT_EQ(rowOf(usb, 0).status, "Run Command");
    EXPECT_EQ(ports->item(0, 0)->text(), "Add New");
}

}  // namespace
