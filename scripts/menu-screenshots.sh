#!/usr/bin/env bash
# Windowed screenshots of the menus under a virtual display: the main menu in English and in
# Russian, the loading screen, and a level's paused options window (in German, whose labels run
# longest). Usage: scripts/menu-screenshots.sh BUILD_DIR OUT_DIR
# The options window is shown by a small scene of its own (a room, the level's interface and an
# open options window), written into a temporary assets folder beside the real assets.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${1:?build dir}/quillmoor"
OUT="${2:?output dir}"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

mkdir -p "$TMP/assets/shots"
for entry in assets/*; do
    [ "$(basename "$entry")" = build.json ] || ln -s "$PWD/$entry" "$TMP/assets/$(basename "$entry")"
done
python3 - "$TMP/assets" <<'PY'
import json, sys
root = sys.argv[1]
build = json.load(open("assets/build.json"))
build["scenes"].append({"name": "OptionsShot", "file": "shots/options.json"})
json.dump(build, open(root + "/build.json", "w"), indent=1)
box = lambda name, pos, scale, color: {"name": name, "position": pos, "scale": scale,
    "components": [{"type": "MeshRenderer", "shape": "box", "color": color}]}
scene = {"objects": [
    {"name": "Player", "id": "player", "components": [{"type": "FirstPersonController", "enabled": False}]},
    {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, -3],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0.01, 0.01, 0.015, 1]}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "fog": True, "fogColor": [0.02, 0.02, 0.03, 1],
                                     "fogDensity": 0.1, "ambientLight": [0.06, 0.05, 0.06, 1]}]},
    box("Floor", [0, 0, 2], [6, 0.1, 12], [0.24, 0.19, 0.15, 1]),
    box("WallLeft", [-3, 1.5, 2], [0.1, 3, 12], [0.32, 0.29, 0.26, 1]),
    box("WallRight", [3, 1.5, 2], [0.1, 3, 12], [0.32, 0.29, 0.26, 1]),
    box("EndWall", [0, 1.5, 6], [6, 3, 0.1], [0.32, 0.29, 0.26, 1]),
    box("Door", [1.2, 1.1, 5.9], [1.1, 2.2, 0.08], [0.27, 0.13, 0.08, 1]),
    box("Bed", [-1.9, 0.35, 3.5], [1.4, 0.5, 2.2], [0.35, 0.33, 0.38, 1]),
    {"name": "Lamp", "position": [-1.0, 2.4, 3.0],
     "components": [{"type": "Light", "lightType": "point", "color": [1.0, 0.75, 0.5, 1], "intensity": 2.5, "range": 9}]},
    {"prefab": "prefabs/level_canvas.json", "id": "canvas"},
    {"prefab": "prefabs/ui/options_window.json", "id": "shownOptions"},
]}
json.dump(scene, open(root + "/shots/options.json", "w"), indent=1)
PY

settings() {  # settings() DIR LANGUAGE
    mkdir -p "$1"
    printf '{ "version": 1, "ints": { "1stTimeInGame": 1, "Language": %d, "CompletedLevels": 4 }, "floats": { "MusicVolume": 0.7, "Sensitivity": 4.9, "Volume": 1.0 } }\n' "$2" > "$1/settings.json"
}
shot() {  # shot NAME SCENE LANGUAGE FRAMES
    settings "$TMP/data-$1" "$3"
    QUILLMOOR_ASSETS="$TMP/assets" xvfb-run -a -s "-screen 0 1280x720x24" \
        "$BIN" --scene "$2" --frames "$4" --seed 3 --data-dir "$TMP/data-$1" --screenshot "$OUT/$1.png" > "$TMP/$1.log" 2>&1 \
        || { cat "$TMP/$1.log"; exit 1; }
    echo "$OUT/$1.png"
}
shot main-menu-en MainMenu 0 30
shot main-menu-ru MainMenu 1 30
shot loading-en Loading 0 150
shot level-options-de OptionsShot 2 30
