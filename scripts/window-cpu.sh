#!/usr/bin/env bash
# Runs one screen of the game in a real window on a private virtual display (Xvfb) and prints
# what showing it costs: CPU time in % of one core, frames per second, peak resident memory and
# the most threads seen. The first seconds (start-up, reaching the screen) are not measured.
#
#   window-cpu.sh [-b BINARY] [-t SECONDS] [-w SECONDS] [-s WxH] title|hangar|shop [-- GAME OPTIONS...]
#
#   -b BINARY   the game (default build/skyraid)
#   -t SECONDS  how long to measure (default 5)
#   -w SECONDS  warm-up before measuring (default 2)
#   -s WxH      the virtual screen (default 720x1080; the window is the game's default 480x720)
# Example, the two renderers side by side:
#   scripts/window-cpu.sh hangar -- --renderer software
#   scripts/window-cpu.sh hangar -- --renderer opengl
set -u
cd "$(dirname "$0")/.."
bin=build/skyraid measure=5 warm=2 size=720x1080
while getopts "b:t:w:s:" o; do
  case $o in
    b) bin=$OPTARG ;; t) measure=$OPTARG ;; w) warm=$OPTARG ;; s) size=$OPTARG ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
screen=${1:-}; shift || true
[ "${1:-}" = "--" ] && shift
[ -x "$bin" ] || { echo "no game at $bin (build it, or give -b)"; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb missing (scripts/deps.sh installs it)"; exit 2; }

# The screens are reached by taps in design points: START on the title, START in the hangar.
case $screen in
  title) taps="" ;;
  hangar) taps=$'20 down 320 430\n21 up 320 430\n' ;;
  shop) taps=$'20 down 320 430\n21 up 320 430\n60 down 320 52\n61 up 320 52\n' ;;
  *) sed -n '2,14p' "$0"; exit 2 ;;
esac

tmp=$(mktemp -d)
for d in $(seq 150 199); do [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break; done
Xvfb ":$d" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
cleanup() {
  [ -n "${gpid:-}" ] && kill "$gpid" 2>/dev/null
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.1; done

printf '%s' "$taps" > "$tmp/in.txt"
frames=$(awk -v a="$warm" -v b="$measure" 'BEGIN { printf "%d", (a + b + 1) * 60 }')
# --verbose makes the game log its renderer and its frame rate (older builds lack it).
verbose=()
"$bin" --help 2>/dev/null | grep -q -- --verbose && verbose=(--verbose)
t0=$(date +%s.%N)
env -u SDL_VIDEODRIVER DISPLAY=":$d" SDL_AUDIODRIVER=dummy "$bin" --frames "$frames" --input "$tmp/in.txt" \
  --data-dir "$tmp/data" "${verbose[@]}" "$@" 2>"$tmp/log" &
gpid=$!

ticks() { awk '{ print $14 + $15 }' "/proc/$gpid/stat" 2>/dev/null; }
field() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$gpid/status" 2>/dev/null; }
sleep "$warm"
kill -0 "$gpid" 2>/dev/null || { echo "the game ended early:"; cat "$tmp/log"; exit 1; }
t1=$(date +%s.%N) c1=$(ticks)
t2=$t1 c2=$c1 peak=0 threads=0
# Samples until the game ends by itself (its --frames); the last sample before the end counts.
while kill -0 "$gpid" 2>/dev/null; do
  now=$(date +%s.%N) c=$(ticks) hwm=$(field VmHWM) th=$(field Threads)
  [ -n "$c" ] || break
  t2=$now c2=$c
  [ -n "$hwm" ] && peak=$hwm
  [ -n "$th" ] && [ "$th" -gt "$threads" ] && threads=$th
  sleep 0.2
done
wait "$gpid"
rc=$?
tend=$(date +%s.%N)
[ $rc -eq 0 ] || { echo "the game failed ($rc):"; tail -n 5 "$tmp/log"; exit 1; }

hz=$(getconf CLK_TCK)
cpu=$(awk -v c1="$c1" -v c2="$c2" -v t1="$t1" -v t2="$t2" -v hz="$hz" \
  'BEGIN { d = t2 - t1; printf "%.0f", (d > 0 ? 100 * (c2 - c1) / hz / d : 0) }')
fps=$(sed -n 's/.*frames in .* (\([0-9.]*\) per second).*/\1/p' "$tmp/log" | tail -n 1)
# Without the game's own count: its frames over the whole run, start-up included (a bit low).
[ -n "$fps" ] || fps=$(awk -v f="$frames" -v a="$t0" -v b="$tend" 'BEGIN { printf "%.1f (whole run)", f / (b - a) }')
renderer=$(sed -n 's/^render: \(.*\)$/\1/p' "$tmp/log" | head -n 1)
printf '%s: cpu %s%% of one core, %s fps, peak %s MB resident, %s threads\n' "$screen" "$cpu" "${fps:-?}" \
  "$(awk -v k="$peak" 'BEGIN { printf "%.0f", k / 1024 }')" "$threads"
[ -n "$renderer" ] && printf '  renderer: %s\n' "$renderer"
exit 0
