#!/usr/bin/env bash
# Two plays of one input file give the same frames and profile; a recorded run verifies; the same file with one input event changed names the frame where
# it diverges; a file from other content or without its header is refused.
#   replay_checks.sh SKYRAID_BINARY
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

"$bin" --headless --autoplay --seed 11 --frames 3000 --data-dir "$tmp/data" --record "$tmp/run.txt" >/dev/null || exit 1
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

# The same input and seed played twice: the same frames, the same stored score. The plane is
# flown into the battle and left where it is until it is shot down (within three minutes).
printf '%s\n' '10 down 320 430' '12 up 320 430' '60 down 320 52' '62 up 320 52' '120 down 506 58' '122 up 506 58' \
  "1500 shot $tmp/a.png" "3000 shot $tmp/b.png" > "$tmp/parked.txt"
for n in 1 2; do
  "$bin" --headless --seed 11 --frames 12000 --data-dir "$tmp/twice$n" --input "$tmp/parked.txt" || exit 1
  mv "$tmp/a.png" "$tmp/a$n.png"; mv "$tmp/b.png" "$tmp/b$n.png"
done
cmp -s "$tmp/a1.png" "$tmp/a2.png" && cmp -s "$tmp/b1.png" "$tmp/b2.png" || { echo "two runs drew different frames"; exit 1; }
grep -A1 TopSceol "$tmp/twice1/profile.plist" | grep -q '<integer>[1-9]' || { echo "no score was stored"; exit 1; }
cmp -s "$tmp/twice1/profile.plist" "$tmp/twice2/profile.plist" || { echo "two runs stored different profiles"; exit 1; }

grep -v '^# seed' "$tmp/run.txt" > "$tmp/noseed.txt"
"$bin" --verify-replay "$tmp/noseed.txt" >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || { echo "no seed: exit $rc, expected 2"; exit 1; }
exit 0
