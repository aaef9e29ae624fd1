/*
 * Simulates the device side of a boot-loader protocol, holding its memories, identity and command
 * state so that host code can be tested without hardware. A transport passes each host unit to
 * receiveUnit, which runs it through process and a handler that queues a response. The transport
 * then pulls units with nextOutgoing and reports the host's answer through hostAcknowledged, which
 * releases effects that must wait, such as a speed change or restart. Injected faults can alter
 * acknowledgements, statuses and outgoing frames by unit number or tag. One mutex guards the
 * shared state, so tests may inspect or change it between steps.
 */
#include "simdevice.h"

#include "simmemory.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>

namespace {

// Also decides when a load ends: takeLoad treats a data packet shorter than this as the last one.
constexpr uint32_t kMaxDataPerPacket = 508;       // what a host puts in one data packet
constexpr size_t kMaxImageBytes = 256u << 20;     // a load-image larger than this is refused
constexpr uint32_t kOtpWords = 128;

// configRte accepts a speed only if it equals one of these entries; 250000, for instance, is
// refused even though its neighbours are listed.
const uint32_t kLineSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400,
                                460800, 500000, 576000, 921600, 1000000, 1152000, 1500000,
                                2000000, 2500000, 3000000, 3500000, 4000000};

uint32_t rd32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put32(SimBytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}

// One simulated memory: its reported geometry, its contents, and the state left by configMemory. A
// restart clears configured but leaves the contents and configWords alone.
struct Memory {
    SimMemoryInfo info;
    SimSparseMemory store;
    bool configured = false;
    std::vector<uint32_t> configWords;
    Memory(const SimMemoryInfo& i, uint8_t fill) : info(i), store(fill) {}
};

// NOR reads as all ones when erased. The others start at zero, which OTP needs because its writes
// can only add bits.
uint8_t fillOf(ESimMemoryKind kind) { return kind == ESimMemoryKind::Nor ? 0xFF : 0x00; }

SimMemoryInfo makeInfo(uint32_t id, ESimMemoryKind kind, uint8_t log2, uint32_t start, uint32_t sizeUnits,
                       uint32_t page, uint32_t sector, uint32_t block)
{
    SimMemoryInfo m;
    m.id = id;
    m.kind = kind;
    m.unitSizeLog2 = log2;
    m.startAddress = start;
    m.memorySize = sizeUnits;
    // OTP addresses are word indices, the others byte addresses.
    const uint64_t span = kind == ESimMemoryKind::Otp ? sizeUnits : (uint64_t(sizeUnits) << log2);
    // The end address is inclusive and capped to 32 bits. An eMMC of 0x800000 units of 512 bytes
    // spans 0x100000000 bytes from 0, so it ends at exactly 0xFFFFFFFF; 128 OTP words end at index
    // 127.
    m.endAddress = uint32_t(std::min<uint64_t>(uint64_t(start) + span - 1, 0xFFFFFFFFu));
    m.pageSize = page;
    m.sectorSize = sector;
    m.blockSize = block;
    return m;
}

} // namespace

// Packs a letter and up to three numeric fields into one word, letter in the top byte: "V1.2.3"
// gives 0x56010203. Missing fields stay zero, so "V1.0" gives 0x56010000, and characters other
// than digits and dots after the letter are skipped.
uint32_t simVersionWord(const std::string& text)
{
    if (text.empty())
        return 0;
    uint32_t word = uint32_t(uint8_t(text[0])) << 24;
    int field = 0;
    uint32_t value = 0;
    bool any = false;
    auto flush = [&]() {
        // The field limit keeps the shift from going negative when a text has a fourth number.
        // Each number is cut to its low 8 bits, so 257 is stored as 1.
        if (any && field < 3)
            word |= (value & 0xFF) << (16 - 8 * field);
        // The position advances even for an empty field, so "V1..3" puts the 3 in the lowest byte
        // and leaves the middle one zero.
        ++field;
        value = 0;
        any = false;
    };
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + uint32_t(c - '0');
            any = true;
        } else if (c == '.') {
            flush();
        }
    }
    // The last number has no dot after it, so it has to be stored here.
    flush();
    return word;
}

// Writes all three numbers whatever the source text had, so "V1.0" packed and unpacked comes back
// as "V1.0.0".
std::string simVersionText(uint32_t word)
{
    return std::string(1, char(word >> 24)) + std::to_string((word >> 16) & 0xFF) + "." +
           std::to_string((word >> 8) & 0xFF) + "." + std::to_string(word & 0xFF);
}

// Everything the mutex protects. The methods here don't lock; the public SimDevice methods take
// the lock before calling them.
struct SimDevice::State {
    // identity
    std::string romVersion = "V1.0";
    std::string fwVersion = "F1.0";
    uint32_t socRevision = simVersionWord("A1.1.0");
    uint32_t lifecycle = 0;
    uint32_t features = 0x0000070F;
    uint32_t romMask = 0x1FE;   // tags 1-8
    uint32_t fwMask = 0x5FE;    // tags 1-8 and verify-checksum
    uint32_t bootMode = 2, bootDevice = 0, bootStatus = 0;
    ESimPersonality personality = ESimPersonality::MaskRom;
    ESimTransport transport = ESimTransport::Uart;
    uint32_t initialSpeed = 115200;
    // The current speed. It moves away from initialSpeed only when a config-rte change is applied,
    // and restart puts it back.
    uint32_t speed = 115200;
    ESimLoadEffect loadEffect = ESimLoadEffect::Stay;
    int restartMs = 0;
    bool strict = false;
    uint32_t readChunk = kMaxDataPerPacket;
    // Zero means no size is known in advance, so a load then ends only on a short packet or when
    // the host goes idle.
    uint32_t loadExpected = 0;

    std::map<uint32_t, Memory> memories;
    std::set<uint32_t> otpLocked, otpReadLocked;

    // faults
    SimFaults faults;
    // These two counters start from 1 with the first unit after setFaults, which is how the fault
    // tables number host units and device frames.
    int hostUnits = 0;
    int deviceFrames = 0;
    bool endlessNoise = false;

