#!/usr/bin/env python3
"""Writes the menu scenes and the level's window prefabs from the label table in menu_texts.py.

Run from the repository root: python3 scripts/make-menus.py
Writes assets/scenes/MainMenu.json, Loading.json, SchoolSceneMenu.json and
assets/prefabs/ui/*.json. Every text is a LocalScript label holding its ten translations; the
label's own text is the language-0 one, shown until its first refresh. Layouts are made for the
1280x720 reference resolution; buttons are at least 64 units tall for fingers.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_texts import HINTS, LANGUAGES, LEVEL_GOALS, T, TITLE  # noqa: E402

from scenekit import at, fill, obj  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# A dark house at night: near-black rooms, dried-blood red for what matters, candle gold for a choice.
C = {
    "bg": "#0b090d",
    "panel": "#17121bf5",
    "edge": "#4d171b",
    "button": "#2a1f26",
    "primary": "#7b1d24",
    "text": "#efe6d6",
    "title": "#ded3c1",
    "muted": "#a69b8f",
    "accent": "#c23b40",
    "gold": "#d6a84c",
    "shade": "#000000c0",
    "bar": "#9e232a",
    "barBack": "#231a1f",
    "tile": "#4a4650",                   # level tiles: wine-dark while open, a faded grey slab while locked
    "tileOpen": [0.6, 0.44, 0.52, 1.0],
    "locked": [0.8, 0.8, 0.82, 0.6],
    "chosen": [1.0, 1.0, 1.0, 1.0],
}


# ---- scene-format helpers ----------------------------------------------------------------------


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(s, size, color, align="MiddleCenter", wrap=True):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "raycastTarget": False}


def local(key):
    row = T[key]
    c = {"type": "LocalScript", "languageText0": row[0], "languageText2": row[2], "languageText1": row[1]}
    for i in range(3, 10):
        c["languageText%d" % i] = row[i]
    return c


def label(name, key, rect, size, color=C["text"], align="MiddleCenter", id=None):
    return obj(name, [rect, text(T[key][0], size, color, align), local(key)], id=id)


def call(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, rect, bindings=(), key=None, color=C["button"], size=30, id=None, children=(), **fields):
    """A button with its label last; `children` come first (a mark must be the first child)."""
    b = {"type": "Button", "onClickBindings": list(bindings)}
    b.update(fields)
    kids = list(children)
    if key:
        kids.append(label("Label", key, fill(12, 6, 12, 6), size))
    return obj(name, [rect, image(color), b], kids, id=id)


def mark_bar(name="Mark"):
    """The 'chosen' mark of a language or scheme button: a gold bar along its bottom edge."""
    return obj(name, [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, 0], "sizeDelta": [0, 7]}, image(C["gold"], False)])


def panel(name, w, h, children, y=0):
    """A window's frame: a thin red edge around a near-black panel."""
    return obj(name, [at(0, y, w + 6, h + 6), image(C["edge"])],
               [obj("Inside", [fill(3, 3, 3, 3), image(C["panel"])], children)])


def shade():
    """Darkens and blocks everything under a window."""
    return obj("Shade", [fill(), image(C["shade"])])


# ---- the main menu ---------------------------------------------------------------------------

def house_at_night():
    """The general menu's picture: a tall door at the end of a dark hall with light under it."""
    parts = [
        obj("Floor", [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0.2], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, image("#120d10", False)]),
        obj("DoorFrame", [at(-250, 144, 300, 470, (1, 0), (0.5, 0)), image("#1e161a", False)], [
            obj("Door", [fill(18, 0, 18, 18), image("#2d1712", False)], [
                obj("PanelTop", [at(0, -40, 200, 150, (0.5, 1), (0.5, 1)), image("#26130f", False)]),
                obj("PanelBottom", [at(0, 40, 200, 190, (0.5, 0), (0.5, 0)), image("#26130f", False)]),
                obj("Handle", [at(-26, 220, 16, 16, (1, 0)), image("#8a6a3a", False)]),
            ]),
        ]),
        obj("LightUnderDoor", [at(-250, 140, 264, 8, (1, 0), (0.5, 0)), image("#e0a45866", False)]),
        # the door stands ajar: a thread of candlelight along its edge
        obj("Gap", [at(-380, 144, 3, 452, (1, 0), (0.5, 0)), image("#e0a45850", False)]),
    ]
    return obj("Picture", [fill()], parts)


