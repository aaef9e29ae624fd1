// The rules behind the production device tables, the serial port dialog and
// the download information panel, without widgets.
#include "devicerowformat.h"
#include "downloadcounters.h"
#include "serialportsettings.h"

#include <QColor>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Known statuses give an opaque colour. The table leaves out 14, which is checked with the unknown
// numbers: these return false and leave the caller's colour as it was.
TEST(DeviceRowFormatTest, StatusColours)
{
    const QColor red(200, 0, 0), green(0, 200, 0), yellow(200, 200, 0), bright(10, 255, 10);
    const struct {
        int status;
        QColor colour;
    } cases[] = {{0, red},    {1, green},  {2, green}, {3, green}, {4, green}, {5, red},
                 {6, yellow}, {7, bright}, {8, green}, {9, red},   {10, green}, {11, red},
                 {12, red},   {13, red},   {15, red},  {16, red}};
    for (const auto &c : cases) {
        QColor colour;
        ASSERT_TRUE(DeviceRowFormat::statusColour(c.status, &colour)) << c.status;
        EXPECT_EQ(colour, c.colour) << c.status;
        EXPECT_EQ(colour.alpha(), 255);
    }
    for (int unknown : {14, 17, 99, -1}) {
        // A colour that no status uses, so that any write to it would be noticed.
        QColor colour(1, 2, 3);
        EXPECT_FALSE(DeviceRowFormat::statusColour(unknown, &colour)) << unknown;
        EXPECT_EQ(colour, QColor(1, 2, 3));
    }
}

// A number without a text gives an empty string, whether it is the gap at 14 or lies far outside
// the table.
TEST(DeviceRowFormatTest, StatusTextsAreTheSharedTableOrEmpty)
{
    EXPECT_EQ(DeviceRowFormat::statusText(7), "Run Command");
    EXPECT_EQ(DeviceRowFormat::statusText(10), "Run success!");
    EXPECT_EQ(DeviceRowFormat::statusText(9), "Failed! Please reconnect device!");
    EXPECT_EQ(DeviceRowFormat::statusText(14), QString());
    EXPECT_EQ(DeviceRowFormat::statusText(99), QString());
}

// The two numbers are joined as they are, with no padding and no special case for 0 of 0.
TEST(DeviceRowFormatTest, CommandStep)
{
    EXPECT_EQ(DeviceRowFormat::commandStepText(0, 0), "0/0");
    EXPECT_EQ(DeviceRowFormat::commandStepText(3, 7), "3/7");
    EXPECT_EQ(DeviceRowFormat::commandStepText(12, 120), "12/120");
}

// The result is progress times 100 over total, as in 50 of 200 giving 25. A total of 0 is decided
// before any division: 0 for no progress, otherwise 100, even for -5.
TEST(DeviceRowFormatTest, ProgressIsAlwaysAFiniteNumber)
{
    const struct {
        int progress, total;
        double percent;
    } cases[] = {
        {0, 0, 0.0}, {0, 200, 0.0}, {50, 200, 25.0}, {200, 200, 100.0}, {1, 3, 100.0 / 3.0},
        // Nothing to measure against: done, not infinite.
        {5, 0, 100.0}, {-5, 0, 100.0},
        // Beyond the total: the progress widget clamps it.
        {400, 200, 200.0},
    };
    for (const auto &c : cases) {
        const double value = DeviceRowFormat::progressPercent(c.progress, c.total);
        EXPECT_TRUE(std::isfinite(value)) << c.progress << "/" << c.total;
        // Compares within a few rounding steps, which a third of 100 needs.
        EXPECT_DOUBLE_EQ(value, c.percent) << c.progress << "/" << c.total;
    }
}

// portPath puts "/dev/" in front unless the name starts with it already, so applying it twice
// changes nothing. displayName takes the prefix off again and leaves a bare name alone.
TEST(SerialPortSettingsTest, PortPathsAndShownNames)
{
    EXPECT_EQ(SerialPortSettings::portPath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialPortSettings::portPath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialPortSettings::portPath("pts/7"), "/dev/pts/7");
    // The prefix is compared exactly.
    EXPECT_EQ(SerialPortSettings::portPath("/DEV/ttyS0"), "/dev//DEV/ttyS0");
    EXPECT_EQ(SerialPortSettings::displayName("/dev/pts/7"), "pts/7");
    EXPECT_EQ(SerialPortSettings::displayName("ttyUSB0"), "ttyUSB0");
}