    // log
    std::vector<SimWireEvent> log;
    bool logging = true;

    // command in progress
    enum ECmd { Idle, WriteData, LoadData } cmd = Idle;
    // The running write: target memory, start address, byte length, bytes received so far and the
    // status to report at the end. wAddr stays at the start; wDone supplies the offset.
    uint32_t wMem = 0, wAddr = 0, wLength = 0, wDone = 0, wStatus = 0;
    SimBytes image;
    uint32_t loadStatus = 0;
    SimBytes lastImage;
    int loadCount = 0;

    std::deque<SimOutUnit> out;
    // True while data packets of an accepted read are still to be built. They are made on demand
    // by nextReadPacket rather than queued in out.
    bool readActive = false;
    uint32_t rMem = 0, rAddr = 0, rRemaining = 0;
    // Set when a unit is handed to the transport and cleared by the host's answer or by its next
    // unit.
    bool awaitingAck = false;

    // An effect held back until its response has been dealt with. Applied earlier, a speed change
    // or restart would hit the line before the host had its answer.
    enum EPost { PostNone, PostSpeed, PostLoad, PostRestart } post = PostNone;
    uint32_t postSpeed = 0;

    uint32_t lastCommand = 0, lastStatus = 0;
    int resets = 0;
    uint32_t lastResetType = 0;
    // Goes up on each restart, so a caller can notice one even when restartMs is zero and the
    // device is never seen away.
    int generation = 0;
    int chunksOut = 0;
    SimClock::time_point awayUntil{};

    State()
    {
        using K = ESimMemoryKind;
        add(makeInfo(SimMemId::Ilm, K::Ram, 0, 0x00000000, 0x40000, 0, 0, 0));
        add(makeInfo(SimMemId::Dlm, K::Ram, 0, 0x00080000, 0x40000, 0, 0, 0));
        add(makeInfo(SimMemId::Xpi0Nor, K::Nor, 0, 0x80000000, 16u << 20, 256, 4096, 65536));
        add(makeInfo(SimMemId::Xpi1Nor, K::Nor, 0, 0x90000000, 16u << 20, 256, 4096, 65536));
        add(makeInfo(SimMemId::Otp, K::Otp, 2, 0, kOtpWords, 4, 4, 16));
        add(makeInfo(SimMemId::Emmc0, K::Emmc, 9, 0, 0x800000, 512, 512, 512 * 1024));
        add(makeInfo(SimMemId::Emmc1, K::Emmc, 9, 0, 0x800000, 512, 512, 512 * 1024));
    }

    // Replaces any memory with the same id, and its contents and configuration are lost. The erase
    // is needed because emplace leaves an existing key untouched.
    void add(const SimMemoryInfo& info)
    {
        memories.erase(info.id);
        memories.emplace(info.id, Memory(info, fillOf(info.kind)));
    }

    Memory* mem(uint32_t id)
    {
        auto it = memories.find(id);
        return it == memories.end() ? nullptr : &it->second;
    }

    uint32_t mask() const { return personality == ESimPersonality::Firmware ? fwMask : romMask; }

    std::string version() const { return personality == ESimPersonality::Firmware ? fwVersion : romVersion; }

    // Turns a protocol address into a byte offset in the store. OTP addresses count 4-byte words,
    // so word 5 sits at byte 20; other memories use the address as it is.
    static uint64_t storeAddress(const Memory& m, uint32_t address)
    {
        return m.info.kind == ESimMemoryKind::Otp ? uint64_t(address) * 4 : uint64_t(address);
    }

    // A group is four words and can be locked by lockOtpGroup or by its bit in OTP word 0. Word 21
    // is in group 5, so it is locked when word 0 has bit 0x20 set. Since writes only add bits, a
    // host can't unlock a group again.
    bool otpGroupLocked(uint32_t word) const
    {
        const uint32_t group = word / 4;
        if (otpLocked.count(group))
            return true;
        // at() finds the entry because the constructor adds OTP and add only ever replaces it.
        const Memory& m = memories.at(SimMemId::Otp);
        uint8_t b[4];
        m.store.read(0, b, 4);
        // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
        return group < 32 && (rd32(b) >> group & 1u);
    }

    // Checks common to accesses of a memory range; 0 when the access may go on.
    uint32_t checkAccess(Memory* m, uint32_t address, uint32_t length, bool write)
    {
        // Handlers may pass the result of mem straight in, as an unknown id becomes a status here.
        if (!m)
            return SimStatus::InvalidMemoryId;
        const auto kind = m->info.kind;
        if (kind == ESimMemoryKind::Otp) {
            if (length % 4 != 0)
                return SimStatus::InvalidCommandArguments;
            // One past the last word: address 10 with length 8 gives 12, covering words 10 and 11.
            // The 64-bit sum can't wrap, and a length of zero skips the upper bound since last - 1
            // would fall before the start.
            const uint64_t last = uint64_t(address) + length / 4;
            if (address < m->info.startAddress || (length && last - 1 > m->info.endAddress))
                return SimStatus::InvalidMemoryRange;
            // Every word is checked before anything is stored, so a range that touches one locked
            // group is refused as a whole. OTP range and lock checks apply in both strict and
            // relaxed mode.
            for (uint32_t w = address; w < last; ++w) {
                if (write && otpGroupLocked(w))
                    return SimStatus::WriteDisallowed;
                if (!write && otpReadLocked.count(w / 4))
                    return SimStatus::ReadDisallowed;
            }
            return 0;
        }
        if (strict) {
            if ((kind == ESimMemoryKind::Nor || kind == ESimMemoryKind::Emmc) && !m->configured)
                return SimStatus::WriteBeforeConfig;
            const uint64_t end = uint64_t(address) + length;
            if (address < m->info.startAddress || (length && end - 1 > m->info.endAddress))
                return SimStatus::InvalidMemoryRange;
        } else if (uint64_t(address) + length > 0x100000000ull) {
            // Relaxed mode ignores the memory's own limits and refuses only ranges that run past
            // the 32-bit address space. One byte at 0xFFFFFFFF passes; two bytes don't.
            return SimStatus::InvalidMemoryRange;
        }
        return 0;
    }

