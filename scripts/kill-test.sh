#!/usr/bin/env bash
# Kills a writer of the game's profile (tests/crash/ProfileWriter.cpp: coins earned, best
# scores, plane levels bought in one batch with their price) with SIGKILL at random moments
# while it writes, and checks at every start after that the profile is whole (the old or the
# new one) and no stored coin is lost. The checking is the writer's own start-up check.
#   kill-test.sh [--kills N] [--writer PATH] [--delay-ms MIN MAX]
# N defaults to 1000; PATH to build/tests/crash/profile_writer (built when missing). Each kill
# comes a random MIN..MAX ms after the start (default 20..120: the writer starts in about 40 ms,
# then each write of the profile, fsyncs included, takes a few ms).
# Prints one summary line; exit 0 when no profile was lost, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=1000 writer="" min_delay_ms=20 max_delay_ms=120
while [ $# -gt 0 ]; do
  case $1 in
    --kills) kills=$2; shift 2 ;;
    --writer) writer=$2; shift 2 ;;
    --delay-ms) min_delay_ms=$2 max_delay_ms=$3; shift 3 ;;
    *) echo "kill-test.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$writer" ]; then
  writer=build/tests/crash/profile_writer
  [ -x "$writer" ] || ./scripts/build.sh build -DSKYRAID_TESTS=ON >/dev/null
fi
[ -x "$writer" ] || { echo "kill-test.sh: no writer at $writer" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/skyraid-kill-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
data=$tmp/data journal=$tmp/journal
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The first run seeds the profile and is not killed.
"$writer" "$data" "$journal" 0 >/dev/null || { echo "kill-test.sh: seeding failed" >&2; exit 1; }

lost=0 started=0 in_write=0
for ((i = 1; i <= kills; i++)); do
  before=$(grep -c '^writing' "$journal" || true)
  "$writer" "$data" "$journal" >"$tmp/out" 2>&1 &
  pid=$!
  delay_ms=$((min_delay_ms + RANDOM % (max_delay_ms - min_delay_ms + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null && rc=0 || rc=$?
  if [ "$rc" -ne 137 ]; then
    # The writer ended before the kill: its start-up check failed.
    lost=$((lost + 1))
    echo "kill $i: $(head -n 1 "$tmp/out")" >&2
    break
  fi
  after=$(grep -c '^writing' "$journal" || true)
  if [ "$after" -gt "$before" ]; then
    started=$((started + 1))
    # Killed inside a write: the journal ends with the write that was under way.
    tail -n 1 "$journal" | grep -q '^writing' && in_write=$((in_write + 1))
  fi
done
# One last start checks the profile the last kill left.
if [ "$lost" -eq 0 ] && ! "$writer" "$data" "$journal" 0 >"$tmp/out" 2>&1; then
  lost=1
  echo "last start: $(head -n 1 "$tmp/out")" >&2
fi
writes=$(grep -c '^stored' "$journal" || true)
echo "kill-test: $((i > kills ? kills : i)) kills ($started after the writes began, $in_write inside a write), $writes writes completed, $lost profiles lost"
[ "$lost" -eq 0 ]
