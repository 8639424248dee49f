#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator, the tests and the package build
# (cpack -G DEB, its lintian check) need, if any is missing.
#   deps.sh          what the build and the tests need
#   deps.sh --fuzz   also clang and its sanitizer and libFuzzer runtime (scripts/fuzz.sh)
set -euo pipefail
pkgs=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
      libpugixml-dev nlohmann-json3-dev
      libcairo2-dev libvorbis-dev libogg-dev libmp3lame-dev libmpg123-dev libjpeg-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      openjdk-17-jdk-headless
      xvfb xauth xdotool imagemagick fonts-dejavu-core fonts-liberation2 xfonts-base
      desktop-file-utils appstream lintian dpkg-dev fakeroot file groff-base
      python3 clang-format)
for a in "$@"; do
  case $a in
    --fuzz) pkgs+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "deps.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
  $sudo apt-get update >/dev/null
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
}
