// What the runner makes of the ROM's run-time records: the log text of each
// record, the stage learned from the life cycle, the step result map the
// views read, and the supported-command flag.

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

#include <functional>

#include "appconfiginfo.h"
#include "runner_fixture.h"

using namespace runnertest;

namespace {

// A row prepares the simulated device, runs a list and gives the exact text expected from the last
// record logged.
struct RecordCase {
    const char *name;
    ESimTransport transport;
    // May be null when the device's defaults will do. It runs before the link is opened, so the
    // values are in place for any query.
    std::function<void(SimDevice &)> setup;
    QList<DownloadCommand> list;  // the last command's record is checked
    const char *text;             // after "DeviceId: <id>\r\n"
};

// The range is inclusive: 0x80000000 to 0x80ffffff is 0x1000000 bytes, the 16 Mbytes shown.
const char kNorText[] =
    "Memory Property\r\n----------------------------\r\nMemory identifier: 0x00010000\r\nMemory unit size: 1 bytes\r\n"
    "Memory start address: 0x80000000\r\nMemory end address: 0x80ffffff\r\nMemory Size: 16 Mbytes\r\nMemory words: 8\r\n"
    "Page Size: 256 bytes\r\nSector Size: 4 Kbytes\r\nBlock Size: 64 Kbytes";

// Some values are wider than what is shown: life cycle 0x1234 prints as its low byte in hex, 34,
// and 0x302 prints as boot mode 2. Feature word 0x00010105 has four bits set and gives four lines.
// Mask 0x7FE sets bits 1 to 10 and gives ten command names. The LastCommand row configures a
// memory first, because the record tells of the command before the query.
const RecordCase kCases[] = {
    {"RomParameters", ESimTransport::Hid,
     [](SimDevice &d) {
         d.setRomVersion("V1.2.3");
         d.setSocRevision("A0.1.0");
         d.setLifecycle(0x1234);
         d.setFeatures(0x00010105);
     },
     {command(CmdQueryRte, {{"rteId", "0"}})},
     "ROM Version: V1.2.3\r\nSoC Revision: A0.1.0\r\nSoC LifeCycle: 34\r\nSupport Primary Boot\r\nSupport Serial Boot\r\n"
     "Support Secure Boot\r\nSupport ECDSA-P256\r\n"},
    {"SerialInterfaceOverUart", ESimTransport::Uart, nullptr, {command(CmdQueryRte, {{"rteId", "1"}})},
     "Active peripheral: UART\r\nBaud Rate: 115200"},
    {"SerialInterfaceOverUsb", ESimTransport::Hid, nullptr, {command(CmdQueryRte, {{"rteId", "1"}})},
     "Active peripheral: USB-HID"},
    {"LastCommand", ESimTransport::Hid, nullptr,
     {command(CmdConfigMemory, {{"memoryId", "0x10000"}, {"address", "0x80000000"}}), command(CmdQueryRte, {{"rteId", "2"}})},
     "Last Command Status Info\r\n----------------------------\r\nLast Command: configure-memory\r\nLast Command Status: 0"},
    {"BootStatus", ESimTransport::Hid, [](SimDevice &d) { d.setBootStatus(0x302, 5, 7); },
     {command(CmdQueryRte, {{"rteId", "3"}})},
     "Last Boot Status Info\r\n----------------------------\r\nboot mode: 2\r\nboot device: 5\r\nboot status: 7"},
    {"MemoryAttribute", ESimTransport::Hid, nullptr, {command(CmdQueryRte, {{"memory", "0x10000"}})}, kNorText},
    {"SupportedCommands", ESimTransport::Hid, [](SimDevice &d) { d.setRomSupportedCommands(0x7FE); },
     {command(CmdQueryRte, {{"rteId", "5"}})},
     "Supported commands:\r\nquery-rte\r\nconfig-memory\r\nwrite-memory\r\nread-memory\r\nload-image\r\nload-blfw\r\n"
     "erase-region\r\nerase-chip\r\nreset\r\nverify-checksum"},
};

TEST(RunnerRecords, EachRecordBecomesOneLogText)
{
    for (const RecordCase &c : kCases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        if (c.setup)
            c.setup(f.device);
        f.open(c.transport);
        f.runner->newRomCmd();
        f.runner->m_linkedStepName = "linkedStepInfoQueryCmd";

        // The ASSERT ends the whole test at the first row whose list fails, and prints the full
        // log to show why.
        ASSERT_TRUE(f.runner->runCmds(c.list)) << f.allLogs().join("\n").toStdString();
        // Records are told from other debug lines by their "DeviceId: " start. A list may log more
        // than one, so the last is compared.
        const QStringList records = f.logs(LogDebug).filter(QRegularExpression("^DeviceId: "));
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records.last(), QStringLiteral("DeviceId: %1\r\n").arg(f.deviceId) + QString::fromUtf8(c.text));
    }
}