    // Queues a response: a 4-byte header, the status, then the values, all little-endian. The
    // header's second byte counts the words that follow, status included, so a reply with four
    // values says 5. The delay is the general fault delay plus the one set for this tag.
    void respond(uint8_t tag, uint32_t status, const std::vector<uint32_t>& values = {})
    {
        SimOutUnit u;
        u.payload = {tag, uint8_t(1 + values.size()), 0, 0};
        put32(u.payload, status);
        for (uint32_t v : values)
            put32(u.payload, v);
        u.isResponse = true;
        u.delayMs = faults.responseDelayMs;
        auto d = faults.responseDelayForTag.find(tag);
        if (d != faults.responseDelayForTag.end())
            u.delayMs += d->second;
        out.push_back(std::move(u));
        // Queries are left out so that queryRte item 2 can report the command before the query
        // instead of the query itself.
        if (tag != SimTag::QueryRte) {
            lastCommand = tag;
            lastStatus = status;
        }
    }

    // Looks up an injected status for the tag. An entry of 0 counts as none, so a fault can't
    // force success, and status is left unchanged when false is returned.
    bool forced(uint8_t tag, uint32_t& status) const
    {
        auto it = faults.statusForTag.find(tag);
        if (it == faults.statusForTag.end() || it->second == 0)
            return false;
        status = it->second;
        return true;
    }

    // Drops any command, queued output and read in progress, as a reboot would. Memory contents
    // survive, but memories have to be configured again. The personality is left to the caller,
    // which sets it first.
    void restart()
    {
        ++generation;
        awayUntil = SimClock::now() + std::chrono::milliseconds(restartMs);
        speed = initialSpeed;
        for (auto& [id, m] : memories)
            m.configured = false;
        cmd = Idle;
        out.clear();
        readActive = false;
        awaitingAck = false;
    }

    // Carries out the held-back effect once. A successful load switches to firmware unless the
    // effect is None, and restarts only for LeaveAndReturn. A reset always returns to the mask
    // ROM.
    void applyPost()
    {
        // Taken and cleared up front so that the same effect can't run a second time.
        const EPost p = post;
        post = PostNone;
        switch (p) {
        case PostSpeed:
            speed = postSpeed;
            break;
        case PostLoad:
            if (loadEffect == ESimLoadEffect::None)
                break;
            personality = ESimPersonality::Firmware;
            if (loadEffect == ESimLoadEffect::LeaveAndReturn)
                restart();
            break;
        case PostRestart:
            personality = ESimPersonality::MaskRom;
            restart();
            break;
        case PostNone:
            break;
        }
    }

    // ---- commands ---------------------------------------------------------
    void queryRte(const std::vector<uint32_t>& p)
    {
        uint32_t status = 0;
        if (forced(SimTag::QueryRte, status))
            return respond(SimTag::QueryRte, status);
        if (p.empty())
            return respond(SimTag::QueryRte, SimStatus::InvalidCommandArguments);
        switch (p[0]) {
        case 0:
            return respond(SimTag::QueryRte, 0,
                           {simVersionWord(version()), socRevision, lifecycle, features});
        // Reports the speed in force now, so a change accepted by configRte shows up here only
        // after applyPost has run.
        case 1:
            return respond(SimTag::QueryRte, 0,
                           {3, transport == ESimTransport::Uart ? 1u : 16u, speed, 0, 0, 0});
        case 2:
            return respond(SimTag::QueryRte, 0, {lastCommand, lastStatus, 0, 0, 0, 0});
        case 3:
            return respond(SimTag::QueryRte, 0, {bootMode, bootDevice, bootStatus});
        case 4: {
            if (p.size() < 2)
                return respond(SimTag::QueryRte, SimStatus::InvalidCommandArguments);
            Memory* m = mem(p[1]);
            if (!m)
                return respond(SimTag::QueryRte, SimStatus::InvalidMemoryId);
            const auto& i = m->info;
            // The first word carries the unit size exponent in bits 8 to 15 above a fixed 8: OTP
            // with 4-byte units gives 0x208, eMMC with 512-byte units 0x908.
            return respond(SimTag::QueryRte, 0,
                           {8u | uint32_t(i.unitSizeLog2) << 8, i.id, i.startAddress, i.endAddress,
                            i.memorySize, i.pageSize, i.sectorSize, i.blockSize});
        }
        case 5:
            return respond(SimTag::QueryRte, 0, {mask()});
        default:
            return respond(SimTag::QueryRte, SimStatus::InvalidCommandArguments);
        }
    }

