#pragma once
// A simulated device that answers the boot-ROM protocol from the device's
// side. The core here knows nothing about transports: it takes payloads of
// units that the host sent and hands out the payloads it wants to send back.
// The UART and USB-HID links (simlink.h) frame those units, the pseudo-
// terminal server (simptyserver.h) and the hidapi double (simhidbus.h) move
// the bytes. Tests drive a device through any of them and then look at the
// device's memories, its state and the exact bytes that crossed the wire.
//
// All public members are thread-safe: a front end runs the device on its own
// thread while the test thread changes settings and reads the log.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using SimBytes = std::vector<uint8_t>;
using SimClock = std::chrono::steady_clock;

// Command tags as they travel in the first payload byte.
namespace SimTag {
enum : uint8_t {
    None = 0,
    QueryRte = 1,
    ConfigRte = 2,
    ConfigMemory = 3,
    WriteMemory = 4,
    ReadMemory = 5,
    LoadImage = 6,
    Erase = 7,
    Reset = 8,
    KeyBlob = 9,
    VerifyChecksum = 10,
};
}

// Acknowledge codes.
namespace SimAck {
enum : uint8_t { Ok = 0xA1, Nak = 0xA2, Abort = 0xA3 };
}

// Status words of a response.
namespace SimStatus {
enum : uint32_t {
    Success = 0,
    Failure = 1,
    InvalidArgument = 2,
    Timeout = 4,
    UnsupportedMemoryCommand = 1001000,
    InvalidMemoryRange = 1001001,
    ProgramFailed = 1001002,
    ProgramVerifyFailed = 1001003,
    EraseFailed = 1001004,
    EraseVerifyFailed = 1001005,
    ConfigMemoryFailed = 1001006,
    ReadFailed = 1001007,
    ReadDisallowed = 1001008,
    WriteBeforeConfig = 1001009,
    Unaligned = 1001010,
    InvalidMemoryId = 1001011,
    ChecksumMismatch = 1001013,
    WriteDisallowed = 1001014,
    CommandNotSupported = 1002000,
    InvalidCommandArguments = 1002001,
    ReadOnlyAttribute = 1002002,
};
}

// Memory identifiers of the device's memories.
namespace SimMemId {
enum : uint32_t {
    Ilm = 0x0,
    Dlm = 0x1,
    Xpi0Nor = 0x10000,
    Xpi1Nor = 0x10001,
    Otp = 0x20000,
    Emmc0 = 0x30000,
    Emmc1 = 0x30001,
};
}

enum class ESimMemoryKind {
    Ram,   // plain memory, reads 0 where nothing was written
    Nor,   // XPI NOR flash: reads 0xFF when erased, needs config-memory
    Otp,   // 32-bit words addressed by word index, bits only ever gain 1s
    Emmc,  // block memory, needs config-memory, reads 0 where nothing was written
};

// What the device reports for a memory-attribute query and how it checks
// ranges. Addresses are byte addresses, except for OTP where the address is
// a word index.
struct SimMemoryInfo {
    uint32_t id = 0;
    ESimMemoryKind kind = ESimMemoryKind::Ram;
    uint8_t unitSizeLog2 = 0;
    uint32_t startAddress = 0;
    uint32_t endAddress = 0;  // inclusive
    uint32_t memorySize = 0;  // in units
    uint32_t pageSize = 0;
    uint32_t sectorSize = 0;
    uint32_t blockSize = 0;
};

enum class ESimTransport { Uart, Hid };

// Who answers: the mask ROM, or the boot-loader firmware after a load-image.
enum class ESimPersonality { MaskRom, Firmware };

// The host's quiet time after which a link ends a load whose last packet was
// full (setIdleCompletionMs), for tests that do not wait on it: far above the
// pauses a loaded machine puts between a host's packets, which would end a
// load half way, and far below a host's wait for the answer.
constexpr int kSimLoadQuietMs = 1000;

// What a successful load-image does to the device.
enum class ESimLoadEffect {
    None,            // the image is taken, the mask ROM keeps answering
    Stay,            // the firmware takes over in place, the link stays
    LeaveAndReturn,  // the device restarts into the firmware: gone for the
                     // restart time (USB leaves the bus), then back
};

