#!/usr/bin/env bash
# Fuzzes the image descriptor parser (and the command containers it feeds)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz_descriptor.sh [seconds] [build folder]
#
# Defaults: 60 seconds, /tmp/build-fuzz-descriptor. scripts/fuzz.sh builds and
# runs it: the seed corpus in tests/fuzz/corpus/descriptor is read, never
# written; new inputs go to a working corpus in the build folder and crashes
# to its "crashes/descriptor" folder. The fuzzer itself works in a private
# folder of small files and a folder (removed when it ends), so the paths its
# inputs name reach real files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/scripts/fuzz.sh" descriptor "${1:-60}" "${2:-/tmp/build-fuzz-descriptor}"
