#!/usr/bin/env bash
# Opens each build of the graphical programming tool on a virtual X display,
# saves a screenshot of its window, closes it as a person would (the window's
# close request) and checks that it ends with exit code 0.
#   scripts/gui_screenshot.sh [application folder] [output folder]
# Defaults: build/app and build/screenshots/startup; the default folder is
# built first when it lacks the programs. Needs xvfb, x11-utils, x11-apps and
# imagemagick (scripts/setup.sh installs them).
#
# Every step has a time limit and says which one passed. Message boxes the
# programs open (the production window warns that a fresh installation has no
# batch commands, and a user who is not root gets the permission note) are
# answered through the programs' dialog seam as closing them would, and
# listed after each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/app}
out=${2:-$root/build/screenshots/startup}

if [ -z "${KVN_ON_XVFB:-}" ]; then
  "$root/scripts/setup.sh"
  if [ $# -eq 0 ] && { [ ! -x "$app/kvn_manufacturing_gui" ] || [ ! -x "$app/tools/kvn_production_tool" ]; }; then
    echo "Building the programs into $root/build (scripts/build.sh) ..."
    "$root/scripts/build.sh" "$root/build" -DKVN_BUILD_TESTS=OFF
  fi
  for program in "$app/kvn_manufacturing_gui" "$app/tools/kvn_production_tool"; do
    [ -x "$program" ] || { echo "$program is missing: build it with scripts/build.sh" >&2; exit 1; }
  done
  mkdir -p "$out"
  # One virtual display for both runs; the real platform plug-in, not offscreen.
  status=0
  env -u QT_QPA_PLATFORM KVN_ON_XVFB=1 timeout -k 5 110 \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$app" "$out" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "gui_screenshot: not done within 110 s; stopped" >&2
  fi
  exit "$status"
fi

# With an instrumented build (-DKVN_SANITIZE=ON) the X11 and D-Bus client
# libraries keep allocations at exit that the leak checker reports as ours;
# this is a look at the windows, not a leak test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# bounded <seconds> <what> <command...>: runs the command with a time limit;
# when it passes, says which step it was.
bounded() {
  local limit=$1 what=$2 status=0
  shift 2
  timeout -k 2 "$limit" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$what: no answer within $limit s" >&2
  fi
  return "$status"
}

# window_id <title>: the id of the top-level window with that exact title.
window_id() {
  local tree
  tree=$(bounded 10 "listing the windows" sh -c 'xwininfo -root -children 2>/dev/null') || return 0
  awk -v title="\"$1\"" 'index($0, title) { print $1; exit }' <<<"$tree"
}

# ended_within <pid> <seconds>: whether the process has ended in that time.
ended_within() {
  local pid=$1 deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}

shoot() {
  local program=$1 title=$2 name=$3 id="" status=0
  local dialogs=$scratch/$name.dialogs
  # No answers: each box or dialog is closed as Escape would close it.
  KVN_TEST_DIALOG_LOG=$dialogs "$program" &
  local pid=$! deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(window_id "$title")
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      echo "$name: no window titled \"$title\" within 30 s" >&2
      kill "$pid" 2>/dev/null || true
    else
      wait "$pid" || status=$?
      echo "$name: ended with exit code $status before its window \"$title\" appeared" >&2
    fi
    return 1
  fi
  sleep 1  # let it paint
  local info icon
  info=$(bounded 10 "$name: reading the window's size" xwininfo -id "$id") || true
  grep -E 'Width|Height|Map State' <<<"$info" | sed "s/^ */$name: /" || true
  icon=$(bounded 10 "$name: reading the window's icon" xprop -id "$id" _NET_WM_ICON) || true
  echo "${icon:0:60}"
  if bounded 20 "$name: taking the screenshot" xwd -silent -id "$id" -out "$scratch/$name.xwd" &&
    bounded 20 "$name: converting the screenshot" convert "xwd:$scratch/$name.xwd" "$out/$name.png"; then
    echo "$name: screenshot $out/$name.png"
  else
    status=1
  fi
  if [ -s "$dialogs" ]; then
    sed "s/^/$name: answered (closed) /" "$dialogs"
  fi
  bounded 10 "$name: sending the close request" python3 "$root/scripts/x11_close_window.py" "$id" || status=1
  if ! ended_within "$pid" 20; then
    echo "$name: still running 20 s after the close request; killed" >&2
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  local exit_code=0
  wait "$pid" || exit_code=$?
  echo "$name: exit code $exit_code"
  [ "$exit_code" -eq 0 ] || status=$exit_code
  return "$status"
}

result=0
shoot "$app/kvn_manufacturing_gui" "Korvane Programmer" develop || result=1
shoot "$app/tools/kvn_production_tool" "Korvane Manufacturing Util" production || result=1
exit "$result"