// Marks every text of the context "QObject" it translates.
class MarkingTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report itself empty, and Qt's
    // installTranslator returns false for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // For other contexts the null string tells Qt that this translator has no text, so it goes
        // on to the next one or to the source text. An empty but non-null string would be taken as
        // the translation.
        return qstrcmp(context, "QObject") == 0 ? QStringLiteral("<%1>").arg(QString::fromUtf8(source)) : QString();
    }
};

TEST(RunnerRecords, FeatureTextsAreTranslatedWhenTheRecordArrives)
{
    // The feature table is built before any translator is installed; the
    // record shows each text in the language in force when it arrives.
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    RunnerFixture f;
    // Two bits are set, so exactly two marked lines are expected at the end of the record.
    f.device.setFeatures(0x00000101);
    f.open(ESimTransport::Hid);
    f.runner->newRomCmd();
    f.runner->m_linkedStepName = "linkedStepInfoQueryCmd";
    const bool ran = f.runner->runCmds({command(CmdQueryRte, {{"rteId", "0"}})});
    // The translator comes out before the first ASSERT, which may leave the function, so a failure
    // here does not leave marked texts for later tests.
    QCoreApplication::removeTranslator(&translator);
    ASSERT_TRUE(ran) << f.allLogs().join("\n").toStdString();
    const QStringList records = f.logs(LogDebug).filter(QRegularExpression("^DeviceId: "));
    ASSERT_FALSE(records.isEmpty());
    // Only the end is compared, since this test sets no versions or life cycle for the lines above
    // the features.
    EXPECT_TRUE(records.last().endsWith("\r\n<Support Primary Boot>\r\n<Support Secure Boot>\r\n"))
        << records.last().toStdString();
}

// The stage is 1 for a low byte up to 7 and 2 from 8 on, tested on both sides of the limit. 0x100
// has low byte 0 and so gives stage 1, which shows that the higher bits do not count.
TEST(RunnerRecords, LifeCycleLowByteChoosesTheStageAndFillsTheResultMap)
{
    struct Case {
        uint32_t lifecycle;
        int stage;
    } cases[] = {{0, 1}, {7, 1}, {8, 2}, {0xFF, 2}, {0x100, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lifecycle);
        RunnerFixture f;
        f.device.setRomSupportedCommands(0x7FE);
        f.device.setRomVersion("V2.0.1");
        f.device.setSocRevision("A1.0.0");
        f.device.setLifecycle(c.lifecycle);
        f.open(ESimTransport::Hid);
        f.runner->newRomCmd();
        f.runner->m_linkedStepName = "linkedStepInfoQueryCmd";

        // The supported-command record adds its key; a parameter record
        // starts the map afresh.
        ASSERT_TRUE(f.runner->runCmds({command(CmdQueryRte, {{"rteId", "5"}})}));
        EXPECT_EQ(f.runner->stepResultInfoMap().value("romSupportCmds"), QVariant(true));
        // With neither rteId nor memory given, the query fetches the parameter record, as the keys
        // below show.
        ASSERT_TRUE(f.runner->runCmds({command(CmdQueryRte, {})}));
        const QVariantMap map = f.runner->stepResultInfoMap();
        // QVariantMap sorts its keys, hence the alphabetical list. The exact match also proves
        // that romSupportCmds from the query before is gone.
        EXPECT_EQ(map.keys(), (QStringList{"lifecycle", "romVersion", "socRevision"}));
        EXPECT_EQ(map.value("romVersion").toString(), "V2.0.1");
        EXPECT_EQ(map.value("socRevision").toString(), "A1.0.0");
        // The type is checked apart from the value, because toUInt would give the same number for
        // a wider integer.
        EXPECT_EQ(map.value("lifecycle").userType(), int(QMetaType::UChar));
        EXPECT_EQ(map.value("lifecycle").toUInt(), c.lifecycle & 0xFF);
        EXPECT_EQ(f.runner->stage(), c.stage);
    }
}

