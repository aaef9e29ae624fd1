// The built program against the simulated device on a pseudo terminal:
// every command of the language with the bytes the device receives, the
// output the console shows and the exit status.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>

#include "consoletest_support.h"
#include "testfiles.h"
#include "romprotocol.h"
#include "scramblekeys.h"
#include "simdevice.h"
#include "simptyserver.h"
#include "utils.h"

using consoletest::ToolFolder;
using consoletest::ToolResult;
using consoletest::kEndBanner;

namespace {

// Runs the console program once or more in each test and compares what reached the simulated
// device with packets built here by the RomCmd builders. The small helpers turn numbers and test
// data into the byte strings both sides are compared in. The fixture owns the device for one test;
// its run() starts the program with a list of commands, and hostUnits() afterwards returns what
// the device recorded. Memory contents, faults and expected sizes are set on the device before the
// program starts. The device and its record outlive a run, so a test with several runs clears the
// record between them. Two parameterized suites cover commands that succeed and arguments that are
// refused before anything is sent.
constexpr uint32_t kIlm = 0x0;
constexpr uint32_t kNor = 0x10000;
constexpr uint32_t kNorBase = 0x80000000u;
constexpr uint32_t kSmallNor = 0x10001;
constexpr uint32_t kSmallNorBase = 0x90000000u;

// Copies the bytes, so the result stays valid after the vector it came from is gone.
QByteArray toQt(const SimBytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

SimBytes toSim(const QByteArray &bytes)
{
    return SimBytes(bytes.begin(), bytes.end());
}

// Fills the array from a xorshift generator, taking the top byte of each state, so the same size
// and seed give the same bytes in every run. Data without a simple repeat makes a lost, doubled or
// shifted packet show up in a comparison.
QByteArray pattern(int size, int seed = 7)
{
    QByteArray out(size, '\0');
    // The multiplication spreads small seeds over the whole word. Adding 1 makes seed 0 start from
    // 1: a state of 0 would stay 0 through every shift and give nothing but zero bytes.
    uint32_t x = uint32_t(seed) * 2654435761u + 1u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x >> 24);
    }
    return out;
}

// The pointer leads into the array's own buffer and is valid only as long as the array. A
// temporary, as in bytesOf(sha256(image)), lives to the end of the full expression, so the builder
// that reads it must be called in that same expression.
const uint8_t *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Little-endian words as the device must receive them.
QByteArray words(std::initializer_list<uint32_t> values)
{
    // The lowest byte goes first: 0x203 becomes 03 02 00 00, whatever the byte order of the
    // machine that runs the test.
    QByteArray out;
    for (uint32_t v : values) {
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((v >> shift) & 0xFF));
    }
    return out;
}

// Gives the packet expected for a config-rte command, with the mask and the speed as numbers where
// the command line has them as text.
QByteArray configRte(uint32_t mask, uint32_t baud)
{
    RomCmd::SerialInfParam param;
    param.words = 3;
    param.periphMask = mask;
    param.speed = baud;
    return RomCmd::buildConfigRtePacket(param, 12);
}

class ToolOnDeviceTest : public consoletest::ToolOnSimPortTest
{
protected:
    // The base set-up runs first; the supported commands and the extra memory are then added to
    // its device, before any test body starts the program.
    void SetUp() override
    {
        ToolOnSimPortTest::SetUp();
        device.setRomSupportedCommands(0x7FE);
        // A NOR flash of half a MiB: erases keep the normal time-out.
        SimMemoryInfo small;
        small.id = kSmallNor;
        small.kind = ESimMemoryKind::Nor;
        small.startAddress = kSmallNorBase;
        // The end address is the last byte, not the one after it: 0x80000 bytes from 0x90000000
        // end at 0x9007FFFF.
        small.endAddress = kSmallNorBase + 0x7FFFF;
        small.memorySize = 0x80000;
        small.pageSize = 256;
        small.sectorSize = 4096;
        small.blockSize = 65536;
        device.setMemoryInfo(small);
    }

    // Takes the commands first, the other way round from toolArguments, so that a test without
    // options can leave them out.
    ToolResult run(const QStringList &commands, const QStringList &options = {})
    {
        return folder.run(toolArguments(options, commands));
    }

    // Returns the recorded units in the order they came, as the type the expected lists use, so
    // that one comparison checks content, number and order. The record covers everything since it
    // was last cleared, not just the latest run.
    QList<QByteArray> hostUnits() const
    {
        QList<QByteArray> out;
        for (const SimBytes &unit : device.hostUnits())
            out << toQt(unit);
        return out;
    }
};

