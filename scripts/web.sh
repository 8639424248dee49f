#!/usr/bin/env bash
# The browser build: sets up (Debian packages, wasm libraries), builds and serves, tests or
# measures it.
#   web.sh                 build build-web/dist/ (the page) and build-web/skyraid-node.js
#   web.sh --serve [PORT]  build, then serve build-web/dist/ on 127.0.0.1 (default port 8019)
#   web.sh --test          build, then run the browser tests and the node replay test
#   web.sh --bench         build, then print frame times, download size and load time
# The wasm libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, pugixml) are built from
# Debian's source packages once, into ${XDG_CACHE_HOME:-$HOME/.cache}/skyraid/wasm-<versions>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=build
port=8019
while [ $# -gt 0 ]; do
  case $1 in
    --serve) mode=serve
             if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --test) mode=test ;;
    --bench) mode=bench ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# --- Packages: the native build's, emscripten, node and npm, chromium for the tests.
./scripts/deps.sh
web_pkgs=(emscripten nodejs npm chromium xz-utils)
missing=()
for p in "${web_pkgs[@]}"; do
  # nodejs may come with its own npm (nodesource); then Debian's npm is not needed.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
    $sudo apt-get update >/dev/null
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  }
fi

# emcc's JavaScript tools load their modules (acorn, terser) from Debian's node folder.
export NODE_PATH=/usr/share/nodejs
# The toolchain's default emulator flag (--experimental-wasm-threads) is refused by node 20.
node_run=(node --no-experimental-fetch)

# --- The wasm libraries, keyed by the versions they are built from.
src_pkgs=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype pugixml)
dev_pkgs=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libpugixml-dev)
versions="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for p in "${dev_pkgs[@]}"; do versions+="_$(dpkg-query -W -f='${source:Version}' "$p")"; done
key=$(printf '%s' "$versions" | sha1sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/skyraid
prefix=$cache_root/wasm-$key

fetch_sources() {
  local dir=$1
  # apt-get source needs a deb-src entry: one of our own, a copy of the machine's Debian entry
  # with Types: deb-src, removed again afterwards.
  local entry=/etc/apt/sources.list.d/skyraid-deb-src.sources
  local base=""
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qi "debian.org/debian\b\|debian.org/debian$" "$f" && { base=$f; break; }
  done
  tmp_entry=$(mktemp)
  if [ -n "$base" ]; then
    # The first stanza that names the main Debian archive, as deb-src.
    awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:[^\n]*debian\.org\/debian([ \t\n]|$)/ && !done {
           sub(/Types:[^\n]*/, "Types: deb-src"); print; done=1 }' "$base" >"$tmp_entry"
  else
    grep -E '^deb +[^ ]*debian\.org/debian ' /etc/apt/sources.list | head -1 |
      awk '{printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3;
            for (i = 4; i <= NF; i++) printf " %s", $i; print ""}' >"$tmp_entry"
  fi
  if ! [ -s "$tmp_entry" ]; then
    echo "web.sh: no Debian entry in apt's sources to copy as deb-src" >&2
    rm -f "$tmp_entry"
    exit 1
  fi
  $sudo install -m 644 "$tmp_entry" "$entry"
  rm -f "$tmp_entry"
  trap '$sudo rm -f '"$entry"'' EXIT
  $sudo apt-get update -o Dir::Etc::sourcelist="$entry" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 >/dev/null
  (cd "$dir" && apt-get source --download-only \
     -o Dir::Etc::sourcelist="$entry" -o Dir::Etc::sourceparts=- "${src_pkgs[@]}" >/dev/null)
  $sudo rm -f "$entry"
  trap - EXIT
}

