// Moves a block of data into the simulated device with write-memory and back
// with read-memory through the UART transport, and prints the payload rate.
// Unpaced, the pseudo terminal is as fast as the machine: the figure shows
// the cost of the transport itself, beside a plain copy through a pseudo
// terminal. Paced, the device moves bytes at its line speed (baud / 10 bytes
// per second) and the figure is the share of that limit the payload gets.
//
// Usage: kvn_uart_bench [--paced] [--baud N] [--size BYTES]

#include "romprotocol.h"
#include "serialio.h"

#include "simdevice.h"
#include "simptyserver.h"

#include <QCoreApplication>
#include <QVariant>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace RomCmd;
using Clock = std::chrono::steady_clock;

namespace {

// Connects SerialIO to a simulated device through a pseudo terminal and times one write and one
// read of the same block. writeMemory sends a command packet that already carries the first bytes,
// then data packets, and waits for one closing status; readMemory gets the status first and the
// data after it. Both use the memory and address below, so main can compare the two blocks before
// it prints a rate. The program returns 0 on success, 1 when a step fails and 2 for bad arguments.
constexpr uint32_t kMemoryId = SimMemId::Ilm;
constexpr uint32_t kAddress = 0;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pointer leads into the array's own storage and is valid as long as the array. Passing a
// temporary, as writeMemory does, works because it lives until the whole call expression has
// ended.
const unsigned char *u8(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

bool responseOk(SerialIO &io, ERomSupportCMDType tag)
{
    unsigned char buffer[kReceiveBufferSize];
    // Goes in as the room in the buffer and comes back as the size received, which the decoding
    // needs.
    unsigned short length = sizeof buffer;
    if (io.readPackage(buffer, length) != PkgOk)
        return false;
    uint32_t status = 1;
    return decodeResponseStatus(buffer, length, status) && mapDeviceStatus(status, tag) == PkgOk;
}

bool writeMemory(SerialIO &io, const std::vector<unsigned char> &data)
{
    const auto length = uint32_t(data.size());
    // The size sent covers the header, 12 more bytes and as much data as the first packet may
    // carry, although the command states the full length.
    if (io.writePackage(u8(buildWriteMemoryPacket(kAddress, length, kMemoryId, data.data())),
                        kCommandHeaderSize + 12 + std::min<uint32_t>(length, kMaxFirstWriteBytes)) != PkgOk)
        return false;
    // One packet buffer for the whole transfer.
    unsigned char packet[kMaxHostPayload];
    // Starts behind the bytes the command packet took. A block no larger than kMaxFirstWriteBytes
    // skips the loop; one that is kMaxDataPacketBytes + 1 bytes larger takes two rounds, the
    // second with a piece of 1.
    size_t sent = std::min<size_t>(data.size(), kMaxFirstWriteBytes);
    while (sent < data.size()) {
        const int piece = int(std::min<size_t>(data.size() - sent, kMaxDataPacketBytes));
        const int size = fillDataPacket(packet, TagWriteMemory, data.data() + sent, piece);
        if (io.writePackage(packet, static_cast<unsigned short>(size)) != PkgOk)
            return false;
        sent += size_t(piece);
    }
    // The status is read once, after the last piece, so an error the device reports for the
    // transfer shows up here.
    return responseOk(io, TagWriteMemory);
}

bool readMemory(SerialIO &io, std::vector<unsigned char> &out, uint32_t length)
{
    const QByteArray command = buildReadMemoryPacket(kAddress, length, kMemoryId);
    if (io.writePackage(u8(command), static_cast<unsigned short>(command.size())) != PkgOk ||
        !responseOk(io, TagReadMemory))
        return false;
    out.clear();
    // Reserved up front so that growing the vector does not enter the measured time.
    out.reserve(length);
    unsigned char buffer[kReceiveBufferSize];
    while (out.size() < length) {
        // Set anew in each round, because readPackage replaces it with the size of the packet
        // received.
        unsigned short size = sizeof buffer;
        if (io.readPackage(buffer, size) != PkgOk)
            return false;
        const int data = dataPacketDataLength(size);
        // A packet without data would never bring the loop closer to its end. Leaving here makes
        // the size check below report the short read.
        if (data == 0)
            break;
        out.insert(out.end(), buffer + kCommandHeaderSize, buffer + kCommandHeaderSize + data);
    }
    return out.size() == length;
}

// Reference: the same bytes copied through a bare pseudo terminal, no
// protocol, one reader thread.
double rawPtyMegabytesPerSecond(size_t size)
{
    int master = -1, slave = -1;
    termios raw;
    std::memset(&raw, 0, sizeof raw);
    // Raw mode keeps the terminal from processing the bytes, so the reference measures plain
    // copying.
    cfmakeraw(&raw);
    if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0)
        return 0;
    std::vector<char> block(4096, 'x');
    const auto start = Clock::now();
    // The terminal buffers only a limited amount, so a large write would block forever without a
    // reader running at the same time.
    std::thread reader([master, size] {
        std::vector<char> sink(65536);
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(master, sink.data(), sink.size());
            if (n <= 0)
                break;
            got += size_t(n);
        }
    });
    size_t written = 0;
    while (written < size) {
        // The last block is cut to what is left: 10000 bytes go out as 4096, 4096 and 1808, unless
        // a write takes fewer.
        const ssize_t n = ::write(slave, block.data(), std::min(block.size(), size - written));
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // Joined before the clock is read, so the time runs until the reader has finished and not just
    // until the last write.
    reader.join();
    const double seconds = secondsSince(start);
    ::close(master);
    ::close(slave);
    return double(size) / seconds / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool paced = false;
    int baud = 921600;
    // 4 MiB, or 4194304 bytes.
    size_t size = 4u << 20;
    // An option without its value fails the check on i + 1 and ends in the usage message. The size
    // is parsed with base 0, so 0x1000 is accepted and means 4096.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--paced"))
            paced = true;
        else if (!std::strcmp(argv[i], "--baud") && i + 1 < argc)
            baud = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            size = size_t(std::strtoull(argv[++i], nullptr, 0));
        else {
            std::fprintf(stderr, "usage: %s [--paced] [--baud N] [--size BYTES]\n", argv[0]);
            return 2;
        }
    }
    // The transport's per-step logs are not what is measured.
    qSetMessagePattern(QString());
    // Debug, info and warning messages are dropped; critical and fatal ones still reach stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    SimDevice device;
    SimMemoryInfo memory;
    memory.id = kMemoryId;
    memory.kind = ESimMemoryKind::Ram;
    memory.startAddress = 0;
    // The end address is inclusive: 0x10000000 bytes from 0 end at 0x0FFFFFFF.
    memory.endAddress = 0x0FFFFFFF;
    memory.memorySize = 0x10000000;
    device.setMemoryInfo(memory);
    device.setLineSpeed(uint32_t(baud));
    SimPtyServer server(device);
    server.setPaced(paced);
    if (!server.start()) {
        std::fprintf(stderr, "cannot start the simulated device: %s\n", server.errorString().c_str());
        return 1;
    }

