#pragma once

// A test whose fault is a reader that takes gigabytes runs the reader in a
// child process whose memory is bounded: the faulty code then fails that
// child (std::bad_alloc) instead of taking the machine's memory, and the test
// fails cleanly. The child is a gtest death-test child; its own expectations
// count, through its exit code.

#include <QtGlobal>

#include <cstdlib>

#include <gtest/gtest.h>

namespace kvntest {

// What a child may take beyond what it holds when it starts.
constexpr qint64 kChildMemoryBytes = qint64(1) << 30;

// False in sanitizer builds, which keep terabytes of address space for their
// shadow memory, so that no bound of the address space fits them.
bool addressSpaceCanBeBounded();

// Bounds the address space of the calling process to what it holds plus
// bytes; nothing where it cannot be bounded.
void boundMemoryGrowth(qint64 bytes);

}  // namespace kvntest

// Runs statement in a child process bounded by kChildMemoryBytes and expects
// it to end normally with every expectation of its own met.
#define KVN_EXPECT_WITHIN_MEMORY(statement)                                                            \
    EXPECT_EXIT(                                                                                       \
        {                                                                                              \
            ::kvntest::boundMemoryGrowth(::kvntest::kChildMemoryBytes);                                \
            statement;                                                                                 \
            std::exit(::testing::Test::HasFailure() ? 1 : 0);                                          \
        },                                                                                             \
        ::testing::ExitedWithCode(0), "")