def general_menu():
    buttons = [("PlayButton", "play", "OpenStartGameWindow", C["primary"]),
               ("OptionsButton", "options", "OpenOptionsWindow", C["button"]),
               ("RateButton", "rate", "VoteApp", C["button"]),
               ("MoreGamesButton", "moreGames", "OtherApps", C["button"]),
               ("QuitButton", "quit", "QuitGame", C["button"])]
    column = []
    for i, (name, key, op, color) in enumerate(buttons):
        column.append(button(name, at(150, -290 - i * 86, 400, 72, (0, 1), (0, 0.5)),
                             [call("#menu", "MainMenuScript", op)], key, color, 30))
    return obj("GeneralMenu", [{"type": "Canvas", "sortOrder": 1}], [
        obj("Background", [fill(), image(C["bg"])]),
        house_at_night(),
        obj("Title", [at(150, -56, 700, 124, (0, 1), (0, 1)), text(TITLE, 96, C["title"], "MiddleLeft", False)]),
        obj("TitleLine", [at(152, -182, 420, 4, (0, 1), (0, 0.5)), image(C["accent"], False)]),
        label("Tagline", "tagline", at(150, -218, 640, 48, (0, 1), (0, 0.5)), 26, C["muted"], "MiddleLeft"),
    ] + column, id="general")


def padlock(level):
    """A padlock in the middle of a locked tile (where an open tile shows its number), shown while
    the tile cannot be pressed (LevelTileLock)."""
    metal = "#c9c2b4"
    k = 1.5  # drawn at 30 x 38 units, shown half as large again
    return obj("Lock", [at(0, 4, 30 * k, 38 * k), image("#00000000", False)], [
        obj("ShackleLeft", [at(-9 * k, 8 * k, 5 * k, 16 * k), image(metal, False)]),
        obj("ShackleRight", [at(9 * k, 8 * k, 5 * k, 16 * k), image(metal, False)]),
        obj("ShackleTop", [at(0, 16 * k, 23 * k, 5 * k), image(metal, False)]),
        obj("Body", [at(0, -7 * k, 30 * k, 22 * k), image(metal, False)], [
            obj("Keyhole", [at(0, 1 * k, 5 * k, 10 * k), image("#2a2630", False)]),
        ]),
    ], id="lock%d" % level)


def level_selection():
    tiles = []
    for i in range(15):
        col, row = i % 5, i // 5
        x = (col - 2) * 180
        y = 150 - row * 140
        number = obj("Mark", [fill(), image("#00000000", False)], [
            obj("Number", [fill(0, 14, 0, 0), text(str(i + 1), 52, C["text"])]),
            obj("Line", [at(0, 16, 60, 4, (0.5, 0)), image(C["accent"], False)]),
        ])
        tiles.append(button("Level%d" % (i + 1), at(x, y, 150, 116), [call("#menu", "MainMenuScript", "LoadLevel", i + 1)],
                            None, C["tile"], id="level%d" % (i + 1), children=[number, padlock(i + 1)],
                            normalColor=C["tileOpen"], pressedColor=[0.45, 0.33, 0.4, 1.0],
                            disabledColor=C["locked"]))
        tiles[-1]["components"].append({"type": "LevelTileLock", "lockMark": "#lock%d" % (i + 1)})
    return obj("LevelSelection", [{"type": "Canvas", "sortOrder": 0}], [
        obj("Background", [fill(), image(C["bg"])]),
        label("Title", "chooseLevel", at(0, -70, 900, 70, (0.5, 1), (0.5, 1)), 48, C["title"]),
        obj("Grid", [at(0, 10, 900, 420)], tiles),
        label("LockedHint", "lockedHint", at(0, 158, 900, 36, (0.5, 0)), 24, C["muted"]),
        button("BackButton", at(60, 50, 260, 72, (0, 0), (0, 0)), [call("#menu", "MainMenuScript", "OpenGeneralMenu")],
               "back", C["button"], 30),
    ], id="levels")


