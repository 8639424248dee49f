#!/usr/bin/env bash
# Configures and builds one build folder, one line per phase (a first build takes minutes).
# Used by run.sh, test.sh and the other scripts.
#   build.sh DIR [cmake options...]
# The compiler's output goes to DIR/build.log; a failed phase prints the end of it on stderr.
# SKYRAID_BUILD_VERBOSE=1 shows all of it as it happens.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$dir"
log=$dir/build.log
: >"$log"
say() { printf 'build %s: %s\n' "$dir" "$*"; }

# One step: its line, its output into the log (or the terminal), its time; the log's end on failure.
step() {
  local what=$1 start=$SECONDS rc=0; shift
  say "$what"
  if [ "${SKYRAID_BUILD_VERBOSE:-0}" = 1 ]; then
    "$@" 2>&1 | tee -a "$log" || rc=$?
  else
    "$@" >>"$log" 2>&1 || rc=$?
  fi
  if [ "$rc" -ne 0 ]; then
    { tail -n 60 "$log"; echo "build $dir: failed while $what (whole log: $log)"; } >&2
    exit "$rc"
  fi
  [ $((SECONDS - start)) -lt 5 ] || say "  took $((SECONDS - start)) s"
}

if [ -f "$dir/CMakeCache.txt" ]; then
  step "configuring" cmake -S . -B "$dir" "$@"
else
  step "configuring (a first build compiles the engine, the asset generator and the game: a few minutes)" \
    cmake -S . -B "$dir" "$@"
fi
step "building the asset generator" cmake --build "$dir" -j"$jobs" --target assetgen
step "generating pictures, fonts and sounds into $dir/assets" cmake --build "$dir" -j"$jobs" --target assets authored_assets
step "building the engine, the game and the program" cmake --build "$dir" -j"$jobs" --target skyraid_desktop
if grep -q '^SKYRAID_TESTS:BOOL=ON' "$dir/CMakeCache.txt"; then
  step "building the tests, the benchmarks and the tools" cmake --build "$dir" -j"$jobs"
else
  step "building the tools" cmake --build "$dir" -j"$jobs"
fi
