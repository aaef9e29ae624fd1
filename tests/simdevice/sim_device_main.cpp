// Serves one simulated device on a pseudo terminal for process-level tests.
// The first line on standard output is the terminal path to open as a serial
// port. The program runs until it is killed (SIGTERM, SIGINT, SIGHUP) or its
// standard input closes.

#include "simptyserver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Goes to standard output for --help and to standard error after a wrong option. The defaults in
// parentheses are not set in main, so a change to them in the device or server has to be repeated
// here.
const char* kUsage =
    "usage: kvn_sim_device [options]\n"
    "  --rom-version TEXT        version reported now, e.g. V1.0 (mask ROM) or F1.0 (firmware)\n"
    "  --firmware-version TEXT   version after a load-image (F1.0)\n"
    "  --soc-revision TEXT       e.g. A1.1.0\n"
    "  --lifecycle N             life cycle word\n"
    "  --features N              feature word\n"
    "  --rom-commands MASK       supported-command mask of the mask ROM\n"
    "  --fw-commands MASK        supported-command mask of the firmware\n"
    "  --baud N                  line speed at power-on (115200)\n"
    "  --load-effect none|stay|leave   what a load-image does (stay)\n"
    "  --restart-ms N            how long a restart keeps the device away\n"
    "  --strict                  refuse unerased flash writes and unconfigured flash\n"
    "  --pace                    pace bytes at the line speed\n"
    "  --idle-ms N               quiet time that completes an image (200)\n"
    "  --read-chunk N            data bytes per read-memory packet (508)\n"
    "  --otp-word INDEX=VALUE    preset an OTP word\n"
    "  --otp-lock GROUP          refuse writes to an OTP group of four words\n"
    "  --nak-unit N | --abort-unit N | --drop-unit N   acknowledge the N-th host unit so\n"
    "  --abort-status WORD       status of the response after an Abort (0 claims success)\n"
    "  --endless-noise N         acknowledge the N-th host unit, then send text without end\n"
    "  --status TAG=WORD         answer every command with this tag with this status\n"
    "  --ack-delay MS | --response-delay MS\n"
    "  --ack-delay-tag TAG=MS    delay the acknowledge of units with this tag\n"
    "  --check-speed             drop bytes the host sends at another speed than the device's\n"
    "  --corrupt-crc N | --bad-marker N | --oversized N   fault on the N-th device frame\n"
    "  --oversized-whole N       length field 0xFFFF on the N-th device frame, that many bytes behind it\n"
    "  --truncate N:BYTES        cut the N-th device frame to BYTES bytes\n"
    "  --trickle N:MS            send the N-th device frame one byte every MS ms\n"
    "  --noise N                 line noise before the N-th device frame\n"
    "  --silent                  never answer\n"
    "  --wire-log FILE           write every wire event to FILE on exit\n"
    "  --ignore-stdin            do not stop when standard input closes\n";

// Base 0 lets the prefix choose the base: "10" is 10, "0x10" is 16 and "010" is 8. Reading stops
// at the first character that is no digit, and text without a leading number gives 0.
uint32_t num(const char* text)
{
    return uint32_t(std::strtoul(text, nullptr, 0));
}

// Relies on num stopping at the separator: "5=0x20" gives 5 and 32. Without a separator the second
// value is 0.
std::pair<uint32_t, uint32_t> pairOf(const char* text, char sep)
{
    const char* s = std::strchr(text, sep);
    return {num(text), s ? num(s + 1) : 0};
}

// These words start the lines of the wire log, so whatever reads the log depends on them. The
// switch has no default, which lets a compiler warn when a new kind is not handled.
const char* kindName(SimWireEvent::EKind kind)
{
    switch (kind) {
    case SimWireEvent::HostUnit: return "host-unit";
    case SimWireEvent::HostAck: return "host-ack";
    case SimWireEvent::DeviceUnit: return "device-unit";
    case SimWireEvent::DeviceAck: return "device-ack";
    case SimWireEvent::Noise: return "noise";
    }
    return "?";
}

} // namespace