    void configRte(const std::vector<uint32_t>& p)
    {
        uint32_t status = 0;
        if (forced(SimTag::ConfigRte, status))
            return respond(SimTag::ConfigRte, status);
        if (p.empty())
            return respond(SimTag::ConfigRte, SimStatus::InvalidCommandArguments);
        // Item 1 is the only one that can be set. Items 0 and 2 to 5 can be read through queryRte
        // and are reported as read-only, anything higher as a bad argument.
        if (p[0] != 1)
            return respond(SimTag::ConfigRte,
                           p[0] <= 5 ? SimStatus::ReadOnlyAttribute : SimStatus::InvalidCommandArguments);
        if (p.size() < 4 || p[1] < 3)
            return respond(SimTag::ConfigRte, SimStatus::InvalidCommandArguments);
        const uint32_t newSpeed = p[3];
        if (std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds), newSpeed) == std::end(kLineSpeeds))
            return respond(SimTag::ConfigRte, SimStatus::InvalidCommandArguments);
        // The response is queued before the change is scheduled, so the host gets it at the old
        // speed.
        respond(SimTag::ConfigRte, 0);
        // Only a mask that selects the UART changes its line.
        if (p[2] & 1u) {
            post = PostSpeed;
            postSpeed = newSpeed;
        }
    }

    // Configures a NOR or eMMC memory from a block the host has placed in RAM: p[0] names the
    // memory and p[1] the block's address. Strict mode insists on flags 2, a block inside RAM and
    // the right tag; relaxed mode takes whatever words it finds.
    void configMemory(uint8_t flags, const std::vector<uint32_t>& p)
    {
        uint32_t status = 0;
        if (forced(SimTag::ConfigMemory, status))
            return respond(SimTag::ConfigMemory, status);
        if (p.size() < 2 || (strict && flags != 2))
            return respond(SimTag::ConfigMemory, SimStatus::InvalidCommandArguments);
        Memory* m = mem(p[0]);
        if (!m)
            return respond(SimTag::ConfigMemory, SimStatus::InvalidMemoryId);
        if (m->info.kind != ESimMemoryKind::Nor && m->info.kind != ESimMemoryKind::Emmc)
            return respond(SimTag::ConfigMemory, SimStatus::UnsupportedMemoryCommand);
        // The block was written into one of the RAMs before.
        const uint32_t address = p[1];
        // All 16 bytes must lie within one RAM, even for eMMC, which uses only 8. With a RAM
        // ending at 0x3FFFF, 0x3FFF0 is the last address that fits.
        Memory* ram = nullptr;
        for (auto& [id, r] : memories)
            if (r.info.kind == ESimMemoryKind::Ram && address >= r.info.startAddress &&
                uint64_t(address) + 16 <= uint64_t(r.info.endAddress) + 1) {
                ram = &r;
                break;
            }
        if (!ram && strict)
            return respond(SimTag::ConfigMemory, SimStatus::InvalidMemoryRange);
        // Relaxed mode still needs a store to read from, so an address outside every RAM is looked
        // up in ILM.
        if (!ram)
            ram = mem(SimMemId::Ilm);
        uint8_t raw[16] = {};
        if (ram)
            ram->store.read(address, raw, sizeof raw);
        std::vector<uint32_t> words;
        const size_t count = m->info.kind == ESimMemoryKind::Nor ? 4 : 2;
        for (size_t i = 0; i < count; ++i)
            words.push_back(rd32(raw + 4 * i));
        if (strict) {
            const bool tagged = m->info.kind == ESimMemoryKind::Nor ? (words[0] >> 16) == 0xFCF9
                                                                    : (words[0] >> 12) == 0xECCF9;
            if (!tagged)
                return respond(SimTag::ConfigMemory, SimStatus::ConfigMemoryFailed);
        }
        // This lifts the WriteBeforeConfig refusal that strict mode gives in checkAccess and
        // erase.
        m->configured = true;
        m->configWords = words;
        respond(SimTag::ConfigMemory, 0);
    }

    // Starts a write from the command packet. A refusal isn't answered right away: the status is
    // kept and the data still accepted, since the host gets a single response after its data.
    void writeMemory(const SimBytes& payload, const std::vector<uint32_t>& p, bool supported)
    {
        if (payload.size() < 16)
            return respond(SimTag::WriteMemory, SimStatus::InvalidCommandArguments);
        wAddr = p[0];
        wLength = p[1];
        wMem = p[2];
        wDone = 0;
        wStatus = supported ? 0 : uint32_t(SimStatus::CommandNotSupported);
        // An unsupported command keeps its status, a forced status comes next, and the range is
        // checked only if neither applies.
        if (!wStatus && !forced(SimTag::WriteMemory, wStatus))
            wStatus = checkAccess(mem(wMem), wAddr, wLength, true);
        cmd = WriteData;
        // Passes on bytes that follow the three parameters. The call is needed even with none,
        // because a write of length zero completes and responds here.
        takeWriteData(payload.data() + 16, payload.size() - 16);
    }

    // Stores the next part of a write and responds once wLength bytes have arrived. After an error
    // the bytes are counted but not stored, so the response still comes at the expected point.
    void takeWriteData(const uint8_t* data, size_t n)
    {
        // Bytes beyond the announced length are ignored: with 100 announced and 90 received, a
        // packet of 20 contributes 10.
        const uint32_t k = uint32_t(std::min<uint64_t>(n, wLength - wDone));
        if (k && wStatus == 0) {
            Memory& m = *mem(wMem);
            const uint64_t at = storeAddress(m, wAddr) + wDone;
            switch (m.info.kind) {
            case ESimMemoryKind::Nor:
                // Strict NOR can be programmed only where it is blank. The failed status sticks,
                // so later packets of this write are dropped too, while parts stored earlier
                // remain.
                if (strict && !m.store.isBlank(at, k)) {
                    wStatus = SimStatus::ProgramFailed;
                    break;
                }
                m.store.write(at, data, k);
                break;
            case ESimMemoryKind::Otp: {
                // Fuses only ever gain bits.
                SimBytes merged(k);
                m.store.read(at, merged.data(), k);
                for (uint32_t i = 0; i < k; ++i)
                    merged[i] |= data[i];
                m.store.write(at, merged.data(), k);
                break;
            }
            default:
                m.store.write(at, data, k);
            }
        }
        wDone += k;
        if (wDone >= wLength) {
            cmd = Idle;
            respond(SimTag::WriteMemory, wStatus);
        }
    }

    void readMemory(const std::vector<uint32_t>& p)
    {
        if (p.size() < 3)
            return respond(SimTag::ReadMemory, SimStatus::InvalidCommandArguments);
        uint32_t status = 0;
        if (!forced(SimTag::ReadMemory, status))
            status = checkAccess(mem(p[2]), p[0], p[1], false);
        // The response goes into out, which nextOutgoing empties before it builds data packets, so
        // the host sees the status first. A read of zero bytes ends with this response.
        respond(SimTag::ReadMemory, status);
        if (status == 0 && p[1] > 0) {
            readActive = true;
            rAddr = p[0];
            rRemaining = p[1];
            rMem = p[2];
        }
    }

    // Builds one data packet of up to readChunk bytes; a read of 1200 with the default chunk
    // leaves as 508, 508 and 184. The memory is looked up by id each time because setMemoryInfo
    // may replace the entry between packets.
    SimOutUnit nextReadPacket()
    {
        Memory& m = *mem(rMem);
        const uint32_t n = std::min(rRemaining, readChunk);
        SimOutUnit u;
        u.payload = {SimTag::ReadMemory, 0, 1, 0};
        u.payload.resize(4 + n);
        // rAddr is the start of the whole read; the offset grows as data leaves.
        m.store.read(storeAddress(m, rAddr) + rDone, u.payload.data() + 4, n);
        rDone += n;
        rRemaining -= n;
        if (rRemaining == 0) {
            readActive = false;
            rDone = 0;
        }
        return u;
    }
    uint64_t rDone = 0;

    // With p[0] of 1 the whole memory is cleared; with 0 only the range given by p[2] and p[3].
    // Other memory kinds are refused, which also means a host can't erase OTP bits.
    void erase(const std::vector<uint32_t>& p)
    {
        uint32_t status = 0;
        if (forced(SimTag::Erase, status))
            return respond(SimTag::Erase, status);
        if (p.size() < 2 || p[0] > 1 || (p[0] == 0 && p.size() < 4))
            return respond(SimTag::Erase, SimStatus::InvalidCommandArguments);
        Memory* m = mem(p[1]);
        if (!m)
            return respond(SimTag::Erase, SimStatus::InvalidMemoryId);
        if (m->info.kind != ESimMemoryKind::Nor && m->info.kind != ESimMemoryKind::Emmc)
            return respond(SimTag::Erase, SimStatus::UnsupportedMemoryCommand);
        if (strict && !m->configured)
            return respond(SimTag::Erase, SimStatus::WriteBeforeConfig);
        if (p[0] == 1) {
            m->store.clearAll();
            return respond(SimTag::Erase, 0);
        }
        const uint32_t address = p[2], length = p[3];
        if ((status = checkAccess(m, address, length, true)) != 0)
            return respond(SimTag::Erase, status);
        uint64_t from = address, to = uint64_t(address) + length;
        if (m->info.kind == ESimMemoryKind::Nor && m->info.sectorSize) {
            // NOR erases whole sectors.
            const uint64_t sector = m->info.sectorSize;
            // Sectors are counted from the memory's start. Relaxed mode may pass an address below
            // it, and then the count starts at 0 to keep the subtraction from wrapping.
            const uint64_t base = address >= m->info.startAddress ? m->info.startAddress : 0;
            if (strict && (address - base) % sector)
                return respond(SimTag::Erase, SimStatus::Unaligned);
            from = base + (from - base) / sector * sector;
            // The start is rounded down and the end up. With 4096-byte sectors, 0x1000 bytes at
            // offset 0x1800 clear 0x1000 up to 0x3000. Strict mode has already refused such a
            // start, so there only the end can move.
            to = base + (to - base + sector - 1) / sector * sector;
        }
        m->store.clear(from, to - from);
        respond(SimTag::Erase, 0);
    }

    // Hashes the range with SHA-256 and compares it with the digest sent in the command. The
    // memory isn't changed, and a mismatch is reported as a status.
    void verifyChecksum(const SimBytes& payload, const std::vector<uint32_t>& p)
    {
        uint32_t status = 0;
        if (forced(SimTag::VerifyChecksum, status))
            return respond(SimTag::VerifyChecksum, status);
        // The packet holds a 4-byte header, five parameter words and the digest, so the digest
        // starts at byte 24 and ends at 56.
        if (payload.size() < 56 || p[3] != 1 || p[4] != 32)
            return respond(SimTag::VerifyChecksum, SimStatus::InvalidCommandArguments);
        const uint32_t address = p[0], length = p[1];
        Memory* m = mem(p[2]);
        if ((status = checkAccess(m, address, length, false)) != 0)
            return respond(SimTag::VerifyChecksum, status);
        uint8_t digest[32];
        unsigned int digestLength = 0;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
        // Hashing in 64 KiB pieces keeps memory use small, as the length may be close to 4 GiB.
        SimBytes piece(64 * 1024);
        uint64_t at = storeAddress(*m, address);
        for (uint32_t left = length; left > 0;) {
            const uint32_t n = std::min<uint32_t>(left, uint32_t(piece.size()));
            m->store.read(at, piece.data(), n);
            EVP_DigestUpdate(ctx, piece.data(), n);
            at += n;
            left -= n;
        }
        EVP_DigestFinal_ex(ctx, digest, &digestLength);
        EVP_MD_CTX_free(ctx);
        respond(SimTag::VerifyChecksum,
                std::memcmp(digest, payload.data() + 24, 32) == 0 ? 0u : uint32_t(SimStatus::ChecksumMismatch));
    }

    // Begins a load; the first data packet itself triggers it, with no command before. A refusal
    // is only remembered, and finishLoad reports it when the host's data ends.
    void startLoad(bool supported)
    {
        cmd = LoadData;
        image.clear();
        loadStatus = supported ? 0 : uint32_t(SimStatus::CommandNotSupported);
        if (!loadStatus)
            forced(SimTag::LoadImage, loadStatus);
    }

    // Adds one packet to the image and decides whether it was the last. An image that would pass
    // the limit turns the load into a failure, but later packets are still accepted.
    void takeLoad(const uint8_t* data, size_t n)
    {
        if (image.size() + n > kMaxImageBytes)
            loadStatus = SimStatus::Failure;
        else if (loadStatus == 0)
            image.insert(image.end(), data, data + n);
        // An image of 1000 bytes arrives as 508 and 492, and the 492 ends it. One of 1016 fills
        // two packets, so its end must come from loadExpected, an empty packet or hostIdle.
        const bool shortPacket = n < kMaxDataPerPacket;
        const bool full = loadExpected && image.size() >= loadExpected;
        if (shortPacket || full)
            finishLoad();
    }

    // Reports the load and, on success, keeps the image for inspection and schedules the switch to
    // firmware. A failed load leaves lastImage and loadCount as they were.
    void finishLoad()
    {
        cmd = Idle;
        respond(SimTag::LoadImage, loadStatus);
        if (loadStatus == 0) {
            lastImage = std::move(image);
            ++loadCount;
            post = PostLoad;
        }
        image.clear();
    }

    // Dispatches one accepted unit: first as data for a running write or load, then as the start
    // of a load, and last as a command. The header gives the tag, the number of parameter words
    // and the flags, where 1 marks data.
    void process(const SimBytes& payload)
    {
        if (payload.size() < 4)
            return respond(SimTag::None, SimStatus::InvalidCommandArguments);
        const uint8_t tag = payload[0], count = payload[1], flags = payload[2];
        const bool data = flags == 1;
        if (cmd == WriteData) {
            if (tag == SimTag::WriteMemory && data)
                return takeWriteData(payload.data() + 4, payload.size() - 4);
            // Nothing is answered for the abandoned command; the unit goes on below as a new one.
            cmd = Idle;  // the host gave up the write
        } else if (cmd == LoadData) {
            if (tag == SimTag::LoadImage && data)
                return takeLoad(payload.data() + 4, payload.size() - 4);
            cmd = Idle;
        }
        // The mask has 32 bits, so a larger tag must be ruled out before the shift. The mask
        // depends on the personality, which means a tag can become available after a load.
        const bool supported = tag < 32 && (mask() >> tag & 1u);
        if (data) {
            if (tag != SimTag::LoadImage)
                return respond(tag, SimStatus::InvalidCommandArguments);
            startLoad(supported);
            return takeLoad(payload.data() + 4, payload.size() - 4);
        }
        // Checked before the parameters are read, so a count larger than the packet can't lead
        // past its end.
        if (size_t(count) * 4 > payload.size() - 4)
            return respond(tag, SimStatus::InvalidCommandArguments);
        std::vector<uint32_t> p;
        for (size_t i = 0; i < count; ++i)
            p.push_back(rd32(payload.data() + 4 + 4 * i));
        // Handled ahead of the support check because the data packets that follow must be consumed
        // even if the command is refused.
        if (tag == SimTag::WriteMemory) {
            if (p.size() < 3)
                return respond(tag, SimStatus::InvalidCommandArguments);
            return writeMemory(payload, p, supported);  // swallows its data either way
        }
        if (!supported)
            return respond(tag, SimStatus::CommandNotSupported);
        switch (tag) {
        case SimTag::QueryRte:
            return queryRte(p);
        case SimTag::ConfigRte:
            return configRte(p);
        case SimTag::ConfigMemory:
            return configMemory(flags, p);
        case SimTag::ReadMemory:
            return readMemory(p);
        case SimTag::Erase:
            return erase(p);
        case SimTag::Reset: {
            uint32_t status = 0;
            if (forced(SimTag::Reset, status))
                return respond(SimTag::Reset, status);
            ++resets;
            lastResetType = p.empty() ? 0 : p[0];
            respond(SimTag::Reset, 0);
            // Waits for the response, as restart empties the output queue and would discard it.
            post = PostRestart;
            return;
        }
        case SimTag::VerifyChecksum:
            return verifyChecksum(payload, p);
        default:
            return respond(tag, SimStatus::CommandNotSupported);
        }
    }

    // The host aborted by the device: end the command and say why.
    void abortCommand(const SimBytes& payload)
    {
        const uint8_t tag = payload.empty() ? 0 : payload[0];
        // Worked out before cmd is reset. A read never sets cmd, so an idle state together with
        // the read tag marks one.
        const bool wasRead = cmd == Idle && tag == SimTag::ReadMemory;
        cmd = Idle;
        image.clear();
        if (wasRead)
            return;  // the host ends a read at once on Abort
        uint32_t status = SimStatus::Failure;
        // An explicit abort status wins over the one forced for the tag; with neither, Failure is
        // reported.
        if (faults.abortStatus)
            status = *faults.abortStatus;
        else
            forced(tag, status);
        respond(tag, status);
    }
};

