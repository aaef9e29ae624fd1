// The serial port table and its settings dialog with an injected port list:
// adding through "Add New", the greyed-out ports, the line settings of the
// record, the removal scan and the automatic re-adding.
#include "appconfiginfo.h"
#include "devicelistinfo.h"
#include "deviceportwidget.h"
#include "devicetable.h"
#include "messagecapture.h"
#include "production_fixture.h"
#include "scripteddialogs.h"
#include "serialportlister.h"
#include "serialportsettingdlg.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace prodtest;

namespace {

// Finds a box by its object name. An unknown name gives null, which the callers use unchecked, so
// a renamed box crashes the test instead of failing a check.
QComboBox *box(QWidget *dialog, const char *name)
{
    return dialog->findChild<QComboBox *>(name);
}

// Takes the name as the box shows it, "ttyUSB0" and not "/dev/ttyUSB0". A name that is not listed
// gives index -1, which leaves no port chosen.
void choosePort(SerialPortSettingDlg *dialog, const QString &shown)
{
    QComboBox *ports = box(dialog, "PortBox");
    ports->setCurrentIndex(ports->findText(shown));
}

// Holds a port widget whose port list is the member "present", and a spy on the ports it
// announces. Announced ports also go into the shared device list, as in the program, because the
// dialog and the re-adding are tested against ports added earlier.
class SerialPortTableTest : public ProductionViewTest
{
protected:
    void SetUp() override
    {
        ProductionViewTest::SetUp();
        // The device list is a singleton that outlives each test; ports left in it would show up
        // as already listed in the next one.
        DeviceListInfo::instance()->portList.clear();
        widget = std::make_unique<DevicePortWidget>();
        // Reads the member at each call, so a test that assigns "present" changes what the next
        // dialog or removal scan sees.
        widget->setPortLister([this]() { return present; });
        table = widget->table();
        added = std::make_unique<QSignalSpy>(widget.get(), &DevicePortWidget::callbackNewSerialPort);
        // What the run controller does with an announced port.
        QObject::connect(widget.get(), &DevicePortWidget::callbackNewSerialPort,
                         [](const SerialPortInfo &port) { DeviceListInfo::instance()->addDevice(port); });
    }
    void TearDown() override
    {
        DeviceListInfo::instance()->portList.clear();
        // Also when a check stopped a test that named extra ports early.
        qunsetenv(RomCmd::ExtraSerialPortsVariable);
    }

    // Adds a port as the operator does: a click on row 0 opens the dialog, the callback fills it
    // in and the script answers "Add". The click is handled before the emit returns, so callers
    // can check the table at once. A null baud rate keeps the dialog's default, while an empty
    // string would be entered as text.
    void addThroughTheDialog(const QString &shown, const QString &baudRate = QString())
    {
        kvntest::ScriptedDialogs dialogs({"Add"});
        dialogs.onDialog<SerialPortSettingDlg>([&](SerialPortSettingDlg &dialog) {
            choosePort(&dialog, shown);
            if (!baudRate.isNull())
                box(&dialog, "BaudRateBox")->setCurrentText(baudRate);
        });
        emit table->itemClicked(table->item(0, 0));
    }

