#!/usr/bin/env bash
# Checks of the desktop program (and the asset tools) as a user runs them.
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
  autoplay-start-level)
    # On a profile that cleared four levels the pilot steps the shop to level 5 before FIGHT!;
    # the recorded run (its stepper taps included) verifies, and a bad level is refused.
    mkdir -p "$tmp/data"
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<plist version="1.0">' '<dict>' \
      '<key>life</key><integer>5</integer>' '<key>nowlevel</key><integer>4</integer>' '</dict>' '</plist>' \
      > "$tmp/data/profile.plist"
    out=$("$bin" --headless --autoplay --autoplay-start-level next --seed 3 --frames 1500 --data-dir "$tmp/data" \
      --record "$tmp/run.txt") || exit 1
    printf '%s\n' "$out" | grep -qx "autoplay: battle started at level 5" || { echo "not started at level 5: $out"; exit 1; }
    [ "$(grep -c '^[0-9]* up 356 58$' "$tmp/run.txt")" -eq 4 ] || { echo "not four taps on the stepper's up arrow"; exit 1; }
    out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
    [ $rc -eq 0 ] && [ "$out" = ok ] || { echo "verify: exit $rc, '$out'"; exit 1; }
    # Without the stepper taps the replay starts at level 1 and diverges.
    grep -v ' 356 58$' "$tmp/run.txt" > "$tmp/level1.txt"
    out=$("$bin" --verify-replay "$tmp/level1.txt"); rc=$?
    [ $rc -eq 1 ] || { echo "replay without the stepper taps: exit $rc, expected 1 ('$out')"; exit 1; }
    out=$("$bin" --headless --autoplay --autoplay-start-level 11 --data-dir "$tmp/data" 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "a level from 1 to 10 or next" || { echo "level 11: exit $rc, '$out'"; exit 1; }
    ;;
  input-replay)
    # A shot line saves that frame; quit ends the run before --frames would.
    printf '10 shot %s\n30 quit\n' "$tmp/f10.png" > "$tmp/in.txt"
    "$bin" --headless --frames 100000 --input "$tmp/in.txt" --data-dir "$tmp/data" || exit 1
    [ -s "$tmp/f10.png" ] || { echo "frame 10 was not saved"; exit 1; }
    ;;
  window)
    command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
    unset SDL_VIDEODRIVER  # the X server's window, not the invisible dummy one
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
  no-display)
    # Without a display a window would be invisible: one line and exit 2, whether SDL is left to
    # find a driver or is pointed at its invisible dummy one.
    for driver in unset dummy; do
      if [ $driver = unset ]; then
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
      else
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver "$bin" --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
      fi
      [ $rc -eq 2 ] || { echo "driver $driver: exit code $rc, expected 2"; exit 1; }
      [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "driver $driver: expected one line, got: $out"; exit 1; }
      printf '%s\n' "$out" | grep -q -- "no display.*--headless" || { echo "driver $driver: unclear: $out"; exit 1; }
    done
    ;;
  empty-assets)
    mkdir -p "$tmp/empty"
    for dir in "$tmp/empty" "$tmp/none"; do
      out=$("$bin" --headless --frames 5 --assets "$dir" --data-dir "$tmp/data" 2>&1); rc=$?
      [ $rc -eq 2 ] || { echo "$dir: exit code $rc, expected 2"; exit 1; }
      [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "$dir: expected one line, got: $out"; exit 1; }
      printf '%s\n' "$out" | grep -qF -- "$dir" || { echo "folder not named: $out"; exit 1; }
    done
    ;;
  sound-restart)
    # The title menu's sound button (design point 580,900) switches sound off; the next start
    # is told "off" by the host; switched on again, the start after that is told "on".
    printf '5 down 580 900\n6 up 580 900\n10 quit\n' > "$tmp/toggle.txt"
    "$bin" --headless --frames 100 --input "$tmp/toggle.txt" --data-dir "$tmp/data" || exit 1
    grep -qx "music = off" "$tmp/data/settings.ini" || { echo "settings.ini: $(cat "$tmp/data/settings.ini" 2>&1)"; exit 1; }
    out=$("$bin" --headless --frames 100 --verbose --input "$tmp/toggle.txt" --data-dir "$tmp/data" 2>&1) || exit 1
    printf '%s\n' "$out" | grep -qF 'host: "isMusicEnable" says the music setting is off' || { echo "restart was not muted: $out"; exit 1; }
    grep -qx "music = on" "$tmp/data/settings.ini" || { echo "settings.ini: $(cat "$tmp/data/settings.ini")"; exit 1; }
    out=$("$bin" --headless --frames 5 --verbose --data-dir "$tmp/data" 2>&1) || exit 1
    printf '%s\n' "$out" | grep -qF 'host: "isMusicEnable" says the music setting is on' || { echo "restart was not on: $out"; exit 1; }
    ;;
  quiet)
    # Nothing on stderr for a plain run; the game's own lines with --verbose.
    err=$("$bin" --headless --frames 120 --data-dir "$tmp/data" 2>&1 >/dev/null) || exit 1
    [ -z "$err" ] || { echo "stderr not empty: $err"; exit 1; }
    err=$("$bin" --headless --frames 5 --verbose --data-dir "$tmp/data" 2>&1 >/dev/null) || exit 1
    printf '%s\n' "$err" | grep -q "the music setting is" || { echo "--verbose printed nothing: $err"; exit 1; }
    # SDL left to find a real sound device: at most the game's one line about it, none of the
    # sound library's own (a machine without a sound card gets the one line).
    err=$(env -u SDL_AUDIODRIVER "$bin" --headless --audio --frames 30 --data-dir "$tmp/data" 2>&1 >/dev/null) || exit 1
    [ "$(printf '%s' "$err" | grep -c '')" -le 1 ] || { echo "more than one line about sound: $err"; exit 1; }
    [ -z "$err" ] || printf '%s\n' "$err" | grep -q "^audio: " || { echo "not the game's line: $err"; exit 1; }
    # A headless run that nothing ends says so once at its start.
    err=$(timeout -s INT 3 "$bin" --headless --data-dir "$tmp/data" 2>&1 >/dev/null)
    [ "$(printf '%s\n' "$err" | grep -c "running until stopped")" -eq 1 ] || { echo "endless run not announced once: $err"; exit 1; }
    ;;
  small-messages)
    out=$("$bin" --window 10x10 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "64 to 8192" || { echo "window range not said: $out"; exit 1; }
    out=$("$bin" --headless --input "$tmp/none.txt" 2>&1)
    printf '%s\n' "$out" | grep -q "No such file or directory" || { echo "no reason: $out"; exit 1; }
    out=$("$bin" --headless --record "$tmp/none/rec.txt" 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "No such file or directory" || { echo "record: $out"; exit 1; }
    out=$("$bin" --headless --frames 3 --data-dir "$tmp/data" --screenshot "$tmp/none/s.png" 2>&1); rc=$?
    [ $rc -ne 0 ] || { echo "failed screenshot exited 0"; exit 1; }
    [ "$(printf '%s\n' "$out" | grep -c "No such file or directory")" -eq 1 ] || { echo "screenshot: $out"; exit 1; }
    ;;
  window-letterbox)
    # Real windows under Xvfb at two shapes: the click at START's centre (design 320,430 mapped
    # through the centred 2:3 picture) reaches the hangar, and the screenshot holds the picture.
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    for shape in "720x1280 360 696 720x1080" "1000x500 499 276 333x500"; do
      set -- $shape
      printf '100 shot %s\n' "$tmp/shot.png" > "$tmp/in.txt"
      rm -f "$tmp/shot.png" "$tmp/err.txt"
      timeout 60 xvfb-run -a -s "-screen 0 1100x1400x24" bash -c '
        "$0" --window "$1" --verbose --frames 240 --input "$4" --data-dir "$5" 2>"$6" &
        pid=$!
        xdotool search --sync --name "^Skyraid$" >/dev/null
        sleep 1
        xdotool search --name "^Skyraid$" mousemove --window %1 "$2" "$3" mousedown 1 sleep 0.1 mouseup 1
        wait $pid' "$bin" "$1" "$2" "$3" "$tmp/in.txt" "$tmp/data" "$tmp/err.txt" || { echo "$1: window run failed"; cat "$tmp/err.txt"; exit 1; }
      grep -q "Up Date Game State 2" "$tmp/err.txt" || { echo "$1: the click did not reach the hangar"; cat "$tmp/err.txt"; exit 1; }
      size=$(identify -format '%wx%h' "$tmp/shot.png" 2>/dev/null)
      [ "$size" = "$4" ] || { echo "$1: screenshot is $size, expected the picture $4"; exit 1; }
    done
    ;;
  window-keys)
    # A player in a real window under Xvfb: clicks through title, hangar and shop, then the
    # keyboard: Right held a second, Space bombs, P pauses and continues, Left Shift dashes.
    # The recording holds the keys as input lines, verifies ok, and without its steer lines
    # diverges; the bomb spent is stored.
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    timeout 100 xvfb-run -a -s "-screen 0 800x900x24" bash -c '
      "$0" --window 480x720 --verbose --seed 5 --frames 1800 --record "$1" --data-dir "$2" 2>"$3" &
      pid=$! err=$3
      win=$(xdotool search --sync --name "^Skyraid$" | head -1)
      waitfor() { for _ in $(seq 200); do grep -q "$1" "$err" && return 0; sleep 0.1; done; return 1; }
      click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }
      sleep 1
      click 240 397; waitfor "Game State 2" || exit 1   # title START
      sleep 0.5; click 240 681; waitfor "Game State 3" || exit 1  # hangar START
      sleep 1.5; click 379 676; waitfor "Game State 4" || exit 1  # shop FIGHT
      sleep 7  # the intro (4.1 s) with room for a slow start
      xdotool keydown Right sleep 1 keyup Right
      sleep 0.3; xdotool key space
      sleep 0.5; xdotool key p
      sleep 0.5; xdotool key p
      sleep 0.3; xdotool key shift
      wait $pid' "$bin" "$tmp/run.txt" "$tmp/data" "$tmp/err.txt" || { echo "window run failed"; cat "$tmp/err.txt"; exit 1; }
    for line in " steer 1 0" " steer 0 0" " bomb" " pause" " dash"; do
      grep -q "^[0-9]*$line\$" "$tmp/run.txt" || { echo "no '$line' line recorded"; grep -v '^#' "$tmp/run.txt"; exit 1; }
    done
    [ "$(grep -c '^[0-9]* pause$' "$tmp/run.txt")" -eq 2 ] || { echo "expected two pause lines"; exit 1; }
    grep -A1 '<key>bomb</key>' "$tmp/data/profile.plist" | grep -q '>2<' || { echo "the bomb was not spent"; cat "$tmp/data/profile.plist"; exit 1; }
    out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
    [ $rc -eq 0 ] && [ "$out" = ok ] || { echo "verify: exit $rc, '$out'"; exit 1; }
    grep -v '^[0-9]* steer ' "$tmp/run.txt" > "$tmp/nosteer.txt"
    out=$("$bin" --verify-replay "$tmp/nosteer.txt"); rc=$?
    [ $rc -eq 1 ] || { echo "without the steering: exit $rc, expected 1 ('$out')"; exit 1; }
    ;;
  window-background)
    # A battle in a real window loses its focus to a second window for three seconds and gets
    # it back: the game stands still meanwhile, the recording says when, and it verifies ok
    # (without its background and foreground lines the same file diverges).
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    timeout 100 xvfb-run -a -s "-screen 0 800x900x24" bash -c '
      "$0" --window 480x720 --seed 9 --autoplay --frames 1500 --record "$1" --data-dir "$2/a" 2>/dev/null &
      a=$!
      win=$(xdotool search --sync --pid $a --name "^Skyraid$" | head -1)
      xdotool windowfocus --sync "$win"
      sleep 6
      "$0" --window 200x300 --frames 100000 --data-dir "$2/b" 2>/dev/null &
      b=$!
      other=$(xdotool search --sync --pid $b --name "^Skyraid$" | head -1)
      xdotool windowfocus --sync "$other"
      sleep 3
      xdotool windowfocus --sync "$win"
      kill $b
      wait $a' "$bin" "$tmp/run.txt" "$tmp/data" || { echo "window run failed"; exit 1; }
    for word in background foreground; do
      grep -q "^[0-9]* $word\$" "$tmp/run.txt" || { echo "no $word line recorded"; grep -v '^#' "$tmp/run.txt" | grep -v ' steer \| down \| move \| up '; exit 1; }
    done
    out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
    [ $rc -eq 0 ] && [ "$out" = ok ] || { echo "verify: exit $rc, '$out'"; exit 1; }
    grep -v ' background$\| foreground$' "$tmp/run.txt" > "$tmp/always-seen.txt"
    out=$("$bin" --verify-replay "$tmp/always-seen.txt"); rc=$?
    [ $rc -eq 1 ] || { echo "without the focus lines: exit $rc, expected 1 ('$out')"; exit 1; }
    ;;
  window-focus)
    # The keyboard alone in a real window: Return through title, hangar (Right and Left browse)
    # and shop, P pauses, Down and Return go home, Escape twice brings the game's exit
    # question, Return answers YES and the game ends. The recording holds focus and press lines
    # and verifies ok.
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    timeout 100 xvfb-run -a -s "-screen 0 800x900x24" bash -c '
      "$0" --window 480x720 --verbose --seed 5 --frames 6000 --record "$1" --data-dir "$2" 2>"$3" &
      pid=$! err=$3
      win=$(xdotool search --sync --name "^Skyraid$" | head -1)
      waitfor() { for _ in $(seq 200); do grep -q "$1" "$err" && return 0; sleep 0.1; done; return 1; }
      key() { xdotool windowfocus --sync "$win" key "$1"; }
      sleep 1
      key Return; waitfor "Game State 2" || exit 1
      sleep 0.5; key Right; sleep 0.5; key Left; sleep 0.5; key Return; waitfor "Game State 3" || exit 1
      sleep 1.5; key Return; waitfor "Game State 4" || exit 1
      sleep 7; key p; sleep 0.5; key Down; sleep 0.3; key Return; waitfor "Game State 2" || exit 1
      sleep 0.5; key Escape; sleep 0.5; key Escape; sleep 0.5; key Return
      wait $pid' "$bin" "$tmp/run.txt" "$tmp/data" "$tmp/err.txt" || { echo "window run failed"; cat "$tmp/err.txt"; exit 1; }
    for line in " focus right" " focus left" " focus down" " press" " pause" " back"; do
      grep -q "^[0-9]*$line\$" "$tmp/run.txt" || { echo "no '$line' line recorded"; grep -v '^#' "$tmp/run.txt"; exit 1; }
    done
    [ "$(grep -c '^[0-9]* press$' "$tmp/run.txt")" -eq 5 ] || { echo "expected five press lines"; grep -v '^#' "$tmp/run.txt"; exit 1; }
    out=$("$bin" --verify-replay "$tmp/run.txt"); rc=$?
    [ $rc -eq 0 ] && [ "$out" = ok ] || { echo "verify: exit $rc, '$out'"; exit 1; }
    ;;
  settings-keys)
    # Key lines in settings.ini survive the music switch rewriting the file; a window run reads
    # them and names a broken one in one line; --help lists the controls.
    mkdir -p "$tmp/data"
    printf 'key_bomb = B, Return\nmusic = on\npad_dash = y\n' > "$tmp/data/settings.ini"
    printf '5 down 580 900\n6 up 580 900\n10 quit\n' > "$tmp/toggle.txt"
    "$bin" --headless --frames 100 --input "$tmp/toggle.txt" --data-dir "$tmp/data" || exit 1
    printf 'key_bomb = B, Return\nmusic = off\npad_dash = y\n' | cmp -s - "$tmp/data/settings.ini" || { echo "settings.ini: $(cat "$tmp/data/settings.ini")"; exit 1; }
    command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 1; }
    printf 'key_bomb = Nosuchkey\n' >> "$tmp/data/settings.ini"
    out=$(env -u SDL_VIDEODRIVER timeout 60 xvfb-run -a "$bin" --frames 20 --data-dir "$tmp/data" 2>&1) || { echo "window run failed: $out"; exit 1; }
    [ "$(printf '%s\n' "$out" | grep -c "key_bomb: no key named 'Nosuchkey'")" -eq 1 ] || { echo "broken line not named once: $out"; exit 1; }
    "$bin" --help | grep -q "key_bomb = Space, J .*pad_bomb = a" || { echo "--help does not list the controls"; exit 1; }
    ;;
  contact-sheet-help)
    # Here the program is the asset generator's contact_sheet.
    out=$("$bin" --help); rc=$?
    [ $rc -eq 0 ] || { echo "contact_sheet --help: exit code $rc"; exit 1; }
    for o in --mock-battle --mock-clear --filter; do
      printf '%s\n' "$out" | grep -q -- "$o" || { echo "contact_sheet --help does not list $o: $out"; exit 1; }
    done
    ;;
  fullscreen-no-wm)
    # An X server without a window manager honours no fullscreen request: --fullscreen and F11
    # cover the display with the window itself, and a second F11 gives the window back.
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    printf '600 quit\n' > "$tmp/in.txt"
    out=$(timeout 60 xvfb-run -a -s "-screen 0 800x900x24" bash -c '
      "$0" --fullscreen --input "$1" --data-dir "$2" 2>/dev/null &
      pid=$!
      win=$(xdotool search --sync --name "^Skyraid$" | head -1)
      geometry() { sleep 1.5; xdotool getwindowgeometry "$win" | tr -d "\n" | sed "s/.*Position: \([0-9,]*\).*Geometry: \([0-9x]*\).*/\1 \2/"; echo; }
      geometry
      xdotool windowfocus --sync "$win" key F11; geometry
      xdotool key F11; geometry
      wait $pid' "$bin" "$tmp/in.txt" "$tmp/data")
    [ "$out" = "$(printf '0,0 800x900\n160,90 480x720\n0,0 800x900')" ] || { echo "window geometry: $out"; exit 1; }
    ;;
  headless-shape)
    # Headless frames have the picture's 2:3 shape as large as fits the size asked for, as a
    # window shows it (without its bars): never a stretched picture.
    for shape in "480x720 480x720" "640x640 427x640" "900x600 400x600" "333x500 333x500"; do
      set -- $shape
      "$bin" --headless --frames 5 --window "$1" --data-dir "$tmp/data" --screenshot "$tmp/s.png" || exit 1
      size=$(identify -format '%wx%h' "$tmp/s.png" 2>/dev/null)
      [ "$size" = "$2" ] || { echo "$1: screenshot is $size, expected $2"; exit 1; }
    done
    ;;
  exit-question-signal)
    # SIGTERM while the exit question is open (Escape on the title menu) ends the game the
    # normal way, exit 0, instead of waiting for the answer.
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 1; }
    unset SDL_VIDEODRIVER
    timeout 60 xvfb-run -a -s "-screen 0 800x900x24" bash -c '
      "$0" --frames 100000 --verbose --data-dir "$1" 2>"$2" &
      pid=$!
      win=$(xdotool search --sync --name "^Skyraid$" | head -1)
      sleep 1
      xdotool windowfocus --sync "$win" key Escape
      sleep 1
      kill -TERM $pid
      for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
      kill -0 $pid 2>/dev/null && { echo "still running 5 s after SIGTERM"; kill -KILL $pid; exit 1; }
      wait $pid' "$bin" "$tmp/data" "$tmp/err.txt"; rc=$?
    [ $rc -eq 0 ] || { echo "exit $rc"; cat "$tmp/err.txt"; exit 1; }
    ;;
  full-disk)
    # A full disk (/dev/full, or a .png link to it) makes every write fail: one line naming
    # the reason and a non-zero exit, never success over an empty or cut file.
    ln -s /dev/full "$tmp/full.png"
    for args in "--headless --frames 30 --screenshot $tmp/full.png" "--pattern-sheet $tmp/full.png" \
        "--headless --frames 30 --record /dev/full" "--headless --frames 30 --memory-log /dev/full"; do
      out=$("$bin" $args --data-dir "$tmp/data" 2>&1); rc=$?
      [ $rc -ne 0 ] || { echo "$args: exit 0"; exit 1; }
      [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "$args: expected one line: $out"; exit 1; }
      printf '%s\n' "$out" | grep -q "No space left on device" || { echo "$args: no reason: $out"; exit 1; }
      printf '%s\n' "$out" | grep -q "wrote" && { echo "$args: says it wrote: $out"; exit 1; }
    done
    ;;
  shot-rules)
    # A shot line writes a new file or replaces a PNG picture; never anything else, and never
    # through a symbolic link: each refusal is one line, the run exits 1, the file is untouched.
    "$bin" --headless --frames 3 --data-dir "$tmp/data" --screenshot "$tmp/picture.png" || exit 1
    cp "$tmp/picture.png" "$tmp/target.png"
    cp "$tmp/target.png" "$tmp/target.kept"
    printf 'keep me\n' > "$tmp/text.png"
    ln -s target.png "$tmp/link.png"
    ln -s none.png "$tmp/dangling.png"
    printf '5 shot %s\n6 shot %s\n10 quit\n' "$tmp/new.png" "$tmp/picture.png" > "$tmp/good.txt"
    "$bin" --headless --frames 100 --input "$tmp/good.txt" --data-dir "$tmp/data" || { echo "new file or PNG refused"; exit 1; }
    [ -s "$tmp/new.png" ] && ! cmp -s "$tmp/new.png" /dev/null || { echo "no new shot"; exit 1; }
    for victim in text.png link.png dangling.png; do
      before=$(ls -l "$tmp/$victim"; cat "$tmp/$victim" 2>/dev/null | md5sum)
      printf '5 shot %s\n10 quit\n' "$tmp/$victim" > "$tmp/bad.txt"
      out=$("$bin" --headless --frames 100 --input "$tmp/bad.txt" --data-dir "$tmp/data" 2>&1); rc=$?
      [ $rc -eq 1 ] || { echo "$victim: exit $rc"; exit 1; }
      [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "$victim: expected one line: $out"; exit 1; }
      [ "$before" = "$(ls -l "$tmp/$victim"; cat "$tmp/$victim" 2>/dev/null | md5sum)" ] || { echo "$victim was changed"; exit 1; }
    done
    cmp -s "$tmp/target.png" "$tmp/target.kept" || { echo "the link's target was changed"; exit 1; }
    [ ! -e "$tmp/none.png" ] || { echo "a shot was written through a dangling link"; exit 1; }
    ;;
  unreadable-files)
    # A profile or settings file that exists but cannot be read (a folder in its place, a link
    # to itself: ways that stop root too) is left as it is; the run says why and goes on.
    mkdir -p "$tmp/a/profile.plist" "$tmp/b"
    ln -s profile.plist "$tmp/b/profile.plist"
    for d in a b; do
      out=$("$bin" --headless --frames 30 --data-dir "$tmp/$d" 2>&1) || { echo "$d: run failed: $out"; exit 1; }
      printf '%s\n' "$out" | grep -q "cannot be read.*left as it is" || { echo "$d: not said: $out"; exit 1; }
      ls "$tmp/$d" | grep -q damaged && { echo "$d: moved aside as damaged"; exit 1; }
    done
    [ -d "$tmp/a/profile.plist" ] && [ -L "$tmp/b/profile.plist" ] || { echo "a profile was replaced"; exit 1; }
    mkdir -p "$tmp/c"
    ln -s settings.ini "$tmp/c/settings.ini"
    printf '5 down 580 900\n6 up 580 900\n10 quit\n' > "$tmp/toggle.txt"
    out=$("$bin" --headless --frames 100 --input "$tmp/toggle.txt" --data-dir "$tmp/c" 2>&1) || { echo "toggle failed: $out"; exit 1; }
    [ -L "$tmp/c/settings.ini" ] || { echo "settings.ini was replaced"; exit 1; }
    [ "$(printf '%s\n' "$out" | grep -c "settings: cannot read")" -eq 1 ] || { echo "settings: not said once: $out"; exit 1; }
    ;;
  input-folder)
    mkdir "$tmp/dir"
    out=$("$bin" --headless --input "$tmp/dir" --data-dir "$tmp/data" 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "is a folder" || { echo "folder as input: exit $rc, '$out'"; exit 1; }
    out=$("$bin" --headless --data-dir '' 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -q "empty" || { echo "empty data folder: exit $rc, '$out'"; exit 1; }
    ;;
  campaign-check)
    # Here the program is python3: the campaign generators' --check says in one line that the
    # files match.
    src=${SKYRAID_SOURCE_DIR:?}
    for tool in make_levels make_bomblist; do
      out=$("$bin" "$src/tools/campaign/$tool.py" --check); rc=$?
      [ $rc -eq 0 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && printf '%s\n' "$out" | grep -q "match" \
        || { echo "$tool --check: exit $rc, '$out'"; exit 1; }
    done
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok: $case_name"
