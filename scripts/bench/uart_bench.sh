#!/usr/bin/env bash
# Throughput of the UART transport: 4 MiB written with write-memory and read
# back with read-memory, to and from the simulated device on a pseudo
# terminal.
#  - unpaced: the pseudo terminal runs as fast as the machine; MB/s (10^6
#    bytes per second) of payload, beside a plain copy through a pseudo
#    terminal without any protocol;
#  - paced at 921600 baud: the device moves bytes at the line's speed
#    (baud / 10 bytes per second); the figure is the payload rate as a share
#    of that limit. Target: at least 0.95.
# Usage: scripts/bench/uart_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
size=$((4 * 1024 * 1024))
baud=921600
target=0.95

# shellcheck source=lib.sh
. "$root/scripts/bench/lib.sh"
bench_build "$build" -DKVN_BUILD_TESTS=ON -- kvn_uart_bench
bench=$build/tests/bootrom/bench/kvn_uart_bench

echo
"$bench" --size "$size"
echo
out=$("$bench" --paced --baud "$baud" --size "$size")
echo "$out"
ratio=$(echo "$out" | awk '/^ratio / { print $2 }')
if awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r >= t) }'; then
  echo "paced ratio $ratio meets the target $target"
else
  echo "paced ratio $ratio is below the target $target"
fi
