// The UART transport against a bare pseudo-terminal peer: exact bytes sent,
// acknowledge handling, frame reception and every failure with its status
// and log line.

#include "logcapture.h"
#include "ptypeer.h"
#include "romprotocol.h"
#include "serialio.h"
#include "serialport.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include <termios.h>
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>

using namespace RomCmd;
using namespace std::chrono_literals;

namespace {

// SerialIO takes its port as a QVariant, so the record is wrapped here. Tests that don't care
// about the speed get 115200.
QVariant portHandle(const QString &path, int baudRate = 115200)
{
    SerialPortInfo port;
    port.portName = path;
    port.baudRate = baudRate;
    return QVariant::fromValue(port);
}

// The peer has no protocol of its own: it sends what a test hands it and collects what the host
// wrote. Each test therefore decides each byte of the exchange.
class SerialIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.isOpen());
        io = std::make_unique<SerialIO>(portHandle(peer.slavePath()));
        ASSERT_TRUE(io->isOpen());
        // Failure cases wait for silence: keep that short.
        io->setTimeout(150);
    }

    const unsigned char *u8(const QByteArray &bytes)
    {
        return reinterpret_cast<const unsigned char *>(bytes.constData());
    }

    // Declared before the host port, so the port is closed while its other end still exists.
    PtyPeer peer;
    std::unique_ptr<SerialIO> io;
};

} // namespace

TEST_F(SerialIOTest, WritePackageSendsFrameAndTakesAcknowledge)
{
    // A wrong byte and a missing byte are told apart. A wrong one gives PkgFailure and is logged
    // with its value; a missing one gives a status that names which of the two acknowledge bytes
    // never came. NAK and abort are valid answers and leave no log line.
    struct Case {
        const char *name;
        QByteArray reply;
        EPackageStatus status;
        const char *logged;
    } cases[] = {
        {"ok", bytesFromHex("5aa1"), PkgOk, nullptr},
        {"nak", bytesFromHex("5aa2"), PkgNak, nullptr},
        {"abort", bytesFromHex("5aa3"), PkgAbort, nullptr},
        {"unknown code", bytesFromHex("5a55"), PkgFailure, "Read ack error! Unknown ack code: 0x55"},
        {"no start byte", bytesFromHex("00"), PkgFailure, "Read ack error! Unexpected ack start: 0x00"},
        {"silence", QByteArray(), PkgReadAckStartFailed, "Read ack error!"},
        {"start only", bytesFromHex("5a"), PkgReadAckStatusFailed, "Read ack error!"},
    };
    const QByteArray payload = buildQueryRtePacket(0, 0);
    for (const Case &c : cases) {
        LogCapture log;
        // The reply is queued before the write, because writePackage sends and waits for the
        // acknowledge in one call on this thread. It follows that writePackage must not discard
        // pending input before it sends, or the answer would be lost.
        peer.send(c.reply);
        EXPECT_EQ(io->writePackage(u8(payload), payload.size()), c.status) << c.name;
        // The status member has to agree with the returned value, for success as well as for
        // failure.
        EXPECT_EQ(io->status, c.status) << c.name;
        // The whole frame of 14 bytes goes out in each case, whatever the answer is, because the
        // acknowledge is judged only after the write.
        EXPECT_EQ(peer.receive(14).toHex(' '), QByteArray("5a a5 08 00 01 01 00 00 00 00 00 00 75 e8"))
            << c.name;
        if (c.logged)
            EXPECT_EQ(log.critical(), QStringList{QString::fromLatin1(c.logged)}) << c.name;
        else
            EXPECT_TRUE(log.critical().isEmpty()) << c.name;
        // What the peer answered must not linger for the next case.
        peer.receive(-1, 20ms);
    }
}

