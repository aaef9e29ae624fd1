// Timing of one direction of the simulated line, driven with explicit times.

#include "simlineschedule.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const SimClock::time_point t0 = SimClock::time_point() + 1h;

SimBytes bytesFrom(uint8_t first, size_t count)
{
    SimBytes b(count);
    for (size_t i = 0; i < count; ++i)
        b[i] = uint8_t(first + i);
    return b;
}

// What is delivered by `now`, taken off the line.
SimBytes take(SimLineSchedule& line, SimClock::time_point now, SimClock::time_point* last = nullptr)
{
    SimBytes out;
    const SimClock::time_point at = line.ready(now, out);
    if (last)
        *last = at;
    line.consume(out.size());
    return out;
}

TEST(SimLineSchedule, EachByteIsDeliveredWhenItsTenBitTimesHavePassed)
{
    // 9600 baud: 960 bytes per second.
    EXPECT_EQ(SimLineSchedule::lineTime(96, 9600), 100ms);
    for (const uint32_t baud : {9600u, 115200u, 921600u, 2000000u}) {
        SCOPED_TRACE(baud);
        SimLineSchedule line;
        const SimBytes data = bytesFrom(0x10, 100);
        line.add(data, t0, baud);
        EXPECT_TRUE(take(line, t0).empty());
        EXPECT_TRUE(take(line, t0 + SimLineSchedule::lineTime(1, baud) - 1ns).empty());
        EXPECT_EQ(take(line, t0 + SimLineSchedule::lineTime(1, baud)), bytesFrom(0x10, 1));
        EXPECT_EQ(take(line, t0 + SimLineSchedule::lineTime(100, baud) - 1ns), bytesFrom(0x11, 98));
        SimClock::time_point last;
        EXPECT_EQ(take(line, t0 + SimLineSchedule::lineTime(100, baud), &last), bytesFrom(0x73, 1));
        EXPECT_EQ(last, t0 + SimLineSchedule::lineTime(100, baud));
        EXPECT_TRUE(line.empty());
    }
}

TEST(SimLineSchedule, LateReadersKeepTheLineTimesButIdleTimeIsNotBanked)
{
    const uint32_t baud = 115200;
    SimLineSchedule line;
    line.add(bytesFrom(0, 10), t0, baud);
    // Handed over while the first batch is still on the line: it follows it.
    line.add(bytesFrom(10, 10), t0 + 10us, baud);
    // Looked at long after: every byte is there, delivered at its line time
    // and not at the time of looking.
    SimClock::time_point last;
    EXPECT_EQ(take(line, t0 + 50ms, &last), bytesFrom(0, 20));
    EXPECT_EQ(last, t0 + SimLineSchedule::lineTime(20, baud));
    // The line was idle until now: the next batch starts now, not at the end
    // of the previous one.
    const SimClock::time_point later = t0 + 50ms;
    line.add(bytesFrom(20, 5), later, baud);
    EXPECT_TRUE(take(line, later + SimLineSchedule::lineTime(1, baud) - 1ns).empty());
    EXPECT_EQ(take(line, later + SimLineSchedule::lineTime(5, baud), &last), bytesFrom(20, 5));
    EXPECT_EQ(last, later + SimLineSchedule::lineTime(5, baud));
}

TEST(SimLineSchedule, EachBatchKeepsTheSpeedItWasSentAt)
{
    SimLineSchedule line;
    line.add(bytesFrom(0, 10), t0, 9600);
    line.add(bytesFrom(10, 10), t0, 2000000);
    const SimClock::time_point slowEnd = t0 + SimLineSchedule::lineTime(10, 9600);
    EXPECT_EQ(take(line, slowEnd), bytesFrom(0, 10));
    SimClock::time_point last;
    EXPECT_EQ(take(line, slowEnd + SimLineSchedule::lineTime(10, 2000000), &last), bytesFrom(10, 10));
    EXPECT_EQ(last, slowEnd + 50us);
    // Unpaced: handed on at once.
    line.add(bytesFrom(20, 3), t0 + 1s, 0);
    EXPECT_EQ(take(line, t0 + 1s, &last), bytesFrom(20, 3));
    EXPECT_EQ(last, t0 + 1s);
}

TEST(SimLineSchedule, WakesForPiecesAndExactlyAtTheEndOfABatch)
{
    const uint32_t baud = 921600;  // 92 bytes per millisecond
    SimLineSchedule line;
    EXPECT_FALSE(line.nextDue(1ms));
    line.add(bytesFrom(0, 200), t0, baud);
    EXPECT_EQ(line.nextDue(1ms), t0 + SimLineSchedule::lineTime(92, baud));
    // A write that takes only part of what is ready leaves the rest queued.
    SimBytes out;
    line.ready(t0 + SimLineSchedule::lineTime(150, baud), out);
    ASSERT_EQ(out.size(), 150u);
    line.consume(100);
    line.ready(t0 + SimLineSchedule::lineTime(150, baud), out);
    EXPECT_EQ(out, bytesFrom(100, 50));
    line.consume(50);
    EXPECT_EQ(line.nextDue(1ms), t0 + SimLineSchedule::lineTime(200, baud));
}

} // namespace