using kvntest::expectInOrder;

// One command line that must succeed. The test itself adds the two opening messages common to all
// cases, so a case lists only what follows them.
struct CommandCase {
    const char *label;
    QString command;
    // The complete list, including the memory query that the erase commands send first. An empty
    // list means that the command must send nothing.
    QList<QByteArray> units;  // payloads the device receives
    QStringList shown;        // messages, in order
};

// Test names carry the case; gtest prints its label.
void PrintTo(const CommandCase &c, std::ostream *out)
{
    *out << c.label;
}

// The fixture already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class CommandBytesTest : public ToolOnDeviceTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(CommandBytesTest, SendsTheCommandAndSucceeds)
{
    const CommandCase &c = GetParam();
    const ToolResult result = run({c.command});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    // Compares whole lists, so an extra unit fails the case just as a missing or changed one does.
    EXPECT_EQ(hostUnits(), c.units);
    // The command is echoed as it was given: "reset   2" keeps its three blanks in the message
    // although they separate just two words.
    expectInOrder(result.messages(), QStringList{"[Info] Run Rom API Commands:",
                                                 "[Info] Run command:  \"" + c.command + "\""}
                                         + c.shown);
    EXPECT_TRUE(result.out.endsWith(kEndBanner)) << result.out.toStdString();
}

// The bytes 01 00 00 00 03 02 00 00, which is what [[1,0x203]] must become. It stands before the
// case list because the list takes a pointer to its data.
const QByteArray kInline = words({1, 0x203});

