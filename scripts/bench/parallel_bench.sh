#!/usr/bin/env bash
# Parallel programming through the production run controller: 1, 4 and 16
# simulated devices, each on its own pseudo terminal paced at 921600 baud,
# run one stage list (a 256 KiB write-memory and its verify-checksum) at
# once. Prints each run's time and the scaling ratio
#   aggregate rate / (N x single-device rate) = t(1) / t(N),
# which should stay at or above 0.9 for 16 devices. It runs twice with the
# thread pool sized as the programs size it: on this machine's cores, and
# with the core count forced to 4 (a typical line PC) by a preloaded library
# that answers 4 to sysconf(_SC_NPROCESSORS_ONLN), which Qt reads.
# Usage: scripts/bench/parallel_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
target=0.9

# shellcheck source=lib.sh
. "$root/scripts/bench/lib.sh"
bench_build "$build" -DKVN_BUILD_TESTS=ON -- kvn_parallel_bench kvn_four_cores
bench=$build/tests/production_view/bench/kvn_parallel_bench
four_cores=$build/tests/production_view/bench/libkvn_four_cores.so

status=0
run() {
  local label=$1
  shift
  echo
  echo "== $label"
  local out
  out=$(env "$@" "$bench" --size $((256 * 1024)) --baud 921600 --devices 1,4,16) || status=1
  echo "$out"
  local ratio
  ratio=$(echo "$out" | awk '$1 == "devices" && $2 == 16 { for (i = 1; i < NF; i++) if ($i == "ratio") print $(i + 1) }')
  if [ -z "$ratio" ]; then
    echo "$label: no ratio for 16 devices"
    status=1
  elif awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r >= t) }'; then
    echo "$label: 16-device ratio $ratio meets the target $target"
  else
    echo "$label: 16-device ratio $ratio is below the target $target"
    status=1
  fi
}

run "shipped sizing, $(nproc) cores"
run "shipped sizing, 4 cores forced" LD_PRELOAD="$four_cores"
exit $status
