#!/usr/bin/env bash
# Throughput of kvn_img_util on a 64 MiB input: bin2hex (rom_hex32 and
# addr_dw1, the densest and the most common dump) and gen_image, beside
# "xxd -p" on the same file. Each figure is the best of three runs, in MB/s of
# input (10^6 bytes per second), with the output written to a file.
# Usage: scripts/bench/img_util_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}

. "$root/scripts/bench/lib.sh"
bench_build_img_util "$build"

bench_workdir img
size=$((64 * 1024 * 1024))
# Deterministic, incompressible-looking input: AES-CTR keystream of zeros.
bench_input "$work/input.bin" "$size"

xxd_to_file() { xxd -p "$work/input.bin" >"$work/out"; }

echo "Input: 64 MiB ($size bytes) in $work"
t_xxd=$(best_seconds xxd_to_file)
t_rom32=$(best_seconds "$tool" -- bin2hex "$work/input.bin" "$work/out" rom_hex32)
t_dw1=$(best_seconds "$tool" -- bin2hex "$work/input.bin" "$work/out" addr_dw1)
t_gen=$(best_seconds "$tool" -- gen_image "$work/input.bin" "$work/out" 0x1000 0x80003000 0x80003000)
bench_report "xxd -p (reference)" "$t_xxd"
bench_report "bin2hex rom_hex32" "$t_rom32"
bench_report "bin2hex addr_dw1" "$t_dw1"
bench_report "gen_image" "$t_gen"
for pair in "rom_hex32:$t_rom32" "addr_dw1:$t_dw1"; do
  name=${pair%%:*}
  t=${pair#*:}
  if awk -v t="$t" -v x="$t_xxd" 'BEGIN { exit !(t <= x) }'; then
    printf "  bin2hex %s is %.1fx the speed of xxd -p\n" "$name" "$(awk -v t="$t" -v x="$t_xxd" 'BEGIN { print x / t }')"
  else
    printf "  bin2hex %s is SLOWER than xxd -p\n" "$name"
  fi
done