    // Starts at 1 because row 0 is "Add New".
    QStringList rowNames() const
    {
        QStringList names;
        for (int row = 1; row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        return names;
    }

    // The record carried by the announcement with this index, counted from 0. Check the size of
    // the spy first, since the index is not checked here.
    SerialPortInfo announced(int index) const { return added->at(index).at(0).value<SerialPortInfo>(); }

    // The spy is declared after the widget it watches, so it is destroyed first.
    std::unique_ptr<DevicePortWidget> widget;
    QTableWidget *table = nullptr;
    std::unique_ptr<QSignalSpy> added;
    // Mixes full paths with a bare name: "ttyS1" must come out as "/dev/ttyS1".
    QStringList present{"/dev/ttyUSB0", "/dev/pts/4", "ttyS1"};
};

TEST_F(SerialPortTableTest, AddNewRowIsRowZero)
{
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Add New");
    EXPECT_FALSE(table->item(0, 0)->icon().isNull());
    // One item spans all four columns, so a click anywhere in the row reaches item (0, 0).
    EXPECT_EQ(table->columnSpan(0, 0), 4);
    EXPECT_EQ(table->rowHeight(0), 30);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::NoSelection);
}

TEST_F(SerialPortTableTest, ConfirmedPortAppendsOneDetectedRow)
{
    addThroughTheDialog("ttyUSB0");
    // Stops the test here if nothing was announced, because the next line reads the first
    // announcement.
    ASSERT_EQ(added->size(), 1);
    const SerialPortInfo port = announced(0);
    EXPECT_EQ(port.portName, "/dev/ttyUSB0");
    EXPECT_EQ(port.baudRate, 115200);
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_EQ(port.parity, 0);
    EXPECT_EQ(port.stopBits, 1);
    EXPECT_EQ(port.status, DeviceStatusDetected);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), "/dev/ttyUSB0");
    // The full path is also kept as item data, apart from the shown text.
    EXPECT_EQ(table->item(1, 0)->data(Qt::UserRole).toString(), "/dev/ttyUSB0");
    EXPECT_EQ(table->item(1, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(table->item(1, 1)->text(), "0/0");
    EXPECT_EQ(table->item(1, 2)->text(), "Detected");
    EXPECT_EQ(table->item(1, 2)->foreground().color(), QColor(0, 200, 0));
    EXPECT_NE(table->cellWidget(1, 3), nullptr);

    // A bare name the system lists gets its folder.
    addThroughTheDialog("ttyS1", "921600");
    ASSERT_EQ(added->size(), 2);
    EXPECT_EQ(announced(1).portName, "/dev/ttyS1");
    EXPECT_EQ(announced(1).baudRate, 921600);
}

// Uses real mouse clicks instead of the emitted signal, so that the span of row 0 is tested too.
TEST_F(SerialPortTableTest, EveryColumnOfRowZeroOpensTheDialogAndPortRowsDoNot)
{
    addThroughTheDialog("ttyUSB0");
    widget->resize(900, 400);
    widget->show();
    // Cell positions and clicks need a window that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    kvntest::ScriptedDialogs dialogs;  // every dialog closed
    for (int column = 0; column < 4; ++column) {
        // Ten pixels into the cell lies well inside the row height of 30.
        const QPoint at(table->columnViewportPosition(column) + 10, table->rowViewportPosition(0) + 10);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 4);
    const QPoint portRow(table->columnViewportPosition(1) + 10, table->rowViewportPosition(1) + 10);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, portRow);
    // Still 4: the click on the port row opened nothing.
    EXPECT_EQ(dialogs.count(DialogSeam::EKind::Dialog), 4);
    EXPECT_EQ(added->size(), 1);
}

TEST_F(SerialPortTableTest, ListedPortsAreGreyedOutAndNotAddedTwice)
{
    addThroughTheDialog("ttyUSB0");
    QStringList shown;
    QList<int> flags;
    // Starts at 0 so that the -1 expected below can only come from the dialog.
    int current = 0;
    kvntest::ScriptedDialogs dialogs({"Add"});
    dialogs.onDialog<SerialPortSettingDlg>([&](SerialPortSettingDlg &dialog) {
        QComboBox *ports = box(&dialog, "PortBox");
        auto *model = qobject_cast<QStandardItemModel *>(ports->model());
        current = ports->currentIndex();
        for (int i = 0; i < ports->count(); ++i) {
            shown << ports->itemText(i);
            flags << int(model->item(i)->flags());
        }
        // Forced onto the listed port anyway: the table still refuses it.
        ports->setCurrentIndex(0);
    });
    emit table->itemClicked(table->item(0, 0));
    EXPECT_EQ(shown, QStringList({"ttyUSB0", "pts/4", "ttyS1"}));
    // 0 means no item flags, so the listed port can be neither selected nor used. 33 is selectable
    // (1) plus enabled (32).
    EXPECT_EQ(flags, QList<int>({0, 33, 33}));
    EXPECT_EQ(current, -1);
    EXPECT_EQ(added->size(), 1);
    EXPECT_EQ(rowNames(), QStringList({"/dev/ttyUSB0"}));
}

