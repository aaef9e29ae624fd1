// The memory view against a simulated device on a pseudo terminal, connected
// through the device dock: read into the hex view, compare with an image,
// erase a region, and a memory that must be configured through the memory
// configuration dialog first.

#include "windowfixture.h"

#include "devicedock.h"
#include "devicedockwidget.h"
#include "hexviewmodel.h"
#include "hexviewwidget.h"
#include "memoryviewtab.h"
#include "scripteddialogs.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QLineEdit>
#include <QToolButton>

using namespace developtest;
using namespace DevelopViews;

namespace {

// Compared exactly with the text of the dock's SoC box; connectThroughDock gives up when the two
// differ.
const QString kSoc = QStringLiteral("KVN7A00/KVN7B00");
constexpr uint32_t kNor = 0x10000;
constexpr uint32_t kNorBase = 0x80000000;

// Byte i is i * 7 + 3 cut to eight bits: 3, 10, 17, and at i = 37 the sum 262 becomes 6. The
// values repeat only after 256 bytes, so data shifted by a few bytes does not compare equal.
SimBytes pattern(int size)
{
    SimBytes bytes(size_t(size), 0);
    for (int i = 0; i < size; ++i)
        bytes[size_t(i)] = uint8_t(i * 7 + 3);
    return bytes;
}

// Connects a real window to a simulated device through a pseudo terminal. The tests press the
// window's own buttons, wait for the log or for idle(), and then look at both ends: the hex view
// and log on one side, the device's memory and its record of received commands on the other. Each
// test connects through the dock before it uses the memory view.
class MemoryViewDeviceTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        // Has to be written before AppConfigInfo is initialised from it. The tests compare English
        // log texts, so the language is fixed here.
        kvntest::writeFile(appFolder.filePath("config.ini"), "[Base]\nLanguage=1\n");
        AppConfigInfo::instance().init();
        CommonInfo::instance()->parseExcludeSocList(QByteArray());
        CommonInfo::instance()->parseCommonInfo();
        // The singleton outlives each test, so the settings start from defaults. The SoC is set
        // before the window is built, and the dock then shows it from the start.
        SettingConfig::instance()->model = SettingsModel();
        SettingConfig::instance()->model.base.socType = kSoc;
        device.setRomVersion("F1.0");
        device.setFirmwareVersion("F1.0");
        pty = std::make_unique<SimPtyServer>(device);
        ASSERT_TRUE(pty->start());
        window = std::make_unique<MainWindow>();
        const QString path = pty->slavePath();
        // The run side and the dock each list ports on their own, so both are given the pseudo
        // terminal. The lambdas hold a copy of the path, since the local variable is gone when
        // they are called.
        window->romUiMode()->setPortLister([path]() { return QStringList{path}; });
        window->deviceDock()->content()->setPortLister([path]() { return QStringList{path}; });
    }

    void TearDown() override
    {
        // The window goes first, while the port still answers. Then the server stops, the pool's
        // workers get up to ten seconds to end, and objects left to deleteLater are removed, as no
        // event loop runs here to do it.
        window.reset();
        pty->stop();
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString logText() const { return window->logDock()->textBrowser()->toPlainText(); }
    bool waitForText(const QString &text, int timeoutMs = 20000) const
    {
        // The whole log is searched, so a line left by an earlier action satisfies the wait at
        // once.
        return QTest::qWaitFor([&]() { return logText().contains(text); }, timeoutMs);
    }
    MemoryViewTab *tab() const { return window->centralView()->memoryViewTab(); }
    template <typename T> T *child(QObject *parent, const char *name) const
    {
        // A missing child is recorded as a failure with its name, but null is still returned to
        // the caller.
        T *found = parent->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Through the dock: UART page, the scanned port, Connect.
    bool connectThroughDock()
    {
        DeviceDockWidget *dock = window->deviceDock()->content();
        if (child<QComboBox>(dock, "SltSocCbb")->currentText() != kSoc)
            return false;
        child<QComboBox>(dock, "SltDeviceCbb")->setCurrentIndex(1);
        if (child<QComboBox>(dock, "UartPortCbb")->currentText() != pty->slavePath())
            return false;
        child<QToolButton>(dock, "ConnectBtn")->click();
        // The conditions are awaited one after another, because the view may be enabled before the
        // run has logged its end and released the link. The button's text is read last, when
        // nothing is changing any more.
        return QTest::qWaitFor([this]() { return window->centralView()->isEnabled(); }, 10000) &&
               waitForText(QStringLiteral("Commands run finish! Result: success!")) && idle() &&
               child<QToolButton>(dock, "ConnectBtn")->text() == QStringLiteral("Disconnect");
    }
    bool idle() const
    {
        return QTest::qWaitFor(
            [this]() {
                // Both conditions are needed: the tab may have given up its link while a pool
                // thread is still finishing, and the other way round.
                return tab()->linkId().isEmpty() && QThreadPool::globalInstance()->activeThreadCount() == 0;
            },
            20000);
    }
    // An empty length is allowed: a comparison then covers the whole file.
    void setRegion(const QString &address, const QString &length)
    {
        child<QLineEdit>(tab(), "AddressLineEdit")->setText(address);
        child<QLineEdit>(tab(), "LengthLineEdit")->setText(length);
    }
    SimBytes shownBytes() const
    {
        HexViewModel *model = tab()->hexView()->hexModel();
        SimBytes bytes;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < HexViewModel::kBytesPerRow; ++column) {
                const QString cell = model->data(model->index(row, column)).toString();
                // Cells behind the last byte are empty and are skipped, so a region that does not
                // fill its last row yields just its own bytes.
                if (!cell.isEmpty())
                    bytes.push_back(uint8_t(cell.toUInt(nullptr, 16)));
            }
        }
        return bytes;
    }

    // Members are destroyed in reverse order, so the device, which the server works on, is
    // declared first and goes last.
    SimDevice device;
    std::unique_ptr<SimPtyServer> pty;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MemoryViewDeviceTest, UnconfiguredMemoryIsConfiguredThroughTheDialogBeforeTheRead)
{
    device.setStrict(true);
    ASSERT_TRUE(connectThroughDock()) << logText().toStdString();
    device.poke(kNor, kNorBase, pattern(4096));
    // The memory does not answer its attribute query until configured.
    SimFaults unconfigured;
    unconfigured.statusForTag[SimTag::QueryRte] = SimStatus::WriteBeforeConfig;
    device.setFaults(unconfigured);
    // The configuration dialog: the memory answers from then on.
    kvntest::ScriptedDialogs dialogs({"Ok"});
    // Runs while the dialog is open. Were the fault left in place, the attribute query would go on
    // reporting an unconfigured memory after the configuration too.
    dialogs.onDialog([this](QDialog &) { device.clearFaults(); });
    EXPECT_EQ(child<QComboBox>(tab(), "MemoryCbb")->currentText(), QStringLiteral("XPI0 NOR"));
    EXPECT_EQ(child<QLineEdit>(tab(), "AddressLineEdit")->text(), QStringLiteral("0x80000000"));
    setRegion("0x80000000", "4096");
    child<QToolButton>(tab(), "TitleLoadButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return tab()->hexView()->hexModel()->byteCount() == 4096; }, 20000))
        << logText().toStdString();
    ASSERT_TRUE(idle());

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, QStringLiteral("FlashConfigDlg"));
    EXPECT_TRUE(logText().contains("Memory must be configured before using!"));
    // The device's own state is checked as well, since the log and the hex view do not show which
    // configuration words arrived.
    EXPECT_TRUE(device.isMemoryConfigured(kNor));
    EXPECT_EQ(device.memoryConfigWords(kNor), (std::vector<uint32_t>{0xfcf90001, 0x7, 0, 0}));
    EXPECT_EQ(shownBytes(), pattern(4096));
}

