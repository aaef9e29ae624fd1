# Shared pieces of the benchmarks; sourced, not run.
# Callers set $root before sourcing.

# bench_build <build-dir> [cmake option...] -- <target...>: a release build
# of the targets; the configure and build output goes to bench-config.log and
# bench-build.log in the build folder, and their tail is shown on failure.
bench_build() {
  local build=$1 options=()
  shift
  while [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  shift
  "$root/scripts/setup.sh"
  echo "Building $* (release) in $build ..."
  mkdir -p "$build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVN_SANITIZE=OFF "${options[@]}" \
    >"$build/bench-config.log" 2>&1 || { tail -n 20 "$build/bench-config.log"; exit 1; }
  cmake --build "$build" -j"${KVN_JOBS:-$(nproc)}" --target "$@" >"$build/bench-build.log" 2>&1 ||
    { tail -n 20 "$build/bench-build.log"; exit 1; }
}

# bench_build_img_util <build-dir>: a release build of kvn_img_util; sets $tool.
bench_build_img_util() {
  bench_build "$1" -- kvn_img_util
  tool=$1/app/tools/kvn_img_util
}

# bench_workdir <name>: a private folder removed at exit; sets $work.
bench_workdir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/kvn-$1-bench-XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# bench_input <file> <bytes>: deterministic, incompressible-looking input
# (an AES-CTR key stream of zeros).
bench_input() {
  head -c "$2" /dev/zero |
    openssl enc -aes-128-ctr -K 000102030405060708090a0b0c0d0e0f -iv 00000000000000000000000000000000 \
      -nosalt >"$1"
}

# best_seconds <command...>: best wall time of three runs; $work/out and
# $work/out.* are removed before each run so every run writes fresh files.
best_seconds() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    rm -f "$work"/out "$work"/out.*
    t0=$(date +%s.%N)
    "$@" >/dev/null
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

# bench_report <name> <seconds>: one line with the time and the MB/s of $size
# input bytes.
bench_report() {
  printf "  %-44s %8.3f s  %9.1f MB/s\n" "$1" "$2" "$(awk -v s="$size" -v t="$2" 'BEGIN { print s / t / 1000000 }')"
}