TEST_F(SerialPortTableTest, NoPortChosenIsRefusedAndTheDialogStays)
{
    kvntest::ScriptedDialogs dialogs({"Add"});
    emit table->itemClicked(table->item(0, 0));
    // The first request is the dialog itself, the second the warning it raises on "Add".
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(1).kind, DialogSeam::EKind::Warning);
    EXPECT_EQ(dialogs.requests().at(1).title, "Error");
    EXPECT_EQ(dialogs.requests().at(1).text, "Please select a valid serial port!");
    EXPECT_EQ(added->size(), 0);
    EXPECT_EQ(table->rowCount(), 1);
}

// A rate that cannot be used does not stop the adding: the port is announced with 115200 and one
// warning line is written for each text. The dialog is driven directly, without the table.
TEST_F(SerialPortTableTest, LettersInTheBaudRateGiveTheDefaultAndAWarningLine)
{
    kvntest::MessageCapture messages;
    for (const QString &text : {QString("fast"), QString("0")}) {
        SerialPortSettingDlg dialog(nullptr, [this]() { return present; });
        QSignalSpy spy(&dialog, &SerialPortSettingDlg::signalAddNewSerialPort);
        choosePort(&dialog, "pts/4");
        box(&dialog, "BaudRateBox")->setCurrentText(text);
        dialog.findChild<QToolButton *>("AddButton")->click();
        ASSERT_EQ(spy.size(), 1) << text.toStdString();
        EXPECT_EQ(spy.at(0).at(0).value<SerialPortInfo>().baudRate, 115200) << text.toStdString();
        EXPECT_EQ(spy.at(0).at(0).value<SerialPortInfo>().portName, "/dev/pts/4");
    }
    EXPECT_EQ(messages.warning(), QStringList({"Baud rate is not corrent: fast set to default 115200!",
                                               "Baud rate is not corrent: 0 set to default 115200!"}));
}

// A chosen port alone announces nothing; closing the dialog without "Add" leaves the spy empty.
TEST_F(SerialPortTableTest, DialogBoxesAndClosingWithoutAdd)
{
    SerialPortSettingDlg dialog(nullptr, [this]() { return present; });
    QSignalSpy spy(&dialog, &SerialPortSettingDlg::signalAddNewSerialPort);
    EXPECT_EQ(box(&dialog, "BaudRateBox")->currentText(), "115200");
    EXPECT_TRUE(box(&dialog, "BaudRateBox")->isEditable());
    for (const char *name : {"DataBitsBox", "ParityBox", "StopBitsBox"})
        EXPECT_FALSE(box(&dialog, name)->isEnabled()) << name;
    EXPECT_EQ(box(&dialog, "DataBitsBox")->currentText(), "8");
    EXPECT_EQ(box(&dialog, "ParityBox")->currentText(), "None");
    EXPECT_EQ(box(&dialog, "StopBitsBox")->currentText(), "1");
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    choosePort(&dialog, "ttyUSB0");
    dialog.close();
    EXPECT_EQ(spy.size(), 0);
}

TEST_F(SerialPortTableTest, RemovalScanDropsEveryPortThatIsGone)
{
    for (const char *name : {"ttyUSB0", "pts/4", "ttyS1"})
        addThroughTheDialog(name);
    ASSERT_EQ(rowNames().size(), 3);
    // Gives the last row a state of its own, step 2 of 3, to show below that it survives the
    // removal of the rows above it.
    widget->slotDownloadTaskUpdate("/dev/ttyS1", DownloadTaskInfo{DeviceUart, 4, DeviceStatusRunCommand, 2, 3, 1, 2});

    // A removal of a node the table does not show: everything listed is present.
    widget->slotUpdatePortDevice("/dev/ttyACM7", false);
    EXPECT_EQ(rowNames().size(), 3);

    // The path is not consulted: whatever is gone at the moment goes.
    present = QStringList{"ttyS1"};
    widget->slotUpdatePortDevice("/dev/ttyUSB0", false);
    // Two ports go although the call names only one. "/dev/ttyS1" stays because the bare "ttyS1"
    // in the list counts as the same port, and its row moves from 3 to 1.
    EXPECT_EQ(rowNames(), QStringList({"/dev/ttyS1"}));
    EXPECT_EQ(table->item(1, 1)->text(), "2/3");
    EXPECT_EQ(table->item(0, 0)->text(), "Add New");

    // Updates for a removed port are dropped.
    widget->slotDownloadTaskUpdate("/dev/pts/4", DownloadTaskInfo{DeviceUart, 4, DeviceStatusStop, 9, 9, 9, 9});
    // Row 1 belongs to "/dev/ttyS1", so the update for the removed port must not reach it.
    EXPECT_EQ(table->item(1, 2)->text(), "Run Command");
}

