/*
 * Splits a host's serial bytes or reports into units and acknowledges, passes them to the device
 * and queues the framed answers, each with the time it is due. An intact unit is first
 * acknowledged, then the device is asked for its answer, one unit at a time: m_waitingAck holds
 * the next one back until the host acknowledges or sends another unit. Queued output leaves only
 * when the caller collects it with takeDue(). Time is always passed in, so nothing here sleeps,
 * and the caller must tick the link for time-outs to take effect.
 */
#include "simlink.h"

#include <algorithm>

// Works bit by bit from the top bit down with polynomial 0x1021 and no final inversion. Passing an
// earlier result as crc continues that sum over further bytes.
uint16_t simCrc16(const uint8_t* data, size_t length, uint16_t crc)
{
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

namespace {
SimWireEvent event(SimWireEvent::EKind kind, const SimBytes& bytes)
{
    SimWireEvent e;
    e.kind = kind;
    e.bytes = bytes;
    return e;
}
} // namespace

// ---------------------------------------------------------------------------

SimLinkBase::SimLinkBase(SimDevice& device) : m_device(device), m_generation(device.restartGeneration()) {}

// Stopping at the first chunk not yet due is enough because queue() keeps the due times from going
// backwards.
std::vector<SimOutChunk> SimLinkBase::takeDue(SimClock::time_point now)
{
    std::vector<SimOutChunk> due;
    while (!m_out.empty() && m_out.front().due <= now) {
        due.push_back(std::move(m_out.front()));
        m_out.pop_front();
    }
    if (!due.empty())
        m_device.noteChunksOut(int(due.size()));
    return due;
}

// Queued output comes before the quiet time. The conditions match those of tick(), so a caller
// that wakes exactly at this time finds the work ready.
std::optional<SimClock::time_point> SimLinkBase::nextDeadline() const
{
    std::optional<SimClock::time_point> t;
    if (!m_out.empty())
        t = m_out.front().due;
    else if (!m_waitingAck && m_device.wantsIdleCompletion())
        t = m_lastInput + std::chrono::milliseconds(m_idleMs);
    return t;
}

void SimLinkBase::tick(SimClock::time_point now)
{
    if (!m_waitingAck && m_out.empty() && m_device.wantsIdleCompletion() &&
        now - m_lastInput >= std::chrono::milliseconds(m_idleMs))
        hostWaiting(now);
}

// Ends a pending load at once, without looking at the quiet time. While output is queued or an
// acknowledge is outstanding it does nothing, as the host may then be waiting for the device.
void SimLinkBase::hostWaiting(SimClock::time_point now)
{
    if (m_waitingAck || !m_out.empty() || !m_device.wantsIdleCompletion())
        return;
    m_device.hostIdle();
    sendNextUnit(now);
}

void SimLinkBase::resetLink()
{
    m_out.clear();
    m_waitingAck = false;
    // Taking over the current number keeps onHostAck() from mistaking an earlier restart for a new
    // one.
    m_generation = m_device.restartGeneration();
}

// A chunk asked for at 20 ms behind one due at 50 ms also leaves at 50 ms.
void SimLinkBase::queue(SimClock::time_point due, SimBytes bytes)
{
    // Output leaves in the order it was made.
    due = std::max(due, m_lastQueued);
    m_lastQueued = due;
    m_out.push_back(SimOutChunk{due, std::move(bytes)});
}

void SimLinkBase::onHostUnit(const SimBytes& payload, const SimBytes& raw, SimClock::time_point now)
{
    m_lastInput = now;
    SimWireEvent e = event(SimWireEvent::HostUnit, raw);
    e.payload = payload;
    m_device.logWire(e);
    if (m_waitingAck) {
        // The host went on without acknowledging the device's last unit.
        m_waitingAck = false;
        // Settles the previous answer before receiveUnit() starts on the new unit; 0 stands for no
        // acknowledge.
        m_device.hostAcknowledged(0);
    }
    const SimAckDecision ack = m_device.receiveUnit(payload);
    SimClock::time_point t = now;
    if (ack.send) {
        t = now + std::chrono::milliseconds(ack.delayMs);
        SimBytes bytes = frameAck(ack.code);
        SimWireEvent a = event(SimWireEvent::DeviceAck, bytes);
        a.code = ack.code;
        m_device.logWire(a);
        queue(t, std::move(bytes));
    }
    // The answer's delay counts from the acknowledge: with 20 ms for the acknowledge and 30 ms for
    // the response, the unit is due 50 ms after now.
    sendNextUnit(t);
}

void SimLinkBase::onHostAck(uint8_t code, const SimBytes& raw, SimClock::time_point now)
{
    m_lastInput = now;
    SimWireEvent e = event(SimWireEvent::HostAck, raw);
    e.code = code;
    m_device.logWire(e);
    // An acknowledge nobody waits for is logged but never reaches the device.
    if (!m_waitingAck)
        return;
    m_waitingAck = false;
    m_device.hostAcknowledged(code);
    if (m_device.restartGeneration() != m_generation) {
        // The device restarts: whatever it had in flight is gone.
        m_generation = m_device.restartGeneration();
        return;
    }
    if (code == SimAck::Ok)
        sendNextUnit(now);
}

// The device never sees the refused unit, so the silent and ackDelayMs faults are applied here
// instead of through receiveUnit(). An outstanding acknowledge stays outstanding.
void SimLinkBase::rejectHostUnit(const SimBytes& raw, SimClock::time_point now)
{
    m_lastInput = now;
    SimWireEvent e = event(SimWireEvent::HostUnit, raw);
    e.crcOk = false;
    m_device.logWire(e);
    const SimFaults f = m_device.faults();
    if (f.silent)
        return;
    SimBytes bytes = frameAck(SimAck::Nak);
    SimWireEvent a = event(SimWireEvent::DeviceAck, bytes);
    a.code = SimAck::Nak;
    m_device.logWire(a);
    queue(now + std::chrono::milliseconds(f.ackDelayMs), std::move(bytes));
}

void SimLinkBase::sendNextUnit(SimClock::time_point after)
{
    SimOutUnit unit;
    if (!m_device.nextOutgoing(unit))
        return;
    // Set even for a dropped unit: the device believes it was sent, and the host's next unit
    // releases the wait.
    m_waitingAck = true;
    if (unit.fault.drop)
        return;
    SimBytes bytes = frameUnit(unit.payload, unit.fault);
    SimWireEvent e = event(SimWireEvent::DeviceUnit, bytes);
    e.payload = unit.payload;
    m_device.logWire(e);
    const SimClock::time_point due = after + std::chrono::milliseconds(unit.delayMs);
    if (m_byteStream && unit.fault.trickleMs > 0) {
        // Byte i is due i times trickleMs after the first, so at 5 ms the third byte leaves 10 ms
        // later.
        for (size_t i = 0; i < bytes.size(); ++i)
            queue(due + std::chrono::milliseconds(int64_t(unit.fault.trickleMs) * int64_t(i)), SimBytes{bytes[i]});
        return;
    }
    queue(due, std::move(bytes));
}

// ---------------------------------------------------------------------------

SimUartLink::SimUartLink(SimDevice& device) : SimLinkBase(device) { m_byteStream = true; }

// Length and CRC go low byte first, and the CRC covers the header too. A 3-byte payload gives 9
// bytes, starting 5A A5 03 00.
SimBytes SimUartLink::frame(const SimBytes& payload)
{
    SimBytes out = {0x5A, 0xA5, uint8_t(payload.size()), uint8_t(payload.size() >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    const uint16_t crc = simCrc16(out.data(), out.size());
    out.push_back(uint8_t(crc));
    out.push_back(uint8_t(crc >> 8));
    return out;
}

SimBytes SimUartLink::frameAck(uint8_t code) const { return {0x5A, code}; }

SimBytes SimUartLink::frameUnit(const SimBytes& payload, const SimFrameFault& fault) const
{
    const size_t length = fault.oversizedLength ? 0xFFFF : payload.size();
    SimBytes out = fault.noiseBefore;
    // CRC and truncation count from here, so noise is outside both: 3 noise bytes with truncateTo
    // 2 send 5 bytes.
    const size_t start = out.size();
    out.insert(out.end(), {0x5A, uint8_t(fault.badMarker ? 0x00 : 0xA5), uint8_t(length), uint8_t(length >> 8)});
    out.insert(out.end(), payload.begin(), payload.end());
    // Filled before the CRC is computed, so the CRC matches the whole announced length.
    if (fault.oversizedLength && fault.fillAnnounced && payload.size() < length)
        out.resize(start + 4 + length, 0x00);
    uint16_t crc = simCrc16(out.data() + start, out.size() - start);
    if (fault.corruptCrc)
        crc = uint16_t(crc + 1);
    out.push_back(uint8_t(crc));
    out.push_back(uint8_t(crc >> 8));
    if (fault.truncateTo >= 0 && size_t(fault.truncateTo) < out.size() - start)
        out.resize(start + size_t(fault.truncateTo));
    return out;
}

// Called before a frame or acknowledge is logged, so the log keeps the order of the wire.
void SimUartLink::flushNoise()
{
    if (m_noise.empty())
        return;
    m_device.logWire(event(SimWireEvent::Noise, m_noise));
    m_noise.clear();
}

void SimUartLink::resync(SimClock::time_point)
{
    m_noise.insert(m_noise.end(), m_frame.begin(), m_frame.end());
    m_frame.clear();
    m_state = SeekStart;
    flushNoise();
}

// A frame may arrive in pieces: m_state and m_frame carry it from call to call. The time-out is
// checked first, so new bytes are not appended to a stale frame.
void SimUartLink::feed(const uint8_t* data, size_t length, SimClock::time_point now)
{
    tickUart(now);
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = data[i];
        switch (m_state) {
        case SeekStart:
            if (b == 0x5A) {
                m_frame.assign(1, b);
                // The time-out runs from the first byte, not from the latest.
                m_frameStart = now;
                m_state = SecondByte;
            } else {
                m_noise.push_back(b);
            }
            break;
        case SecondByte:
            if (b == 0xA5) {
                m_frame.push_back(b);
                m_state = Length;
            } else if (b == SimAck::Ok || b == SimAck::Nak || b == SimAck::Abort) {
                m_frame.push_back(b);
                flushNoise();
                onHostAck(b, m_frame, now);
                m_frame.clear();
                m_state = SeekStart;
            } else {
                // Not a frame: the 0x5A was noise; look at this byte afresh.
                m_noise.insert(m_noise.end(), m_frame.begin(), m_frame.end());
                m_frame.clear();
                m_state = SeekStart;
                // Undoes the loop's step, so in 5A 5A A5 the second 5A still starts a frame.
                --i;
            }
            break;
        case Length:
            m_frame.push_back(b);
            if (m_frame.size() == 4) {
                m_need = size_t(m_frame[2]) | size_t(m_frame[3]) << 8;
                if (m_need > m_maxPayload) {
                    // Longer than the device's receive buffer: refuse, start over.
                    flushNoise();
                    rejectHostUnit(m_frame, now);
                    m_frame.clear();
                    m_state = SeekStart;
                } else {
                    m_state = m_need ? Payload : Crc;
                }
            }
            break;
        case Payload: {
            // Takes what the payload lacks or what the input still holds, whichever is less: with
            // 10 bytes needed and 9 in m_frame, header included, at most 5.
            const size_t take = std::min(length - i, 4 + m_need - m_frame.size());
            m_frame.insert(m_frame.end(), data + i, data + i + take);
            // One less, because the loop adds one itself.
            i += take - 1;
            if (m_frame.size() == 4 + m_need)
                m_state = Crc;
            break;
        }
        case Crc:
            m_frame.push_back(b);
            if (m_frame.size() == 4 + m_need + 2) {
                flushNoise();
                const uint16_t got = uint16_t(m_frame[4 + m_need] | m_frame[5 + m_need] << 8);
                SimBytes frameBytes;
                // Parser state is reset before the handlers run; m_need stays valid for the lines
                // below.
                frameBytes.swap(m_frame);
                m_state = SeekStart;
                if (simCrc16(frameBytes.data(), 4 + m_need) == got)
                    onHostUnit(SimBytes(frameBytes.begin() + 4, frameBytes.begin() + 4 + long(m_need)), frameBytes, now);
                else
                    rejectHostUnit(frameBytes, now);
            }
            break;
        }
    }
}

void SimUartLink::tickUart(SimClock::time_point now)
{
    if (m_state != SeekStart && now - m_frameStart > std::chrono::milliseconds(m_frameTimeoutMs))
        resync(now);
    // Inside a frame noise is held back, since the frame may yet turn out to be noise itself.
    if (m_state == SeekStart)
        flushNoise();
    tick(now);
}

// ---------------------------------------------------------------------------

SimHidLink::SimHidLink(SimDevice& device) : SimLinkBase(device) {}

SimBytes SimHidLink::frameAck(uint8_t code) const { return {0x01, code, 0x00, 0x00}; }

// A report has no CRC or start noise, so only oversizedLength and truncateTo change it here.
SimBytes SimHidLink::frameUnit(const SimBytes& payload, const SimFrameFault& fault) const
{
    const size_t length = fault.oversizedLength ? 0xFFFF : payload.size();
    SimBytes out = {0x01, 0xA5, uint8_t(length), uint8_t(length >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    if (fault.truncateTo >= 0 && size_t(fault.truncateTo) < out.size())
        out.resize(size_t(fault.truncateTo));
    return out;
}

// The second byte tells a unit (0xA5) from an acknowledge. Bytes beyond the length field are
// padding: a 64-byte report announcing 20 yields 20, while the log keeps all 64.
void SimHidLink::hostReport(const uint8_t* data, size_t length, SimClock::time_point now)
{
    const SimBytes raw(data, data + length);
    if (length >= 2 && data[1] == 0xA5) {
        const size_t n = length >= 4 ? (size_t(data[2]) | size_t(data[3]) << 8) : 0;
        // The short-report test comes first, as length - 4 would wrap around below 4.
        if (length < 4 || n > length - 4) {
            // The length field claims more than the report holds.
            rejectHostUnit(raw, now);
            return;
        }
        onHostUnit(SimBytes(data + 4, data + 4 + n), raw, now);
    } else if (length >= 2) {
        onHostAck(data[1], raw, now);
    } else {
        // Even a report too short to read counts as host activity and restarts the quiet time.
        m_lastInput = now;
        m_device.logWire(event(SimWireEvent::Noise, raw));
    }
}
