#!/usr/bin/env bash
# Sets up (installs missing packages), builds a Release build, generates the assets and starts
# the game in a window. Extra arguments go to the game (see `build/skyraid --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DSKYRAID_TESTS=OFF -DSKYRAID_BENCH=OFF
exec ./build/skyraid "$@"
