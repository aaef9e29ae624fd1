// How the runner takes a list apart: parameter checks and their lines, the
// verify expansion, the supported-command test, failures and their records.

#include <algorithm>

#include "runner_fixture.h"

using namespace runnertest;

namespace {

// Opens the device over USB-HID, where no speed change adds units to the wire log. SetUp() makes
// no link: each test gets one from newRomCmd() or beforeRunCmds(), or does without on purpose.
class RunnerLists : public ::testing::Test
{
protected:
    void SetUp() override { f.open(ESimTransport::Hid); }

    // Puts the device id in place of %1. A text without a %1 comes back unchanged, as with the row
    // for an unreadable read length.
    QString line(const char *text) const { return QString::fromUtf8(text).arg(f.deviceId); }

    RunnerFixture f;
};

// One command with a missing or unreadable parameter and the single line it must log.
struct ParamCase {
    const char *name;
    int type;
    QMap<QString, QString> params;
    const char *line;        // %1 is the device id
    bool asksMemorySize;     // erases ask the memory's size before checking
};

TEST_F(RunnerLists, MissingOrUnreadableParametersStopTheCommandBeforeTheDevice)
{
    // One word more than a command may carry: 257 times "1", joined by commas.
    const QString words257 = QStringList(QVector<QString>(257, "1").toList()).join(',');
    // The texts are compared exactly, down to "memory", "memory id" and "memoryId", which differ
    // from command to command. In the row with the trailing comma, "1,2," splits into three parts;
    // the last one is empty, so nothing stands between "value: " and the exclamation mark.
    const ParamCase cases[] = {
        {"ConfigRteNoRate", CmdConfigRte, {}, "Lack Parameter: baudRate! DeviceId: %1", false},
        {"ConfigRteBadRate", CmdConfigRte, {{"baudRate", "fast"}}, "Parameter is not a number! value: fast! DeviceId: %1", false},
        {"ConfigMemoryNoId", CmdConfigMemory, {{"address", "0"}}, "Lack Parameter: memory! DeviceId: %1", false},
        {"ConfigMemoryNoAddress", CmdConfigMemory, {{"memoryId", "0"}}, "Lack Parameter: address! DeviceId: %1", false},
        {"WriteNoId", CmdWriteMemory, {{"address", "0"}, {"word", "1"}}, "Lack Parameter: memory id! DeviceId: %1", false},
        {"WriteNoContent", CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}}, "Lack Parameter: write content! DeviceId: %1", false},
        {"WriteTrailingComma", CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", "1,2,"}},
         "Parameter is not a number! value: ! DeviceId: %1", false},
        {"WriteBadAddress", CmdWriteMemory, {{"memoryId", "0"}, {"address", "zz"}, {"word", "1"}},
         "Parameter is not a number! value: zz! DeviceId: %1", false},
        {"ReadNoId", CmdReadMemory, {{"address", "0"}, {"length", "4"}}, "Lack Parameter: memoryId! DeviceId: %1", false},
        {"ReadNoLength", CmdReadMemory, {{"memoryId", "0"}, {"address", "0"}}, "Lack Parameter: length! DeviceId: %1", false},
        {"ReadBadLength", CmdReadMemory, {{"memoryId", "0"}, {"address", "0"}, {"length", "4k"}}, "Parse length error! Length: 4k", false},
        {"LoadNoPath", CmdLoadImage, {}, "Lack Parameter: image path! DeviceId: %1", false},
        {"EraseRegionNoId", CmdEraseRegion, {{"address", "0"}, {"length", "4"}}, "Lack Parameter: memoryId! DeviceId: %1", false},
        {"EraseRegionNoLength", CmdEraseRegion, {{"memoryId", "0x10000"}, {"address", "0"}}, "Lack Parameter: length! DeviceId: %1", true},
        {"EraseChipNoId", CmdEraseChip, {}, "Lack Parameter: memoryId! DeviceId: %1", false},
        {"ResetNoType", CmdReset, {}, "Lack Parameter: reset type! DeviceId: %1", false},
        {"VerifyNoAddress", CmdVerifyChecksum, {{"memoryId", "0"}, {"word", "1"}}, "Lack Parameter: address! DeviceId: %1", false},
        {"GenKeyblobIsNotRunHere", CmdGenKeyblob, {}, "Can not find command: gen-keyblob", false},
        {"UnknownType", 99, {}, "Can not find command: ", false},
    };
    // A link is needed even though nothing is to be sent: without one, runCmd() returns false
    // before it looks at the parameters and logs nothing. newRomCmd() gives that link without the
    // query for supported commands.
    f.runner->newRomCmd();
    for (const ParamCase &c : cases) {
        SCOPED_TRACE(c.name);
        f.spies->logs.clear();
        f.spies->updates.clear();
        f.device.clearWireLog();

        EXPECT_FALSE(f.runner->runCmd(command(c.type, c.params)));
        // The whole list is compared, so a command with several faults must stop at the first and
        // log one line only.
        EXPECT_EQ(f.logs(LogError), QStringList{line(c.line)});
        // A region erase without a length has already asked for the memory size when the length is
        // found missing. Without a memory id there is nothing to ask about, so that row expects no
        // unit at all.
        EXPECT_EQ(f.hostTags(), c.asksMemorySize ? std::vector<uint8_t>{SimTag::QueryRte} : std::vector<uint8_t>{});
        // runCmd() is called directly here, and a command that stops at its parameters emits no
        // update; the start and failure records belong to runCmds().
        EXPECT_TRUE(f.updates().isEmpty());
    }

    // At most 256 words go into one command.
    f.spies->logs.clear();
    EXPECT_FALSE(f.runner->runCmd(command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", words257}})));
    EXPECT_EQ(f.logs(LogError), QStringList{line("Too many words! At most 256 words in one command. count: 257 DeviceId: %1")});
    // Dropping the first two characters, "1,", leaves exactly 256 words, the largest number
    // allowed. They fill 256 * 4 = 1024 bytes, so the last word lies at 1020 and reads 01 00 00
    // 00.
    EXPECT_TRUE(f.runner->runCmd(command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", words257.mid(2)}})));
    EXPECT_EQ(f.device.peek(kIlmId, 1020, 4), (SimBytes{1, 0, 0, 0}));
}

// A command that passes its parameter checks and then fails, either in the device through the
// given faults or because its file can't be opened.
struct FailureCase {
    const char *name;
    SimFaults faults;
    DownloadCommand cmd;
    const char *line;
    // True where the runner adds its hint about the boot mode: in these rows after a NAK or an
    // abort, not after an error status or a missing file.
    bool bootModeTip;
};

TEST_F(RunnerLists, DeviceFailuresGiveTheHandlersLineAndStopTheList)
{
    // The device answers unit 1 with a NAK.
    SimFaults nakFirst;
    nakFirst.ackForUnit[1] = SimAck::Nak;
    SimFaults resetFails;
    resetFails.statusForTag[SimTag::Reset] = SimStatus::Failure;
    // The device gives the command up and then claims success.
    SimFaults abortedClaimingSuccess;
    abortedClaimingSuccess.ackForUnit[1] = SimAck::Abort;
    // The abort has to win over the status that follows it: the rows using this fault expect false
    // and "status: Abort", although the device reports success.
    abortedClaimingSuccess.abortStatus = SimStatus::Success;
    // The lines repeat the parameters in a fixed form: ids and addresses as eight hexadecimal
    // digits, so "0x10000" shows as 0x00010000, but the words just as they were typed.
    const FailureCase cases[] = {
        {"AbortedWrite", abortedClaimingSuccess,
         command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", "0x1,0x2"}}),
         "Write memory failed!\r\n deviceId: %1 memoryId: 0x00000000 address: 0x00000000 buffer: 0x1,0x2 status: Abort",
         true},
        {"AbortedReset", abortedClaimingSuccess, command(CmdReset, {{"type", "0"}}),
         "Reset failed!\r\n deviceId: %1 resetType: 0 status: Abort", true},
        {"Nak", nakFirst, command(CmdConfigMemory, {{"memoryId", "0x10000"}, {"address", "0x80000000"}}),
         "Config Memory failed!\r\n deviceId: %1 memoryId: 0x00010000 address: 0x80000000 status: NAK", true},
        {"DeviceStatus", resetFails, command(CmdReset, {{"type", "0"}}),
         "Reset failed!\r\n deviceId: %1 resetType: 0 status: Command execute failed, check whether the boot mode is correct!",
         false},
        {"MissingFile", {}, command(CmdLoadImage, {{"imagePath", "/nonexistent/fw.bin"}}),
         "Load image failed!\r\n deviceId: %1 file path: /nonexistent/fw.bin status: Open device failed! Please ensure this "
         "tool have right permissions to open device!",
         false},
        // A path is filled in whole: a "%3" inside it is not a placeholder.
        {"VerifyMissingFile", {},
         command(CmdVerifyChecksum, {{"memoryId", "0"}, {"address", "0"}, {"imagePath", "/nonexistent/fw%3Av2.bin"},
                                     {"length", "16"}}),
         "Verify checksum failed!\r\n deviceId: %1 memoryId: 0x00000000 address: 0x00000000 file path: "
         "/nonexistent/fw%3Av2.bin file length: 16 status: Open device failed! Please ensure this tool have right "
         "permissions to open device!",
         false},
    };
    // The full mask has to be set before the link is made. Otherwise the support check could
    // refuse the list, and the failing command would never get to the device.
    f.device.setRomSupportedCommands(kAllTags);
    ASSERT_TRUE(f.runner->beforeRunCmds());
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        f.spies->logs.clear();
        f.spies->updates.clear();
        f.device.clearWireLog();
        f.device.setFaults(c.faults);
        // The chip erase behind the failing command is the probe: if the list went on after the
        // failure, its tag would turn up in the wire log.
        const QList<DownloadCommand> list{c.cmd, command(CmdEraseChip, {{"memoryId", "0x10000"}})};

        EXPECT_FALSE(f.runner->runCmds(list));
        QStringList expected{line(c.line)};
        if (c.bootModeTip)
            expected << "Please check whether the boot mode is correct!";
        // The device's own explanation may come first.
        EXPECT_EQ(f.logs(LogError).filter("failed!\r\n"), QStringList{expected.first()});
        EXPECT_EQ(f.logs(LogError).contains("Please check whether the boot mode is correct!"), c.bootModeTip);
        const std::vector<uint8_t> tags = f.hostTags();
        // No erase was sent, so the list stopped at the first command.
        EXPECT_EQ(std::count(tags.begin(), tags.end(), uint8_t(SimTag::Erase)), 0);
        const DownloadTaskInfo last = f.lastUpdate();
        EXPECT_EQ(last.status, DeviceStatusFailed);
        // The failure record names the failing command, number 1, and still counts both commands
        // of the list.
        EXPECT_EQ(last.commandIndex, 1);
        EXPECT_EQ(last.commandCount, 2);
        // The faults would otherwise stay active for what follows; the link itself is kept for all
        // rows.
        f.device.clearFaults();
    }
}

// One command and the line it must log. The line is a QString, not a literal with %1, because
// filling the id in by arg() would bring in the very effect under test.
struct DeviceIdCase {
    const char *name;
    uint8_t failingTag;  // 0: the command succeeds
    DownloadCommand cmd;
    LogLevel level;
    QString line;
};

// A device id (here a USB path) goes into every line as it is, whatever "%"
// it holds, and the numbers and texts after it still land in their places.
TEST(RunnerDeviceId, LinesShowAnIdHoldingPercentSignsAsGiven)
{
    RunnerFixture f;
    // Filled in one value after the other, such an id would break the line: after arg(id),
    // "DeviceId: %1 Progress: %2" holds "%1%3", and the next arg() would replace the %1 inside the
    // id instead of the %2 after it.
    f.hidPath = "/dev/hidraw-runner-%1%3";
    SimHidBus::instance().setIdleCompletionMs(kSimLoadQuietMs);
    // Done by hand because open() would choose a path of its own. As hidPath is set, close() still
    // detaches the device at the end.
    SimHidBus::instance().attach(f.hidPath, romcmdtest::kVendorId, romcmdtest::kProductId, f.device);
    UsbInfo usb;
    usb.devicePath = QString::fromStdString(f.hidPath);
    f.deviceId = usb.devicePath;
    f.handle = QVariant::fromValue(usb);
    // The fixture's transport is still at its default, USB-HID, which fits the UsbInfo in the
    // handle.
    f.makeRunner();
    f.device.setRomSupportedCommands(kAllTags);
    ASSERT_TRUE(f.runner->beforeRunCmds());

    const QString id = f.deviceId;
    // The output path carries placeholders as well, in falling order, so a line with both id and
    // path is tested for each of them.
    const QString outPath = f.dir.filePath("out%2%1.bin");
    const QString failed = QStringLiteral("status: Command execute failed, check whether the boot mode is correct!");
    // A failed read ends with a different hint from the other commands, although the device
    // returns the same status.
    const QString readFailed = QStringLiteral("status: Command execute failed, check the log file to get more details.");
    // The rows cover both kinds of line: the progress of a command that succeeds, with two words
    // making 8 bytes, and the failure lines of five command types.
    const DeviceIdCase cases[] = {
        {"Progress", 0, command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0x100"}, {"word", "1,2"}}), LogDebug,
         "Write Memory. DeviceId: " + id + " Progress: 8 Total: 8"},
        {"QueryRte", SimTag::QueryRte, command(CmdQueryRte, {{"rteId", "2"}}), LogError,
         "QueryRTE failed! deviceId: " + id + " rteId: 2 arg: 0 " + failed},
        {"ReadMemory", SimTag::ReadMemory, command(CmdReadMemory, {{"memoryId", "0"}, {"address", "0"}, {"length", "4"}}),
         LogError,
         "Read Memory failed!\r\n deviceId: " + id + " memoryId: 0x00000000 address: 0x00000000 length: 4 " + readFailed},
        {"ReadMemoryToFile", SimTag::ReadMemory,
         command(CmdReadMemory, {{"memoryId", "0"}, {"address", "0"}, {"length", "4"}, {"path", outPath}}), LogError,
         "Read Memory failed!\r\n deviceId: " + id + " memoryId: 0x00000000 address: 0x00000000 length: 4 filePath: "
             + outPath + " " + readFailed},
        {"EraseRegion", SimTag::Erase,
         command(CmdEraseRegion, {{"memoryId", "0x10000"}, {"address", "0x80000000"}, {"length", "4096"}}), LogError,
         "Erase region failed!\r\n deviceId: " + id + " memoryId: 0x00010000 address: 0x80000000 length: 4096 " + failed},
        {"Reset", SimTag::Reset, command(CmdReset, {{"type", "0"}}), LogError,
         "Reset failed!\r\n deviceId: " + id + " resetType: 0 " + failed},
    };
    for (const DeviceIdCase &c : cases) {
        SCOPED_TRACE(c.name);
        f.spies->logs.clear();
        SimFaults faults;
        // Tag 0 stands for no fault, so an entry for it must not be made.
        if (c.failingTag != 0)
            faults.statusForTag[c.failingTag] = SimStatus::Failure;
        f.device.setFaults(faults);
        EXPECT_EQ(f.runner->runCmd(c.cmd), c.failingTag == 0);
        // Only the presence of the line is checked, as others may stand beside it; all of them are
        // printed when it is missing.
        EXPECT_TRUE(f.logs(c.level).contains(c.line)) << f.allLogs().join(QLatin1Char('\n')).toStdString();
        f.device.clearFaults();
    }
}

TEST_F(RunnerLists, EmptyListAndMissingLink)
{
    // No link has been made yet. Both calls fail quietly: no log line, no record and nothing sent
    // to the device.
    EXPECT_FALSE(f.runner->runCmds({command(CmdReset, {{"type", "0"}})}));
    EXPECT_FALSE(f.runner->runCmd(command(CmdReset, {{"type", "0"}})));
    EXPECT_TRUE(f.allLogs().isEmpty());
    EXPECT_TRUE(f.updates().isEmpty());
    EXPECT_EQ(f.device.resetCount(), 0);

    f.runner->newRomCmd();
    // With a link, an empty list is a success, but there is no command to report, so not even a
    // finish record comes.
    EXPECT_TRUE(f.runner->runCmds({}));
    EXPECT_EQ(f.runner->taskInfo().commandCount, 0);
    EXPECT_TRUE(f.updates().isEmpty());
}

TEST(RunnerExpansion, WriteWithVerifyFlagGainsAVerifyRightAfterIt)
{
    // The expansion works on the list alone, so an empty handle and no device type are enough.
    RomCmd::DownloadCmd runner(QVariant(), DeviceNone);
    // Only the value "1" asks for a verify. The second set has "true", which leaves the write as
    // it is.
    const QMap<QString, QString> verified{{"memoryId", "0x10000"}, {"address", "0x80000000"}, {"imagePath", "/a.bin"},
                                          {"verifyChecksum", "1"}};
    const QMap<QString, QString> flagTrue{{"memoryId", "0"}, {"address", "0"}, {"word", "1"}, {"verifyChecksum", "true"}};
    // The expected types show where the verify goes: right behind its own write, not at the end of
    // the list. In the row with the reset, the first verify thus runs before the reset.
    struct Case {
        const char *name;
        QList<DownloadCommand> list;
        QList<int> types;
    } cases[] = {
        {"Empty", {}, {}},
        {"OnlyFlagOne", {command(CmdWriteMemory, flagTrue)}, {CmdWriteMemory}},
        {"Single", {command(CmdWriteMemory, verified)}, {CmdWriteMemory, CmdVerifyChecksum}},
        {"TwoWritesAroundAReset",
         {command(CmdWriteMemory, verified), command(CmdReset, {{"type", "0"}}), command(CmdWriteMemory, verified)},
         {CmdWriteMemory, CmdVerifyChecksum, CmdReset, CmdWriteMemory, CmdVerifyChecksum}},
        {"ReadWithFlagIsLeftAlone", {command(CmdReadMemory, verified)}, {CmdReadMemory}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DownloadCommand> before = c.list;
        const QList<DownloadCommand> out = runner.optimizeCmds(c.list);
        QList<int> types;
        for (const DownloadCommand &cmd : out)
            types << cmd.type;
        EXPECT_EQ(types, c.types);
        // Starts at 1 because a verify always has its write in front of it, so at(i - 1) exists.
        for (int i = 1; i < out.size(); ++i) {
            if (out.at(i).type != CmdVerifyChecksum)
                continue;
            // The verify takes over the write's parameters whole, the flag included. That adds no
            // further command, since the flag counts on writes only, as the row with the read
            // shows.
            EXPECT_EQ(out.at(i).params, out.at(i - 1).params);
            EXPECT_FALSE(out.at(i).id.isEmpty());
            // The verify is a command of its own, so it must not share the id of the write it came
            // from.
            EXPECT_NE(out.at(i).id, out.at(i - 1).id);
        }
        ASSERT_EQ(c.list.size(), before.size());
    }
}

// A list together with the mask of commands the ROM claims to support. The bit number is the tag:
// 0x1FE sets bits 1 to 8, and 0x7FE adds 9 and 10.
struct SupportCase {
    const char *name;
    uint32_t romMask;
    QList<DownloadCommand> list;
    // Name of the connect step the runner is working for; empty for an ordinary list.
    QString linkedStep;
    bool runs;
};

TEST_F(RunnerLists, ListsNeedingCommandsTheRomLacksAreRefusedWhole)
{
    const DownloadCommand verify = command(CmdVerifyChecksum, {{"memoryId", "0"}, {"address", "0"}, {"word", "0"}});
    const DownloadCommand writeVerified =
        command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", "0"}, {"verifyChecksum", "1"}});
    const DownloadCommand writeFlagTrue =
        command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0"}, {"word", "0"}, {"verifyChecksum", "true"}});
    const DownloadCommand query5 = command(CmdQueryRte, {{"rteId", "5"}});
    const DownloadCommand reset = command(CmdReset, {{"type", "0"}});
    // In the first row the reset is supported and the verify is not, and the reset must not run
    // either. The third row shows that the check sees the list after its expansion, as the write
    // alone would pass. Query 5 is refused on the smaller mask unless the connect step sends it.
    const SupportCase cases[] = {
        {"VerifyOnOldRom", 0x1FE, {reset, verify}, "", false},
        {"VerifyOnNewRom", 0x7FE, {verify}, "", true},
        {"ExpandedVerifyOnOldRom", 0x1FE, {writeVerified}, "", false},
        {"FlagOtherThanOne", 0x1FE, {writeFlagTrue}, "", true},
        {"SupportedQueryOnOldRom", 0x1FE, {query5}, "", false},
        {"SupportedQueryOfTheConnectStep", 0x1FE, {query5}, "linkedStepInfoQueryCmd", true},
    };
    for (const SupportCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before beforeRunCmds(), which asks the device for its supported commands; a later
        // change would not reach the check.
        f.device.setRomSupportedCommands(c.romMask);
        // A new runner for each row, so no mask or step name is carried over from the row before.
        f.makeRunner();
        f.runner->m_linkedStepName = c.linkedStep;
        ASSERT_TRUE(f.runner->beforeRunCmds());
        // Cleared after the link is made, so that what the log holds below comes from the list
        // alone.
        f.device.clearWireLog();
        f.spies->logs.clear();
        f.spies->updates.clear();

        EXPECT_EQ(f.runner->runCmds(c.list), c.runs);
        const QString refusal = "There exists not supported commands, please reconnect the device and try again!";
        if (c.runs) {
            EXPECT_FALSE(f.device.hostUnits().empty());
            EXPECT_EQ(f.lastUpdate().status, DeviceStatusFinish);
        } else {
            // Refusing the list whole means that not one unit goes out, not even for commands the
            // ROM does support.
            EXPECT_TRUE(f.device.hostUnits().empty());
            EXPECT_EQ(f.logs(LogError), QStringList{refusal});
            ASSERT_EQ(f.updates().size(), 1);
            const DownloadTaskInfo info = f.lastUpdate();
            EXPECT_EQ(info.status, DeviceStatusUnsupportedCommands);
            // The refusal comes before any command is started, so index, count and progress all
            // stay at 0 and this one record is all there is.
            EXPECT_EQ(info.commandIndex, 0);
            EXPECT_EQ(info.commandCount, 0);
            EXPECT_EQ(info.progress, 0);
            EXPECT_EQ(info.total, 0);
        }
        // Ends the link before the next row replaces the runner.
        f.runner->afterRunCmds();
    }
}

TEST_F(RunnerLists, VerifiedWriteRunsAsTwoCountedCommands)
{
    f.device.setRomSupportedCommands(kAllTags);
    ASSERT_TRUE(f.runner->beforeRunCmds());
    f.device.clearWireLog();
    EXPECT_TRUE(f.runner->runCmds(
        {command(CmdWriteMemory, {{"memoryId", "0"}, {"address", "0x10"}, {"word", "a5a5a5a5"}, {"verifyChecksum", "1"}})}));
    EXPECT_EQ(f.hostTags(), (std::vector<uint8_t>{SimTag::WriteMemory, SimTag::VerifyChecksum}));
    QList<int> started;
    for (const DownloadTaskInfo &info : f.updates()) {
        // The count is that of the expanded list: one command was given, but every record says 2.
        EXPECT_EQ(info.commandCount, 2);
        // Progress 0 marks the record at the start of a command; later ones have the same status
        // but a number of bytes. Type and index go into the list in pairs, so it reads write, 1,
        // verify, 2.
        if (info.status == DeviceStatusRunCommand && info.progress == 0)
            started << info.commandType << info.commandIndex;
    }
    EXPECT_EQ(started, (QList<int>{CmdWriteMemory, 1, CmdVerifyChecksum, 2}));
    EXPECT_EQ(f.lastUpdate().status, DeviceStatusFinish);
}

} // namespace
