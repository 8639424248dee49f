#!/usr/bin/env bash
# Sets up (installs missing packages), builds and runs every test.
#   test.sh              Release build in build/, warnings as errors (run.sh builds build-run/)
#   test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# The plain run ends with the browser build's tests (scripts/web.sh --test), which build what
# is missing of it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
dir=build
opts=(-DCMAKE_BUILD_TYPE=Release -DSKYRAID_WERROR=ON -DSKYRAID_TESTS=ON -DSKYRAID_BENCH=ON -DSKYRAID_SANITIZE=OFF)
for a in "$@"; do
  case $a in
    --sanitize) dir=build-asan
                opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRAID_WERROR=ON -DSKYRAID_TESTS=ON -DSKYRAID_BENCH=OFF -DSKYRAID_SANITIZE=ON) ;;
    *) echo "test.sh: unknown option $a" >&2; exit 2 ;;
  esac
done
./scripts/build.sh "$dir" "${opts[@]}"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir "$dir" --output-on-failure -j"$jobs"
if [ "$dir" = build ]; then
  ./scripts/web.sh --test
fi
