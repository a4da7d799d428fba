#!/usr/bin/env bash
# Plays level 1 windowed (offscreen) with the scripted player that opens two doors, is seen,
# chased and caught (scripts/audio-level1-caught.json), writes the real mix through SDL's disk
# audio driver and reports what it sounded like (scripts/audio-disk-report.py).
# Usage: scripts/audio-disk-run.sh [GAME_BINARY] [OUT_DIR] (default build/release/quillmoor, a
# fresh temporary folder). MUSIC_VOLUME (default 1, as a first run leaves it) sets the stored
# music volume: at 1 the quieter effects hide under the music for the report's clip finder, so a
# second run at e.g. 0.2 finds doors and footsteps too. About 30 s.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${1:-build/release/quillmoor}"
OUT="${2:-$(mktemp -d)}"
mkdir -p "$OUT/data"
# Default volumes, as the main menu's first run leaves them, unless MUSIC_VOLUME says otherwise.
MUSIC_VOLUME="${MUSIC_VOLUME:-1}"
printf '{"version":1,"ints":{"1stTimeInGame":1},"floats":{"MusicVolume":%s,"Volume":1,"Sensitivity":4.9}}' \
  "$MUSIC_VOLUME" > "$OUT/data/settings.json"
rm -f "$OUT/mix.raw"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$OUT/mix.raw" \
  "$BIN" --scene 1 --bot scripts/audio-level1-caught.json --data-dir "$OUT/data" --size 640x360 \
  > "$OUT/game.log" 2>&1 || { cat "$OUT/game.log"; exit 1; }
echo "mix: $OUT/mix.raw"
/usr/bin/python3 scripts/audio-disk-report.py "$OUT/mix.raw" assets/sounds