SimDevice::SimDevice() : d(std::make_unique<State>()) {}
SimDevice::~SimDevice() = default;

// The mutex isn't recursive, so a method that uses this must not call another one that does.
// otpWord, hostTags and clearFaults therefore rely on the lock taken by the method they call.
#define LOCK std::lock_guard<std::mutex> lock(m_mutex)

// The first letter also picks the personality: a text starting with F or f becomes the firmware
// version and puts the device in firmware mode, anything else the mask ROM.
void SimDevice::setRomVersion(const std::string& version)
{
    LOCK;
    if (!version.empty() && (version[0] == 'F' || version[0] == 'f')) {
        d->fwVersion = version;
        d->personality = ESimPersonality::Firmware;
    } else {
        d->romVersion = version;
        d->personality = ESimPersonality::MaskRom;
    }
}

void SimDevice::setFirmwareVersion(const std::string& version) { LOCK; d->fwVersion = version; }
void SimDevice::setSocRevision(const std::string& revision) { LOCK; d->socRevision = simVersionWord(revision); }
void SimDevice::setLifecycle(uint32_t lifecycle) { LOCK; d->lifecycle = lifecycle; }
void SimDevice::setFeatures(uint32_t features) { LOCK; d->features = features; }
void SimDevice::setRomSupportedCommands(uint32_t mask) { LOCK; d->romMask = mask; }
void SimDevice::setFirmwareSupportedCommands(uint32_t mask) { LOCK; d->fwMask = mask; }

