#!/usr/bin/env bash
# Flies the campaign with the autoplay pilot, headless, over many seeds per setup and prints
# clear rates and minutes per level as tables (tools/campaign/balance.py does the runs).
#   balance.sh                          fresh plane 1, plane 2 level 8 with unit 2 level 4,
#                                       plane 4 level 20 with unit 4 level 7; 20 seeds each
#   balance.sh --seeds 50 fresh=1:1     one setup: NAME=PLANE:LEVEL[:UNIT:UNITLEVEL]
#   balance.sh --binary PATH ...        use this skyraid instead of building build/
# Other options (--first-seed, --minutes, --levels, --jobs, --assets) go to balance.py.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --binary) binary=$2; shift 2 ;;
    --binary=*) binary=${1#--binary=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ -z "$binary" ]; then
  ./scripts/deps.sh
  ./scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DSKYRAID_WERROR=ON >/dev/null
  binary=build/skyraid
fi
[ -x "$binary" ] || { echo "balance.sh: no program at $binary" >&2; exit 2; }
exec python3 tools/campaign/balance.py --binary "$binary" "${args[@]}"
