#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=$root/build-test
# Line tables are all a sanitizer report needs: full debug information more
# than doubles the size of this build. -pipe keeps the assembler's files out of /tmp.
"$root/scripts/build.sh" "$build" -DKVN_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -pipe -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -pipe -DNDEBUG"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export QT_QPA_PLATFORM=offscreen
cd "$build"
# Twice as many tests as cores run at once: most of the suite's time is spent
# waiting on simulated devices and child processes, not computing.
# A test that fails is run once more before the run counts it as failed: a few
# end-to-end tests (simulated devices, child processes, pool threads) depend
# on timing and have failed once in many runs on a loaded machine. A second
# failure still fails the run. The tests that needed their second run are
# named at the end, so a test that grows flaky shows.
ctest_log=$build/ctest.log
ctest_status=0
ctest --output-on-failure -j"$((2 * $(nproc)))" --timeout 600 --repeat until-pass:2 2>&1 |
  tee "$ctest_log" || ctest_status=$?
# CTest numbers its tests in the order it lists them; a test whose number was
# reported failed once and passed at the end passed on its rerun.
ctest --show-only=json-v1 | python3 -c '
import json, re, sys
names = [test["name"] for test in json.load(sys.stdin)["tests"]]
passed, failed = set(), set()
with open(sys.argv[1], errors="replace") as log:
    for line in log:
        match = re.search(r"Test +#(\d+): (.*)$", line)
        if not match:
            continue
        if re.search(r"Passed +[0-9.]+ sec\s*$", match.group(2)):
            passed.add(int(match.group(1)))
        elif "***" in match.group(2):
            failed.add(int(match.group(1)))
for number in sorted(passed & failed):
    print(names[number - 1] if 0 < number <= len(names) else "test #%d" % number)
' "$ctest_log" >"$build/rerun-passed"
reruns=$(wc -l <"$build/rerun-passed")
rerun_summary() {
  if [ "$reruns" -gt 0 ]; then
    echo
    echo "Tests that passed only on their rerun ($reruns):"
    sed 's/^/  /' "$build/rerun-passed"
  fi
}
if [ "$ctest_status" -ne 0 ]; then
  rerun_summary
  echo "CTest: some tests failed twice ($reruns passed only on their rerun)"
  exit "$ctest_status"
fi

# CTest runs every test in a process of its own, which hides a test that
# depends on what an earlier test of its program left behind (a singleton's
# state, a handler still installed). So every test program also runs whole,
# once, all of them side by side; each writes whole-runs/<program>.log.
whole=$build/whole-runs
rm -rf "$whole"
mkdir -p "$whole"
ctest --show-only=json-v1 | python3 -c '
import json, sys
programs = {}
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    if not any(argument.startswith("--gtest_filter=") for argument in command[1:]):
        continue
    folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), ".")
    programs.setdefault(command[0], folder)
for program, folder in sorted(programs.items()):
    print(folder + "\t" + program)
' >"$whole/programs"
pids=()
names=()
while IFS=$'\t' read -r folder program; do
  name=$(basename "$program")
  (cd "$folder" && exec timeout 3600 "$program") >"$whole/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done <"$whole/programs"
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    failed=1
    log=$whole/${names[$i]}.log
    echo "Whole run of ${names[$i]} failed (full output: $log):"
    faults=': Failure$|ERROR: [A-Za-z]+Sanitizer|runtime error:'
    if grep -q -E "$faults" "$log"; then
      grep -E -A8 "$faults" "$log" | head -n 80 || true
    else
      tail -n 30 "$log"
    fi
    grep -E '^\[  FAILED  \]' "$log" || true
  fi
done
rerun_summary
echo "CTest: all passed ($reruns only on their rerun);" \
  "${#pids[@]} test programs run whole: $([ "$failed" -eq 0 ] && echo all passed || echo some failed)"
exit "$failed"