// Accepts whole numbers from 1 up to the largest int: 2147483647 passes and 2147483648 is refused.
// "96OO" is written with two letters O.
TEST(SerialPortSettingsTest, BaudRates)
{
    const struct {
        const char *text;
        bool valid;
        int value;
    } cases[] = {{"115200", true, 115200}, {"921600", true, 921600}, {"57600", true, 57600},
                 {"0", false, 0},          {"-9600", false, 0},      {"abc", false, 0},
                 {"", false, 0},           {"96OO", false, 0},       {"4294967295", false, 0},
                 {"2147483648", false, 0}, {"2147483647", true, 2147483647}};
    for (const auto &c : cases) {
        // Must still be -1 after a refusal, which shows that the output is written only on
        // success.
        int value = -1;
        EXPECT_EQ(SerialPortSettings::readBaudRate(c.text, &value), c.valid) << c.text;
        EXPECT_EQ(value, c.valid ? c.value : -1) << c.text;
    }
}

// The texts must match exactly: "none" and "1,5" are refused. The numbers are those of QSerialPort
// and do not follow the size of the value, so "1.5" stop bits give 3 and "2" gives 2.
TEST(SerialPortSettingsTest, LineSettingsUseTheSerialPortNumbering)
{
    const struct {
        // The three readers share one signature, which lets a single table cover them all.
        bool (*read)(const QString &, int *);
        const char *text;
        int value;  // -1: refused
    } cases[] = {
        {SerialPortSettings::readDataBits, "5", 5},     {SerialPortSettings::readDataBits, "8", 8},
        {SerialPortSettings::readDataBits, "9", -1},    {SerialPortSettings::readParity, "None", 0},
        {SerialPortSettings::readParity, "Even", 2},    {SerialPortSettings::readParity, "Odd", 3},
        {SerialPortSettings::readParity, "Space", 4},   {SerialPortSettings::readParity, "Mark", 5},
        {SerialPortSettings::readParity, "none", -1},   {SerialPortSettings::readStopBits, "1", 1},
        {SerialPortSettings::readStopBits, "1.5", 3},   {SerialPortSettings::readStopBits, "2", 2},
        {SerialPortSettings::readStopBits, "1,5", -1},
    };
    for (const auto &c : cases) {
        // Serves both outcomes: a refused text leaves the -1 that the table expects for it.
        int value = -1;
        EXPECT_EQ(c.read(c.text, &value), c.value >= 0) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Three runs after three connections leave the connected count at 3, so a run is not counted as a
// further device. One failure in three gives 33.33%.
TEST(DownloadCountersTest, ThreeUsbDevicesTwoSucceed)
{
    DownloadCounters counters;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(counters.countConnection(DeviceUsbHid));
    counters.countRun(DeviceUsbHid, true);
    counters.countRun(DeviceUsbHid, true);
    counters.countRun(DeviceUsbHid, false);
    const TransportCounts usb = counters.counts(DeviceUsbHid);
    EXPECT_EQ(usb.connected, 3);
    EXPECT_EQ(usb.success, 2);
    EXPECT_EQ(usb.failure, 1);
    EXPECT_EQ(DownloadCounters::failedRateText(usb), "33.33%");
    // Each transport has its own counts, so the USB runs leave the serial side at 0.
    EXPECT_EQ(counters.counts(DeviceUart).connected, 0);
}

// One connection is followed by two runs, and the connected count rises to 2 to keep up with them.
// One failure in two gives 50.00%.
TEST(DownloadCountersTest, RunsRaiseTheConnectedCount)
{
    DownloadCounters counters;
    counters.countConnection(DeviceUart);
    counters.countRun(DeviceUart, true);
    counters.countRun(DeviceUart, false);
    const TransportCounts serial = counters.counts(DeviceUart);
    EXPECT_EQ(serial.connected, 2);
    EXPECT_EQ(DownloadCounters::failedRateText(serial), "50.00%");
}

// Types other than the two transports are refused with false and change neither count.
TEST(DownloadCountersTest, OtherTypesCountNothing)
{
    DownloadCounters counters;
    for (int type : {0, 3, -1}) {
        EXPECT_FALSE(counters.countConnection(type));
        EXPECT_FALSE(counters.countRun(type, true));
    }
    EXPECT_EQ(counters.counts(DeviceUart).connected + counters.counts(DeviceUsbHid).connected, 0);
    // With nothing counted there is no ratio to form, and the text is a plain "0%" without
    // decimals.
    EXPECT_EQ(DownloadCounters::failedRateText(TransportCounts()), "0%");
}

}  // namespace
