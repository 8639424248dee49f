#!/usr/bin/env bash
# A recorded run verifies; the same file with one input event changed names the frame where
# it diverges; a file from other content or without its header is refused.
#   replay_checks.sh SKYRAID_BINARY
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

"$bin" --headless --autoplay --seed 11 --frames 2400 --data-dir "$tmp/data" --record "$tmp/run.txt" >/dev/null || exit 1
grep -q '^# state 2400 ' "$tmp/run.txt" || { echo "no state line for frame 2400"; exit 1; }
out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
[ $rc -eq 0 ] && [ "$out" = ok ] || { echo "verify: exit $rc, '$out'"; exit 1; }

# The shop's FIGHT tap a second later: the battle starts later, every state after differs.
awk '($2 == "down" || $2 == "up") && $3 > 500 && $3 < 512 && $4 > 50 && $4 < 66 { $1 += 60 } { print }' \
  "$tmp/run.txt" > "$tmp/late.txt"
cmp -s "$tmp/run.txt" "$tmp/late.txt" && { echo "the shop tap was not found in the recording"; exit 1; }
out=$("$bin" --verify-replay "$tmp/late.txt"); rc=$?
[ $rc -eq 1 ] || { echo "changed input: exit $rc, expected 1 ('$out')"; exit 1; }
printf '%s\n' "$out" | grep -q "diverges at frame [0-9]*" || { echo "no frame named: '$out'"; exit 1; }

sed 's/^# content .*/# content 0123456789abcdef/' "$tmp/run.txt" > "$tmp/other.txt"
out=$("$bin" --verify-replay "$tmp/other.txt" 2>&1); rc=$?
[ $rc -eq 2 ] || { echo "other content: exit $rc, expected 2"; exit 1; }
printf '%s\n' "$out" | grep -q "other content" || { echo "reason not given: '$out'"; exit 1; }

grep -v '^# seed' "$tmp/run.txt" > "$tmp/noseed.txt"
"$bin" --verify-replay "$tmp/noseed.txt" >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || { echo "no seed: exit $rc, expected 2"; exit 1; }
exit 0
