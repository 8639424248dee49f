#!/usr/bin/env bash
# Checks of the desktop program as a user runs it.
#   run_checks.sh SKYRAID_BINARY CASE
set -u
bin=$1
case_name=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

case $case_name in
  headless)
    "$bin" --headless --frames 120 --data-dir "$tmp/data" --screenshot "$tmp/last.png" || exit 1
    [ -s "$tmp/last.png" ] || { echo "no screenshot written"; exit 1; }
    ;;
  bad-option)
    out=$("$bin" --bogus 2>&1); rc=$?
    [ $rc -eq 2 ] || { echo "exit code $rc, expected 2"; exit 1; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line, got: $out"; exit 1; }
    out=$("$bin" --headless --input "$tmp/none.txt" 2>&1); rc=$?
    [ $rc -eq 2 ] || { echo "unreadable input: exit code $rc, expected 2"; exit 1; }
    printf '5 jump\n' > "$tmp/bad.txt"
    "$bin" --headless --input "$tmp/bad.txt" >/dev/null 2>&1; rc=$?
    [ $rc -eq 2 ] || { echo "broken input file: exit code $rc, expected 2"; exit 1; }
    ;;
  input-replay)
    # A shot line saves that frame; quit ends the run before --frames would.
    printf '10 shot %s\n30 quit\n' "$tmp/f10.png" > "$tmp/in.txt"
    "$bin" --headless --frames 100000 --input "$tmp/in.txt" --data-dir "$tmp/data" || exit 1
    [ -s "$tmp/f10.png" ] || { echo "frame 10 was not saved"; exit 1; }
    ;;
  window)
    command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
    printf '30 shot %s\n60 quit\n' "$tmp/win.png" > "$tmp/in.txt"
    timeout 60 xvfb-run -a -s "-screen 0 720x1080x24" "$bin" --input "$tmp/in.txt" --data-dir "$tmp/data" \
      --exit-answer yes || { echo "window run failed"; exit 1; }
    [ -s "$tmp/win.png" ] || { echo "window screenshot missing"; exit 1; }
    ;;
  check-content)
    "$bin" --check-content || exit 1
    ;;
  check-content-bad-roster)
    # The shipped content with one roster index out of 1..14 in level 1.
    cp -r "$SKYRAID_ASSETS" "$tmp/assets"
    sed -i '0,/<string>4<\/string><string>320.0<\/string><string>0<\/string><string>0<\/string><string>1<\/string>/s//<string>4<\/string><string>320.0<\/string><string>0<\/string><string>0<\/string><string>15<\/string>/' \
      "$tmp/assets/plane/gamelevel/1.xml"
    out=$("$bin" --check-content --assets "$tmp/assets" 2>/dev/null); rc=$?
    [ $rc -eq 1 ] || { echo "exit code $rc, expected 1"; exit 1; }
    printf '%s\n' "$out" | grep -q "plane/gamelevel/1.xml: .*roster index 15" || { echo "problem not named: $out"; exit 1; }
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok: $case_name"