TEST_F(MemoryViewDeviceTest, RefusedConfigurationSendsNothingFurther)
{
    ASSERT_TRUE(connectThroughDock()) << logText().toStdString();
    SimFaults unconfigured;
    unconfigured.statusForTag[SimTag::QueryRte] = SimStatus::WriteBeforeConfig;
    device.setFaults(unconfigured);
    kvntest::ScriptedDialogs dialogs;  // every dialog cancelled
    // Connecting has sent commands of its own; from here on the record holds only what the load
    // button causes.
    device.clearWireLog();
    setRegion("0x80000000", "16");
    child<QToolButton>(tab(), "TitleLoadButton")->click();
    ASSERT_TRUE(waitForText("Memory is not configured, can not read and erase it!")) << logText().toStdString();
    ASSERT_TRUE(idle());
    const std::vector<uint8_t> tags = device.hostTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), uint8_t(SimTag::ReadMemory)), 0);
    EXPECT_EQ(tab()->hexView()->hexModel()->byteCount(), 0);
}

TEST_F(MemoryViewDeviceTest, CompareMarksEveryDifferenceAndKeepsTheLogBounded)
{
    ASSERT_TRUE(connectThroughDock()) << logText().toStdString();
    const SimBytes memory = pattern(4096);
    device.poke(kNor, kNorBase, memory);
    QByteArray image(reinterpret_cast<const char *>(memory.data()), int(memory.size()));
    // The image is a copy, so the device keeps the original bytes. XOR with a non-zero value
    // changes every byte it touches, which makes exactly offsets 0 to 2999 differ.
    for (int i = 0; i < 3000; ++i)
        image[i] = char(image[i] ^ 0x5a);
    const QString imagePath = appFolder.filePath("image.bin");
    kvntest::writeFile(imagePath, image);
    kvntest::ScriptedDialogs answers({imagePath});
    setRegion("0x80000000", "");
    child<QToolButton>(tab(), "TitleCompareButton")->click();
    ASSERT_TRUE(waitForText("There are 3000 compared errors! Please review the errors in the memory view!"))
        << logText().right(2000).toStdString();
    ASSERT_TRUE(idle());
    HexViewModel *model = tab()->hexView()->hexModel();
    EXPECT_EQ(model->byteCount(), 4096);
    int marked = 0;
    for (quint64 offset = 0; offset < 4096; ++offset)
        marked += model->isMarked(offset) ? 1 : 0;
    EXPECT_EQ(marked, 3000);
    EXPECT_TRUE(model->isMarked(2999));
    EXPECT_FALSE(model->isMarked(3000));
    // Marks are not limited, but the log stops after 100 lines. Those are offsets 0 to 99, so 0x63
    // is the last one logged and 0x64 must be absent.
    EXPECT_EQ(logText().count("Compare error! address offset:"), 100);
    EXPECT_TRUE(logText().contains("Compare error! address offset: 0x00000063"));
    EXPECT_FALSE(logText().contains("Compare error! address offset: 0x00000064"));

    // A compare length beyond the file is refused before anything is sent.
    kvntest::ScriptedDialogs again({imagePath});
    // One byte more than the 4096 in the file, the smallest length that has to be refused.
    setRegion("0x80000000", "4097");
    child<QToolButton>(tab(), "TitleCompareButton")->click();
    EXPECT_EQ(again.texts().last(),
              QStringLiteral("The file size is 4096 byte. And the read length is greater than it! Please update the "
                             "length!"));
    EXPECT_TRUE(tab()->linkId().isEmpty());
}

