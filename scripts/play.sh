#!/usr/bin/env bash
# Builds the game and starts it in the starter game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel "$(nproc)" --target karvoden gamefolder
cd build/gamefolder
exec ../game/karvoden