TEST_F(SerialIOTest, ReadPackageSkipsNoiseAndAcknowledges)
{
    const QByteArray payload = buildResponsePacket(TagQueryRte, 0, bytesFromHex("00000156"));
    // The noise holds no 0x5A, so the first byte that can start a frame is the real one.
    peer.send(bytesFromHex("0013ff") + encodeUartFrame(payload));
    unsigned char buffer[kReceiveBufferSize];
    // Capacity on the way in, payload length on the way out; the marker, the length field and the
    // CRC are not counted.
    unsigned short length = sizeof buffer;
    EXPECT_EQ(io->readPackage(buffer, length), PkgOk);
    ASSERT_EQ(length, payload.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer), length), payload);
    EXPECT_EQ(peer.receive(2).toHex(' '), QByteArray("5a a1"));
}

TEST_F(SerialIOTest, ReadPackageFailures)
{
    // A frame of 26 bytes: marker 2, length 2, payload 20, CRC 2. The cases below cut it at chosen
    // places: 14 bytes leave 10 of the 20 payload bytes, 25 bytes leave one of the two CRC bytes.
    const QByteArray frame = encodeUartFrame(QByteArray(20, 'x'));
    QByteArray flipped = frame;
    // Index 10 lies behind the four leading bytes, so this is payload byte 6. It turns from 0x78
    // into 0x7C while the length and the CRC stay as they were, and only the CRC check can notice.
    flipped[10] = char(flipped[10] ^ 0x04);
    // Each status names the part of the frame at which reading stopped. Bytes that never start a
    // frame count as a time-out, just as silence does. Only a complete frame with a wrong CRC is
    // answered, with NAK.
    struct Case {
        const char *name;
        QByteArray sent;
        EPackageStatus status;
        const char *logged;    // nullptr: nothing logged
        const char *hostAck;   // what the host answers, hex
    } cases[] = {
        {"nothing", QByteArray(), PkgTimeOut, "Read timeout!", ""},
        {"noise only", bytesFromHex("0102"), PkgTimeOut, "Read timeout!", ""},
        {"bad marker", bytesFromHex("5a00"), PkgReadPayloadFailed, "Read payload error!", ""},
        {"no marker", bytesFromHex("5a"), PkgReadPayloadFailed, "Read payload error!", ""},
        {"short length", bytesFromHex("5aa514"), PkgReadPayloadLengthFailed,
         "Read payload length error!", ""},
        {"half the payload", frame.left(14), PkgReadPayloadBufferFailed,
         "Read payload buffer error!", ""},
        {"short crc", frame.left(frame.size() - 1), PkgReadCrcFailed, "Read crc error!", ""},
        {"flipped bit", flipped, PkgNak, nullptr, "5aa2"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        peer.send(c.sent);
        unsigned char buffer[kReceiveBufferSize];
        unsigned short length = sizeof buffer;
        EXPECT_EQ(io->readPackage(buffer, length), c.status) << c.name;
        // A caller may reuse the variable as the capacity for its next read, so a failed read must
        // not touch it.
        EXPECT_EQ(length, sizeof buffer) << c.name << ": length must stay unchanged";
        if (c.logged)
            EXPECT_EQ(log.critical(), QStringList{QString::fromLatin1(c.logged)}) << c.name;
        else
            EXPECT_TRUE(log.critical().isEmpty()) << c.name;
        // An empty expectation means that the host has to keep silent: it sends no NAK for a unit
        // that broke off.
        EXPECT_EQ(peer.receive(-1, 30ms).toHex(), QByteArray(c.hostAck)) << c.name;
    }
}

// The length field is the device's word, not the host's buffer size.
TEST_F(SerialIOTest, LengthBeyondBufferIsRefusedWithoutOverrun)
{
    // Two byte arrays in one struct lie side by side without padding. A unit of 100 bytes written
    // in full would run 36 bytes past the buffer and land in the guard.
    struct Guarded {
        unsigned char buffer[64];
        unsigned char guard[64];
    } memory;
    // 0xEE occurs in neither payload, so a single overwritten guard byte shows.
    std::memset(&memory, 0xEE, sizeof memory);

    LogCapture log;
    // Both units are queued at once. The second proves that the host drains exactly the rest of
    // the first: one byte too few or too many would spoil the next frame.
    peer.send(encodeUartFrame(QByteArray(100, 'A')) + encodeUartFrame(QByteArray(8, 'B')));
    unsigned short length = sizeof memory.buffer;
    EXPECT_EQ(io->readPackage(memory.buffer, length), PkgReadPayloadLengthFailed);
    // Still the capacity, which is why the next read can pass the same variable on.
    EXPECT_EQ(length, 64);
    EXPECT_EQ(log.critical(),
              QStringList{QStringLiteral("Read payload length error! length: 100 exceeds buffer: 64")});
    for (unsigned char byte : memory.guard)
        ASSERT_EQ(byte, 0xEE);
    EXPECT_EQ(peer.receive(2).toHex(' '), QByteArray("5a a2"));

    // The oversized unit was drained: the next one reads cleanly.
    EXPECT_EQ(io->readPackage(memory.buffer, length), PkgOk);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(memory.buffer), 8), QByteArray(8, 'B'));
}

