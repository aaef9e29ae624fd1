#!/usr/bin/env bash
# Hex view on the largest read of the memory view (16 MiB in 512-byte pieces,
# thousands of marks): time to append every piece to a shown view and to
# paint a screen, beside a model that inserts row by row and searches its
# marks linearly (given less data, as it would take too long otherwise).
# Usage: scripts/bench/hexview_bench.sh [build-dir] [MiB] [marks] [MiB for the row-by-row model]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
"$root/scripts/setup.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVN_SANITIZE=OFF -DKVN_BUILD_TESTS=ON >"$build/bench-config.log" 2>&1 ||
  { tail -n 20 "$build/bench-config.log"; exit 1; }
cmake --build "$build" -j"${KVN_JOBS:-$(nproc)}" --target hexview_bench >"$build/bench-build.log" 2>&1 ||
  { tail -n 20 "$build/bench-build.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$build/tests/widgets/hexview_bench" "${2:-16}" "${3:-8192}" "${4:-1}"
