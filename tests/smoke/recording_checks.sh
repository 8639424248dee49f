#!/usr/bin/env bash
# Recordings that cannot lie, checked on a real recording: the untouched file verifies ok;
# every tampered or cut copy "cannot be replayed" (exit 2) naming its line, writes nothing and
# leaves no temporary folder; --input refuses frames out of order; --record never truncates
# the file it is about to replay.
#   recording_checks.sh SKYRAID_BINARY
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy
mkdir "$tmp/t"
export TMPDIR=$tmp/t  # where --verify-replay makes its folder: must be empty after each run

"$bin" --headless --autoplay --seed 3 --frames 1500 --data-dir "$tmp/data" --record "$tmp/run.txt" >/dev/null || exit 1
tail -1 "$tmp/run.txt" | grep -q '^# end 1500 [0-9a-f]\{16\}$' || { echo "no end line: $(tail -1 "$tmp/run.txt")"; exit 1; }
out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
[ $rc -eq 0 ] && [ "$out" = ok ] || { echo "untouched: exit $rc, '$out'"; exit 1; }

h=0123456789abcdef
# name | command making the copy from run.txt | what the refusal says
while IFS='|' read -r name edit says; do
  [ -z "$name" ] && continue
  bash -c "$edit" < "$tmp/run.txt" > "$tmp/bad.txt"
  cmp -s "$tmp/run.txt" "$tmp/bad.txt" && { echo "$name: the edit changed nothing"; exit 1; }
  out=$("$bin" --verify-replay "$tmp/bad.txt" 2>&1); rc=$?
  [ $rc -eq 2 ] || { echo "$name: exit $rc, expected 2 ('$out')"; exit 1; }
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "$name: expected one line: $out"; exit 1; }
  printf '%s\n' "$out" | grep -q "cannot be replayed: .*$says" || { echo "$name: '$out' does not say '$says'"; exit 1; }
  [ -z "$(ls -A "$tmp/t")" ] || { echo "$name: left $(ls "$tmp/t")"; exit 1; }
  [ ! -e "$tmp/evil.png" ] || { echo "$name: a shot was written"; exit 1; }
done <<LIST
malformed state|sed 's/^# state 300 .*/# state 300 zzzz/'|line [0-9]*: malformed state line
unreachable state|sed 's/^# state 1200 .*/# state 999999999 $h/'|line [0-9]*: state line for frame 999999999
negative state|sed 's/^# state 300 /# state -300 /'|line [0-9]*: malformed state line
early quit|awk '!q && \$1 ~ /^[0-9]+\$/ && \$1 >= 500 { print \$1 " quit"; q = 1 } { print }'|line [0-9]*: an event after the quit
events out of order|awk '{ print } \$1 ~ /^[0-9]+\$/ && \$1 > 400 && !d { print "3 back"; d = 1 }'|line [0-9]*: frame 3 comes after
event past the end|sed '/^# end /i 1600 bomb'|line [0-9]*: an event past the end at frame 1500
events after the end line|sed '\$a 1500 bomb'|line [0-9]*: text after the end line
no end line|grep -v '^# end '|no end line
cut in half|head -c \$((\$(wc -c < $tmp/run.txt) / 2))|
cut inside the last line|head -c -4|line [0-9]*: malformed end line
shot line|sed '/^# end /i 1500 shot $tmp/evil.png'|line [0-9]*: a shot line does not belong to a recording
huge window|sed 's/^# window .*/# window 30000 30000/'|line 3: the window size is outside 64 to 8192
LIST

# --input: frames that go back are refused with the line.
awk '{ print } $1 ~ /^[0-9]+$/ && $1 > 400 && !d { print "3 back"; d = 1 }' "$tmp/run.txt" > "$tmp/back.txt"
out=$("$bin" --headless --input "$tmp/back.txt" --data-dir "$tmp/in" 2>&1); rc=$?
[ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "line [0-9]*: frame 3 comes after" || { echo "--input out of order: exit $rc, '$out'"; exit 1; }

# --record X --input X (also through a link) is refused before anything is written.
cp "$tmp/run.txt" "$tmp/keep.txt"
ln -s run.txt "$tmp/link.txt"
for rec in "$tmp/run.txt" "$tmp/link.txt"; do
  out=$("$bin" --headless --input "$tmp/run.txt" --record "$rec" --data-dir "$tmp/in" 2>&1); rc=$?
  [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "is the file --input replays" || { echo "$rec: exit $rc, '$out'"; exit 1; }
  cmp -s "$tmp/run.txt" "$tmp/keep.txt" || { echo "$rec: the recording was changed"; exit 1; }
done
exit 0
