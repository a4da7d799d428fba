#!/usr/bin/env bash
# Every windowed screenshot of the game, from one command (docs/screenshots.md):
#   scripts/screenshots.sh [OUT_DIR]        default OUT_DIR: build/screenshots
# Builds the release game, then plays each picture's bot (assets/bots/screenshots/) in a window
# under a virtual display (xvfb-run; SDL's offscreen driver when xvfb-run is missing). Each run
# has a fresh data folder; the bot takes its pictures itself, into the run's working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
OUT="${1:-build/screenshots}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
BOTS="$ROOT/assets/bots/screenshots"

cmake --preset release > /dev/null
cmake --build --preset release --target quillmoor -j "${JOBS:-4}"
BIN="$ROOT/build/release/quillmoor"

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

if command -v xvfb-run > /dev/null; then
    DISPLAY_RUN=(xvfb-run -a -s "-screen 0 1280x720x24")
else
    echo "xvfb-run not found: using SDL's offscreen video driver" >&2
    DISPLAY_RUN=(env SDL_VIDEODRIVER=offscreen)
fi

# settings DIR LANGUAGE: a player who has seen the game before and chose that language.
settings() {
    mkdir -p "$1"
    printf '{"version":1,"ints":{"Language":%d,"1stTimeInGame":1},"floats":{"MusicVolume":1,"Volume":1,"Sensitivity":4.9}}\n' \
        "$2" > "$1/settings.json"
}

# run NAME BOT LANGUAGE [quillmoor options...]: plays the bot in a window; its pictures land in OUT.
run() {
    local name="$1" bot="$2" language="$3"
    shift 3
    settings "$TMP/data-$name" "$language"
    # A frame limit only as a backstop: the bot ends the run after its last picture.
    if ! (cd "$OUT" && SDL_AUDIODRIVER=dummy "${DISPLAY_RUN[@]}" "$BIN" --bot "$BOTS/$bot" \
            --config "$BOTS/ads.config.json" --data-dir "$TMP/data-$name" --seed 3 --frames 200000 "$@") \
            > "$TMP/$name.log" 2>&1; then
        grep -v '^ALSA' "$TMP/$name.log" >&2
        echo "screenshots: the $name run failed" >&2
        exit 1
    fi
    grep '^screenshot saved' "$TMP/$name.log" | sed "s#saved to #$OUT/#;s#^screenshot ##"
}

# Splash, English menu, loading screen, level 1, its options window with the banner, interstitial.
run flow flow.json 0
run main-menu-ru main-menu-ru.json 1 --scene MainMenu
# Greek is picked through the menu's own language buttons.
run main-menu-el main-menu-el.json 0 --scene MainMenu
# Level 1 from the keyboard: key prompts on the buttons, the crosshair over a book, the key.
run level-1-desk level-1-desk.json 0 --scene 1
for level in 4 9 15; do
    run "level-$level" "level-$level.json" 0 --scene "$level"
done
