#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and runs it. Extra arguments go to the game,
# e.g. scripts/run-game.sh --scene 1
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release --target quillmoor
exec ./build/release/quillmoor "$@"