void SimDevice::setBootStatus(uint32_t bootMode, uint32_t bootDevice, uint32_t bootStatus)
{
    LOCK;
    d->bootMode = bootMode;
    d->bootDevice = bootDevice;
    d->bootStatus = bootStatus;
}

// Also resets that memory to its blank fill and unconfigured state, so contents have to be poked
// afterwards.
void SimDevice::setMemoryInfo(const SimMemoryInfo& info) { LOCK; d->add(info); }

std::optional<SimMemoryInfo> SimDevice::memoryInfo(uint32_t memoryId) const
{
    LOCK;
    Memory* m = d->mem(memoryId);
    if (!m)
        return std::nullopt;
    return m->info;
}

// Sets the speed at once and makes it the one a restart returns to.
void SimDevice::setLineSpeed(uint32_t baud)
{
    LOCK;
    d->initialSpeed = baud;
    d->speed = baud;
}

void SimDevice::setLoadEffect(ESimLoadEffect effect) { LOCK; d->loadEffect = effect; }
void SimDevice::setRestartTimeMs(int ms) { LOCK; d->restartMs = ms; }
void SimDevice::setStrict(bool strict) { LOCK; d->strict = strict; }
// The lower limit matters: a chunk of zero would never reduce rRemaining, and a read would send
// empty packets forever.
void SimDevice::setReadChunkSize(int bytes) { LOCK; d->readChunk = uint32_t(std::clamp(bytes, 1, 1016)); }
void SimDevice::setLoadImageExpectedSize(uint32_t bytes) { LOCK; d->loadExpected = bytes; }
void SimDevice::setPersonality(ESimPersonality p) { LOCK; d->personality = p; }
void SimDevice::setTransport(ESimTransport t) { LOCK; d->transport = t; }