def options_window():
    langs = []
    for i, (_, name) in enumerate(LANGUAGES):
        col, row = i % 2, i // 2
        langs.append(obj("Language%d" % i, [at(-112 + col * 224, 130 - row * 74, 212, 64), image(C["button"]),
                                            {"type": "Button", "disabledColor": C["chosen"],
                                             "onClickBindings": [call("#menu", "MainMenuScript", "SetLanguage", i)]}],
                         [mark_bar(), obj("Name", [fill(8, 8, 8, 4), text(name, 26, C["text"])])], id="lang%d" % i))
    left = obj("Sound", [at(-250, 0, 460, 560)], [
        label("MusicVolumeLabel", "musicVolume", at(0, 230, 440, 44), 28, C["title"], "MiddleLeft"),
        obj("MusicSlider", [at(0, 172, 440, 64),
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                             "backgroundColor": "#2d2228", "fillColor": C["bar"], "handleColor": C["text"]}],
            id="musicSlider"),
        obj("MusicOff", [at(0, 94, 440, 64), {"type": "Toggle", "graphic": "#musicOffCheck",
                                               "targetGraphic": "#musicOffBox"}], [
            obj("Box", [at(32, 0, 56, 56, (0, 0.5)), image(C["button"])], [
                obj("Check", [fill(12, 12, 12, 12), image(C["accent"], False)], id="musicOffCheck")],
                id="musicOffBox"),
            label("Label", "musicOff", fill(76, 0, 0, 0), 26, C["text"], "MiddleLeft"),
        ], id="musicOff"),
        label("ControlsLabel", "controls", at(0, 0, 440, 44), 28, C["title"], "MiddleLeft"),
        button("SwipeScheme", at(-112, -80, 212, 96), [call("#menu", "MainMenuScript", "ChooseSwContr")], "swipe",
               size=24, id="swipeScheme", children=[mark_bar()], disabledColor=C["chosen"]),
        button("JoystickScheme", at(112, -80, 212, 96), [call("#menu", "MainMenuScript", "ChooseJoystContr")],
               "joystick", size=24, id="joystickScheme", children=[mark_bar()], disabledColor=C["chosen"]),
    ])
    right = obj("Languages", [at(250, 0, 460, 560)], [
        label("LanguageLabel", "language", at(0, 230, 440, 44), 28, C["title"], "MiddleLeft"),
    ] + langs)
    return obj("OptionsWindow", [{"type": "Canvas", "sortOrder": 2}], [
        shade(),
        panel("Panel", 1060, 660, [
            label("Title", "options", at(0, -44, 600, 60, (0.5, 1), (0.5, 0.5)), 40, C["title"]),
            obj("Columns", [at(0, 0, 1060, 560)], [left, right]),
            button("CloseButton", at(0, 56, 260, 72, (0.5, 0)), [call("#menu", "MainMenuScript", "CloseOptionsWindow")],
                   "close", C["primary"], 30),
        ]),
    ], id="options")


def main_menu():
    fields = {"type": "MainMenuScript", "musicVolumeSlider": "#musicSlider", "musicMuteToggle": "#musicOff",
              "optionsWindow": "#options", "generalMenu": "#general",
              "levelButtons": ["#level%d" % i for i in range(1, 16)],
              "languageButtons": ["#lang%d" % i for i in range(10)],
              "joystickButton": "#joystickScheme", "swipeButton": "#swipeScheme"}
    music = {"type": "AudioSource", "clip": "sounds/music_menu.wav", "loop": True, "playOnAwake": True,
             "volume": 1.0, "spatialBlend": 0.0}
    return {
        "comment": "Written by scripts/make-menus.py from scripts/menu_texts.py; edit those and run it again.",
        "objects": [
            obj("Menu", [fields, music], id="menu",
                comment="The level selection lies under the general menu, the options window over both."),
            obj("BackKey", [{"type": "SceneExit"}]),
            obj("MenuCamera", [{"type": "Camera", "backgroundColor": [0.02, 0.015, 0.02, 1]}]),
            level_selection(),
            general_menu(),
            options_window(),
        ],
    }


