#pragma once
// The device's side of the two links. A link turns incoming bytes (UART) or
// reports (USB-HID) into units and acknowledges for a SimDevice, and turns
// the device's acknowledges and units into timed output chunks. Time is
// passed in, so the links can be driven without sleeping.

#include "simdevice.h"

#include <deque>

// CRC-16 with polynomial 0x1021, initial value 0, no reflection, no final XOR.
uint16_t simCrc16(const uint8_t* data, size_t length, uint16_t crc = 0);

// A piece of output that may leave at `due` (a whole frame, an acknowledge
// or, over USB-HID, one report).
struct SimOutChunk {
    SimClock::time_point due;
    SimBytes bytes;
};

// What both links share: acknowledging a unit, then sending the device's
// units one by one, each after the host's acknowledge of the previous one.
class SimLinkBase {
public:
    explicit SimLinkBase(SimDevice& device);
    virtual ~SimLinkBase() = default;

    // Chunks due at or before `now`, in order; they leave the queue.
    std::vector<SimOutChunk> takeDue(SimClock::time_point now);
    // When the next chunk is due, or the time a pending idle check runs.
    std::optional<SimClock::time_point> nextDeadline() const;
    bool hasPendingOutput() const { return !m_out.empty(); }
    // Called when time passes without input; finishes a load-image when the
    // host has been quiet for the idle time.
    void tick(SimClock::time_point now);
    // Host is known to be waiting for the device (USB-HID: a read with
    // nothing queued): finish a pending load-image at once.
    void hostWaiting(SimClock::time_point now);
    void setIdleCompletionMs(int ms) { m_idleMs = ms; }
    // Drops everything in flight (after a restart of the device).
    void resetLink();

protected:
    void onHostUnit(const SimBytes& payload, const SimBytes& raw, SimClock::time_point now);
    void onHostAck(uint8_t code, const SimBytes& raw, SimClock::time_point now);
    void rejectHostUnit(const SimBytes& raw, SimClock::time_point now);  // sends NAK
    void queue(SimClock::time_point due, SimBytes bytes);
    void sendNextUnit(SimClock::time_point after);

    virtual SimBytes frameAck(uint8_t code) const = 0;
    virtual SimBytes frameUnit(const SimBytes& payload, const SimFrameFault& fault) const = 0;

    SimDevice& m_device;
    std::deque<SimOutChunk> m_out;
    bool m_waitingAck = false;
    SimClock::time_point m_lastInput{};
    SimClock::time_point m_lastQueued{};
    int m_idleMs = 200;
    int m_generation = 0;
    // Output is a byte stream (UART), so a unit may leave byte by byte;
    // a USB-HID report always leaves whole.
    bool m_byteStream = false;
};

// UART: frames 5A A5 len16 payload crc16, acknowledges 5A code.
class SimUartLink : public SimLinkBase {
public:
    explicit SimUartLink(SimDevice& device);
    // Bytes that arrived at `now`.
    void feed(const uint8_t* data, size_t length, SimClock::time_point now);
    void feed(const SimBytes& data, SimClock::time_point now) { feed(data.data(), data.size(), now); }
    // A partial frame older than this is dropped as noise.
    void setFrameTimeoutMs(int ms) { m_frameTimeoutMs = ms; }
    void setMaxPayload(size_t bytes) { m_maxPayload = bytes; }
    void tickUart(SimClock::time_point now);
    // Frames the payload the way the device sends it (no faults).
    static SimBytes frame(const SimBytes& payload);

protected:
    SimBytes frameAck(uint8_t code) const override;
    SimBytes frameUnit(const SimBytes& payload, const SimFrameFault& fault) const override;

private:
    void flushNoise();
    void resync(SimClock::time_point now);
    enum EState { SeekStart, SecondByte, Length, Payload, Crc };
    EState m_state = SeekStart;
    SimBytes m_frame;  // bytes of the frame being read
    SimBytes m_noise;
    size_t m_need = 0;
    int m_frameTimeoutMs = 1000;
    size_t m_maxPayload = 1024;
    SimClock::time_point m_frameStart{};
};

// USB-HID: reports 01 A5 len16 payload (no CRC), acknowledges 01 code 00 00.
class SimHidLink : public SimLinkBase {
public:
    explicit SimHidLink(SimDevice& device);
    // One output report written by the host.
    void hostReport(const uint8_t* data, size_t length, SimClock::time_point now);

protected:
    SimBytes frameAck(uint8_t code) const override;
    SimBytes frameUnit(const SimBytes& payload, const SimFrameFault& fault) const override;
};
