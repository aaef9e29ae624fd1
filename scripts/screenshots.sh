#!/usr/bin/env bash
# Takes screenshots of the graphical pieces under a virtual X server, for a
# person to look at. Builds (like build.sh) and runs every program named
# *_screenshots under <build>/tests; each writes its PNG files into the folder.
# Usage: scripts/screenshots.sh [build-dir] [output-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots}
# The screenshot programs belong to the test tree, which build/ may have
# been configured without (scripts/demo.sh).
bash "$root/scripts/build.sh" "$build" -DKVN_BUILD_TESTS=ON
mkdir -p "$out"
status=0
found=0
while IFS= read -r program; do
  found=1
  echo "$(basename "$program"):"
  # The real X server of xvfb, not the offscreen platform tests use.
  env -u QT_QPA_PLATFORM xvfb-run -a "$program" "$out" || status=1
  # The same pictures in Chinese (*_zh.png).
  env -u QT_QPA_PLATFORM KVN_SCREENSHOT_LANGUAGE=chinese xvfb-run -a "$program" "$out" || status=1
done < <(find "$build/tests" -type f -perm -u+x -name '*_screenshots' | sort)
if [ "$found" = 0 ]; then
  echo "no screenshot programs under $build/tests" >&2
  exit 1
fi
echo "screenshots in $out"
exit "$status"
