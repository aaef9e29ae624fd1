#!/usr/bin/env bash
# Sets up the machine, builds the programs and the simulated device into
# build/ (no test programs), makes a small sample firmware, builds a boot
# image from it with kvn_img_util and dumps it as text, then programs the
# image into the flash of a simulated device with kvn_production_tool, as a
# script on a production line would, and reads it back to show it arrived.
# With a real board, the same commands run with the board's port for -p.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
demo=$build/demo

step() { printf '\n==> %s\n' "$*"; }

step "Setting up the machine (Debian packages)"
"$root/scripts/setup.sh"

step "Building the programs and the simulated device into $build"
"$root/scripts/build.sh" "$build" -DKVN_BUILD_TESTS=OFF
tool=$build/app/tools/kvn_img_util
programmer=$build/app/kvn_production_tool
simdevice=$build/tests/simdevice/kvn_sim_device

step "Making a 6 KiB sample firmware: $demo/demo.bin"
mkdir -p "$demo"
# Deterministic bytes (AES-CTR keystream of zeros), the same on every run.
head -c 6144 /dev/zero |
  openssl enc -aes-128-ctr -K 6b766e2064656d6f206669726d776172 -iv 00000000000000000000000000000000 -nosalt \
    >"$demo/demo.bin"

step "Building a boot image: header at 0, firmware at 0x2000, loaded and entered at 0x80003000"
(cd "$demo" && set -x && "$tool" -- gen_image demo.bin boot_demo_xip.bin 0x2000 0x80003000 0x80003000 0)

step "Dumping the boot image as text (addr_dw1, base address 0x80000000)"
(cd "$demo" && set -x && "$tool" -- bin2hex boot_demo_xip.bin boot_demo_xip.txt addr_dw1 0x80000000)

step "Head of the dump: boot header and firmware entry"
head -n 9 "$demo/boot_demo_xip.txt"
echo "..."
step "Start of the firmware data at offset 0x2000"
grep -A 1 '^@80002000' "$demo/boot_demo_xip.txt" | head -n 2

# The simulated device serves a pseudo terminal until it is stopped. Its mask
# ROM answers only the commands of its supported-command mask (bit n for
# command tag n): 0x5FE is tags 1 to 8 and verify-checksum (10). --strict
# makes its flash refuse writes before configuration and without erasure, as
# a real flash would.
step "Starting a simulated device (a board stand-in on a pseudo terminal)"
device_out=$demo/sim_device.out
rm -f "$demo/readback.bin"
set -x
"$simdevice" --strict --rom-commands 0x5FE --ignore-stdin >"$device_out" 2>&1 &
{ set +x; } 2>/dev/null
device_pid=$!
stop_device() {
  if kill -0 "$device_pid" 2>/dev/null; then
    (set -x && kill "$device_pid")
    wait "$device_pid" 2>/dev/null || true
  fi
}
trap 'status=$?; trap - EXIT; stop_device; [ $status -eq 0 ] || echo "FAILED (exit status $status)" >&2; exit $status' EXIT
# Its first line is the terminal it serves.
for _ in $(seq 100); do
  [ -s "$device_out" ] || ! kill -0 "$device_pid" 2>/dev/null && break
  sleep 0.1
done
port=$(head -n 1 "$device_out")
if [ ! -c "$port" ]; then
  echo "FAILED: the simulated device did not start:" >&2
  cat "$device_out" >&2
  exit 1
fi
echo "The device serves $port (process $device_pid)"

image=boot_demo_xip.bin
size=$(stat -c %s "$demo/$image")
erase=$(((size + 4095) / 4096 * 4096))  # whole 4 KiB flash sectors

# The programmer prints the progress of every packet; the last line of each
# transfer is enough here.
without_progress() { awk '/Progress:/ { if ($(NF - 2) != $NF) next } NF'; }

step "Programming the image into the flash (memory 0x10000 at 0x80000000) and verifying its checksum"
# The flash is configured from words placed in RAM (memory 0 at 0x2000);
# 0xfcf90001 is the flash configuration tag with one option word.
(cd "$demo" && set -x && "$programmer" -p "$port" \
  -r "write-memory 0 0x2000 [[0xfcf90001,0,0,0]]" \
  -r "config-memory 0x10000 0x2000" \
  -r "erase-region 0x10000 0x80000000 $erase" \
  -r "write-memory 0x10000 0x80000000 $image" \
  -r "verify-checksum 0x10000 0x80000000 $image") | without_progress

step "Reading the flash back into readback.bin"
(cd "$demo" && set -x && "$programmer" -p "$port" -r "read-memory 0x10000 0x80000000 $size readback.bin") |
  without_progress

step "Comparing what was read back with the image"
if ! (cd "$demo" && set -x && cmp "$image" readback.bin); then
  echo "FAILED: the flash does not hold the image ($demo/readback.bin differs from $demo/$image)" >&2
  exit 1
fi
echo "The flash holds the image: all $size bytes read back equal $image."

step "Stopping the simulated device"
stop_device

echo
echo "Boot image: $demo/boot_demo_xip.bin ($size bytes)"
echo "Text dump:  $demo/boot_demo_xip.txt"
echo "Read back:  $demo/readback.bin"
