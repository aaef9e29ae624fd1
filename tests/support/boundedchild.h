#pragma once

// A test whose fault is a reader that takes gigabytes (or hangs) runs the
// reader in a child process whose memory and time are bounded: the faulty
// code then fails that child (std::bad_alloc, SIGALRM) instead of taking the
// machine's memory, and the test fails cleanly. The child is a gtest death-test child; its own expectations
// count, through its exit code.

#include <QtGlobal>

#include <gtest/gtest.h>

namespace kvntest {

// What a child may take beyond what it holds when it starts, and how long it
// may run.
constexpr qint64 kChildMemoryBytes = qint64(1) << 30;
constexpr unsigned kChildSeconds = 60;

// False in sanitizer builds, which keep terabytes of address space for their
// shadow memory, so that no bound of the address space fits them.
bool addressSpaceCanBeBounded();

// Bounds the calling process (a death-test child): its address space to what
// it holds plus kChildMemoryBytes, where it can be bounded, and its time to
// kChildSeconds, after which SIGALRM ends it, so code that hangs fails the
// child too.
void boundChildProcess();

// Ends the child with 1 when one of its expectations failed, else 0, with
// what it printed written out but without the exit handlers: a sanitizer's
// leak check would count what the test, ended midway, still holds. The
// temporary folders the child made itself are removed first.
[[noreturn]] void endChildProcess();

}  // namespace kvntest

// Runs statement in a child process bounded by boundChildProcess() and
// expects it to end normally with every expectation of its own met.
#define KVN_EXPECT_WITHIN_MEMORY(statement)                                                            \
    EXPECT_EXIT(                                                                                       \
        {                                                                                              \
            ::kvntest::boundChildProcess();                                                            \
            statement;                                                                                 \
            ::kvntest::endChildProcess();                                                              \
        },                                                                                             \
        ::testing::ExitedWithCode(0), "")
