#pragma once
// One direction of a simulated serial line. Bytes queue behind each other at
// ten bit times each (start, eight data bits, stop); a batch handed over
// while the line is idle starts when it was handed over, so idle time is
// never banked. Each byte counts as delivered when its last bit has passed.
// Times follow from the previous byte's, not from when the caller gets round
// to moving the bytes, so a late wake-up never pushes later bytes back.
// Time is passed in, so the schedule can be driven without sleeping.

#include "simdevice.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

class SimLineSchedule {
public:
    // Line time of `bytes` bytes at `baud` (nonzero), rounded up to the
    // nanosecond so that a byte is never counted as delivered early.
    static SimClock::duration lineTime(size_t bytes, uint32_t baud)
    {
        return std::chrono::nanoseconds((int64_t(bytes) * kTenSecondsNs + int64_t(baud) - 1) / int64_t(baud));
    }

    // Hands bytes to the line at `at`; baud 0 moves them without delay.
    void add(const uint8_t* data, size_t length, SimClock::time_point at, uint32_t baud)
    {
        if (length == 0)
            return;
        Batch b;
        b.baud = baud;
        b.start = baud ? std::max(m_free, at) : at;
        b.bytes.assign(data, data + length);
        if (baud)
            m_free = b.start + lineTime(length, baud);
        m_batches.push_back(std::move(b));
    }
    void add(const SimBytes& bytes, SimClock::time_point at, uint32_t baud)
    {
        add(bytes.data(), bytes.size(), at, baud);
    }
    bool empty() const { return m_batches.empty(); }
    // Drops what is still on the line (its line time stays spent).
    void clear() { m_batches.clear(); }

    // Bytes delivered by `now`, in order, into `out`; returns the time the
    // last of them was delivered. They stay queued until consume().
    SimClock::time_point ready(SimClock::time_point now, SimBytes& out) const
    {
        out.clear();
        SimClock::time_point last{};
        for (const Batch& b : m_batches) {
            const size_t done = delivered(b, now);
            if (done > b.taken) {
                out.insert(out.end(), b.bytes.begin() + long(b.taken), b.bytes.begin() + long(done));
                last = b.baud ? b.start + lineTime(done, b.baud) : b.start;
            }
            if (done < b.bytes.size())
                break;
        }
        return last;
    }
    // Removes the first `count` delivered bytes.
    void consume(size_t count)
    {
        while (count > 0 && !m_batches.empty()) {
            Batch& b = m_batches.front();
            const size_t n = std::min(count, b.bytes.size() - b.taken);
            b.taken += n;
            count -= n;
            if (b.taken == b.bytes.size())
                m_batches.pop_front();
        }
    }
    // When the next piece of about `piece` line time has been delivered; the
    // end of a batch always counts. Nothing when the line is empty.
    std::optional<SimClock::time_point> nextDue(SimClock::duration piece) const
    {
        if (m_batches.empty())
            return std::nullopt;
        const Batch& b = m_batches.front();
        if (!b.baud)
            return b.start;
        const int64_t pieceNs = std::chrono::duration_cast<std::chrono::nanoseconds>(piece).count();
        const size_t perPiece = std::max<size_t>(1, size_t(pieceNs * int64_t(b.baud) / kTenSecondsNs));
        return b.start + lineTime(std::min(b.bytes.size(), b.taken + perPiece), b.baud);
    }

private:
    static constexpr int64_t kTenSecondsNs = 10'000'000'000LL;  // ten bits per byte

    struct Batch {
        SimClock::time_point start;
        uint32_t baud = 0;
        SimBytes bytes;
        size_t taken = 0;
    };
    // Bytes of the batch whose last bit has passed by `now`.
    static size_t delivered(const Batch& b, SimClock::time_point now)
    {
        if (!b.baud)
            return b.bytes.size();
        if (now < b.start)
            return 0;
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - b.start).count();
        // ns * baud / 10^10, split so that no wait overflows.
        const int64_t n = ns / kTenSecondsNs * int64_t(b.baud) + ns % kTenSecondsNs * int64_t(b.baud) / kTenSecondsNs;
        return size_t(std::min<int64_t>(int64_t(b.bytes.size()), n));
    }

    std::deque<Batch> m_batches;
    SimClock::time_point m_free{};  // when the last byte handed over is delivered
};
