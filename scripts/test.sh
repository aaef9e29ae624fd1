#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=$root/build-test
# Line tables are all a sanitizer report needs: full debug information more
# than doubles the size of this build. -pipe keeps the assembler's files out of /tmp.
"$root/scripts/build.sh" "$build" -DKVN_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -pipe -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -pipe -DNDEBUG"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export QT_QPA_PLATFORM=offscreen
cd "$build"
# A test that fails is run once more before the run counts it as failed: a few
# end-to-end tests (simulated devices, child processes, pool threads) depend
# on timing and have failed once in many runs on a loaded machine. A second
# failure still fails the run.
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