// A fault applied to one unit the device sends.
struct SimFrameFault {
    bool corruptCrc = false;       // UART: CRC off by one
    bool badMarker = false;        // UART: 0x5A followed by 0x00 instead of 0xA5
    bool oversizedLength = false;  // length field 0xFFFF, the real payload behind it
    // With oversizedLength: filler after the real payload up to the 0xFFFF
    // bytes announced, then the CRC, so the whole unit comes.
    bool fillAnnounced = false;
    // UART: the frame's bytes leave this many ms apart, as from a board that
    // sends a little at a time (each byte well within the host's time-out).
    int trickleMs = 0;
    int truncateTo = -1;           // >= 0: only this many bytes of the frame/report go out
    SimBytes noiseBefore;          // UART: these bytes go out right before the frame
    bool drop = false;             // the unit is never sent
};

// Faults. Unit and frame numbers count from 1 and restart whenever
// setFaults() is called, so "the 2nd unit" means the 2nd after the call.
struct SimFaults {
    // n-th unit from the host answered with this acknowledge code instead of
    // OK (SimAck::Nak, SimAck::Abort or any other byte); 0 = no acknowledge.
    // A NAKed unit is not processed; an aborted one ends its command and the
    // device explains in its response (read-memory: no response).
    std::map<int, uint8_t> ackForUnit;
    // Status word of the response that explains an Abort; unset, the
    // command's statusForTag or else SimStatus::Failure. 0 is a device that
    // aborts and then claims nothing went wrong.
    std::optional<uint32_t> abortStatus;
    // UART: the n-th unit from the host is acknowledged, then the device
    // sends line noise without end and without a 0x5A, as a board whose
    // firmware prints on the same line does; it answers nothing more.
    int endlessNoiseAfterUnit = 0;
    // n-th unit the device sends.
    std::map<int, SimFrameFault> frame;
    // Status word the device answers for a command tag, whatever happens.
    std::map<uint8_t, uint32_t> statusForTag;
    int ackDelayMs = 0;        // before every acknowledge of a host unit
    int responseDelayMs = 0;   // before every response
    std::map<uint8_t, int> responseDelayForTag;  // added for this tag
    // Added to the acknowledge of every host unit whose first payload byte
    // is this tag (a command and its data packets alike).
    std::map<uint8_t, int> ackDelayForTag;
    bool silent = false;       // neither acknowledge nor answer anything
};

// One event on the wire, as the device saw or made it.
struct SimWireEvent {
    enum EKind {
        HostUnit,    // a unit from the host (bytes = the whole frame or report)
        HostAck,     // an acknowledge from the host
        DeviceUnit,  // a unit the device sent
        DeviceAck,   // an acknowledge the device sent
        Noise,       // bytes the device skipped or frames it could not take
    };
    EKind kind = Noise;
    SimBytes bytes;    // exactly as on the wire
    SimBytes payload;  // units: the payload
    uint8_t code = 0;  // acknowledges: the code
    bool crcOk = true; // host units over UART
};

// A unit the device wants to send, with its delay and fault.
struct SimOutUnit {
    SimBytes payload;
    int delayMs = 0;
    SimFrameFault fault;
    bool isResponse = false;
};

// The acknowledge the device gives to a host unit.
struct SimAckDecision {
    bool send = true;
    uint8_t code = SimAck::Ok;
    int delayMs = 0;
};

class SimDevice {
public:
    SimDevice();
    ~SimDevice();
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    // ---- settable values -------------------------------------------------
    // Version text as shown by the host: a letter and up to three numbers,
    // "V1.0" or "F1.2.3". A version beginning with "F"/"f" makes the device
    // start as boot-loader firmware; "V" (or anything else) as mask ROM.
    void setRomVersion(const std::string& version);
    // The version the firmware reports once a load-image took effect.
    void setFirmwareVersion(const std::string& version);
    void setSocRevision(const std::string& revision);  // e.g. "A1.1.0"
    void setLifecycle(uint32_t lifecycle);
    void setFeatures(uint32_t features);
    // Supported-command masks (bit n = tag n) of the mask ROM and of the
    // firmware. Tags outside the mask are answered "command is not supported".
    void setRomSupportedCommands(uint32_t mask);
    void setFirmwareSupportedCommands(uint32_t mask);
    void setBootStatus(uint32_t bootMode, uint32_t bootDevice, uint32_t bootStatus);
    void setMemoryInfo(const SimMemoryInfo& info);  // adds or replaces
    std::optional<SimMemoryInfo> memoryInfo(uint32_t memoryId) const;
    void setLineSpeed(uint32_t baud);  // the UART speed at power-on (115200)
    void setLoadEffect(ESimLoadEffect effect);
    void setRestartTimeMs(int ms);     // how long a restart keeps the device away
    // Strict: refuse flash writes to cells that are not erased, flash access
    // before config-memory, addresses outside a memory and config blocks
    // without their tag.
    void setStrict(bool strict);
    void setReadChunkSize(int bytes);  // data bytes per read-memory packet (508)
    // A load-image ends with a data packet shorter than 508 bytes, when the
    // expected size is reached, or when the host stops sending and waits.
    void setLoadImageExpectedSize(uint32_t bytes);  // 0 = unknown
    void setPersonality(ESimPersonality p);
    void setTransport(ESimTransport t);  // set by the front end