# ---- the loading screen ----------------------------------------------------------------------

def loading():
    hints = []
    for i, key in enumerate(HINTS):
        hints.append(obj("Hint%d" % (i + 1), [fill()], [
            label("Title", "hintTitle", at(0, -20, 860, 44, (0.5, 1), (0.5, 1)), 30, C["gold"]),
            label("Text", key, fill(40, 20, 40, 74), 30, C["text"]),
        ], id="hint%d" % (i + 1), active=(i == 0)))
    loader = {"type": "LoadGame", "progressImage": "#bar", "hints": ["#hint%d" % (i + 1) for i in range(len(HINTS))]}
    music = {"type": "AudioSource", "clip": "sounds/music_loading.wav", "loop": True, "playOnAwake": True,
             "volume": 1.0, "spatialBlend": 0.0}
    return {
        "comment": "Written by scripts/make-menus.py from scripts/menu_texts.py; edit those and run it again.",
        "objects": [
            obj("LoadingCamera", [{"type": "Camera", "backgroundColor": [0.02, 0.015, 0.02, 1]}]),
            obj("LoadingCanvas", [{"type": "Canvas"}], [
                obj("Background", [fill(), image(C["bg"])]),
                obj("Title", [at(0, -60, 700, 90, (0.5, 1), (0.5, 1)), text(TITLE, 64, C["title"], wrap=False)]),
                panel("HintPanel", 960, 250, [obj("Hints", [fill()], hints)], y=40),
                label("LoadingLabel", "loading", at(0, 150, 800, 44, (0.5, 0)), 30, C["muted"]),
                obj("BarFrame", [at(0, 100, 806, 34, (0.5, 0)), image(C["edge"])], [
                    obj("BarBack", [fill(3, 3, 3, 3), image(C["barBack"])], [
                        obj("Bar", [fill(), {"type": "Image", "color": C["bar"], "fillAmount": 0,
                                             "fillMethod": "Horizontal", "raycastTarget": False}], id="bar"),
                    ]),
                ]),
            ]),
            obj("Loader", [loader, music]),
        ],
    }


# ---- the exit page ---------------------------------------------------------------------------

def school_scene_menu():
    return {
        "comment": "Where the back key leads from a scene with SceneExit. Holding it here quits (MenuButton). "
                   "Written by scripts/make-menus.py.",
        "objects": [
            obj("ExitCamera", [{"type": "Camera", "backgroundColor": [0.02, 0.015, 0.02, 1]}]),
            obj("ExitCanvas", [{"type": "Canvas"}], [
                obj("Background", [fill(), image(C["bg"])]),
                obj("Title", [at(0, -110, 700, 90, (0.5, 1), (0.5, 1)), text(TITLE, 64, C["title"], wrap=False)]),
                label("LeaveText", "leaveText", at(0, 40, 900, 120), 32, C["text"]),
                obj("BackToMenu", [at(0, -120, 380, 80), image(C["primary"]),
                                   {"type": "Button", "onClickBindings": [call("#back", "MenuButton", "ButtonClick")]},
                                   {"type": "MenuButton", "sceneName": "MainMenu"}],
                    [label("Label", "backToMenu", fill(12, 6, 12, 6), 30)], id="back"),
            ]),
        ],
    }


# ---- the level's windows ---------------------------------------------------------------------
# Each prefab's root is an always-active canvas drawn over the level's own interface; its child
# "Window" is what UIController shows and hides. The level places each prefab once at the top of
# its scene and gives the object carrying UIController the id "canvas", which the buttons call.

