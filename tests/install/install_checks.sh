#!/usr/bin/env bash
# Checks of the installed program: each case installs the build into its own temporary prefix.
#   install_checks.sh BUILD_DIR SOURCE_DIR CASE
#   prefix         the program runs headless from the prefix, with its library and assets there
#   desktop-files  the desktop entry and the metainfo pass their validators and agree
#   manpage        the man page lists the options --help lists and renders without warnings
#   deb            cpack builds the Debian package with the program in /usr/games, and lintian
#                  (when installed) reports no error; packaging/check-deb.sh also installs it
set -u
build=$1 source=$2 case_name=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/skyraid-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
p=$tmp/prefix
app=com.skyraid.game
if [ "$case_name" != deb ]; then
  cmake --install "$build" --prefix "$p" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; echo "install failed"; exit 1; }
fi
unset SKYRAID_ASSETS

case $case_name in
  prefix)
    for f in bin/skyraid lib/skyraid/libskyraid.so share/skyraid/assets/strings.xml \
        share/skyraid/assets/assetgen-manifest.txt share/applications/$app.desktop \
        share/metainfo/$app.metainfo.xml share/man/man6/skyraid.6.gz share/doc/skyraid/copyright; do
      [ -s "$p/$f" ] || { echo "not installed: $f"; exit 1; }
    done
    for stamp in .assetgen.stamp .authored.stamp; do
      [ ! -e "$p/share/skyraid/assets/$stamp" ] || { echo "the build's $stamp was installed"; exit 1; }
    done
    for size in 16 24 32 48 64 128 192 256 512; do
      icon=$p/share/icons/hicolor/${size}x$size/apps/skyraid.png
      [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || { echo "icon $size: $(identify "$icon" 2>&1)"; exit 1; }
    done
    # The library comes from the prefix, and nothing points back into the build tree.
    lib=$(ldd "$p/bin/skyraid" | awk '$1 == "libskyraid.so" { print $3 }')
    [ "$lib" = "$p/bin/../lib/skyraid/libskyraid.so" ] || { echo "libskyraid.so from '$lib'"; ldd "$p/bin/skyraid"; exit 1; }
    for f in "$p/bin/skyraid" "$p/lib/skyraid/libskyraid.so"; do
      readelf -d "$f" | grep -qF "$build" && { echo "$f: a search path into the build tree"; readelf -d "$f"; exit 1; }
      readelf -p .rodata "$f" 2>/dev/null | grep -qF "$build" && { echo "$f: names the build tree"; exit 1; }
    done
    # Started from elsewhere with no hint, it plays from the installed assets and says nothing.
    cd /
    err=$("$p/bin/skyraid" --headless --frames 120 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" 2>&1 >/dev/null) \
      || { echo "the installed program failed: $err"; exit 1; }
    [ -z "$err" ] || { echo "stderr not empty: $err"; exit 1; }
    [ -s "$tmp/shot.png" ] || { echo "no screenshot"; exit 1; }
    "$p/bin/skyraid" --check-content >/dev/null || { echo "the installed content has problems"; exit 1; }
    # Those assets are the ones it read: without them it names that folder.
    rm "$p/share/skyraid/assets/strings.xml"
    out=$("$p/bin/skyraid" --headless --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
    [ $rc -eq 2 ] && printf '%s\n' "$out" | grep -qF "$p/share/skyraid/assets" || { echo "exit $rc: $out"; exit 1; }
    ;;
  desktop-files)
    desktop=$p/share/applications/$app.desktop metainfo=$p/share/metainfo/$app.metainfo.xml
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$desktop" || { echo "desktop-file-validate failed"; exit 1; }
    else
      echo "desktop-file-validate missing (scripts/deps.sh installs it): not validated"
    fi
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net --pedantic "$metainfo" || { echo "appstreamcli validate failed"; exit 1; }
    else
      echo "appstreamcli missing (scripts/deps.sh installs it): not validated"
    fi
    # The entry starts the installed program with the installed icon; the metainfo names both
    # the entry and the licences.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop") icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$p/bin/$exec_name" ] || { echo "Exec=$exec_name is not the installed program"; exit 1; }
    [ -s "$p/share/icons/hicolor/48x48/apps/$icon.png" ] || { echo "Icon=$icon is not installed"; exit 1; }
    grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" || { echo "metainfo launches another entry"; exit 1; }
    grep -q "<project_license>MIT AND CC-BY-4.0</project_license>" "$metainfo" || { echo "metainfo licence"; exit 1; }
    grep -q "<release version=\"$("$p/bin/skyraid" --version | awk '{ print $2 }')\"" "$metainfo" \
      || { echo "metainfo release is not the program's version"; exit 1; }
    ;;
  manpage)
    page=$p/share/man/man6/skyraid.6.gz
    # Options of --help: the words starting with -- at the start of its option lines.
    "$p/bin/skyraid" --help | sed -n 's/^  \(--[a-z-]*\)\(, \(--[a-z-]*\)\)\?.*/\1 \3/p' | tr ' ' '\n' | sed '/^$/d' | sort >"$tmp/help.txt"
    # Options of the man page: the first word of each .TP item in OPTIONS.
    zcat "$page" | awk '/^\.SH/ { inside = ($2 == "OPTIONS") } inside && item { print $2; item = 0 } /^\.TP/ { item = 1 }' \
      | sed 's/\\-/-/g' | sort >"$tmp/man.txt"
    [ -s "$tmp/help.txt" ] || { echo "no options read from --help"; exit 1; }
    diff -u "$tmp/help.txt" "$tmp/man.txt" >"$tmp/diff.txt" || { echo "--help (-) and the man page (+) list other options:"; cat "$tmp/diff.txt"; exit 1; }
    # The ranges --help states are the man page's too.
    for text in "64 to 8192" "XDG_DATA_HOME/skyraid" "../share/skyraid/assets"; do
      zcat "$page" | sed 's/\\-/-/g' | grep -qF "$text" || { echo "the man page does not say '$text'"; exit 1; }
    done
    if command -v man >/dev/null; then
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
      [ -z "$warnings" ] || { echo "man warns: $warnings"; exit 1; }
    fi
    ;;
  deb)
    # Staged and written in the temporary folder, so a cpack run in the build folder is not
    # disturbed; gzip instead of xz: the test checks the contents, not the size.
    (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$tmp/cpack.log" 2>&1 \
      || { cat "$tmp/cpack.log"; echo "cpack failed"; exit 1; }
    deb=$(ls "$tmp"/pkg/skyraid_*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || { cat "$tmp/cpack.log"; echo "no package written"; exit 1; }
    dpkg-deb -c "$deb" | awk '{ print $6 }' >"$tmp/files.txt"
    for f in ./usr/games/skyraid ./usr/lib/skyraid/libskyraid.so ./usr/share/skyraid/assets/strings.xml \
        ./usr/share/applications/com.skyraid.game.desktop ./usr/share/icons/hicolor/16x16/apps/skyraid.png \
        ./usr/share/man/man6/skyraid.6.gz ./usr/share/doc/skyraid/copyright ./usr/share/doc/skyraid/changelog.gz; do
      grep -qxF "$f" "$tmp/files.txt" || { echo "not in the package: $f"; exit 1; }
    done
    ! grep -q '^\./usr/bin/' "$tmp/files.txt" || { echo "the package has /usr/bin"; exit 1; }
    dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0 || { echo "Depends: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
    dpkg-deb -f "$deb" Section | grep -qx games || { echo "Section: $(dpkg-deb -f "$deb" Section)"; exit 1; }
    if command -v lintian >/dev/null; then
      lintian "$deb" >"$tmp/lintian.txt" 2>&1
      ! grep '^E:' "$tmp/lintian.txt" || { echo "lintian reports errors"; exit 1; }
    else
      echo "lintian missing (scripts/deps.sh installs it): not checked"
    fi
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok: $case_name"
