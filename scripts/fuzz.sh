#!/usr/bin/env bash
# Runs one libFuzzer target for a while.
#   fuzz.sh TARGET SECONDS [libFuzzer options...]
#   fuzz.sh --list
# TARGET is one of the sources in fuzz/ (plist, profile, screens, level, battle, bullets,
# droprule, layout, effect, font, frames, input). The first run configures a clang build in build-fuzz/ (override with
# SKYRAID_FUZZ_DIR). The fuzzer starts from the checked-in inputs (fuzz/corpus/TARGET and
# fuzz/regressions/TARGET) and grows its own corpus in build-fuzz/corpus/TARGET; a crash is
# written to build-fuzz/artifacts/TARGET/ and the script exits non-zero. To keep a fixed crash
# as a regression input, copy the (minimised) file into fuzz/regressions/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=$(cd fuzz && ls -1 *.cpp | sed 's/\.cpp$//' | grep -v -e '^FuzzSupport$' -e '^ReplayMain$' -e '^SceneHarness$')
if [ "${1:-}" = "--list" ]; then echo "$targets"; exit 0; fi
if [ $# -lt 2 ]; then
  echo "usage: fuzz.sh TARGET SECONDS [libFuzzer options...]   (targets: $(echo $targets))" >&2
  exit 2
fi
target=$1 seconds=$2; shift 2
grep -qx "$target" <<<"$targets" || { echo "fuzz.sh: unknown target '$target' (targets: $(echo $targets))" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2; }

./scripts/deps.sh --fuzz
dir=${SKYRAID_FUZZ_DIR:-$root/build-fuzz}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cc=$(command -v clang || command -v clang-14) cxx=$(command -v clang++ || command -v clang++-14)
  CC=$cc CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRAID_FUZZ=ON \
    -DSKYRAID_TESTS=OFF -DSKYRAID_BENCH=OFF -DSKYRAID_SANITIZE=OFF >/dev/null
fi
# Several fuzzers may start at once: one build at a time in the folder.
flock "$dir/.build-lock" cmake --build "$dir" --target "fuzz_$target" -j"$(nproc 2>/dev/null || echo 2)"
# The generated pictures, so the files that name them load real ones. The generator is built
# with the sanitizers here too; what it keeps until exit is not this run's concern.
if [ -z "${SKYRAID_ASSETS:-}" ] && [ ! -f "$dir/assets/assetgen-manifest.txt" ]; then
  ASAN_OPTIONS=detect_leaks=0 flock "$dir/.build-lock" cmake --build "$dir" --target assets -j"$(nproc 2>/dev/null || echo 2)"
fi

corpus=$dir/corpus/$target
artifacts=$dir/artifacts/$target
mkdir -p "$corpus" "$artifacts"
seeds=("$root/fuzz/corpus/$target")
[ -d "$root/fuzz/regressions/$target" ] && seeds+=("$root/fuzz/regressions/$target")
dict=()
case $target in
  plist|profile|screens|level|battle|bullets|frames) dict=(-dict="$root/fuzz/dict/plist.dict") ;;
  layout|effect) dict=(-dict="$root/fuzz/dict/json.dict") ;;
esac
export SKYRAID_ASSETS=${SKYRAID_ASSETS:-$dir/assets} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Slow inputs count as faults too: a file that takes seconds to load hangs the game's start.
exec "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 "${dict[@]}" "$@" \
  "$corpus" "${seeds[@]}"