def ui(operation):
    return [call("#canvas", "UIController", operation)]


def window_root(name, children, sort=10, components=()):
    return dict(obj(name, [{"type": "Canvas", "sortOrder": sort}] + list(components), [
        obj("Window", [fill()], children, id="window"),
    ]), comment="Written by scripts/make-menus.py. UIController's member is this object's child \"Window\".")


def bottom_buttons(specs, width=300):
    out = []
    n = len(specs)
    for i, (name, key, op, color) in enumerate(specs):
        x = (i - (n - 1) / 2) * (width + 24)
        out.append(button(name, at(x, 56, width, 72, (0.5, 0)), ui(op), key, color, 28))
    return out


def level_options():
    def slider(name, key, y, maximum, id):
        return [label(name + "Label", key, at(0, y + 52, 460, 40), 26, C["title"], "MiddleLeft"),
                obj(name, [at(0, y, 460, 64), {"type": "Slider", "minValue": 0, "maxValue": maximum, "value": maximum,
                                               "backgroundColor": "#2d2228", "fillColor": C["bar"],
                                               "handleColor": C["text"]}], id=id)]
    sound = obj("Sliders", [at(-250, 10, 480, 460)],
                slider("Sensitivity", "sensitivity", 150, 40, "sensitivitySlider")
                + slider("Volume", "soundVolume", 10, 1, "volumeSlider")
                + slider("MusicVolume", "musicVolume", -130, 1, "musicVolumeSlider"))
    scheme = obj("Scheme", [at(260, 10, 480, 460)], [
        label("ControlsLabel", "controls", at(0, 202, 460, 40), 26, C["title"], "MiddleLeft"),
        button("SwipeScheme", at(-116, 120, 220, 96), (), "swipe", size=24, id="swipeButton",
               children=[mark_bar()], disabledColor=C["chosen"]),
        button("JoystickScheme", at(116, 120, 220, 96), (), "joystick", size=24, id="joystickButton",
               children=[mark_bar()], disabledColor=C["chosen"]),
        label("SchemeNote", "schemeNote", at(0, 20, 460, 80), 22, C["muted"], "UpperLeft"),
    ])
    selector = {"type": "ControlTypeScript", "joystickButton": "#joystickButton", "swipeButton": "#swipeButton"}
    root = window_root("OptionsWindow", [
        shade(),
        panel("Panel", 1080, 660, [
            label("Title", "paused", at(0, -44, 600, 60, (0.5, 1)), 40, C["title"]),
            sound, scheme,
        ] + bottom_buttons([("ResumeButton", "resume", "CloseOptionsWindow", C["primary"]),
                            ("RestartButton", "restart", "RestartGame", C["button"]),
                            ("MenuButton", "mainMenu", "ExitToMenu", C["button"])])),
    ], components=[selector])
    root["comment"] += (" The scheme selector lives on the root so it starts with the level; the level sets its"
                        " swipeControls and joystickControls by override.")
    return root


def level_help():
    return window_root("HelpWindow", [
        shade(),
        panel("Panel", 1120, 680, [
            label("Title", "howToPlay", at(0, -44, 700, 60, (0.5, 1)), 40, C["title"]),
            label("Touch", "helpTouch", at(0, 100, 1040, 230), 23, C["text"], "UpperLeft"),
            label("Keys", "helpKeys", at(0, -130, 1040, 210), 21, C["muted"], "UpperLeft"),
        ] + bottom_buttons([("CloseButton", "close", "CloseHelpWindow", C["primary"])])),
    ])


def goals(rect, size):
    rows = [label("Goal%d" % (i + 1), key, fill(), size) for i, key in enumerate(LEVEL_GOALS)]
    return obj("Goals", [rect, {"type": "LevelTasks"}], rows)


