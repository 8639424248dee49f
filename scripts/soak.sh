#!/usr/bin/env bash
# Soak: the autoplay pilot plays headless (as fast as the machine steps frames) for a given
# span of game time, on a fresh profile, with the resident set written every minute of game
# time. Prints the memory curve, the pilot's lines, any line the program wrote on stderr (it
# writes only problems there), and a verdict: the resident set must not grow once the pilot
# has been through the first game (every screen and the levels it reaches have been built
# once), and there must be no error line.
#   soak.sh [minutes of game time (default 60)] [build dir (default build)] [seed (default 1)]
# Exit status 0 when the run is clean and flat, 1 when it is not, 2 when it could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
build=${2:-build}
seed=${3:-1}
bin=$build/skyraid
if [[ ! -x $bin ]]; then
    echo "soak: no $bin (build first: scripts/build.sh $build)" >&2
    exit 2
fi
# The growth allowed after the first game: allocator noise, not a leak (a leak of a unit per
# frame grows by megabytes an hour).
slack_kb=${SOAK_SLACK_KB:-2048}

work=$(mktemp -d /tmp/skyraid-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT
frames=$((minutes * 3600))
start=$(date +%s.%N)
"$bin" --headless --autoplay --seed "$seed" --frames "$frames" --data-dir "$work/data" \
    --assets "$build/assets" --memory-log "$work/memory.csv" >"$work/pilot.txt" 2>"$work/stderr.txt"
status=$?
end=$(date +%s.%N)

wall=$(awk -v a="$start" -v b="$end" -v m="$minutes" \
    'BEGIN { s = b - a; printf "%.1f s of wall time (%.0fx real time)", s, (s > 0 ? m * 60 / s : 0) }')
echo "soak: $minutes minutes of game time, seed $seed, $wall"
echo "pilot:"
sed 's/^/  /' "$work/pilot.txt"
# Warm-up: the first game, until its game over (the pilot's lines give each level's seconds;
# a minute more for the menus); without a game over, the first third of the run.
warm=$(awk '{ for (i = 1; i < NF; ++i) if (($i == "in" && $(i - 1) == "cleared") || $i == "after") s += $(i + 1) }
            /game over/ { print int(s / 60) + 2; found = 1; exit } END { if (!found) print 0 }' "$work/pilot.txt")
awk -F, -v slack="$slack_kb" -v warm="$warm" '
    NR == 1 { next }
    {
        minute = $1 / 3600
        kb[minute] = $2
        last = minute
    }
    END {
        if (last == 0) { print "no memory samples"; exit 1 }
        if (warm <= 0) warm = int(last / 3)
        if (warm > last) warm = last
        printf "resident set by minute of game time (MB):\n"
        line = ""
        for (m = 1; m <= last; ++m) {
            line = line sprintf(" %5.1f", kb[m] / 1024)
            if (m % 10 == 0 || m == last) { printf "  %3d-%3d %s\n", m - (m - 1) % 10, m, line; line = "" }
        }
        base = 0
        for (m = 1; m <= warm; ++m) if (kb[m] > base) base = kb[m]
        top = 0; at = 0
        for (m = warm + 1; m <= last; ++m) if (kb[m] > top) { top = kb[m]; at = m }
        printf "peak of the first %d minutes %.1f MB; after them %.1f MB (minute %d); end %.1f MB\n",
            warm, base / 1024, top / 1024, at, kb[last] / 1024
        if (at > 0 && top > base + slack) { printf "GROWTH: %.1f MB after the warm-up\n", (top - base) / 1024; exit 1 }
        print "flat"
    }' "$work/memory.csv"
flat=$?
echo "stderr lines: $(wc -l <"$work/stderr.txt")"
sed 's/^/  /' "$work/stderr.txt" | head -20
clean=0
[[ -s $work/stderr.txt ]] && clean=1
if [[ $status -ne 0 ]]; then
    echo "soak: the program exited with status $status"
    exit 1
fi
if [[ $flat -ne 0 || $clean -ne 0 ]]; then
    echo "soak: FAILED"
    exit 1
fi
echo "soak: ok"