// The flag starts from the device record, and beforeRunCmds then replaces it with what the ROM
// answers. 0x1FE lacks bits 9 and 10 of 0x7FE, and that clears the flag even if the record had set
// it.
TEST(RunnerRecords, SupportedCommandFlagFollowsTheRomBeforeARun)
{
    struct Case {
        const char *name;
        bool recordFlag;   // what the device record says
        uint32_t mask;
        bool queryFails;
        bool flag;
    } cases[] = {
        {"NewRom", false, 0x7FE, false, true},
        {"OldRomOverridesTheRecord", true, 0x1FE, false, false},
        {"FailedQueryClearsIt", true, 0x7FE, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        f.device.setRomSupportedCommands(c.mask);
        f.open(ESimTransport::Hid);
        // The QVariant yields a copy of the record, so the changed copy is put back. The runner
        // takes the flag when it is made, so makeRunner has to come after this.
        UsbInfo usb = f.handle.value<UsbInfo>();
        usb.isRomSupportNewCommands = c.recordFlag;
        f.handle = QVariant::fromValue(usb);
        f.makeRunner();
        EXPECT_EQ(f.runner->isRomSupportNewCommands(), c.recordFlag);
        if (c.queryFails) {
            SimFaults faults;
            faults.statusForTag[SimTag::QueryRte] = SimStatus::Failure;
            f.device.setFaults(faults);
        }
        // A failed query clears the flag but does not stop the run: beforeRunCmds must return true
        // in all three rows.
        EXPECT_TRUE(f.runner->beforeRunCmds());
        EXPECT_TRUE(f.runner->hasRomCmd());
        EXPECT_EQ(f.runner->isRomSupportNewCommands(), c.flag);
    }
}

// Before an erase the runner asks for the memory's properties and keeps the size in MiB. 4096 MiB
// is 0x100000000 bytes, one more than 32 bits can count, so a 32-bit byte count would wrap to 0.
TEST(RunnerRecords, EraseTimeOutFollowsTheMemorySize)
{
    struct Case {
        const char *name;
        const char *memoryId;
        bool queryFails;
        uint64_t flashSizeMiB;
    } cases[] = {
        {"Nor16MiB", "0x10000", false, 16},
        {"Emmc4GiBDoesNotWrap", "0x30000", false, 4096},
        {"NoReply", "0x10000", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        f.open(ESimTransport::Hid);
        f.runner->newRomCmd();
        if (c.queryFails) {
            SimFaults faults;
            // The device does answer here, with an error status, so the exchange is complete and
            // the erase may follow.
            faults.statusForTag[SimTag::QueryRte] = SimStatus::InvalidMemoryId;
            f.device.setFaults(faults);
        }
        f.runner->runCmd(command(CmdEraseChip, {{"memoryId", c.memoryId}}));
        EXPECT_EQ(f.runner->flashSizeMiB(), c.flashSizeMiB);
        EXPECT_EQ(f.logs(LogError).filter("QueryRTE failed!").size(), c.queryFails ? 1 : 0);
        // The erase goes out in each row, also after the refused query, which leaves the size at 0
        // and logs one error.
        EXPECT_EQ(f.hostTags().back(), SimTag::Erase);
    }
}

// The runner takes the protocol core's rule: a memory query the device
// answers only after the time-out leaves the line out of step, and the erase
// that would follow is not sent.
TEST(RunnerRecords, EraseIsNotSentAfterAMemoryQueryAnsweredTooLate)
{
    RunnerFixture f;
    // The time-out lives in a process-wide object, so the old value is saved and put back once the
    // command has run.
    const int previousTimeout = AppConfigInfo::instance().cmdTimeout;
    AppConfigInfo::instance().cmdTimeout = 200;
    f.open(ESimTransport::Hid);
    f.runner->newRomCmd();
    SimFaults faults;
    // The answer comes at 1200 against a time-out of 200, so the runner has given up long before
    // it arrives.
    faults.ackDelayForTag[SimTag::QueryRte] = 1200;
    f.device.setFaults(faults);
    EXPECT_FALSE(f.runner->runCmd(command(CmdEraseChip, {{"memoryId", "0x10000"}})));
    AppConfigInfo::instance().cmdTimeout = previousTimeout;
    // The query must be the only command on the wire. Compare the refused query in the test above,
    // where the erase is still sent.
    EXPECT_EQ(f.hostTags(), std::vector<uint8_t>{SimTag::QueryRte});
    EXPECT_EQ(f.logs(LogError).filter("Erase all failed!").size(), 1);
}

} // namespace