build_libraries() {
  local work=$cache_root/src-$key
  rm -rf "$work" "$prefix.partial"
  mkdir -p "$work" "$prefix.partial"
  echo "building the wasm libraries into $prefix (once)"
  fetch_sources "$work"
  local p=$prefix.partial
  local emcc_version; emcc_version=$(dpkg-query -W -f='${Version}' emscripten)
  src_version() {  # the Debian source version NAME's sources come from
    local dsc; dsc=$(ls "$work"/"$1"_*.dsc | head -1)
    dsc=${dsc##*/}; dsc=${dsc#"$1"_}; echo "${dsc%.dsc}"
  }
  local common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$p"
                -DCMAKE_FIND_ROOT_PATH="$p" -DCMAKE_PREFIX_PATH="$p"
                "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch")
  unpack() {  # unpack NAME -> prints the source folder
    local tarball
    tarball=$(ls "$work"/"$1"_*.orig.tar.* | head -1)
    mkdir -p "$work/$1"
    tar -xf "$tarball" -C "$work/$1" --strip-components=1
    echo "$work/$1"
  }
  cmake_lib() {  # cmake_lib NAME [options...]
    local name=$1; shift
    local src; src=$(unpack "$name")
    # A configure check's answer depends only on the toolchain and the library's sources: the
    # answers kept in host/web/wasm-checks/ for these versions spare the checks (on two cores
    # SDL2's several hundred take most of the libraries' time).
    local seed=$root/host/web/wasm-checks/$name.cmake
    local seed_line
    seed_line="# answers for emscripten $emcc_version, $name $(src_version "$name"), options"
    seed_line+=" $(printf '%s ' "$@" | sha1sum | cut -c1-12)"
    local seeded=()
    if [ -f "$seed" ] && [ "$(head -1 "$seed")" = "$seed_line" ]; then seeded=(-C "$seed"); fi
    emcmake cmake "${seeded[@]}" -S "$src" -B "$src/build-wasm" "${common[@]}" "$@" \
      >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
    if [ ${#seeded[@]} = 0 ]; then
      # No answers for these versions: keep this configure's, to be copied into the tree.
      mkdir -p "$cache_root/wasm-checks"
      { echo "$seed_line"
        # (a check's answer is an internal entry holding 1 or nothing)
        sed -nE '/^CMAKE_/d; s/^([A-Za-z][A-Za-z0-9_]*):INTERNAL=(1|)$/set(\1 "\2" CACHE INTERNAL "")/p' \
          "$src/build-wasm/CMakeCache.txt"
      } >"$cache_root/wasm-checks/$name.cmake"
      echo "  $name: configure checks kept in $cache_root/wasm-checks/$name.cmake" \
           "(copy it to host/web/wasm-checks/ to skip them)"
    fi
    cmake --build "$src/build-wasm" -j"$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$src/build-wasm" >>"$work/$name.log" 2>&1 ||
      { tail -30 "$work/$name.log"; exit 1; }
    echo "  $name done"
  }
  # Configure runs its checks one at a time, so libraries that do not need each other build
  # side by side: SDL2, freetype and pugixml first, then the three SDL2 libraries over them.
  run_together() {  # run_together "NAME OPTIONS..." ... (each argument one cmake_lib call)
    local pids=() spec
    for spec in "$@"; do
      # shellcheck disable=SC2086
      (cmake_lib $spec) &
      pids+=($!)
    done
    local failed=0 pid
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    [ "$failed" = 0 ] || exit 1
  }
  # SDL2 without the parts the game never calls (haptics, sensors, power, locale, URLs, HID).
  run_together \
    "libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
      -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
      -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF" \
    "freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" \
    "pugixml -DPUGIXML_BUILD_TESTS=OFF"
  run_together \
    "libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF
      -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF
      -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF
      -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF
      -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON" \
    "libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF" \
    "libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
      -DSDL2MIXER_WAVPACK=OFF"
  # nlohmann-json is headers only: Debian's own headers serve the wasm build as they are.
  mkdir -p "$p/include"
  cp -r /usr/include/nlohmann "$p/include/"
  printf '%s\n' "$versions" >"$p/VERSIONS"
  mv "$p" "$prefix"
  rm -rf "$work"
}
[ -f "$prefix/VERSIONS" ] || build_libraries

# --- The native build's asset folder: the generator runs natively, the page packs its output.
native=$root/build
if [ ! -f "$native/CMakeCache.txt" ]; then
  ./scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DSKYRAID_WERROR=ON -DSKYRAID_TESTS=ON \
    -DSKYRAID_BENCH=ON -DSKYRAID_SANITIZE=OFF
else
  cmake --build "$native" -j"$jobs" --target assets authored_assets skyraid_desktop >/dev/null
fi
assets=$native/assets
[ -f "$assets/assetgen-manifest.txt" ] || { echo "web.sh: no generated assets in $assets" >&2; exit 1; }

# --- The wasm programs: the page's and the node build of the headless program.
web=$root/build-web
if [ ! -f "$web/CMakeCache.txt" ]; then
  mkdir -p "$web"
  emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DSKYRAID_TESTS=OFF -DSKYRAID_BENCH=OFF \
    -DSKYRAID_WASM_PREFIX="$prefix" -DSKYRAID_NATIVE_ASSETS="$assets" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >"$web/configure.log" 2>&1 ||
    { tail -30 "$web/configure.log"; exit 1; }
fi
cmake -S . -B "$web" -DSKYRAID_WASM_PREFIX="$prefix" -DSKYRAID_NATIVE_ASSETS="$assets" >/dev/null
targets="skyraid_web skyraid_node"
# The figures also need the page's benchmark build, which can open the heaviest scene.
[ "$mode" = bench ] && targets="$targets skyraid_web_bench"
cmake --build "$web" -j"$jobs" --target $targets >"$web/build.log" 2>&1 ||
  { grep -E "error|Error" "$web/build.log" | head -40; exit 1; }

# --- A page folder: the page, its program and data, manifest, icons, service worker.
#   make_dist PROGRAM_DIR DIST_DIR
make_dist() {
  local program=$1 out=$2
  rm -rf "$out.new"
  mkdir -p "$out.new/icons"
  cp host/web/index.html host/web/manifest.webmanifest "$out.new/"
  cp "$program"/skyraid.js "$program"/skyraid.wasm "$program"/skyraid.data "$out.new/"
  if compgen -G "$assets/icons/skyraid-*.png" >/dev/null; then
    cp "$assets"/icons/skyraid-*.png "$out.new/icons/"
  else
    echo "web.sh: the asset folder has no icons/skyraid-N.png; the manifest's icons are missing" >&2
  fi
  (
    cd "$out.new"
    files=$(find . -type f ! -name sw.js | sed 's|^\./||' | sort)
    version=$(cat $files | sha1sum | cut -c1-16)
    list="['./'$(printf ", '%s'" $files)]"
    sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$root/host/web/sw.js" >sw.js
  )
  rm -rf "$out"
  mv "$out.new" "$out"
}
dist=$web/dist
make_dist "$web/page" "$dist"
echo "built $dist and $web/skyraid-node.js"
if [ "$mode" = bench ]; then
  make_dist "$web/page-bench" "$web/dist-bench"
  echo "built $web/dist-bench (the page with the benchmark's scenes)"
fi

# --- Tests and figures need puppeteer-core (npm, pinned by tests/web/package-lock.json).
npm_ready() {
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
  fi
}
export SKYRAID_CHROMIUM=${SKYRAID_CHROMIUM:-$(command -v chromium || true)}

case $mode in
  serve)
    exec node tests/web/server.js "$dist" "$port" ;;
  test)
    npm_ready
    node tests/web/replay.test.js "$native/skyraid" "$web/skyraid-node.js"
    node tests/web/browser.test.js "$dist" "$native/skyraid" ;;
  bench)
    npm_ready
    node tests/web/bench.js "$dist" "$web/dist-bench" "$native" ;;
esac
