#!/usr/bin/env bash
# Throughput of kvn_img_util on a 64 MiB input: bin2hex (rom_hex32 and
# addr_dw1, the densest and the most common dump) and gen_image, beside
# "xxd -p" on the same file. Each figure is the best of three runs, in MB/s of
# input (10^6 bytes per second), with the output written to a file.
# Usage: scripts/bench/img_util_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}

"$root/scripts/setup.sh"
echo "Building kvn_img_util (release) in $build ..."
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVN_SANITIZE=OFF >"$build.bench-config.log" 2>&1 ||
  { tail -n 20 "$build.bench-config.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target kvn_img_util >"$build.bench-build.log" 2>&1 ||
  { tail -n 20 "$build.bench-build.log"; exit 1; }
tool=$build/app/tools/kvn_img_util

work=$(mktemp -d "${TMPDIR:-/tmp}/kvn-img-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((64 * 1024 * 1024))
# Deterministic, incompressible-looking input: AES-CTR keystream of zeros.
head -c "$size" /dev/zero |
  openssl enc -aes-128-ctr -K 000102030405060708090a0b0c0d0e0f -iv 00000000000000000000000000000000 \
    -nosalt >"$work/input.bin"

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

xxd_to_file() { xxd -p "$work/input.bin" >"$work/out"; }

report() {  # name seconds
  printf "  %-26s %8.3f s  %9.1f MB/s\n" "$1" "$2" "$(awk -v s="$size" -v t="$2" 'BEGIN { print s / t / 1000000 }')"
}

echo "Input: 64 MiB ($size bytes) in $work"
t_xxd=$(best_seconds xxd_to_file)
t_rom32=$(best_seconds "$tool" -- bin2hex "$work/input.bin" "$work/out" rom_hex32)
t_dw1=$(best_seconds "$tool" -- bin2hex "$work/input.bin" "$work/out" addr_dw1)
t_gen=$(best_seconds "$tool" -- gen_image "$work/input.bin" "$work/out" 0x1000 0x80003000 0x80003000)
report "xxd -p (reference)" "$t_xxd"
report "bin2hex rom_hex32" "$t_rom32"
report "bin2hex addr_dw1" "$t_dw1"
report "gen_image" "$t_gen"
for pair in "rom_hex32:$t_rom32" "addr_dw1:$t_dw1"; do
  name=${pair%%:*}
  t=${pair#*:}
  if awk -v t="$t" -v x="$t_xxd" 'BEGIN { exit !(t <= x) }'; then
    printf "  bin2hex %s is %.1fx the speed of xxd -p\n" "$name" "$(awk -v t="$t" -v x="$t_xxd" 'BEGIN { print x / t }')"
  else
    printf "  bin2hex %s is SLOWER than xxd -p\n" "$name"
  fi
done
