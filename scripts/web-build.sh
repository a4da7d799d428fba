#!/usr/bin/env bash
# Builds the browser page into build/web/site: installs what is missing, builds the web
# libraries from Debian sources once into their cache (scripts/web-deps.sh), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
bash scripts/web-deps.sh > /dev/null
cmake --preset web > /dev/null
cmake --build --preset web
