#!/usr/bin/env bash
# Fuzzes the image descriptor parser (and the command containers it feeds)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz_descriptor.sh [seconds] [build folder]
#
# Defaults: 60 seconds, /tmp/build-fuzz-descriptor. The seed corpus in
# tests/fuzz/corpus/descriptor is read, never written; new inputs go to a
# working corpus in the build folder and crashes to its "crashes" folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-/tmp/build-fuzz-descriptor}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DKVN_FUZZ=ON -DKVN_BUILD_TESTS=ON -DKVN_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"${KVN_JOBS:-$(nproc)}" --target descriptor_fuzz

fuzzer=$(find "$build" -name descriptor_fuzz -type f -perm -u+x | head -n1)
work=$build/fuzz-work
mkdir -p "$work/corpus" "$work/crashes"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The fuzzer itself works in a private folder of small files and a folder
# (removed when it ends), so the paths its inputs name reach real files;
# the working folder is only where it starts.
cd "$work"
status=0
"$fuzzer" "$work/corpus" "$root/tests/fuzz/corpus/descriptor" \
  -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" || status=$?

crashes=$(find "$work/crashes" -type f | wc -l)
echo "descriptor fuzzing: exit status $status, $crashes crash file(s) in $work/crashes"
exit "$status"
