#!/usr/bin/env bash
# Opens each build of the graphical programming tool on a virtual X display,
# saves a screenshot of its window, closes it as a person would (the window's
# close request) and checks that it ends with exit code 0.
#   scripts/gui_screenshot.sh [application folder] [output folder]
# Defaults: build/app and build/screenshots/startup. Needs xvfb, x11-utils, x11-apps
# and imagemagick (scripts/setup.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/app}
out=${2:-$root/build/screenshots/startup}
mkdir -p "$out"

if [ -z "${KVN_ON_XVFB:-}" ]; then
  # One virtual display for both runs; the real platform plug-in, not offscreen.
  exec env -u QT_QPA_PLATFORM KVN_ON_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$app" "$out"
fi

# With an instrumented build (-DKVN_SANITIZE=ON) the X11 and D-Bus client
# libraries keep allocations at exit that the leak checker reports as ours;
# this is a look at the windows, not a leak test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# window_id <title>: the id of the top-level window with that exact title.
window_id() {
  xwininfo -root -children 2>/dev/null | awk -v title="\"$1\"" 'index($0, title) { print $1; exit }'
}

shoot() {
  local program=$1 title=$2 name=$3 id="" status=0
  "$program" &
  local pid=$!
  for _ in $(seq 1 300); do
    id=$(window_id "$title")
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "$name: no window titled \"$title\"" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 1  # let it paint
  xwininfo -id "$id" | grep -E 'Width|Height|Map State' | sed "s/^ */$name: /"
  xprop -id "$id" _NET_WM_ICON | head -c 60; echo
  xwd -silent -id "$id" | convert xwd:- "$out/$name.png"
  echo "$name: screenshot $out/$name.png"
  python3 "$root/scripts/x11_close_window.py" "$id"
  wait "$pid" || status=$?
  echo "$name: exit code $status"
  return "$status"
}

shoot "$app/kvn_manufacturing_gui" "Korvane Programmer" develop
shoot "$app/tools/kvn_production_tool" "Korvane Manufacturing Util" production