std::string SimDevice::romVersion() const { LOCK; return d->version(); }
ESimPersonality SimDevice::personality() const { LOCK; return d->personality; }
uint32_t SimDevice::lineSpeed() const { LOCK; return d->speed; }
// The speed accepted by config-rte but not yet in force, or 0 when no change is waiting.
uint32_t SimDevice::pendingLineSpeed() const { LOCK; return d->post == State::PostSpeed ? d->postSpeed : 0; }
uint32_t SimDevice::lifecycle() const { LOCK; return d->lifecycle; }
uint32_t SimDevice::supportedCommands() const { LOCK; return d->mask(); }

bool SimDevice::isMemoryConfigured(uint32_t memoryId) const
{
    LOCK;
    Memory* m = d->mem(memoryId);
    return m && m->configured;
}

std::vector<uint32_t> SimDevice::memoryConfigWords(uint32_t memoryId) const
{
    LOCK;
    Memory* m = d->mem(memoryId);
    return m ? m->configWords : std::vector<uint32_t>{};
}

SimBytes SimDevice::loadedImage() const { LOCK; return d->lastImage; }
int SimDevice::loadImageCount() const { LOCK; return d->loadCount; }
int SimDevice::resetCount() const { LOCK; return d->resets; }
uint32_t SimDevice::lastResetType() const { LOCK; return d->lastResetType; }
bool SimDevice::isAway(SimClock::time_point now) const { LOCK; return now < d->awayUntil; }
int SimDevice::restartGeneration() const { LOCK; return d->generation; }
int SimDevice::chunksOut() const { LOCK; return d->chunksOut; }
void SimDevice::noteChunksOut(int count) { LOCK; d->chunksOut += count; }

// Reads the store directly, without the range, lock or configuration checks a host would meet. For
// OTP the address is a word index but the length is still in bytes.
SimBytes SimDevice::peek(uint32_t memoryId, uint32_t address, uint32_t length) const
{
    LOCK;
    Memory* m = d->mem(memoryId);
    if (!m)
        return {};
    SimBytes out(length);
    m->store.read(State::storeAddress(*m, address), out.data(), length);
    return out;
}

// Writes past the protocol rules: it can overwrite programmed NOR and clear OTP bits, which a host
// write can't. An unknown memory is ignored.
void SimDevice::poke(uint32_t memoryId, uint32_t address, const SimBytes& data)
{
    LOCK;
    if (Memory* m = d->mem(memoryId))
        m->store.write(State::storeAddress(*m, address), data.data(), data.size());
}

void SimDevice::eraseAllMemories()
{
    LOCK;
    for (auto& [id, m] : d->memories)
        m.store.clearAll();
}

uint32_t SimDevice::otpWord(uint32_t index) const
{
    const SimBytes b = peek(SimMemId::Otp, index, 4);
    return b.size() == 4 ? rd32(b.data()) : 0;
}

void SimDevice::setOtpWord(uint32_t index, uint32_t value)
{
    SimBytes b;
    put32(b, value);
    poke(SimMemId::Otp, index, b);
}

// Blocks host access to four words without setting the bit in OTP word 0, and nothing here removes
// the lock again. Reads are refused only with readToo.
void SimDevice::lockOtpGroup(uint32_t group, bool readToo)
{
    LOCK;
    d->otpLocked.insert(group);
    if (readToo)
        d->otpReadLocked.insert(group);
}

// Restarts the unit and frame counts, so fault numbers refer to traffic after this call. It is
// also the way out of endless noise.
void SimDevice::setFaults(const SimFaults& faults)
{
    LOCK;
    d->faults = faults;
    d->hostUnits = 0;
    d->deviceFrames = 0;
    d->endlessNoise = false;
}

SimFaults SimDevice::faults() const { LOCK; return d->faults; }
void SimDevice::clearFaults() { setFaults(SimFaults()); }

std::vector<SimWireEvent> SimDevice::wireLog() const { LOCK; return d->log; }

std::vector<SimBytes> SimDevice::hostUnits() const
{
    LOCK;
    std::vector<SimBytes> out;
    // Units that arrived with a bad checksum are left out.
    for (const auto& e : d->log)
        if (e.kind == SimWireEvent::HostUnit && e.crcOk)
            out.push_back(e.payload);
    return out;
}

std::vector<uint8_t> SimDevice::hostTags() const
{
    std::vector<uint8_t> tags;
    for (const SimBytes& unit : hostUnits())
        if (!unit.empty())
            tags.push_back(unit[0]);
    return tags;
}

