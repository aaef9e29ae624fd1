#!/usr/bin/env bash
# Throughput of "gen_exip_image" on a 64 MiB boot image whose whole body lies
# in one encrypted region, beside "openssl enc -aes-128-ctr" on the same file.
# Each figure is the best of three runs, in MB/s of input (10^6 bytes per
# second), with the output written to a file.
# Usage: scripts/bench/exip_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${TMPDIR:-/tmp}/kvn-exip-bench-build}

. "$root/scripts/bench/lib.sh"
bench_build_img_util "$build"

bench_workdir exip
size=$((64 * 1024 * 1024))
# Incompressible-looking input (AES-CTR key stream of zeros) with a boot
# header tag at 0, so the image goes behind the key blob area at 0x1000.
bench_input "$work/input.bin" "$size"
printf '\xbf\x10' | dd of="$work/input.bin" conv=notrunc status=none

kek=a3f09c1e5b7d2846e1c0b9f8d7a65432
region="[0x80000000,0x$(printf '%x' $((size + 0x1000)))]"

echo "Input: 64 MiB ($size bytes) in $work, region $region"
t_ssl=$(best_seconds openssl enc -aes-128-ctr -K "$kek" -iv 0123456789abcdef0123456789abcdef -nosalt \
  -in "$work/input.bin" -out "$work/out")
t_exip=$(best_seconds "$tool" -- gen_exip_image "$work/input.bin" "$work/out" 0x80000000 "$kek" "$region")
bench_report "openssl enc -aes-128-ctr (reference)" "$t_ssl"
bench_report "gen_exip_image" "$t_exip"
printf "  gen_exip_image runs at %.2fx the speed of openssl enc\n" \
  "$(awk -v t="$t_exip" -v x="$t_ssl" 'BEGIN { print x / t }')"