// Options go straight into the device and the server, except for the faults, which are gathered
// first. Then signals are blocked, the server starts, the terminal path is printed and the program
// waits for a reason to stop. It returns 2 for a wrong option, 1 when the server cannot start and
// 0 after a normal stop.
int main(int argc, char** argv)
{
    // Declared before the server, which refers to it, so that it is destroyed after it.
    SimDevice device;
    SimPtyServer server(device);
    // Options that name the same frame add up: "--corrupt-crc 2 --noise 2" puts both faults on
    // frame 2. The nak, abort and drop options share one entry per host unit, so the last one
    // given for a unit wins; 0 there is the dropped acknowledge.
    SimFaults faults;
    std::string wireLog;
    bool ignoreStdin = false;

    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes the next argument and moves i past it, so it may be called only once per option.
        // For "--baud 9600" at index 1 it leaves i at 2, and the loop goes on at 3. The argument
        // is taken as it is, even if it starts with dashes.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "option %s needs a value\n%s", opt.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (opt == "--rom-version") device.setRomVersion(value());
        else if (opt == "--firmware-version") device.setFirmwareVersion(value());
        else if (opt == "--soc-revision") device.setSocRevision(value());
        else if (opt == "--lifecycle") device.setLifecycle(num(value()));
        else if (opt == "--features") device.setFeatures(num(value()));
        else if (opt == "--rom-commands") device.setRomSupportedCommands(num(value()));
        else if (opt == "--fw-commands") device.setFirmwareSupportedCommands(num(value()));
        else if (opt == "--baud") device.setLineSpeed(num(value()));
        else if (opt == "--load-effect") {
            // Kept in a variable because it is compared twice, and a second value() would swallow
            // another argument. Any word but "none" and "leave" selects Stay.
            const std::string e = value();
            device.setLoadEffect(e == "none" ? ESimLoadEffect::None
                                 : e == "leave" ? ESimLoadEffect::LeaveAndReturn : ESimLoadEffect::Stay);
        }
        else if (opt == "--restart-ms") device.setRestartTimeMs(int(num(value())));
        else if (opt == "--strict") device.setStrict(true);
        else if (opt == "--pace") server.setPaced(true);
        else if (opt == "--idle-ms") server.setIdleCompletionMs(int(num(value())));
        else if (opt == "--read-chunk") device.setReadChunkSize(int(num(value())));
        else if (opt == "--otp-word") { auto p = pairOf(value(), '='); device.setOtpWord(p.first, p.second); }
        else if (opt == "--otp-lock") device.lockOtpGroup(num(value()));
        else if (opt == "--nak-unit") faults.ackForUnit[int(num(value()))] = SimAck::Nak;
        else if (opt == "--abort-unit") faults.ackForUnit[int(num(value()))] = SimAck::Abort;
        else if (opt == "--drop-unit") faults.ackForUnit[int(num(value()))] = 0;
        else if (opt == "--abort-status") faults.abortStatus = num(value());
        else if (opt == "--endless-noise") faults.endlessNoiseAfterUnit = int(num(value()));
        else if (opt == "--status") { auto p = pairOf(value(), '='); faults.statusForTag[uint8_t(p.first)] = p.second; }
        else if (opt == "--ack-delay") faults.ackDelayMs = int(num(value()));
        else if (opt == "--response-delay") faults.responseDelayMs = int(num(value()));
        else if (opt == "--ack-delay-tag") { auto p = pairOf(value(), '='); faults.ackDelayForTag[uint8_t(p.first)] = int(p.second); }
        else if (opt == "--check-speed") server.setCheckHostSpeed(true);
        else if (opt == "--corrupt-crc") faults.frame[int(num(value()))].corruptCrc = true;
        else if (opt == "--bad-marker") faults.frame[int(num(value()))].badMarker = true;
        else if (opt == "--oversized") faults.frame[int(num(value()))].oversizedLength = true;
        else if (opt == "--oversized-whole") {
            // The reference lets both flags go to one frame entry with a single call of value().
            // The first flag is the one --oversized sets; the second adds the bytes behind the
            // length field.
            SimFrameFault& f = faults.frame[int(num(value()))];
            f.oversizedLength = true;
            f.fillAnnounced = true;
        }
        else if (opt == "--trickle") { auto p = pairOf(value(), ':'); faults.frame[int(p.first)].trickleMs = int(p.second); }
        else if (opt == "--truncate") { auto p = pairOf(value(), ':'); faults.frame[int(p.first)].truncateTo = int(p.second); }
        else if (opt == "--noise") faults.frame[int(num(value()))].noiseBefore = {0x00, 0x13, 0x37};
        else if (opt == "--silent") faults.silent = true;
        else if (opt == "--wire-log") wireLog = value();
        else if (opt == "--ignore-stdin") ignoreStdin = true;
        else if (opt == "-h" || opt == "--help") { std::fputs(kUsage, stdout); return 0; }
        else {
            std::fprintf(stderr, "unknown option %s\n%s", opt.c_str(), kUsage);
            return 2;
        }
    }
    // Handed over once the loop is done, so the order of the options does not matter, and before
    // the server starts, so the first unit and frame are covered already.
    device.setFaults(faults);
    // Events are recorded only when there is a file to write them to.
    device.setWireLogging(!wireLog.empty());

    // Signals are taken as events, so the program can stop cleanly.
    sigset_t signals;
    // A signalfd delivers only signals that are blocked; otherwise their default action would end
    // the process before the log is written. Blocking comes before server.start() because a new
    // thread inherits the mask of the one that creates it.
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int sfd = signalfd(-1, &signals, SFD_CLOEXEC);

    if (!server.start()) {
        std::fprintf(stderr, "%s\n", server.errorString().c_str());
        return 1;
    }
    // Printed only after a successful start, so whoever reads the line can open the terminal at
    // once.
    std::printf("%s\n", server.slavePathStd().c_str());
    // Standard output into a pipe is buffered in full; without the flush a parent process would
    // wait for the path in vain.
    std::fflush(stdout);

    for (;;) {
        // poll skips a negative descriptor and reports no events for it, which is how
        // --ignore-stdin takes standard input out of the wait.
        pollfd fds[2] = {{sfd, POLLIN, 0}, {ignoreStdin ? -1 : 0, POLLIN, 0}};
        // An interrupted wait is simply started again.
        if (poll(fds, 2, -1) < 0)
            continue;
        // The signal itself is not read, since each of the three means the same: stop.
        if (fds[0].revents)
            break;
        // Closing the other end also sets revents, and the read then returns 0 and ends the loop.
        // Data that does arrive is thrown away; left unread, it would make each following poll
        // return at once.
        if (fds[1].revents) {
            char buf[256];
            if (::read(0, buf, sizeof buf) <= 0)
                break;
        }
    }
    // Stopped before the log is walked, so the file describes a finished session.
    server.stop();
    if (!wireLog.empty()) {
        // An existing file is overwritten.
        std::ofstream out(wireLog);
        static const char* hex = "0123456789ABCDEF";
        // One line per event, the kind and then its bytes as two hex digits each: a device
        // acknowledge of 0x5A 0xA1 becomes "device-ack 5A A1". For 0x5A the shift gives 5 and the
        // mask gives 10, which is "A" in the table.
        for (const auto& e : device.wireLog()) {
            out << kindName(e.kind);
            for (uint8_t b : e.bytes)
                out << ' ' << hex[b >> 4] << hex[b & 15];
            out << '\n';
        }
    }
    if (sfd >= 0)
        ::close(sfd);
    return 0;
}
