#!/usr/bin/env bash
# Throughput of "gen_exip_image" on a 64 MiB boot image whose whole body lies
# in one encrypted region, beside "openssl enc -aes-128-ctr" on the same file.
# Each figure is the best of three runs, in MB/s of input (10^6 bytes per
# second), with the output written to a file.
# Usage: scripts/bench/exip_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${TMPDIR:-/tmp}/kvn-exip-bench-build}

echo "Building kvn_img_util (release) in $build ..."
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVN_SANITIZE=OFF >"$build/bench-config.log" 2>&1 ||
  { tail -n 20 "$build/bench-config.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target kvn_img_util >"$build/bench-build.log" 2>&1 ||
  { tail -n 20 "$build/bench-build.log"; exit 1; }
tool=$build/app/tools/kvn_img_util

work=$(mktemp -d "${TMPDIR:-/tmp}/kvn-exip-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((64 * 1024 * 1024))
# Incompressible-looking input (AES-CTR key stream of zeros) with a boot
# header tag at 0, so the image goes behind the key blob area at 0x1000.
head -c "$size" /dev/zero |
  openssl enc -aes-128-ctr -K 000102030405060708090a0b0c0d0e0f -iv 00000000000000000000000000000000 \
    -nosalt >"$work/input.bin"
printf '\xbf\x10' | dd of="$work/input.bin" conv=notrunc status=none

kek=a3f09c1e5b7d2846e1c0b9f8d7a65432
region="[0x80000000,0x$(printf '%x' $((size + 0x1000)))]"

# best_seconds <command...>: best wall time of three runs.
best_seconds() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    rm -f "$work/out"
    t0=$(date +%s.%N)
    "$@" >/dev/null
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

report() {  # name seconds
  printf "  %-34s %8.3f s  %9.1f MB/s\n" "$1" "$2" "$(awk -v s="$size" -v t="$2" 'BEGIN { print s / t / 1000000 }')"
}

echo "Input: 64 MiB ($size bytes) in $work, region $region"
t_ssl=$(best_seconds openssl enc -aes-128-ctr -K "$kek" -iv 0123456789abcdef0123456789abcdef -nosalt \
  -in "$work/input.bin" -out "$work/out")
t_exip=$(best_seconds "$tool" -- gen_exip_image "$work/input.bin" "$work/out" 0x80000000 "$kek" "$region")
report "openssl enc -aes-128-ctr (reference)" "$t_ssl"
report "gen_exip_image" "$t_exip"
printf "  gen_exip_image runs at %.2fx the speed of openssl enc\n" \
  "$(awk -v t="$t_exip" -v x="$t_ssl" 'BEGIN { print x / t }')"