    SerialPortInfo port;
    // The path is taken after the server has started, and the transport then opens it like any
    // serial port.
    port.portName = server.slavePath();
    port.baudRate = baud;
    SerialIO io{QVariant::fromValue(port)};
    if (!io.isOpen())
        return 1;

    std::vector<unsigned char> data(size);
    // A fixed seed gives the same data in each run. Bits 16 to 23 are used because the lowest bits
    // of such a generator repeat after a few steps, and varied bytes let the comparison notice
    // packets lost or out of order.
    uint32_t seed = 12345;
    for (auto &byte : data) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(seed >> 16);
    }

    auto start = Clock::now();
    if (!writeMemory(io, data)) {
        std::fprintf(stderr, "write-memory failed: status %d\n", int(io.status));
        return 1;
    }
    // Taken after the closing status, so the time includes the device's answer and not just the
    // sending.
    const double writeSeconds = secondsSince(start);

    std::vector<unsigned char> back;
    start = Clock::now();
    if (!readMemory(io, back, uint32_t(size))) {
        std::fprintf(stderr, "read-memory failed: status %d\n", int(io.status));
        return 1;
    }
    const double readSeconds = secondsSince(start);
    // Compared after both times are taken, so checking does not slow the figures.
    if (back != data) {
        std::fprintf(stderr, "read-back differs from what was written\n");
        return 1;
    }

    const double writeRate = double(size) / writeSeconds;
    const double readRate = double(size) / readSeconds;
    if (paced) {
        // At 921600 baud the limit is 92160 B/s, so the default 4 MiB takes at least about 45
        // seconds each way.
        const double limit = baud / 10.0;
        std::printf("paced at %d baud, line limit %.0f B/s, %zu bytes each way\n", baud, limit, size);
        std::printf("  write-memory: %.0f B/s payload, ratio %.3f\n", writeRate, writeRate / limit);
        std::printf("  read-memory:  %.0f B/s payload, ratio %.3f\n", readRate, readRate / limit);
        // The slower direction decides the closing figure.
        std::printf("ratio %.3f\n", std::min(writeRate, readRate) / limit);
    } else {
        std::printf("unpaced, %zu bytes each way\n", size);
        std::printf("  write-memory: %.1f MB/s\n", writeRate / 1e6);
        std::printf("  read-memory:  %.1f MB/s\n", readRate / 1e6);
        // The reference runs after the transfers, with the same number of bytes. It shows 0.0 if
        // no pseudo terminal could be opened.
        std::printf("  reference, plain copy through a pseudo terminal: %.1f MB/s\n",
                    rawPtyMegabytesPerSecond(size));
    }
    return 0;
}
