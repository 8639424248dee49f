#!/usr/bin/env bash
# Sets up (installs missing packages), builds a Release build in build-run/, generates the assets
# and starts the game in a window. Extra arguments go to the game (see `build-run/skyraid --help`).
# build-run/ is its own tree: test.sh's build/ has other settings (warnings as errors, the tests),
# and sharing one folder would rebuild it from scratch at every switch.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh build-run -DCMAKE_BUILD_TYPE=Release -DSKYRAID_TESTS=OFF -DSKYRAID_BENCH=OFF
exec ./build-run/skyraid "$@"