    // ---- state -----------------------------------------------------------
    std::string romVersion() const;  // what the device reports now
    ESimPersonality personality() const;
    uint32_t lineSpeed() const;      // follows config-rte and restarts
    // The speed an acknowledged config-rte switches to once the host has
    // taken its response; 0 when none is waiting.
    uint32_t pendingLineSpeed() const;
    uint32_t lifecycle() const;
    uint32_t supportedCommands() const;  // of the current personality
    bool isMemoryConfigured(uint32_t memoryId) const;
    std::vector<uint32_t> memoryConfigWords(uint32_t memoryId) const;
    SimBytes loadedImage() const;    // bytes of the last load-image
    int loadImageCount() const;
    int resetCount() const;
    uint32_t lastResetType() const;
    // True while the device is away after a restart.
    bool isAway(SimClock::time_point now = SimClock::now()) const;
    // Counts restarts (load-image with LeaveAndReturn, reset); a front end
    // uses it to drop what belonged to the previous life.
    int restartGeneration() const;

    // ---- memories --------------------------------------------------------
    // Direct access for tests, no protocol rules (OTP: word index addresses,
    // writes replace). Unknown memories read empty and ignore writes.
    SimBytes peek(uint32_t memoryId, uint32_t address, uint32_t length) const;
    void poke(uint32_t memoryId, uint32_t address, const SimBytes& data);
    void eraseAllMemories();
    uint32_t otpWord(uint32_t index) const;
    void setOtpWord(uint32_t index, uint32_t value);  // replaces, ignores locks
    // OTP groups of four words (group n = words 4n..4n+3) whose writes are
    // refused; word 0 bit n locks group n too, as the device reads it.
    void lockOtpGroup(uint32_t group, bool readToo = false);

    // ---- faults ----------------------------------------------------------
    void setFaults(const SimFaults& faults);
    SimFaults faults() const;
    void clearFaults();

    // ---- wire log --------------------------------------------------------
    std::vector<SimWireEvent> wireLog() const;
    std::vector<SimBytes> hostUnits() const;    // payloads of host units, in order
    std::vector<uint8_t> hostTags() const;      // command tags of the host units, in order
    std::vector<uint32_t> configRteSpeeds() const;  // speeds asked for by host config-rte units
    std::vector<SimBytes> deviceUnits() const;  // payloads the device sent
    SimBytes bytesFromHost() const;  // everything received, concatenated
    SimBytes bytesToHost() const;    // everything sent, concatenated
    std::vector<uint8_t> hostAckCodes() const;
    // Pieces of output (units, acknowledges) the links have handed to the
    // line so far: the wire log notes a unit when it is made, this when it
    // is due and leaves.
    int chunksOut() const;
    void noteChunksOut(int count);  // used by the links
    void clearWireLog();
    // On by default; long transfers (benchmarks) may turn it off.
    void setWireLogging(bool on);
    void logWire(const SimWireEvent& event);  // used by the links

    // ---- unit level (used by the links) ----------------------------------
    // A unit arrived intact. Returns how to acknowledge it; what the device
    // then sends is taken with nextOutgoing().
    SimAckDecision receiveUnit(const SimBytes& payload);
    // The next unit to send, if any. The link sends it and waits for the
    // host's acknowledge before asking again.
    bool nextOutgoing(SimOutUnit& out);
    // The host's acknowledge of the unit last taken. Anything but OK drops
    // the rest of the answer. 0 = none came (the host went on).
    void hostAcknowledged(uint8_t code);
    // True when the device waits for more load-image data and would finish
    // the image if the host has stopped sending.
    bool wantsIdleCompletion() const;
    // True once the unit named by SimFaults::endlessNoiseAfterUnit came: the
    // link then sends line noise whenever it has nothing else to send.
    bool sendsEndlessNoise() const;
    // The host stopped sending and waits: finish a pending load-image.
    void hostIdle();

private:
    struct State;
    std::unique_ptr<State> d;
    mutable std::mutex m_mutex;
};

// Version word from its text ("V1.0" -> 0x56010000) and back ("V1.0.0").
uint32_t simVersionWord(const std::string& text);
std::string simVersionText(uint32_t word);