TEST_F(SerialIOTest, WritesAfterHangUpFail)
{
    // Hangs up before the first byte is written, so the write fails at the header and not at a
    // later part of the frame.
    peer.hangUp();
    const QByteArray payload = buildResetPacket(0);
    LogCapture log;
    EXPECT_EQ(io->writePackage(u8(payload), payload.size()), PkgWriteHeaderFailed);
    // The log shows the acknowledge code in decimal: 161 is 0xA1.
    EXPECT_EQ(io->sendResponse(kAckOk), PkgSendResponseFailed);
    EXPECT_EQ(log.critical(), (QStringList{QStringLiteral("Write header error!"),
                                           QStringLiteral("Send response failed! resp: 161")}));
}

TEST(SerialIOClosed, EveryOperationReportsTheClosedPort)
{
    LogCapture log;
    // A failed open doesn't throw. The object stays usable, and the failure is kept in its status.
    SerialIO io(portHandle(QStringLiteral("/nonexistent/kvn-port")));
    EXPECT_FALSE(io.isOpen());
    EXPECT_EQ(io.status, PkgOpenDeviceFailed);
    EXPECT_EQ(log.critical(),
              (QStringList{QStringLiteral("Serial port open failed! Name: /nonexistent/kvn-port error: 0"),
                           QStringLiteral("Please ensure this tool have right permissions to open device!")}));

    // The time-out is stored even without an open port, and no log line is added for it.
    io.setTimeout(2000);
    EXPECT_EQ(io.timeout, 2000u);
    unsigned char buffer[16];
    unsigned short length = sizeof buffer;
    // The closed port is noticed before any transfer, so these calls return at once and don't use
    // up the 2000 ms.
    EXPECT_EQ(io.writePackage(buffer, 4), PkgOpenDeviceFailed);
    EXPECT_EQ(io.readPackage(buffer, length), PkgOpenDeviceFailed);
    EXPECT_EQ(io.waitAck(), PkgOpenDeviceFailed);
    const QString closed = QStringLiteral("Serial port is closed");
    // The first two lines come from the constructor. The three operations after it add one line
    // each.
    EXPECT_EQ(log.critical().mid(2), (QStringList{closed, closed, closed}));
}

TEST(SerialIOClosed, OverlongPathCountsAsFailedOpen)
{
    LogCapture log;
    // A path of 305 characters. It has to end as a missing device does, with the same status and
    // two log lines.
    SerialIO io(portHandle(QStringLiteral("/dev/") + QString(300, QLatin1Char('x'))));
    EXPECT_EQ(io.status, PkgOpenDeviceFailed);
    EXPECT_EQ(log.critical().size(), 2);
}

TEST(SerialIOClosed, ForeignHandleFallsBackToDefaults)
{
    // A handle that holds another type yields a default record: no name, 115200 baud, 8 data bits,
    // no parity, 1 stop bit. With the empty name the open then fails like that of a missing port.
    SerialIO io(QVariant::fromValue(UsbInfo()));
    EXPECT_EQ(io.portInfo().portName, QString());
    EXPECT_EQ(io.portInfo().baudRate, 115200);
    EXPECT_EQ(io.portInfo().dataBits, 8);
    EXPECT_EQ(io.portInfo().parity, 0);
    EXPECT_EQ(io.portInfo().stopBits, 1);
    EXPECT_EQ(io.status, PkgOpenDeviceFailed);
}

