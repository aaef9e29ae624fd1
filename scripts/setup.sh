#!/usr/bin/env bash
# Installs, from Debian's packages, everything the tools and their tests need.
# Idempotent: when every package is present it prints nothing and changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qtbase5-dev libqt5serialport5-dev qttools5-dev-tools qttranslations5-l10n
  libudev-dev libhidapi-dev libcjson-dev libmbedtls-dev libssl-dev openssl
  libquazip1-qt5-dev 7zip xvfb xauth
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev
  xxd
  python3-openpyxl
  fonts-wqy-microhei
  x11-utils x11-apps imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
