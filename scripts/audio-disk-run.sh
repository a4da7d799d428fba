#!/usr/bin/env bash
# Plays level 1 windowed (offscreen) with the scripted player that is seen, chased and caught,
# writes the real mix through SDL's disk audio driver and reports what it sounded like
# (scripts/audio-disk-report.py). Usage: scripts/audio-disk-run.sh [GAME_BINARY] [OUT_DIR]
# (default build/release/quillmoor, a fresh temporary folder). The run takes about 40 s.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${1:-build/release/quillmoor}"
OUT="${2:-$(mktemp -d)}"
mkdir -p "$OUT/data"
# Default volumes, as the main menu's first run leaves them.
printf '%s' '{"version":1,"ints":{"1stTimeInGame":1},"floats":{"MusicVolume":1,"Volume":1,"Sensitivity":4.9}}' \
  > "$OUT/data/settings.json"
rm -f "$OUT/mix.raw"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$OUT/mix.raw" \
  "$BIN" --scene 1 --bot assets/bots/level1_caught.json --data-dir "$OUT/data" --size 640x360 \
  > "$OUT/game.log" 2>&1 || { cat "$OUT/game.log"; exit 1; }
echo "mix: $OUT/mix.raw"
/usr/bin/python3 scripts/audio-disk-report.py "$OUT/mix.raw" assets/sounds