TEST(SerialIOLifecycle, CloseIsLoggedForEveryPort)
{
    PtyPeer peer;
    // The name with %3 checks that a path is logged as it stands: it must not be taken for a
    // placeholder when the line is put together.
    struct Case {
        const char *name;
        QString path;
        bool opens;
        const char *stderrText;
    } cases[] = {
        {"open port", peer.slavePath(), true, ""},
        {"missing port", QStringLiteral("/nonexistent/kvn-port"), false, "Could not open serial port.\n"},
        {"empty name", QString(), false, "Could not open serial port.\n"},
        {"name holding a %", QStringLiteral("/nonexistent/kvn%3port"), false, "Could not open serial port.\n"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        // The capture spans the whole life of the port, so output from opening and from closing is
        // both seen.
        testing::internal::CaptureStderr();
        {
            // The inner block ends the port's life here, because the close line is written on
            // destruction and has to be in the log before the checks below.
            SerialIO io(portHandle(c.path));
            EXPECT_EQ(io.isOpen(), c.opens) << c.name;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText) << c.name;
        // Exactly one line: opening logs nothing at this level, and closing logs once even if the
        // port never opened.
        ASSERT_EQ(log.info().size(), 1) << c.name;
        const QString line = log.info().first();
        EXPECT_TRUE(line.startsWith(QStringLiteral("serial close fd: "))) << c.name;
        EXPECT_TRUE(line.endsWith(QStringLiteral(" name: ") + c.path + QStringLiteral(" result: 0"))) << c.name;
        // The descriptor of an open port can be any number, so only the start and the end of its
        // line are checked. A port that failed to open has the fixed value -1.
        if (!c.opens) {
            EXPECT_EQ(line, QStringLiteral("serial close fd: -1 name: ") + c.path + QStringLiteral(" result: 0"));
        }
    }
}

TEST(SerialSetup, SpeedAndLineSettings)
{
    // An unsupported speed is no error: the setup returns 0, prints a warning and takes 57600.
    // That case comes last, after 4000000, so the fallback must really be written and can't be a
    // leftover.
    struct Case {
        int requested;
        speed_t speed;
        const char *printed;
    } cases[] = {
        {115200, B115200, ""},
        {921600, B921600, ""},
        {4000000, B4000000, ""},
        {128000, B57600, "Warning: unsupported standard baud rate(128000), set to default(57600)\n"},
    };
    PtyPeer peer;
    // One descriptor serves all the cases, hence each setup has to replace what the one before it
    // set.
    const int fd = serial_open(peer.slavePath().toLocal8Bit().constData());
    ASSERT_GE(fd, 0);
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(serial_setup(fd, c.requested), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        termios options;
        ASSERT_EQ(tcgetattr(fd, &options), 0);
        EXPECT_EQ(cfgetospeed(&options), c.speed) << c.requested;
        EXPECT_EQ(cfgetispeed(&options), c.speed) << c.requested;
        // CSIZE is a mask of several bits, so the field is cut out and compared whole. Testing for
        // the CS8 bits alone could not show the exact size.
        EXPECT_EQ(options.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(options.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        // Without ICANON, bytes arrive as they come and not line by line. Without ECHO, received
        // bytes are not sent back to the device as if the host had written them.
        EXPECT_EQ(options.c_lflag & (ICANON | ECHO), 0u);
    }
    EXPECT_EQ(serial_close(fd), 0);
}

TEST(SerialOpen, MissingDeviceWritesToStandardError)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(serial_open("/nonexistent/kvn-port"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not open serial port.\n");
}

// Only a terminal is a port: anything else is refused by name and left as it was.
TEST(SerialOpen, AnythingButATerminalIsRefusedUntouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("image.bin");
    {
        // The block closes the file, so its content is on disk before serial_open sees the path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("keep me");
    }
    const QString fifo = dir.filePath("fifo");
    // Nobody holds the other end of the fifo. An open that waited for a partner would hang the
    // test at this path.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // /dev/null is a character device, yet no terminal.
    for (const QString &path : {file, dir.path(), fifo, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        testing::internal::CaptureStderr();
        EXPECT_EQ(serial_open(path.toLocal8Bit().constData()), -1);
        const std::string err = testing::internal::GetCapturedStderr();
        // The message has to name the path, so that the user sees which port was refused.
        EXPECT_NE(err.find(path.toStdString()), std::string::npos) << err;
        EXPECT_NE(err.find("is not a terminal device"), std::string::npos) << err;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The content is intact only if the refused open neither truncated the file nor wrote to it.
    EXPECT_EQ(in.readAll(), QByteArray("keep me"));
}

// Ports programmed in parallel each keep their own wait.
TEST(SerialReadTimeout, BelongsToEachPort)
{
    PtyPeer fastPeer, slowPeer;
    SerialIO fast(portHandle(fastPeer.slavePath()));
    SerialIO slow(portHandle(slowPeer.slavePath()));
    ASSERT_TRUE(fast.isOpen() && slow.isOpen());
    slow.setTimeout(5000);
    fast.setTimeout(20);  // set last: must not shorten the slow port's wait

    // Waits on its own thread while the fast port is tried here. The future is declared after both
    // ports and is thus destroyed first. Its destructor joins the thread, so an early exit can't
    // pull the port away from under it.
    auto slowAck = std::async(std::launch::async, [&slow] { return slow.waitAck(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(fast.waitAck(), PkgReadAckStartFailed);
    // Two seconds is ample for a 20 ms wait on a loaded machine, yet well below the 5000 ms of the
    // slow port, so a mixed-up time-out would show.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

    // Arrives well after the fast port's 20 ms.
    std::this_thread::sleep_for(150ms);
    slowPeer.send(bytesFromHex("5aa1"));
    EXPECT_EQ(slowAck.get(), PkgOk);
}

// serial_read collects up to count bytes, each piece within the time-out;
// serial_read_available takes what is there after one wait.
TEST(SerialRead, StopsAtSilenceWithWhatArrived)
{
    PtyPeer peer;
    const int fd = serial_open(peer.slavePath().toLocal8Bit().constData());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(serial_setup(fd, 115200), 0);
    ASSERT_EQ(serial_set_read_timeout(fd, 50), 0);

    // The cases build on each other and keep their order: the fourth leaves "5678" in the line,
    // and the fifth sends nothing and reads just that. The counts stay within the 16 bytes of the
    // buffer.
    struct Case {
        const char *name;
        QByteArray sent;
        int count;
        QByteArray read;
    } cases[] = {
        {"all there", "abcdef", 6, "abcdef"},
        {"less than asked", "abc", 6, "abc"},
        {"silence", "", 4, ""},
        {"more than asked stays for later", "12345678", 4, "1234"},
        {"the rest", "", 8, "5678"},
    };
    for (const Case &c : cases) {
        peer.send(c.sent);
        char buffer[16] = {0};
        const int got = serial_read(fd, buffer, size_t(c.count));
        // A failed read may return a negative number, which QByteArray would take as a request to
        // look for the terminator; max turns it into an empty result.
        EXPECT_EQ(QByteArray(buffer, std::max(got, 0)), c.read) << c.name;
    }

    peer.send("xyz");
    char buffer[16] = {0};
    // Three bytes are returned although 16 were asked for: this call doesn't wait for the buffer
    // to fill. The second call finds nothing and returns 0 after its wait.
    EXPECT_EQ(serial_read_available(fd, buffer, sizeof buffer), 3);
    EXPECT_EQ(serial_read_available(fd, buffer, sizeof buffer), 0);

    // A line whose other end went away ends the read at once.
    peer.hangUp();
    // The end of the line counts as no data, 0, and not as an error.
    EXPECT_EQ(serial_read(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(serial_close(fd), 0);
}
