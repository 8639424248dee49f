#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it: lintian reports no error, and (as
# root, when no skyraid package is installed yet) it installs, starts from its menu entry's
# command in a window on a virtual display and headless from the installed path, then removes
# without leaving a file behind.
#   packaging/check-deb.sh [BUILD_DIR (default build)]
# Exit 0 when every check that could run passed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CPackConfig.cmake" ] || { echo "check-deb: no configured build in $build (scripts/build.sh $build)" >&2; exit 2; }
# cpack builds what is out of date too, but one job at a time: build in parallel first.
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
rm -f "$build"/skyraid_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; echo "check-deb: cpack failed" >&2; exit 1; }
deb=$(ls "$build"/skyraid_*.deb)
echo "check-deb: built $deb ($(du -h "$deb" | cut -f1))"

lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$build/lintian.txt" || true
if grep -q '^E:' "$build/lintian.txt"; then
  echo "check-deb: lintian reports errors" >&2
  exit 1
fi
echo "check-deb: lintian: no errors ($(grep -c '^W:' "$build/lintian.txt" || true) warnings)"

if [ "$(id -u)" != 0 ]; then
  echo "check-deb: not root: the install, start and removal are not tried"
  exit 0
fi
if dpkg-query -W -f='${Status}' skyraid 2>/dev/null | grep -q "install ok installed"; then
  echo "check-deb: a skyraid package is installed already: the install, start and removal are not tried"
  exit 0
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/skyraid-deb-XXXXXX")
cleanup() {
  dpkg-query -W skyraid >/dev/null 2>&1 && dpkg -r skyraid >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
dpkg -i "$deb" >/dev/null
dpkg -L skyraid >"$tmp/files.txt"
echo "check-deb: installed $(wc -l <"$tmp/files.txt") paths"

# The menu entry's command (no field codes), as a desktop would run it, with the default PATH.
entry=/usr/share/applications/com.skyraid.game.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
desktop-file-validate "$entry"
printf '60 shot %s\n90 quit\n' "$tmp/menu.png" >"$tmp/in.txt"
env -i HOME="$tmp/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games SDL_AUDIODRIVER=dummy \
  timeout 60 xvfb-run -a $command --input "$tmp/in.txt" --exit-answer yes --data-dir "$tmp/data" \
  || { echo "check-deb: the menu entry's command '$command' failed" >&2; exit 1; }
[ -s "$tmp/menu.png" ] || { echo "check-deb: the window run drew nothing" >&2; exit 1; }
echo "check-deb: the menu entry '$command' starts the game in a window"
(cd / && env -u SKYRAID_ASSETS /usr/games/skyraid --headless --frames 120 --data-dir "$tmp/data" --screenshot "$tmp/headless.png")
[ -s "$tmp/headless.png" ] || { echo "check-deb: the headless run drew nothing" >&2; exit 1; }
echo "check-deb: /usr/games/skyraid runs headless"

dpkg -r skyraid >/dev/null
left=0
while read -r path; do
  [ -f "$path" ] || [ -L "$path" ] || continue
  echo "check-deb: left behind: $path" >&2
  left=$((left + 1))
done <"$tmp/files.txt"
[ "$left" -eq 0 ] || exit 1
echo "check-deb: removed cleanly"