// Several cases fix how numbers are read. "10000" as query argument is 0x10000 and "100" as
// address is 0x100, while the read length 0x20 is 32 bytes and so gives two output lines. Three
// arguments to query-rte are no error but fall back to the query 0, 0. The verify case expects the
// hash of eight zero bytes, as the memory was never written. For the erases, 16 Mbytes at 10000 ms
// each give 160000 ms; half a MiB is shown as 0 Mbytes.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandBytesTest,
    ::testing::Values(
        CommandCase{"QueryDefault", "query-rte", {RomCmd::buildQueryRtePacket(0, 0)}, {"[Info] ROM Version:  \"V1.0.0\""}},
        CommandCase{"QueryMemoryArgIsHex",
                    "query-rte 4 10000",
                    {RomCmd::buildQueryRtePacket(4, kNor)},
                    {"[Info] Memory Property: \r\nMemory identifier:  \"0x00010000\" \r\nMemory unit size:  1 bytes "
                     "\r\nMemory start address:  \"0x80000000\" \r\nMemory end address:  \"0x80ffffff\" "
                     "\r\nMemory Size:  16 Mbytes"}},
        CommandCase{"QueryThreeArgumentsIsDefault", "query-rte 4 10000 1", {RomCmd::buildQueryRtePacket(0, 0)}, {}},
        CommandCase{"ConfigRte", "config-rte 1 115200", {configRte(1, 115200)}, {}},
        CommandCase{"ConfigMemoryAddressIsHex", "config-memory 0x10000 100", {RomCmd::buildConfigMemoryPacket(kNor, 0x100)}, {}},
        CommandCase{"ReadLengthDecOrHex", "read-memory 0 0x10 0x20", {RomCmd::buildReadMemoryPacket(0x10, 32, kIlm)},
                    {"[Info] \"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \"",
                     "[Info] \"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \""}},
        CommandCase{"WriteInlineWords",
                    "write-memory 0 0x20 [[1,0x203]]",
                    {RomCmd::buildWriteMemoryPacket(0x20, 8, kIlm, bytesOf(kInline))},
                    {"[Info] Write Memory.  Progress:  8  Total:  8"}},
        CommandCase{"VerifyInlineWords",
                    "verify-checksum 0 0x40 [[0,0]]",
                    {RomCmd::buildVerifyChecksumPacket(0x40, 8, kIlm, bytesOf(sha256(QByteArray(8, '\0'))))},
                    {}},
        CommandCase{"EraseRegionQueriesFirst",
                    "erase-region 0x10000 0x80000000 0x1000",
                    {RomCmd::buildQueryRtePacket(4, kNor), RomCmd::buildEraseRegionPacket(kNor, kNorBase, 0x1000)},
                    {"[Info] current flash size:  16 Mbytes", "[Info] set erase time out: 160000ms"}},
        CommandCase{"EraseChipQueriesFirst",
                    "erase-chip 0x10000",
                    {RomCmd::buildQueryRtePacket(4, kNor), RomCmd::buildEraseAllPacket(kNor)},
                    {"[Info] current flash size:  16 Mbytes", "[Info] set erase time out: 160000ms"}},
        CommandCase{"EraseSmallMemoryKeepsTimeout",
                    "erase-region 0x10001 0x90000000 4096",
                    {RomCmd::buildQueryRtePacket(4, kSmallNor), RomCmd::buildEraseRegionPacket(kSmallNor, kSmallNorBase, 4096)},
                    {"[Info] current flash size:  0 Mbytes"}},
        CommandCase{"ResetWithBlanks", "reset   2", {RomCmd::buildResetPacket(2)}, {}},
        CommandCase{"KeyBlobSendsNothing", "gen-keyblob any thing", {}, {}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(ToolOnDeviceTest, ReadMemoryPrintsSixteenBytesALine)
{
    // Twenty bytes make one full line of sixteen and a rest of four, which shows that the last
    // line is neither padded nor dropped.
    const QByteArray data = QByteArray::fromHex("000102030405060708090a0b0c0d0e0fa0b1c2d3");
    device.poke(kIlm, 0x300, toSim(data));
    const ToolResult result = run({"read-memory 0 0x300 20"});
    EXPECT_EQ(result.exitCode, 0);
    const QStringList shown = result.messages();
    const int first = shown.indexOf("[Info] \"00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \"");
    // indexOf gives -1 when the line is missing. Going on would then compare message 0 and hide
    // the real cause.
    ASSERT_GE(first, 0) << result.out.toStdString();
    // value() gives an empty string past the end of the list, so a missing second line fails the
    // check instead of reading out of bounds.
    EXPECT_EQ(shown.value(first + 1), "[Info] \"a0 b1 c2 d3 \"");
}

TEST_F(ToolOnDeviceTest, FileWrittenReadBackAndVerified)
{
    const QByteArray image = pattern(3000);
    const QString in = writeFile("image.bin", image);
    // Commands are split at blanks, so the path must not contain one; the name becomes
    // read_back.bin.
    const QString out = folder.filePath("read back.bin").replace(' ', '_');
    // All three commands share one run and their order matters: the read and the checksum both
    // need the data the first command has written.
    const ToolResult result = run({"write-memory 0 0x1000 " + in, "read-memory 0 0x1000 3000 " + out,
                                   "verify-checksum 0 0x1000 " + in});
    ASSERT_EQ(result.exitCode, 0) << result.out.toStdString();
    // Looks into the device's memory directly. The read-back alone would also match if writing and
    // reading went to the same wrong address.
    EXPECT_EQ(toQt(device.peek(kIlm, 0x1000, 3000)), image);
    QFile readBack(out);
    ASSERT_TRUE(readBack.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBack.readAll(), image);
    const QList<QByteArray> units = hostUnits();
    // last() needs a list that is not empty, so the test stops here if nothing was recorded.
    ASSERT_FALSE(units.isEmpty());
    // Verifying sends the SHA-256 of the file and its length, not the file itself, and as the last
    // command it leaves the last unit.
    EXPECT_EQ(units.last(), RomCmd::buildVerifyChecksumPacket(0x1000, 3000, kIlm, bytesOf(sha256(image))));
    expectInOrder(result.messages(), {"[Info] Write File to Memory.  Progress:  3000  Total:  3000",
                                      "[Info] Read Memory to File.  Progress:  3000  Total:  3000"});
}

TEST_F(ToolOnDeviceTest, ChecksumMismatchFailsTheCommand)
{
    // Nothing is written to 0x1000 beforehand, so the device hashes other bytes than the file
    // holds. The message shows that address in decimal, as 4096.
    const QString in = writeFile("image.bin", pattern(600));
    const ToolResult result = run({"verify-checksum 0 0x1000 " + in, "reset 0"});
    EXPECT_EQ(result.exitCode, 1);
    expectInOrder(result.messages(),
                  {"[Critical] Verify checksum failed!  memoryId:  0  address:  4096  file path:  \"" + in
                       + "\"  status:  17  message:  \"Command execute failed, check the log file to get more "
                         "details.\"",
                   "[Critical] Run command failed!  command:  \"verify-checksum 0 0x1000 " + in + "\""});
    // The one unit is the checksum command; the reset after it is not sent once the list has
    // failed.
    EXPECT_EQ(hostUnits().size(), 1);
}

TEST_F(ToolOnDeviceTest, LoadImageSendsTheWholeFile)
{
    const QByteArray image = pattern(1200, 3);
    // The command line carries only a path, so the device is told separately, before the run, how
    // many bytes to expect.
    device.setLoadImageExpectedSize(uint32_t(image.size()));
    const QString path = writeFile("fw.bin", image);
    const ToolResult result = run({"load-image " + path});
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
    EXPECT_EQ(toQt(device.loadedImage()), image);
    expectInOrder(result.messages(), {"[Info] Load Image.  Progress:  1200  Total:  1200"});
}

// Tests both sides of the limit of 100 inline words. The words are the hex numbers 1 to 64 without
// a prefix, and the refused run adds 65 as word 101.
TEST_F(ToolOnDeviceTest, HundredInlineWordsAreSentOneMoreIsNot)
{
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << QString::number(i + 1, 16);
    const ToolResult sent = run({"write-memory 0 0x2000 [[" + hundred.join(',') + "]]"});
    EXPECT_EQ(sent.exitCode, 0) << sent.out.toStdString();
    const SimBytes written = device.peek(kIlm, 0x2000, 400);
    // The last word starts at byte 99 * 4 = 396 and was given as "64". The value 100 proves that
    // it was read as hex; read as decimal it would be 64. In the same way byte 4 is the low byte
    // of the second word.
    EXPECT_EQ(written[396], 100);
    EXPECT_EQ(written[4], 2);

    // Without this the units of the first run would still be in the record and the check for an
    // empty one would fail.
    device.clearWireLog();
    const ToolResult refused = run({"write-memory 0 0x2000 [[" + hundred.join(',') + ",65]]"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(hostUnits().isEmpty());
    expectInOrder(refused.messages(), {"[Critical] Number of words is more than 100!"});
}

// The second command fails because of its capital letter alone. What ran before it stays done, and
// the third is neither announced nor sent.
TEST_F(ToolOnDeviceTest, FirstFailingCommandStopsTheList)
{
    const ToolResult result = run({"reset 0", "Query-rte", "reset 1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(hostUnits(), QList<QByteArray>{RomCmd::buildResetPacket(0)});
    const QStringList shown = result.messages();
    expectInOrder(shown, {"[Critical] Command is not exist!  Command:  \"Query-rte\"",
                          "[Critical] Run command failed!  command:  \"Query-rte\""});
    EXPECT_FALSE(shown.contains("[Info] Run command:  \"reset 1\""));
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

TEST_F(ToolOnDeviceTest, DeviceRefusalFailsWithStatusAndText)
{
    SimFaults faults;
    // Makes the device answer the reset with a failure status. The command does reach the device
    // here, unlike in the argument errors, and the program reports the refusal as its status 18.
    faults.statusForTag[SimTag::Reset] = SimStatus::Failure;
    device.setFaults(faults);
    const ToolResult result = run({"reset 0"});
    EXPECT_EQ(result.exitCode, 1);
    expectInOrder(result.messages(), {"[Critical] Reset failed!  resetType:  0  status:  18  message:  \"Command "
                                      "execute failed, check whether the boot mode is correct!\""});
}

// The same erase without -t raises its time-out to 160000 ms and says so. With -t the size is
// still queried and shown, but no message may report a new time-out.
TEST_F(ToolOnDeviceTest, TimeoutOptionIsKeptForErases)
{
    const ToolResult result = run({"erase-chip 0x10000"}, {"-t", "3000"});
    EXPECT_EQ(result.exitCode, 0);
    const QStringList shown = result.messages();
    EXPECT_TRUE(shown.contains("[Info] current flash size:  16 Mbytes"));
    for (const QString &message : shown)
        EXPECT_FALSE(message.contains("set erase time out")) << message.toStdString();
}

// An open device with an empty command list counts as success, and opening alone sends no unit.
TEST_F(ToolOnDeviceTest, NoCommandsOnAnOpenDeviceSucceeds)
{
    const ToolResult result = run({});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(hostUnits().isEmpty());
}

// A command given without its -r would run nothing and succeed: in every
// mode such an argument is refused before the port opens or anything runs.
TEST_F(ToolOnDeviceTest, ArgumentOutsideEveryOptionIsRefusedBeforeAnythingRuns)
{
    const QString port = pty.slavePath();
    const struct {
        // Passed to the program as they stand, not through run(), which would put the commands
        // behind -r and so remove the very mistake under test.
        QStringList arguments;
        // One message is expected for each entry: query-rte and 0 given as separate words are two
        // strays. After "--" even "-r" is a plain argument.
        QStringList stray;
    } cases[] = {
        {{"-p", port, "query-rte 0"}, {"query-rte 0"}},
        {{"-p", port, "-r", "reset 0", "query-rte 0"}, {"query-rte 0"}},
        {{"query-rte 0", "-p", port, "-t", "1000"}, {"query-rte 0"}},
        {{"-p", port, "query-rte", "0"}, {"query-rte", "0"}},
        {{"-p", port, "--", "-r"}, {"-r"}},
        {{"-i", "create-image x.json"}, {"create-image x.json"}},
        // "-p" without a value before "-r" still takes an empty one.
        {{"-p", "-r", "reset 0", "gen-keyblob"}, {"gen-keyblob"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // One device serves all the cases, so each starts with an empty record.
        device.clearWireLog();
        const ToolResult result = folder.run(c.arguments);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1);
        QStringList expected;
        for (const QString &stray : c.stray)
            expected << "[Critical] Unexpected argument \"" + stray + "\": commands are given with -r, as in -r \""
                            + stray + "\". Nothing is run.";
        // Nothing else: no port opened, no command, no builder started.
        EXPECT_EQ(result.messages(), expected) << result.out.toStdString();
        // Looks at the raw bytes rather than the units, so that even a fragment that forms no
        // complete unit would be noticed.
        EXPECT_TRUE(device.bytesFromHost().empty());
    }
}

TEST_F(ToolOnDeviceTest, DailyLogHoldsEveryMessageScrambled)
{
    const ToolResult result = run({"reset 0"});
    ASSERT_EQ(result.exitCode, 0);
    const QDir logs(folder.filePath("logs/kvn_manufacturing_tool"));
    const QStringList files = logs.entryList({"*.log"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Removing the four characters of ".log" must leave a valid date, since the file is named
    // after its day.
    EXPECT_TRUE(QDate::fromString(files.first().chopped(4), "yyyy-MM-dd").isValid());
    QFile file(logs.filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList plain;
    // The text ends with a line break, so splitting leaves an empty piece at the end, which is
    // skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        ASSERT_EQ(line.at(0), '[');
        // The first ten characters of a line, beginning with the bracket, are in clear text; only
        // what follows them is unscrambled.
        plain << Utils::Uncrypt(QString::fromLatin1(line.mid(10)), ScrambleKeys::kProgrammingToolLog);
    }
    // A debug message is chosen because the console never shows it: finding it here and not in the
    // output proves that the two targets filter differently.
    const QString parse = "[Debug] Parse device info:  \"" + pty.slavePath() + "\"";
    expectInOrder(plain, {parse, "[Info] Run Rom API Commands:", "[Info] Run command:  \"reset 0\""});
    // Debug messages reach only the file.
    EXPECT_FALSE(result.out.contains("Parse device info"));
}

// One command line that must be refused by the program itself, before the device receives
// anything.
struct ArgumentErrorCase {
    const char *label;
    QString command;
    // Given without the "[Critical] " in front, which the test adds.
    QString message;  // the critical message; %EMPTY% is an empty file
};

// Test names carry the case; gtest prints its label.
void PrintTo(const ArgumentErrorCase &c, std::ostream *out)
{
    *out << c.label;
}

class ArgumentErrorTest : public ToolOnDeviceTest, public ::testing::WithParamInterface<ArgumentErrorCase>
{
};

TEST_P(ArgumentErrorTest, ReportsAndSendsNothing)
{
    // The file is made for every case, whether or not its text contains the placeholder. Its path
    // is known only now, so the command and the message are copied and filled in here.
    const QString empty = writeFile("empty.bin", QByteArray());
    QString command = GetParam().command;
    command.replace("%EMPTY%", empty);
    QString message = GetParam().message;
    message.replace("%EMPTY%", empty);
    const ToolResult result = run({command});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(hostUnits().isEmpty());
    // The specific reason comes first, then the general line that repeats the command with the
    // real path in it.
    expectInOrder(result.messages(),
                  {"[Critical] " + message, "[Critical] Run command failed!  command:  \"" + command + "\""});
    EXPECT_TRUE(result.out.endsWith(kEndBanner));
}

// Shared by the cases with a wrong number of arguments, and defined ahead of the list that uses
// it.
const QString kCount = "Number of parameter is incorrect!";

// The letters g and x are used as bad values because a to f would pass as hex digits. Baud rate
// and reset type are read as decimal only, so 0x9600 and 0x1 are refused there. An empty word
// between two commas is an error and is not skipped: [[1,,2]] reports the value "". Too many
// arguments count as a wrong number just as too few do, as the extra x after [[1]] shows.
INSTANTIATE_TEST_SUITE_P(
    Commands, ArgumentErrorTest,
    ::testing::Values(
        ArgumentErrorCase{"OnlyBlanks", "   ", "Number of command parameter is zero!"},
        ArgumentErrorCase{"NameIsCaseSensitive", "Query-rte", "Command is not exist!  Command:  \"Query-rte\""},
        ArgumentErrorCase{"QueryRteId", "query-rte x 0", "Parameter is not a number!"},
        ArgumentErrorCase{"QueryArg", "query-rte 4 zz", "Parameter is not a number!"},
        ArgumentErrorCase{"ConfigRteCount", "config-rte 1", kCount},
        ArgumentErrorCase{"ConfigRteMask", "config-rte g 9600", "Parameter 'PeripheralMask' is not a number!"},
        ArgumentErrorCase{"ConfigRteBaudIsDecimal", "config-rte 1 0x9600", "Parameter 'BaudRate' is not a number!"},
        ArgumentErrorCase{"ConfigMemoryCount", "config-memory 0", kCount},
        ArgumentErrorCase{"ConfigMemoryId", "config-memory x 0", "Parameter 'MemoryId' is not a number!"},
        ArgumentErrorCase{"ConfigMemoryAddress", "config-memory 0 x", "Parameter 'Address' is not a number!"},
        ArgumentErrorCase{"ReadCount", "read-memory 0 0", kCount},
        ArgumentErrorCase{"ReadMemory", "read-memory g 0 4", "Parameter 'Memory' is not a number!"},
        ArgumentErrorCase{"ReadAddress", "read-memory 0 g 4", "Parameter 'Address' is not a number!"},
        ArgumentErrorCase{"ReadLength", "read-memory 0 0 4k", "Parameter 'Length' is not a number!"},
        ArgumentErrorCase{"WriteCount", "write-memory 0 0", kCount},
        ArgumentErrorCase{"WriteMemory", "write-memory g 0 [[1]]", "Parameter 'Memory' is not a number!"},
        ArgumentErrorCase{"WriteAddress", "write-memory 0 g [[1]]", "Parameter 'Address' is not a number!"},
        ArgumentErrorCase{"WriteWord", "write-memory 0 0 [[1,x]]", "Parameter is not a number! value:  \"x\""},
        ArgumentErrorCase{"WriteMissingFile", "write-memory 0 0 /nonexistent/image.bin",
                          "Parameter 'path' is not exist!  Path:  \"/nonexistent/image.bin\""},
        ArgumentErrorCase{"VerifyEmptyWord", "verify-checksum 0 0 [[1,,2]]", "Parameter is not a number! value:  \"\""},
        ArgumentErrorCase{"VerifyCount", "verify-checksum 0 0 [[1]] x", kCount},
        ArgumentErrorCase{"EraseRegionCount", "erase-region 0x10000 0", kCount},
        ArgumentErrorCase{"EraseRegionId", "erase-region g 0 1", "Parameter 'MemoryId' is not a number!"},
        ArgumentErrorCase{"EraseRegionAddress", "erase-region 0 g 1", "Parameter 'Address' is not a number!"},
        ArgumentErrorCase{"EraseRegionLength", "erase-region 0 0 g", "Parameter 'Length' is not a number!"},
        ArgumentErrorCase{"EraseChipCount", "erase-chip", kCount},
        ArgumentErrorCase{"EraseChipId", "erase-chip g", "Parameter 'MemoryId' is not a number!"},
        ArgumentErrorCase{"LoadCount", "load-image", kCount},
        ArgumentErrorCase{"LoadMissingFile", "load-image /nonexistent/fw.bin",
                          "File is not exist!  File Path: \"/nonexistent/fw.bin\""},
        ArgumentErrorCase{"LoadEmptyFile", "load-image %EMPTY%", "File is empty!  File Path: \"%EMPTY%\""},
        ArgumentErrorCase{"ResetCount", "reset", kCount},
        ArgumentErrorCase{"ResetTypeIsDecimal", "reset 0x1", "Parameter 'ResetType' is not a number!"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
