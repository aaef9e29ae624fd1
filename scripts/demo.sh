#!/usr/bin/env bash
# Sets up the machine, builds the tools into build/, makes a small sample
# firmware, builds a boot image from it with kvn_img_util and dumps the image
# as text.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
demo=$build/demo

step() { printf '\n==> %s\n' "$*"; }

step "Setting up the machine (Debian packages)"
"$root/scripts/setup.sh"

step "Building into $build"
"$root/scripts/build.sh" "$build"
tool=$build/app/tools/kvn_img_util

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
echo
echo "Boot image: $demo/boot_demo_xip.bin ($(stat -c %s "$demo/boot_demo_xip.bin") bytes)"
echo "Text dump:  $demo/boot_demo_xip.txt"
