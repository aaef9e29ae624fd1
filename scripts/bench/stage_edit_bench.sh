#!/usr/bin/env bash
# One edit of a production stage at its bound (4096 commands) in the develop
# window shown offscreen, beside the same edit of a stage of 16 commands, each
# figure beside its target: a command added, edited, moved and deleted through
# the production commands tab, every row ticked by the stage's box and the
# ticked commands removed, a Sync of 127 OTP words and an image Sync
# appended, a full load, and an archive import with both stages full (with the
# longest time the window did not answer, measured by a 50 ms timer).
# Usage: scripts/bench/stage_edit_bench.sh [build-dir] [commands] [parts: tab,otp,image,import]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
# shellcheck source=lib.sh
. "$root/scripts/bench/lib.sh"
bench_build "$build" -DKVN_BUILD_TESTS=ON -- stage_edit_bench
QT_QPA_PLATFORM=offscreen "$build/tests/develop_view/stage_edit_bench" "${2:-4096}" "${3:-tab,otp,image,import}"
