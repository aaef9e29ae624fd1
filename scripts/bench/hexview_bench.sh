#!/usr/bin/env bash
# Hex view on the largest read of the memory view (16 MiB in 512-byte pieces,
# thousands of marks): time to append every piece to a shown view and to
# paint a screen, beside a model that inserts row by row and searches its
# marks linearly (given less data, as it would take too long otherwise).
# Usage: scripts/bench/hexview_bench.sh [build-dir] [MiB] [marks] [MiB for the row-by-row model]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
# shellcheck source=lib.sh
. "$root/scripts/bench/lib.sh"
bench_build "$build" -DKVN_BUILD_TESTS=ON -- hexview_bench
QT_QPA_PLATFORM=offscreen "$build/tests/widgets/hexview_bench" "${2:-16}" "${3:-8192}" "${4:-1}"
