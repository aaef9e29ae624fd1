// Boot-loader firmware: the "-f" pre-load and the "load-blfw" command of the
// built program against the simulated device on a pseudo terminal (which the
// system's serial port list does not show), and the pre-load in process over
// the simulated USB bus, where the device leaves the bus while it restarts.
// The waits run with a short second so that restarts take milliseconds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "consoletest_support.h"
#include "testfiles.h"
#include "romconsolemode.h"
#include "simdevice.h"
#include "simhidbus.h"
#include "simptyserver.h"

using consoletest::MessageCapture;
using consoletest::parsedOptions;
using consoletest::ToolFolder;
using consoletest::ToolResult;

namespace {

const char *const kWaitUnitVariable = "KVN_CONSOLE_WAIT_UNIT_MS";
constexpr int kWaitUnitMs = 40;  // disconnection wait 120 ms, reconnection 10 x 40 ms

QByteArray firmwareBytes(int size, int seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + seed) & 0xFF);
    return out;
}

QByteArray toQt(const SimBytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

using kvntest::expectInOrder;

const QString kLoaded = "[Info] Load boot loader firmware success! Waiting the device disconnect, please don't "
                        "operate the device!";
const QString kReconnect = "[Info] Waiting the device reconnect, please don't operate the device!";
const QString kFirmwareRuns = "[Info] Firmware has been load success!";
const QString kIgnored = "[Critical] The firmware can not be loaded correctly and will be ignored!";
const QString kTimeout = "[Critical] Connect device timeout! Please reset the device manually!";

class FirmwareToolTest : public consoletest::ToolOnSimPortTest
{
protected:
    void SetUp() override
    {
        qputenv(kWaitUnitVariable, QByteArray::number(kWaitUnitMs));
        ToolOnSimPortTest::SetUp();
        // Restarts end well inside the disconnection wait of the serial port.
        device.setRestartTimeMs(kWaitUnitMs);
    }
    void TearDown() override { qunsetenv(kWaitUnitVariable); }

    ToolResult run(const QStringList &options, const QStringList &commands) const
    {
        return folder.run(toolArguments(options, commands));
    }

    static int count(const QStringList &shown, const QString &message) { return shown.count(message); }
};

struct PreloadCase {
    const char *label;
    const char *romVersion;
    ESimLoadEffect effect;
    int loads;               // transfers the device takes
    const char *answers;     // version of whoever answers the commands
    QStringList inOrder;     // among the messages, in order
};

void PrintTo(const PreloadCase &c, std::ostream *out)
{
    *out << c.label;
}

class PreloadTest : public FirmwareToolTest, public ::testing::WithParamInterface<PreloadCase>
{
};

// The firmware is named by SoC series, as production scripts give it; the
// command after the pre-load shows who answers.
TEST_P(PreloadTest, LoadsUntilTheFirmwareAnswersThenRunsTheCommands)
{
    const PreloadCase &c = GetParam();
    device.setRomVersion(c.romVersion);
    device.setFirmwareVersion("F1.2.3");
    device.setLoadEffect(c.effect);
    const QByteArray firmware = firmwareBytes(1500, 3);
    writeFile("bl_fw/KVN5A00/kvn5a00_blfw_signed.bin", firmware);

    const ToolResult result = run({"-f", "kvn5a00,1"}, {"query-rte"});
    ASSERT_TRUE(result.finished) << result.out.toStdString();
    // The pre-load never stops the commands, but a firmware that never
    // started fails the run.
    const bool firmwareRuns = QByteArray(c.answers).startsWith('F');
    EXPECT_EQ(result.exitCode, firmwareRuns ? 0 : 1) << result.out.toStdString();
    const QStringList shown = result.messages();
    EXPECT_EQ(device.loadImageCount(), c.loads);
    if (c.loads > 0) {
        EXPECT_EQ(toQt(device.loadedImage()), firmware);
    }
    EXPECT_EQ(count(shown, kLoaded), c.loads);
    EXPECT_EQ(count(shown, kReconnect), c.loads);
    const QString finalVersion = QString("[Info] ROM Version:  \"%1\"").arg(c.answers);
    QStringList expected = c.inOrder;
    expected << "[Info] Run Rom API Commands:" << "[Info] Run command:  \"query-rte\"" << finalVersion;
    expectInOrder(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PreloadTest,
    ::testing::Values(
        PreloadCase{"MaskRomRestartsIntoTheFirmware", "V1.0", ESimLoadEffect::LeaveAndReturn, 1, "F1.2.3",
                    {"[Info] ROM Version:  \"V1.0.0\"", "[Info] Load Image.  Progress:  1500  Total:  1500", kLoaded,
                     kReconnect, "[Info] ROM Version:  \"F1.2.3\"", kFirmwareRuns}},
        PreloadCase{"FirmwareAlreadyRunning", "F1.0", ESimLoadEffect::LeaveAndReturn, 0, "F1.2.3",
                    {"[Info] ROM Version:  \"F1.2.3\"", kFirmwareRuns}},
        PreloadCase{"FirmwareNeverStarts", "V1.0", ESimLoadEffect::None, 3, "V1.0.0",
                    {kLoaded, kReconnect, kLoaded, kReconnect, kLoaded, kReconnect, kIgnored}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(FirmwareToolTest, MissingFirmwareFileLeavesTheDeviceToTheCommands)
{
    const QString missing = folder.filePath("bl_fw/KVN5A00/kvn5a00_blfw_unsigned.bin");
    const ToolResult result = run({"-f", missing}, {"reset 0"});
    ASSERT_TRUE(result.finished);
    // The command still runs and succeeds; the firmware asked for did not.
    EXPECT_EQ(result.exitCode, 1) << result.out.toStdString();
    expectInOrder(result.messages(), {"[Critical] Can not find firmware path:  \"" + missing + "\"",
                                      "[Critical] Firmware will be ignored and will connect with ROM directly!",
                                      "[Info] Run Rom API Commands:"});
    // Only the command reached the device: no query, no transfer.
    EXPECT_EQ(device.hostUnits().size(), 1u);
    EXPECT_EQ(device.resetCount(), 1);
}

// A port that is not there is never found again: the reconnection wait gives
// up after its ten checks instead of waiting for ever.
TEST_F(FirmwareToolTest, PortThatIsGoneEndsInTheConnectTimeout)
{
    const QString firmware = writeFile("fw.bin", firmwareBytes(100, 1));
    const ToolResult result = folder.run({"-p", folder.filePath("no-such-port"), "-f", firmware});
    ASSERT_TRUE(result.finished);
    expectInOrder(result.messages(),
                  {"[Critical] Query Rom status failed!  status:  5  message:  \"Open device failed\"", kTimeout,
                   kIgnored});
    EXPECT_EQ(result.messages().count("[Critical] Query Rom status failed!  status:  5  message:  \"Open device failed\""),
              1);
}

struct BlfwCase {
    const char *label;
    QStringList files;  // under the application folder
    QString command;
    QString loaded;     // the file the device takes, or empty
    QStringList shown;  // messages, in order; %APP% is the application folder
};

void PrintTo(const BlfwCase &c, std::ostream *out)
{
    *out << c.label;
}

class LoadBlfwTest : public FirmwareToolTest, public ::testing::WithParamInterface<BlfwCase>
{
};

TEST_P(LoadBlfwTest, LoadsTheSeriesFileOrSaysWhatIsMissing)
{
    const BlfwCase &c = GetParam();
    // Nothing waits for a restart after the command; the device would not do one.
    device.setLoadEffect(ESimLoadEffect::None);
    QMap<QString, QByteArray> contents;
    int seed = 0;
    for (const QString &file : c.files) {
        contents[file] = firmwareBytes(700 + 100 * seed, seed);
        writeFile(file, contents[file]);
        ++seed;
    }

    const ToolResult result = run({}, {c.command});
    ASSERT_TRUE(result.finished);
    const bool loads = !c.loaded.isEmpty();
    EXPECT_EQ(result.exitCode, loads ? 0 : 1) << result.out.toStdString();
    QStringList expected;
    for (const QString &message : c.shown)
        expected << QString(message).replace("%APP%", folder.path());
    expectInOrder(result.messages(), expected);
    if (loads) {
        EXPECT_EQ(device.loadImageCount(), 1);
        EXPECT_EQ(toQt(device.loadedImage()), contents.value(c.loaded));
    } else {
        EXPECT_TRUE(device.hostUnits().empty()) << "the device was asked";
    }
}

const QStringList kSeriesFiles{"bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_signed.bin",
                               "bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_unsigned.bin",
                               "bl_fw/KVN5A00/kvn5a00_blfw_unsigned.bin"};

INSTANTIATE_TEST_SUITE_P(
    Commands, LoadBlfwTest,
    ::testing::Values(
        BlfwCase{"SharedFolderSigned", kSeriesFiles, "load-blfw kvn7a00 1", kSeriesFiles.at(0),
                 {"[Info] Load Image.  Progress:  700  Total:  700"}},
        BlfwCase{"SharedFolderUnsignedBySecondSeries", kSeriesFiles, "load-blfw KVN7B00 0", kSeriesFiles.at(1), {}},
        BlfwCase{"AnyOtherFlagIsUnsigned", kSeriesFiles, "load-blfw kvn5a00 2", kSeriesFiles.at(2), {}},
        BlfwCase{"MissingFolder", kSeriesFiles, "load-blfw kvn9a00 1", "",
                 {"[Critical] \"Can not find blfw folder: %APP%/bl_fw/KVN9A00\"",
                  "[Critical] Run command failed!  command:  \"load-blfw kvn9a00 1\""}},
        BlfwCase{"MissingFile", kSeriesFiles, "load-blfw kvn5a00 1", "",
                 {"[Critical] \"Can not find blfw path: %APP%/bl_fw/KVN5A00/kvn5a00_blfw_signed.bin\""}},
        BlfwCase{"OneArgument", kSeriesFiles, "load-blfw kvn5a00", "",
                 {"[Critical] Number of parameter is incorrect!"}}),
    [](const auto &info) { return std::string(info.param.label); });

// Over USB-HID the device leaves the bus while it restarts: the pre-load
// waits for it to go and to come back under the same path.
struct UsbPreloadCase {
    const char *label;
    ESimLoadEffect effect;
    int restartMs;
    int loads;
    bool firmwareRuns;
    QStringList inOrder;
};

void PrintTo(const UsbPreloadCase &c, std::ostream *out)
{
    *out << c.label;
}

class UsbPreloadTest : public ::testing::TestWithParam<UsbPreloadCase>
{
};

TEST_P(UsbPreloadTest, WaitsForTheDeviceToLeaveAndReturn)
{
    const UsbPreloadCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString firmware = dir.filePath("fw.bin");
    {
        QFile file(firmware);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(firmwareBytes(1000, 5));
    }
    SimDevice device;
    device.setRomVersion("V1.0");
    device.setFirmwareVersion("F2.0.1");
    device.setLoadEffect(c.effect);
    device.setRestartTimeMs(c.restartMs);
    const std::string path = "/dev/hidraw-preload-" + std::string(c.label);
    SimHidBus::instance().attach(path, 0x5A17, 0x0A31, device);
    SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);

    auto parser = parsedOptions({"-u", QString::fromStdString(path), "-f", firmware});
    RomCmd::RomConsoleMode console(*parser);
    // Checks every 10 ms, ten of them; a device that stays is given 100 ms to leave.
    console.setFirmwareWaitTimings(RomCmd::FirmwareWaitTimings::withUnit(10));
    MessageCapture capture;
    console.run();
    SimHidBus::instance().detach(path);

    const QStringList shown = capture.shown();
    EXPECT_EQ(device.loadImageCount(), c.loads);
    EXPECT_EQ(console.getLoadAttempts(), c.loads + (c.firmwareRuns ? 1 : 0));
    EXPECT_EQ(console.getIsFirmwareLoaded(), c.firmwareRuns);
    expectInOrder(shown, c.inOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, UsbPreloadTest,
    ::testing::Values(
        UsbPreloadCase{"BackWithinTheChecks", ESimLoadEffect::LeaveAndReturn, 40, 1, true,
                       {"ROM Version:  \"V1.0.0\"",
                        "Load boot loader firmware success! Waiting the device disconnect, please don't operate the "
                        "device!",
                        "Waiting the device reconnect, please don't operate the device!", "ROM Version:  \"F2.0.1\"",
                        "Firmware has been load success!"}},
        // Firmware that takes over without leaving the bus: the wait for the
        // device to go ends at its bound and the next attempt finds the firmware.
        UsbPreloadCase{"StaysOnTheBus", ESimLoadEffect::Stay, 0, 1, true,
                       {"The device did not disconnect after the firmware was loaded!",
                        "Firmware has been load success!"}},
        UsbPreloadCase{"NotBackInTime", ESimLoadEffect::LeaveAndReturn, 2000, 1, false,
                       {"Waiting the device reconnect, please don't operate the device!",
                        "Connect device timeout! Please reset the device manually!",
                        "The firmware can not be loaded correctly and will be ignored!"}}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
