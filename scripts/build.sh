#!/usr/bin/env bash
# Configures and builds the tools. Usage: scripts/build.sh [build-dir] [extra cmake args...]
# KVN_JOBS limits the parallel compile jobs (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
mkdir -p "$build"
log=$build/build.log
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
       cmake --build "$build" -j"${KVN_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  grep -E "error|Error" "$log" | head -n 40
  tail -n 20 "$log"
  echo "build failed; full log: $log" >&2
  exit 1
fi
grep -E "warning:" "$log" | sort -u | head -n 20 || true
