#!/usr/bin/env bash
# Fuzzes one reader of the files the graphical programs are handed with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh TARGET [seconds] [build folder]
#
# TARGET: setting_file, otp_text, vexo, workbook, editor_message,
# boot_image_probe, firmware_probe or descriptor (the image descriptor
# parser of the builder); a trailing "_fuzz" is accepted.
# Defaults: 60 seconds, /tmp/build-fuzz-readers (one build for every target;
# clang comes through scripts/setup.sh). The seed corpus in
# tests/fuzz/corpus/TARGET is read, never written; new inputs go to a working
# corpus in the build folder and crashes to its "crashes/TARGET" folder.
# Several targets may run at once once their build exists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET [seconds] [build folder]}
target=${target%_fuzz}
seconds=${2:-60}
build=${3:-/tmp/build-fuzz-readers}

# Qt 5's JSON parser leaks a little on some malformed documents; the
# suppression (tests/lsan.supp) names its function, which only the full
# unwinder sees through Qt's frames.
unwind=
case "$target" in
  # Inputs long enough to nest elements tens of thousands deep, or to hold
  # a text past the OTP files' bound of 65536 characters.
  vexo) max_len=262144; unwind=:fast_unwind_on_malloc=0 ;;
  setting_file|workbook|otp_text) max_len=262144 ;;
  editor_message) max_len=65536 ;;
  boot_image_probe|firmware_probe|descriptor) max_len=8192 ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
    -DKVN_FUZZ=ON -DKVN_BUILD_TESTS=ON -DKVN_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j"${KVN_JOBS:-$(nproc)}" --target "${target}_fuzz" >"$build.$target.build.log" 2>&1 ||
  { tail -n 40 "$build.$target.build.log"; exit 1; }

fuzzer=$(find "$build" -name "${target}_fuzz" -type f -perm -u+x | head -n1)
work=$build/fuzz-work/$target
mkdir -p "$work/corpus" "$build/crashes/$target"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0$unwind
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export QT_QPA_PLATFORM=offscreen

cd "$work"
status=0
"$fuzzer" "$work/corpus" "$root/tests/fuzz/corpus/$target" \
  -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$target/" || status=$?

crashes=$(find "$build/crashes/$target" -type f | wc -l)
echo "$target fuzzing: exit status $status, $crashes crash file(s) in $build/crashes/$target"
exit "$status"