def level_tasks():
    return window_root("TasksWindow", [
        shade(),
        panel("Panel", 900, 460, [
            label("Title", "tasks", at(0, -44, 700, 60, (0.5, 1)), 40, C["title"]),
            goals(at(0, 20, 800, 170), 32),
        ] + bottom_buttons([("CloseButton", "close", "CloseTasks", C["primary"])])),
    ])


def level_win():
    return window_root("WinWindow", [
        shade(),
        panel("Panel", 1040, 440, [
            label("Title", "levelComplete", at(0, -60, 900, 80, (0.5, 1)), 52, C["gold"]),
            label("Text", "winText", at(0, 30, 900, 60), 30, C["text"]),
            # A player who just won is the one most likely to rate the game.
            button("RateButton", at(0, 150, 360, 60, (0.5, 0)), ui("RateAppLink"), "rate", C["button"], 26),
        ] + bottom_buttons([("ContinueButton", "continue", "ContinueGame", C["primary"]),
                            ("RestartButton", "restart", "RestartGame", C["button"]),
                            ("MenuButton", "mainMenu", "ExitToMenu", C["button"])])),
    ], sort=12)


def level_game_over():
    return window_root("GameOverWindow", [
        obj("RedShade", [fill(), image("#2a0508d8")]),
        panel("Panel", 900, 440, [
            label("Title", "caught", at(0, -60, 800, 80, (0.5, 1)), 56, C["accent"]),
            label("Text", "caughtText", at(0, 30, 800, 80), 30, C["text"]),
        ] + bottom_buttons([("RestartButton", "tryAgain", "RestartGame", C["primary"]),
                            ("MenuButton", "mainMenu", "ExitToMenu", C["button"])])),
    ], sort=12)


def level_intro():
    # Shown over the first seconds of play; it lets every touch through to the controls. It sits
    # below the top strip (the minimap at the left, the key and item icons, the window buttons at
    # the right) and right of the minimap, and ends above the centre of view.
    root = obj("IntroMessage", [{"type": "Canvas", "sortOrder": 5}], [
        obj("Message", [at(0, -96, 840, 180, (0.5, 1), (0.5, 1)), image("#000000b0", False)], [
            label("Text", "intro", fill(24, 100, 24, 10), 24, C["text"]),
            goals(fill(24, 10, 24, 80), 24),
        ]),
    ])
    root["comment"] = "Written by scripts/make-menus.py. The level-start message; UIController removes it after 6 s."
    return root


# ---- output ----------------------------------------------------------------------------------

def dump(value, indent=0):
    """JSON with one object per line block and each component on one line: long but diffable."""
    pad = "  " * indent
    if isinstance(value, dict) and ("components" in value or "objects" in value):
        lines = []
        for k, v in value.items():
            if k in ("children", "objects"):
                inner = ",\n".join(pad + "    " + dump(c, indent + 2).lstrip() for c in v)
                lines.append(f'{pad}  "{k}": [\n{inner}\n{pad}  ]')
            elif k == "components":
                inner = ",\n".join(pad + "    " + json.dumps(c, ensure_ascii=False) for c in v)
                lines.append(f'{pad}  "{k}": [\n{inner}\n{pad}  ]' if v else f'{pad}  "{k}": []')
            else:
                lines.append(f"{pad}  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}")
        return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    return pad + json.dumps(value, ensure_ascii=False)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(data) + "\n")
    json.load(open(path, encoding="utf-8"))  # the printer must write valid JSON
    print(path)


def main():
    write("scenes/MainMenu.json", main_menu())
    write("scenes/Loading.json", loading())
    write("scenes/SchoolSceneMenu.json", school_scene_menu())
    write("prefabs/ui/options_window.json", level_options())
    write("prefabs/ui/help_window.json", level_help())
    write("prefabs/ui/tasks_window.json", level_tasks())
    write("prefabs/ui/win_window.json", level_win())
    write("prefabs/ui/game_over_window.json", level_game_over())
    write("prefabs/ui/intro_message.json", level_intro())


if __name__ == "__main__":
    main()