TEST_F(SerialPortTableTest, AutoReAddFollowsTheSetting)
{
    addThroughTheDialog("pts/4", "921600");
    addThroughTheDialog("ttyS1");
    ASSERT_EQ(added->size(), 2);
    // Stays empty for the rest of the test. The arrivals below still get their rows, so an arrival
    // goes by its path alone and does not start the removal scan.
    present = QStringList{};
    widget->slotUpdatePortDevice("/dev/pts/4", false);
    ASSERT_EQ(rowNames(), QStringList());

    // What is expected after an arrival: all port rows and the total of announcements so far. The
    // steps build on each other, so their order matters; the total starts at 2 from the ports
    // added by hand.
    struct Step {
        bool autoAdd;
        const char *arrival;
        QStringList rows;
        int announced;
    };
    const Step steps[] = {
        {false, "/dev/pts/4", {}, 2},                 // off: the operator adds it again
        {true, "/dev/ttyUSB0", {}, 2},                // never added by hand
        {true, "/dev/pts/4", {"/dev/pts/4"}, 3},      // back with its settings
        {true, "/dev/pts/4", {"/dev/pts/4"}, 3},      // has a row already
        {true, "/dev/ttyS1", {"/dev/pts/4", "/dev/ttyS1"}, 4},
    };
    for (const Step &step : steps) {
        AppConfigInfo::instance().setAutoAddPort(step.autoAdd);
        widget->slotUpdatePortDevice(step.arrival, true);
        EXPECT_EQ(rowNames(), step.rows) << step.arrival;
        EXPECT_EQ(added->size(), step.announced) << step.arrival;
    }
    // Index 2 is the first automatic announcement. It carries the 921600 chosen by hand and not
    // the default of 115200.
    EXPECT_EQ(announced(2).baudRate, 921600);
    EXPECT_EQ(announced(2).status, DeviceStatusDetected);
}

// Without a lister of the test's own, the dialog and the removal scan read
// the ports every view reads: the system's and those the environment names,
// so simulated devices on pseudo terminals can be added and are kept.
TEST_F(SerialPortTableTest, DefaultListerOffersAndKeepsTheEnvironmentsPorts)
{
    // Several ports are separated by colons. Set before the dialog opens, because the default
    // lister reads the variable.
    qputenv(RomCmd::ExtraSerialPortsVariable, "/dev/pts/771:/dev/pts/772");
    // Gets no setPortLister call, unlike the widget of the fixture.
    DevicePortWidget plain;
    QTableWidget *plainTable = plain.table();
    QSignalSpy plainAdded(&plain, &DevicePortWidget::callbackNewSerialPort);
    QStringList offered;
    {
        kvntest::ScriptedDialogs dialogs({"Add"});
        dialogs.onDialog<SerialPortSettingDlg>([&](SerialPortSettingDlg &dialog) {
            QComboBox *ports = box(&dialog, "PortBox");
            for (int i = 0; i < ports->count(); ++i)
                offered << ports->itemText(i);
            choosePort(&dialog, "pts/772");
        });
        emit plainTable->itemClicked(plainTable->item(0, 0));
    }
    // Only looks for the named port, since the machine's own ports are offered as well and differ
    // from one to the next.
    EXPECT_TRUE(offered.contains("pts/771")) << offered.join(" ").toStdString();
    ASSERT_EQ(plainAdded.size(), 1);
    EXPECT_EQ(plainAdded.at(0).at(0).value<SerialPortInfo>().portName, "/dev/pts/772");

    // The path has no row here; the call only serves to start the removal scan. The variable must
    // still be set at this point, or the scan would find the added port gone.
    plain.slotUpdatePortDevice("/dev/ttyUSB9", false);
    qunsetenv(RomCmd::ExtraSerialPortsVariable);
    ASSERT_EQ(plainTable->rowCount(), 2);
    EXPECT_EQ(plainTable->item(1, 0)->text(), "/dev/pts/772");
}

}  // namespace
