#!/usr/bin/env bash
# Builds and runs the game. With a display it opens a window; without one it runs headless and prints
# what happens. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target airstrike
exec build/release/app/airstrike "$@"
