// The OTP checks of a list: the range of the SoC's fuse map and the lock
// word the device holds in OTP word 0 (bit b locks words 4b to 4b+3).

#include "runner_fixture.h"

using namespace runnertest;

namespace {

// Each row gets a fresh runner and simulated device. The test selects socOtpId and sets lockWord,
// or makes its read fail, then hands list to checkOTPWordRWAttribute and compares the verdict, the
// wire traffic and the last error line.
struct OtpCase {
    const char *name;
    QString socOtpId;      // memory-view value of the SoC's OTP entry; empty = none
    uint32_t lockWord;
    bool lockReadFails;
    QList<DownloadCommand> list;
    bool passes;
    // 0 skips the status check. BadReadLength needs that, as it is refused with a log line but no
    // OTP status is expected of it.
    int status;            // task status on refusal
    const char *line;      // level-3 line on refusal; %1 is the device id
    // True asks for exactly one ReadMemory on the wire in the first check, false for no traffic.
    // BadReadLength has it true: the lock word is fetched even though the list is refused for its
    // length text.
    bool readsLockWord;
};

// The span of a write comes from the number of comma-separated words: "1,2" at 0x7E covers words
// 126 and 127.
DownloadCommand otpWrite(const QString &id, const QString &address, const QString &words)
{
    return command(CmdWriteMemory, {{"memoryId", id}, {"address", address}, {"word", words}});
}

// The length counts words, not bytes: 0x7D with length 4 covers 125 to 128, one past the end of a
// 128-word map.
DownloadCommand otpRead(const QString &id, const QString &address, const QString &length)
{
    return command(CmdReadMemory, {{"memoryId", id}, {"address", address}, {"length", length}});
}

// The map has 128 words, so 127 is the last index. Lock word 0x4 has bit 2 set and locks words 8
// to 11; a write of three words at 6 touches 6, 7 and 8, and the message names 8, the first locked
// one. Memory ids are compared by value, so 0x00020000 and 131072 both mean 0x20000. The rows for
// another memory and for a SoC without OTP set all lock bits, so that a check made by mistake
// would refuse them.
const OtpCase kCases[] = {
    {"LastTwoWordsFit", "0x20000", 0, false, {otpWrite("0x20000", "0x7E", "1,2")}, true, 0, "", true},
    {"PastTheLastWord", "0x20000", 0, false, {otpWrite("0x20000", "0x7F", "1,2")}, false, DeviceStatusOtpRangeError,
     "The address and length exceed OTP word length! address: 127 length: 2", true},
    {"ReadLengthCountsWords", "0x20000", 0, false, {otpRead("0x20000", "0x7D", "4")}, false, DeviceStatusOtpRangeError,
     "The address and length exceed OTP word length! address: 125 length: 4", true},
    {"BitZeroLocksWordThree", "0x20000", 0x1, false, {otpWrite("0x20000", "0x3", "5")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 3", true},
    {"BitZeroLeavesWordFour", "0x20000", 0x1, false, {otpWrite("0x20000", "0x4", "5")}, true, 0, "", true},
    {"BitThirtyOneLocksTheLastGroup", "0x20000", 0x80000000u, false, {otpRead("0x20000", "0x7C", "4")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 124", true},
    {"SpanIntoALockedGroup", "0x20000", 0x4, false, {otpWrite("0x20000", "0x6", "1,2,3")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 8", true},
    {"LongIdNamesTheSameMemory", "0x20000", 0x1, false, {otpWrite("0x00020000", "0x0", "5")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 0", true},
    {"DecimalIdNamesTheSameMemory", "0x20000", 0x1, false, {otpWrite("131072", "0x1", "5")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 1", true},
    {"SocGivesTheLongForm", "0x00020000", 0x1, false, {otpRead("0x20000", "0x2", "1")}, false,
     DeviceStatusOtpHardLocked, "OTP word is locked and cannot be read or wrote! word index: 2", true},
    {"BadReadLength", "0x20000", 0, false, {otpRead("0x20000", "0x0", "four")}, false, 0, "Parse length error! Length: four",
     true},
    {"OtherMemoriesAreNotChecked", "0x20000", 0xFFFFFFFFu, false, {otpWrite("0x0", "0x7F", "1,2,3")}, true, 0, "", false},
    {"SocWithoutOtp", "", 0xFFFFFFFFu, false, {otpWrite("0x20000", "0x0", "1")}, true, 0, "", false},
    {"UnreadableLockWordRefusesWrites", "0x20000", 0, true, {otpRead("0x20000", "0x8", "1"), otpWrite("0x20000", "0x8", "1")},
     false, DeviceStatusOtpHardLocked, "OTP lock word cannot be read, OTP words cannot be written! DeviceId: %1", true},
    {"UnreadableLockWordStillAllowsReads", "0x20000", 0, true, {otpRead("0x20000", "0x8", "1")}, true, 0, "", true},
};

// The list is checked twice per row: the first call is for the verdict and messages, the second
// shows whether the lock word was kept.
TEST(RunnerOtp, RangeAndLockChecksOfAList)
{
    for (const OtpCase &c : kCases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        f.open(ESimTransport::Hid);
        selectTestSoc(c.socOtpId, 128);
        f.device.setOtpWord(0, c.lockWord);
        if (c.lockReadFails) {
            // The fault goes by command tag, so it hits the read of the lock word and stays in
            // force for the second check below.
            SimFaults faults;
            faults.statusForTag[SimTag::ReadMemory] = SimStatus::ReadDisallowed;
            f.device.setFaults(faults);
        }
        f.runner->newRomCmd();

        EXPECT_EQ(f.runner->checkOTPWordRWAttribute(c.list), c.passes);
        const std::vector<uint8_t> tags = f.hostTags();
        // Comparing the whole vector also rules out one read per command: the list of
        // UnreadableLockWordRefusesWrites has two OTP commands and still causes one read.
        EXPECT_EQ(tags, c.readsLockWord ? std::vector<uint8_t>{SimTag::ReadMemory} : std::vector<uint8_t>{});
        if (c.readsLockWord && !c.lockReadFails) {
            // The bits are kept as text of 32 binary digits, highest bit first and padded with
            // zeros. For 0x1 that is 31 zeros and a 1, so bit b is the character at 31 - b.
            EXPECT_EQ(f.runner->m_otpLockBits, QStringLiteral("%1").arg(c.lockWord, 32, 2, QLatin1Char('0')));
        }
        const QStringList errors = f.logs(LogError);
        if (c.passes) {
            // Only lines that mention OTP are ruled out, because a row can pass although the
            // device refused the read of the lock word, and that may log errors of its own.
            EXPECT_TRUE(errors.filter("OTP").isEmpty()) << errors.join("\n").toStdString();
        } else {
            ASSERT_FALSE(errors.isEmpty());
            EXPECT_EQ(errors.last(), QString::fromUtf8(c.line).arg(f.deviceId));
        }
        if (c.status != 0) {
            EXPECT_EQ(f.runner->taskInfo().status, c.status);
            // The task info names CmdReadMemory even where the refused command is a write.
            EXPECT_EQ(f.runner->taskInfo().commandType, CmdReadMemory);
        }
        // The lock word, once known, is kept for the runner's life.
        f.device.clearWireLog();
        // The verdict is ignored here; only the traffic of this second call matters.
        f.runner->checkOTPWordRWAttribute(c.list);
        const bool readAgain = !f.hostTags().empty();
        // A failed read leaves nothing to keep, so the next check asks the device again. The other
        // rows stay silent, either because the word is known or because no OTP check is due.
        EXPECT_EQ(readAgain, c.lockReadFails);
        f.close();
    }
    // The selected SoC is not tied to the fixture's life, so it is cleared for the tests that
    // follow.
    selectTestSoc(QString(), 0);
}

} // namespace

// A SoC with an OTP memory but no fuse map gives no word count to check a
// range against: the device checks its own range. The lock word still
// refuses locked words.
TEST(RunnerOtp, WithoutAFuseMapOnlyTheLockWordIsChecked)
{
    // With a 128-word map the first row would be refused, as its two words start at 127. Word
    // 0x100 is 256, beyond the 128 words that 32 lock bits can cover, so no bit locks it and the
    // read must pass.
    const struct {
        const char *name;
        DownloadCommand command;
        bool passes;
    } cases[] = {
        {"WordsPastAnyFuseMap", otpWrite("0x20000", "0x7F", "1,2"), true},
        {"ReadOfUnlockedWords", otpRead("0x20000", "0x100", "4"), true},
        {"LockedWord", otpWrite("0x20000", "0x5", "1"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RunnerFixture f;
        f.open(ESimTransport::Hid);
        // The id is still given, so the memory is recognised as OTP; the word count of 0 is what
        // stands for the missing fuse map.
        selectTestSoc(QStringLiteral("0x20000"), 0);
        f.device.setOtpWord(0, 0x2);  // words 4 to 7 locked
        f.runner->newRomCmd();
        EXPECT_EQ(f.runner->checkOTPWordRWAttribute({c.command}), c.passes);
        const QStringList errors = f.logs(LogError);
        EXPECT_TRUE(errors.filter("exceed OTP word length").isEmpty()) << errors.join("\n").toStdString();
        // The lock message must be there exactly when the row is refused, which ties the refusal
        // to the lock word and not to some other error.
        EXPECT_EQ(errors.filter("OTP word is locked").isEmpty(), c.passes);
        f.close();
    }
    selectTestSoc(QString(), 0);
}