std::vector<uint32_t> SimDevice::configRteSpeeds() const
{
    // The speed is the fifth word of a config-rte command unit.
    std::vector<uint32_t> speeds;
    // A unit needs 20 bytes to hold the speed: the header and three parameters take the first 16.
    // Requests are listed whether or not the device accepted them.
    for (const SimBytes& unit : hostUnits())
        if (unit.size() >= 20 && unit[0] == SimTag::ConfigRte)
            speeds.push_back(uint32_t(unit[16]) | uint32_t(unit[17]) << 8 | uint32_t(unit[18]) << 16
                             | uint32_t(unit[19]) << 24);
    return speeds;
}

std::vector<SimBytes> SimDevice::deviceUnits() const
{
    LOCK;
    std::vector<SimBytes> out;
    for (const auto& e : d->log)
        if (e.kind == SimWireEvent::DeviceUnit)
            out.push_back(e.payload);
    return out;
}

// Joins what the host sent in log order, noise included, to give the raw stream. It is empty for
// any time when logging was off.
SimBytes SimDevice::bytesFromHost() const
{
    LOCK;
    SimBytes out;
    for (const auto& e : d->log)
        if (e.kind == SimWireEvent::HostUnit || e.kind == SimWireEvent::HostAck || e.kind == SimWireEvent::Noise)
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

SimBytes SimDevice::bytesToHost() const
{
    LOCK;
    SimBytes out;
    for (const auto& e : d->log)
        if (e.kind == SimWireEvent::DeviceUnit || e.kind == SimWireEvent::DeviceAck)
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

std::vector<uint8_t> SimDevice::hostAckCodes() const
{
    LOCK;
    std::vector<uint8_t> out;
    for (const auto& e : d->log)
        if (e.kind == SimWireEvent::HostAck)
            out.push_back(e.code);
    return out;
}

void SimDevice::clearWireLog() { LOCK; d->log.clear(); }
void SimDevice::setWireLogging(bool on) { LOCK; d->logging = on; }

void SimDevice::logWire(const SimWireEvent& event)
{
    LOCK;
    if (d->logging)
        d->log.push_back(event);
}

// Takes one host unit and decides how to acknowledge it. The command runs before the return, so
// its response may already be queued when the acknowledgement goes out.
SimAckDecision SimDevice::receiveUnit(const SimBytes& payload)
{
    LOCK;
    SimAckDecision ack;
    // A silent device neither counts nor processes the unit, so the numbering used by the fault
    // tables stands still.
    if (d->faults.silent || d->endlessNoise) {
        ack.send = false;
        return ack;
    }
    ack.delayMs = d->faults.ackDelayMs;
    if (!payload.empty()) {
        auto late = d->faults.ackDelayForTag.find(payload[0]);
        if (late != d->faults.ackDelayForTag.end())
            ack.delayMs += late->second;
    }
    const int n = ++d->hostUnits;
    // An answer still in flight belongs to a command the host gave up.
    if (!d->out.empty() || d->readActive) {
        // The old output must go first, or the host would take it for the answer to its new
        // command. The held-back effect is still applied because that command had already been
        // carried out.
        d->out.clear();
        d->readActive = false;
        d->applyPost();
    }
    d->awaitingAck = false;
    if (n == d->faults.endlessNoiseAfterUnit) {
        // Acknowledged, never carried out: what follows is noise.
        d->endlessNoise = true;
        return ack;
    }
    // A code of 0 means no acknowledgement and no processing. Abort ends the command with a
    // status, Ok processes as usual, and any other code rejects the unit without touching the
    // command, so a repeat can continue it under the next number.
    auto fault = d->faults.ackForUnit.find(n);
    if (fault != d->faults.ackForUnit.end()) {
        ack.code = fault->second;
        if (ack.code == 0) {
            ack.send = false;
            return ack;
        }
        if (ack.code == SimAck::Abort)
            d->abortCommand(payload);
        else if (ack.code != SimAck::Ok)
            return ack;  // rejected: the unit is not taken
        else
            d->process(payload);
        return ack;
    }
    d->process(payload);
    return ack;
}

// Hands over the next unit, queued responses before read data, and returns false when there is
// nothing to send. Each true result is expected to be followed by hostAcknowledged.
bool SimDevice::nextOutgoing(SimOutUnit& out)
{
    LOCK;
    if (d->endlessNoise)
        return false;
    if (!d->out.empty()) {
        out = std::move(d->out.front());
        d->out.pop_front();
    } else if (d->readActive) {
        out = d->nextReadPacket();
    } else {
        return false;
    }
    // Responses and read packets share one count, so after setFaults the first data packet of a
    // read is frame 2 if the read is the first command.
    const int n = ++d->deviceFrames;
    auto fault = d->faults.frame.find(n);
    if (fault != d->faults.frame.end())
        out.fault = fault->second;
    d->awaitingAck = true;
    return true;
}

// Handles the host's answer to the last unit. One that comes with nothing outstanding is ignored,
// so a stray acknowledgement can't release a held-back effect.
void SimDevice::hostAcknowledged(uint8_t code)
{
    LOCK;
    if (!d->awaitingAck)
        return;
    d->awaitingAck = false;
    // Any other answer cancels the rest of the output, which is how a host stops a read early.
    if (code != SimAck::Ok) {
        d->out.clear();
        d->readActive = false;
    }
    // Waits for the last unit, and a refused response still lets the effect go ahead because the
    // queue was just emptied.
    if (d->out.empty() && !d->readActive)
        d->applyPost();
}

// True when a load may be over but no packet has shown it, as with an image that is an exact
// multiple of 508 bytes. The transport can then call hostIdle after a quiet spell.
bool SimDevice::wantsIdleCompletion() const
{
    LOCK;
    return d->cmd == State::LoadData && d->out.empty() && !d->awaitingAck;
}

bool SimDevice::sendsEndlessNoise() const
{
    LOCK;
    return d->endlessNoise;
}

void SimDevice::hostIdle()
{
    LOCK;
    // The state is tested again under the lock, since a packet may have ended the load after
    // wantsIdleCompletion was asked.
    if (d->cmd == State::LoadData && d->out.empty())
        d->finishLoad();
}
