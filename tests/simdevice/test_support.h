#pragma once
// A minimal host for driving the device's links in tests, written from the
// wire format (frames, acknowledges, reports) with a hand-moved clock.

#include "simlink.h"

#include <gtest/gtest.h>

inline SimBytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

inline uint32_t rd32(const SimBytes& b, size_t at)
{
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

// Command payload: tag, parameter count, flags, 0, parameters, extra bytes.
inline SimBytes command(uint8_t tag, const std::vector<uint32_t>& params, uint8_t flags = 0, const SimBytes& extra = {})
{
    SimBytes p = {tag, uint8_t(params.size()), flags, 0};
    for (uint32_t v : params) {
        const SimBytes w = le32(v);
        p.insert(p.end(), w.begin(), w.end());
    }
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
}

inline SimBytes dataPacket(uint8_t tag, const SimBytes& data)
{
    SimBytes p = {tag, 0, 1, 0};
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

inline SimBytes pattern(size_t n, uint32_t seed = 1)
{
    SimBytes b(n);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = uint8_t(seed >> 16);
    }
    return b;
}

inline std::string hex(const SimBytes& b)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i)
            s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// Host side of the UART link over a fake clock.
class UartHost {
public:
    explicit UartHost(SimDevice& device) : m_link(device) {}

    SimClock::time_point now = SimClock::time_point() + std::chrono::hours(1);

    void feed(const SimBytes& bytes) { m_link.feed(bytes, now); }
    // Sends one frame and returns the device's acknowledge code (0 = none).
    uint8_t send(const SimBytes& payload)
    {
        feed(SimUartLink::frame(payload));
        return readAck();
    }
    // Lets everything the device has queued come out, moving the clock.
    void drain()
    {
        while (m_link.hasPendingOutput()) {
            now = std::max(now, *m_link.nextDeadline());
            for (auto& c : m_link.takeDue(now))
                m_rx.insert(m_rx.end(), c.bytes.begin(), c.bytes.end());
        }
    }
    void idle(int ms)
    {
        now += std::chrono::milliseconds(ms);
        m_link.tickUart(now);
        drain();
    }
    uint8_t readAck()
    {
        drain();
        if (m_rx.size() < 2 || m_rx[0] != 0x5A)
            return 0;
        const uint8_t code = m_rx[1];
        m_rx.erase(m_rx.begin(), m_rx.begin() + 2);
        return code;
    }
    // Reads one device frame, checks it and acknowledges it with `ack`.
    // Returns the payload; empty and a failure when no good frame came.
    SimBytes readUnit(uint8_t ack = SimAck::Ok)
    {
        drain();
        if (m_rx.size() < 6 || m_rx[0] != 0x5A || m_rx[1] != 0xA5) {
            ADD_FAILURE() << "no frame, got: " << hex(m_rx);
            return {};
        }
        const size_t n = size_t(m_rx[2]) | size_t(m_rx[3]) << 8;
        if (m_rx.size() < 6 + n) {
            ADD_FAILURE() << "short frame: " << hex(m_rx);
            return {};
        }
        const uint16_t crc = uint16_t(m_rx[4 + n] | m_rx[5 + n] << 8);
        EXPECT_EQ(simCrc16(m_rx.data(), 4 + n), crc);
        SimBytes payload(m_rx.begin() + 4, m_rx.begin() + 4 + long(n));
        m_rx.erase(m_rx.begin(), m_rx.begin() + 6 + long(n));
        if (ack)
            feed({0x5A, ack});
        return payload;
    }
    // Command with its response: returns the response status word.
    uint32_t run(const SimBytes& payload, SimBytes* response = nullptr)
    {
        EXPECT_EQ(send(payload), SimAck::Ok);
        const SimBytes r = readUnit();
        if (response)
            *response = r;
        return r.size() >= 8 ? rd32(r, 4) : 0xFFFFFFFFu;
    }
    // write-memory the way a host splits it: 496 bytes in the command, then
    // data packets of up to 508.
    uint32_t write(uint32_t memoryId, uint32_t address, const SimBytes& data)
    {
        const size_t first = std::min<size_t>(data.size(), 496);
        EXPECT_EQ(send(command(SimTag::WriteMemory, {address, uint32_t(data.size()), memoryId}, 0,
                               SimBytes(data.begin(), data.begin() + long(first)))),
                  SimAck::Ok);
        for (size_t at = first; at < data.size(); at += 508) {
            const size_t n = std::min<size_t>(508, data.size() - at);
            EXPECT_EQ(send(dataPacket(SimTag::WriteMemory, SimBytes(data.begin() + long(at), data.begin() + long(at + n)))),
                      SimAck::Ok);
        }
        return rd32(readUnit(), 4);
    }
    // read-memory: status, then the data packets' data.
    uint32_t read(uint32_t memoryId, uint32_t address, uint32_t length, SimBytes& data)
    {
        const uint32_t status = run(command(SimTag::ReadMemory, {address, length, memoryId}));
        data.clear();
        while (status == 0 && data.size() < length) {
            const SimBytes p = readUnit();
            if (p.size() <= 4)
                break;
            data.insert(data.end(), p.begin() + 4, p.end());
        }
        return status;
    }
    SimBytes& rx() { drain(); return m_rx; }
    SimUartLink& link() { return m_link; }

private:
    SimUartLink m_link;
    SimBytes m_rx;
};