TEST_F(MemoryViewDeviceTest, EraseRegionAndARegionOutsideTheMemory)
{
    ASSERT_TRUE(connectThroughDock()) << logText().toStdString();
    const SimBytes before = pattern(8192);
    device.poke(kNor, kNorBase, before);
    setRegion("0x80000000", "0x1000");
    child<QToolButton>(tab(), "TitleEraseButton")->click();
    ASSERT_TRUE(idle());
    EXPECT_EQ(device.peek(kNor, kNorBase, 4096), SimBytes(4096, 0xFF));
    // The erase covers the first 4096 of the 8192 bytes written, so the bytes right behind it must
    // still hold the pattern.
    EXPECT_EQ(device.peek(kNor, kNorBase + 4096, 16), SimBytes(before.begin() + 4096, before.begin() + 4112));

    device.clearWireLog();
    // The region would end at 0x80fff000 + 0x1001 - 1 = 0x81000000, one byte past the last valid
    // address 0x80ffffff. The record was cleared before, so the earlier erase is not counted.
    setRegion("0x80fff000", "0x1001");
    child<QToolButton>(tab(), "TitleEraseButton")->click();
    ASSERT_TRUE(waitForText("Address range is error! Range: 0x80000000:0x80ffffff")) << logText().toStdString();
    ASSERT_TRUE(idle());
    const std::vector<uint8_t> tags = device.hostTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), uint8_t(SimTag::Erase)), 0);
}

TEST_F(MemoryViewDeviceTest, DockBaudTextThatDoesNotReadConnectsAt115200)
{
    DeviceDockWidget *dock = window->deviceDock()->content();
    child<QComboBox>(dock, "SltDeviceCbb")->setCurrentIndex(1);
    child<QComboBox>(dock, "BaudRateCbb")->setCurrentText("");
    // Must exist before the click, as a spy records only signals emitted after it was made.
    QSignalSpy connects(dock, &DeviceDockWidget::signalDeviceConnectTest);
    child<QToolButton>(dock, "ConnectBtn")->click();
    ASSERT_TRUE(waitForText("Connect Device Success! Type: UART")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("Baud rate is not corrent:  Set to default 115200!"));
    ASSERT_EQ(connects.count(), 1);
    // The signal already carries the default, so the replacement happens in the dock and not later
    // in the connection.
    EXPECT_EQ(connects[0][0].value<SerialPortInfo>().baudRate, 115200);
    EXPECT_EQ(SettingConfig::instance()->model.base.socType, kSoc);
    ASSERT_TRUE(idle());
}

}  // namespace
