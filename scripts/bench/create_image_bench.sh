#!/usr/bin/env bash
# Time of create_image for a 64 MiB firmware, signed (ECDSA P-256 with a
# signing key) and encrypted (AES-128 under the DEK, SHA-256 digest, CRC
# trailer), beside the reference "openssl dgst -sha256" plus
# "openssl enc -aes-128-cbc" on the same file - the digest and cipher work
# the builder cannot avoid. Each figure is the best of three runs, with the
# output written to a file. The builder, which also signs and takes a CRC,
# should take no longer than the two tools.
# Usage: scripts/bench/create_image_bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}

. "$root/scripts/bench/lib.sh"
bench_build_img_util "$build"
keys=$root/tests/data/keys

bench_workdir create
size=$((64 * 1024 * 1024))
# Deterministic, incompressible-looking input: AES-CTR keystream of zeros.
bench_input "$work/input.bin" "$size"

cat >"$work/image.json" <<EOF
{
  "flash_cfg": { "offset": "0x400", "cfg_option": ["0xfcf90001", "0x0", "0x0", "0x0", "0x0"] },
  "boot_image": {
    "header": { "offset": "0x1000", "signature_type": "ecdsa_p256", "srk_index": 0 },
    "firmware_info": [
      { "offset": "0x2000", "binary_path": "$work/input.bin", "hash_type": "sha256", "is_encrypted": true,
        "load_addr": "0x80003000", "entry_point": "0x80003000", "compute_crc": true }
    ],
    "signing_info": {
      "root_key_list": ["$keys/crts/srk1_p256_ca_crt.pem", "$keys/crts/srk2_p256_ca_crt.pem",
                        "$keys/crts/srk3_p256_ca_crt.pem", "$keys/crts/srk4_p256_ca_crt.pem"],
      "signing_key_path": "$keys/crts/img_p256_usr_crt.pem"
    },
    "fwblob_info": { "kek_bits": 128, "kek_index": 0, "algorithm": "aes",
                     "blob_kek": "000102030405060708090a0b0c0d0e0f", "dek_path": "dek.bin" }
  },
  "output_path": "$work/out"
}
EOF

reference() {
  openssl dgst -sha256 "$work/input.bin" >/dev/null
  openssl enc -aes-128-cbc -K 000102030405060708090a0b0c0d0e0f -iv 000102030405060708090a0b0c0d0e0f \
    -in "$work/input.bin" -out "$work/out.enc"
}

builder() { (cd "$work" && "$tool" -- create_image "$work/image.json"); }

builder >/dev/null || { echo "create_image failed"; builder; exit 1; }

echo "Input: 64 MiB ($size bytes) in $work"
t_ref=$(best_seconds reference)
t_img=$(best_seconds builder)
bench_report "openssl dgst -sha256 + enc -aes-128-cbc" "$t_ref"
bench_report "create_image (signed, encrypted, CRC)" "$t_img"
ratio=$(awk -v t="$t_img" -v r="$t_ref" 'BEGIN { printf "%.2f", t / r }')
if awk -v q="$ratio" 'BEGIN { exit !(q <= 1.0) }'; then
  echo "  create_image takes ${ratio}x the reference time (limit 1.0x): OK"
else
  echo "  create_image takes ${ratio}x the reference time (limit 1.0x): TOO SLOW"
  exit 1
fi
