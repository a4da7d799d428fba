#!/usr/bin/env bash
# Bakes the navigation mesh of every level of the build list into assets/navcache/, so levels load
# their mesh instead of baking it. Run after changing a level's walls, floors or stairs; the level
# checks fail while a level's mesh is missing from the cache. Usage: scripts/bake-navcache.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -x "$build/quillmoor" ]; then
  cmake --preset release > /dev/null
  cmake --build --preset release --target quillmoor
  build=build/release
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf assets/navcache
mkdir -p assets/navcache
levels=$(python3 -c 'import json; print(" ".join(s["name"] for s in json.load(open("assets/build.json"))["scenes"] if s["name"].isdigit()))')
for level in $levels; do
  "$build/quillmoor" --headless --scene "$level" --frames 1 --data-dir "$work/$level" > /dev/null
  cp "$work/$level"/navcache/*.bin assets/navcache/
  echo "level $level: $(ls "$work/$level"/navcache/)"
done
