#!/usr/bin/env python3
"""Writes assets/prefabs/level_canvas.json: the interface of every level, with every element
UIController names, laid out for touch on a phone-shaped and a desktop window.

Run from the repository root: python3 scripts/make-level-canvas.py

The canvas is made for 1280 x 720 and scales with the window's height, so on a wider window
(a phone held sideways) it is only wider: everything is anchored to a corner or an edge.
The windows (options, help, tasks, win, game over) and the level-start message are the menus'
prefabs under prefabs/ui/, placed inside this canvas. A level places this prefab with the id
"canvas": the windows' buttons call UIController through "#canvas".

Play-control groups, as the player shows and hides them:
  hudGroup1  move joystick                 hidden when hiding, caught, finale
  hudGroup2  run and jump                  hidden when hiding, caught, finale
  hudGroup3  pick, throw, door, lock       hidden when hiding, caught, finale
  hudGroup4  eat, switch on, switch off    hidden when hiding, caught, finale
  hudGroup5  look controls                 stays while hiding (the hiding place turns with them)
  hudGroup6  key and item icons, stamina   hidden when hiding, caught, finale
  hudGroup7  crosshair                     hidden when hiding and caught, kept in the finale
Outside the groups: the pause, help and tasks buttons, hide and come-out, the throw power bar.

Nothing sits over the centre of view or over the lower right, where a carried item is held (the
hand is at about x 860, y 600 of 1280 x 720) and where a door's lock shows as the player walks up
to it: Run is beside the move joystick, Jump on the right edge above the look joystick, the
context buttons in a column on the right. Each button's label carries its key ("E  Take") and,
for Jump, its gamepad button, shown while the last input came from that device (ControlPrompts);
then the move joystick and the look controls, which only a finger works, are hidden.
"""
import json
import os

from scenekit import at, fill, obj  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

C = {
    "text": "#efe6d6",
    "button": "#2a1f26d0",
    "context": "#7b1d24e0",
    "item": "#3b3a1ee0",
    "stick": "#efe6d62a",
    "handle": "#efe6d670",
    "icon": "#d6a84c",
    "barBack": "#231a1fc0",
    "stamina": "#6fae5a",
    "power": "#d6823c",
}

# Ten languages in the game's order: en, ru, de, fr, es, pt, it, pl, tr, el.
T = {
    "run": ["Run", "Бег", "Rennen", "Courir", "Correr", "Correr", "Corri", "Biegnij", "Koş", "Τρέξε"],
    "jump": ["Jump", "Прыжок", "Springen", "Sauter", "Saltar", "Pular", "Salta", "Skocz", "Zıpla", "Πήδα"],
    "pick": ["Take", "Взять", "Nehmen", "Prendre", "Coger", "Pegar", "Prendi", "Weź", "Al", "Πάρε"],
    "throw": ["Throw", "Бросить", "Werfen", "Lancer", "Lanzar", "Jogar", "Lancia", "Rzuć", "Fırlat", "Ρίξε"],
    "door": ["Door", "Дверь", "Tür", "Porte", "Puerta", "Porta", "Porta", "Drzwi", "Kapı", "Πόρτα"],
    "unlock": ["Unlock", "Отпереть", "Aufsperren", "Ouvrir", "Abrir", "Destrancar", "Sblocca", "Otwórz",
               "Kilidi aç", "Ξεκλείδωσε"],
    "eat": ["Eat", "Съесть", "Essen", "Manger", "Comer", "Comer", "Mangia", "Zjedz", "Ye", "Φάε"],
    "switchOn": ["Switch on", "Включить", "Einschalten", "Allumer", "Encender", "Ligar", "Accendi", "Włącz",
                 "Çalıştır", "Άναψε"],
    "switchOff": ["Switch off", "Выключить", "Ausschalten", "Éteindre", "Apagar", "Desligar", "Spegni", "Wyłącz",
                  "Kapat", "Σβήσε"],
    "hide": ["Hide", "Спрятаться", "Verstecken", "Se cacher", "Esconderse", "Esconder", "Nasconditi",
             "Schowaj się", "Saklan", "Κρύψου"],
    "leave": ["Come out", "Выйти", "Rauskommen", "Sortir", "Salir", "Sair", "Esci", "Wyjdź", "Çık", "Βγες"],
    "key": ["Key", "Ключ", "Schlüssel", "Clé", "Llave", "Chave", "Chiave", "Klucz", "Anahtar", "Κλειδί"],
    "item": ["Item", "Предмет", "Ding", "Objet", "Objeto", "Objeto", "Oggetto", "Rzecz", "Eşya", "Εύρημα"],
}


def span(anchor_min, anchor_max):
    return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(s, size, color=C["text"], align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "wrap": True,
            "raycastTarget": False}


def local(row, prompt=None):
    c = {"type": "LocalScript", "languageText0": row[0], "languageText2": row[2], "languageText1": row[1]}
    for i in range(3, 10):
        c["languageText%d" % i] = row[i]
    if prompt:
        key, pad = prompt
        c["keyPrompt"] = key
        if pad:
            c["padPrompt"] = pad
    return c


def label(key, size=21, rect=None, prompt=None):
    """A button's words in ten languages; prompt = (key name, gamepad button or None) as shown."""
    return obj("Label", [rect or fill(8, 4, 8, 4), text(T[key][0], size), local(T[key], prompt)])


def sign(s, size=30, prompt=None):
    """A label without words (a symbol or a number): the same in every language."""
    if not prompt:
        return obj("Label", [fill(4, 4, 4, 4), text(s, size)])
    return obj("Label", [fill(4, 4, 4, 4), text(s, size), local([s] * 10, prompt)])


def crosshair():
    """A light mark with a dark rim, seen on dark and on light walls; wider and warm while
    something under it can be used."""
    def mark(name, size, color, x=0, y=0, w=None, h=None):
        return obj(name, [at(x, y, w or size, h or size), image(color, False)])

    def tick(name, x, y, w, h):
        return obj(name, [at(x, y, w + 4, h + 4), image("#000000c0", False)],
                   [obj("Light", [fill(2, 2, 2, 2), image("#ffd37a", False)])])

    plain = obj("Plain", [fill()], [mark("Rim", 10, "#000000b0"), mark("Dot", 6, "#f4ecdc")], id="crosshairPlain")
    usable = obj("Usable", [fill()], [
        mark("Rim", 12, "#000000c0"), mark("Dot", 8, "#ffd37a"),
        tick("Top", 0, 17, 3, 10), tick("Bottom", 0, -17, 3, 10),
        tick("Left", -17, 0, 10, 3), tick("Right", 17, 0, 10, 3),
    ], id="crosshairUsable", active=False)
    return obj("Crosshair", [at(0, 0, 48, 48), {
        "type": "CrosshairScript", "plainMark": "#crosshairPlain", "usableMark": "#crosshairUsable",
        "usableButtons": ["#pickButton", "#doorButton", "#lockButton", "#hideButton", "#activateButton",
                          "#deactivateButton"]}], [plain, usable])


def minimap():
    """What the minimap camera (prefabs/minimap.json) sees, in the top left corner."""
    return obj("Minimap", [at(10, -10, 150, 150, (0, 1), (0, 1)), image("#0c0a0ee0", False)], [
        obj("MinimapView", [fill(4, 4, 4, 4), {"type": "Image", "color": "#ffffff", "raycastTarget": False,
                                               "renderTexture": "textures/minimap.json"}]),
    ])


def player(operation):
    return [{"target": "#player", "component": "FirstPersonController", "operation": operation}]


def ui(operation):
    return [{"target": "#canvas", "component": "UIController", "operation": operation}]


def button(name, rect, color, label_obj, id=None, key=None, click=(), press=(), release=(), cancel=(), extra=(),
           children=()):
    """An on-screen button; key: the desktop key that works it (KeyboardShortcut)."""
    b = {"type": "Button"}
    if click:
        b["onClickBindings"] = list(click)
    if press:
        b["onPressBindings"] = list(press)
    if release:
        b["onReleaseBindings"] = list(release)
    if cancel:  # a press cut short (the button hidden, the pointer taken): not a release
        b["onCancelBindings"] = list(cancel)
    comps = [rect, image(color), b] + list(extra)
    if key:
        comps.append({"type": "KeyboardShortcut", "key": key})
    return obj(name, comps, list(children) + [label_obj], id=id)


def joystick(name, id, rect, horizontal, vertical):
    return obj(name, [rect, image(C["stick"]),
                      {"type": "Joystick", "horizontalAxis": horizontal, "verticalAxis": vertical, "radius": 95,
                       "handle": "#" + id + "Handle"}],
               [obj("Handle", [at(0, 0, 96, 96), image(C["handle"], False)], id=id + "Handle")], id=id)


def bar(name, id, rect, fill_color, maximum, value, active=None):
    return obj(name, [rect, {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": maximum,
                             "value": value, "backgroundColor": C["barBack"], "fillColor": fill_color,
                             "handleColor": "#00000000"}], id=id, active=active)


def window(prefab, id, shortcut_path=None, key=None):
    """A menus' window prefab, its "Window" child hidden until UIController opens it."""
    override = {"Window": {"active": False}}
    if shortcut_path and key:
        override[shortcut_path] = {"components": [{"type": "KeyboardShortcut", "key": key}]}
    return {"prefab": prefab, "id": id, "override": override}


def level_canvas():
    right_mid, left_mid = (1, 0.5), (0, 0.5)
    groups = [
        # Look controls first: drawn behind, so every button on the right takes its touch first.
        # TouchLook is hidden while the player uses keys or a gamepad; the scheme selector switches
        # the two controls inside it.
        obj("HudGroup5", [fill()], [
            obj("TouchLook", [fill()], [
                obj("SwipeArea", [span((0.42, 0.0), (1.0, 0.84)),
                                  {"type": "SwipeArea", "horizontalAxis": "Horizontal1", "verticalAxis": "Vertical1",
                                   "sensitivity": 1.0}], id="swipeArea"),
                joystick("LookJoystick", "lookJoystick", at(-165, 165, 230, 230, (1, 0)), "Horizontal1", "Vertical1"),
            ], id="touchLook"),
        ], id="hudGroup5"),
        obj("HudGroup1", [fill()], [
            joystick("MoveJoystick", "moveJoystick", at(165, 165, 230, 230, (0, 0)), "Horizontal", "Vertical"),
        ], id="hudGroup1"),
        # Run beside the move joystick (running goes straight ahead, so the thumb can leave the
        # stick); Jump on the right edge above the look joystick, clear of the held item.
        obj("HudGroup2", [fill()], [
            button("RunButton", at(385, 80, 150, 84, (0, 0)), C["button"], label("run", prompt=("Shift", None)),
                   key="left shift", press=player("RunButtonDown"), release=player("RunButtonUp"),
                   cancel=player("RunButtonUp")),
            button("JumpButton", at(-110, 330, 170, 76, (1, 0)), C["button"], label("jump", prompt=("Space", "A")),
                   extra=[{"type": "InputButton", "buttonName": "Jump"}]),
        ], id="hudGroup2"),
        # Pick, door and lock share E: the first one shown takes the key.
        obj("HudGroup3", [fill()], [
            button("PickButton", at(-110, 220, 180, 76, right_mid), C["context"], label("pick", prompt=("E", None)),
                   id="pickButton", key="e"),
            button("DoorButton", at(-110, 135, 180, 76, right_mid), C["context"], label("door", prompt=("E", None)),
                   id="doorButton", key="e"),
            button("LockButton", at(-110, 50, 180, 76, right_mid), C["context"], label("unlock", prompt=("E", None)),
                   id="lockButton", key="e"),
            button("DropButton", at(-305, 220, 180, 76, right_mid), C["context"], label("throw", prompt=("Q", None)),
                   id="dropButton", key="q", press=player("DropButtonDown"), release=player("DropButtonUp"),
                   cancel=player("DropButtonCancel")),
        ], id="hudGroup3"),
        obj("HudGroup4", [fill()], [
            button("EatButton", at(110, 135, 180, 76, left_mid), C["item"],
                   label("eat", rect=fill(8, 4, 50, 4), prompt=("F", None)),
                   id="eatButton", key="f", click=player("EatFood"),
                   children=[obj("FoodCount", [at(-26, 0, 44, 44, (1, 0.5)), text("0", 26, C["icon"])],
                                 id="foodCount")]),
            button("ActivateButton", at(110, 45, 180, 76, left_mid), C["item"], label("switchOn", prompt=("R", None)),
                   id="activateButton", key="r", click=player("ActivateObject")),
            button("DeactivateButton", at(110, -45, 180, 76, left_mid), C["item"],
                   label("switchOff", prompt=("R", None)),
                   id="deactivateButton", key="r", click=player("DisActivateObject")),
        ], id="hudGroup4"),
        # The minimap in the top left corner, the key and item icons beside it.
        obj("HudGroup6", [fill()], [
            minimap(),
            obj("KeyIcon", [at(240, -42, 130, 52, (0, 1)), image(C["icon"], False)], [label("key", 22)],
                id="keyIcon"),
            obj("ItemIcon", [at(385, -42, 130, 52, (0, 1)), image(C["icon"], False)], [label("item", 22)],
                id="itemIcon"),
            obj("StaminaBar", [at(0, -42, 330, 20, (0.5, 1))], [
                bar("StaminaSlider", "staminaSlider", fill(), C["stamina"], 1, 1),
            ], id="staminaBar"),
        ], id="hudGroup6"),
        obj("HudGroup7", [fill()], [crosshair()], id="hudGroup7"),
    ]
    loose = [
        button("OptionsButton", at(-60, -48, 92, 64, (1, 1)), C["button"], sign("||", 28, ("P", None)), key="p",
               click=ui("OpenOptionsWindow")),
        button("HelpButton", at(-160, -48, 92, 64, (1, 1)), C["button"], sign("?", 28, ("F1", None)), key="f1",
               click=ui("OpenHelpWindow")),
        button("TasksButton", at(-260, -48, 92, 64, (1, 1)), C["button"], sign("!", 28, ("T", None)), key="t",
               click=ui("OpenCurrentTasksWindow")),
        button("HideButton", at(-305, 135, 180, 76, right_mid), C["context"], label("hide", prompt=("H", None)),
               id="hideButton", key="h", click=player("Hide")),
        button("UnhideButton", at(-305, 135, 180, 76, right_mid), C["context"], label("leave", prompt=("H", None)),
               id="unhideButton", key="h", click=player("UnHide")),
        # Shown by the player only while a throw is charged.
        bar("ThrowPowerSlider", "throwPowerSlider", at(-305, 268, 200, 18, right_mid), C["power"], 2.3, 0,
            active=False),
        obj("SpawnPoint", [], id="spawnPoint"),
        {"prefab": "prefabs/ui/intro_message.json", "id": "introMessage"},
        window("prefabs/ui/options_window.json", "optionsWindow", "Window/Panel/Inside/ResumeButton", "p"),
        window("prefabs/ui/help_window.json", "helpWindow", "Window/Panel/Inside/CloseButton", "f1"),
        window("prefabs/ui/tasks_window.json", "tasksWindow", "Window/Panel/Inside/CloseButton", "t"),
        window("prefabs/ui/win_window.json", "winWindow", "Window/Panel/Inside/ContinueButton", "return"),
        window("prefabs/ui/game_over_window.json", "gameOverWindow", "Window/Panel/Inside/RestartButton",
               "return"),
    ]
    # The options window's scheme selector switches this canvas's look controls.
    loose[8]["override"]["."] = {"ControlTypeScript": {"swipeControls": "#canvas/swipeArea",
                                                       "joystickControls": "#canvas/lookJoystick"}}

    members = {
        "sensitivitySlider": "#optionsWindow/sensitivitySlider",
        "volumeSlider": "#optionsWindow/volumeSlider",
        "musicVolumeSlider": "#optionsWindow/musicVolumeSlider",
        "staminaSlider": "#staminaSlider",
        "staminaBar": "#staminaBar",
        "throwPowerSlider": "#throwPowerSlider",
        "spawnPoint": "#spawnPoint",
        "optionsWindow": "#optionsWindow/window",
        "tasksWindow": "#tasksWindow/window",
        "helpWindow": "#helpWindow/window",
        "introMessage": "#introMessage",
        "hudGroup1": "#hudGroup1",
        "hudGroup2": "#hudGroup2",
        "hudGroup3": "#hudGroup3",
        "gameOverWindow": "#gameOverWindow/window",
        "winWindow": "#winWindow/window",
        "itemIcon": "#itemIcon",
        "eatButton": "#eatButton",
        "keyIcon": "#keyIcon",
        "lockButton": "#lockButton",
        "hideButton": "#hideButton",
        "unhideButton": "#unhideButton",
        "doorButton": "#doorButton",
        "pickButton": "#pickButton",
        "dropButton": "#dropButton",
        "activateButton": "#activateButton",
        "deactivateButton": "#deactivateButton",
        "hudGroup4": "#hudGroup4",
        "hudGroup5": "#hudGroup5",
        "hudGroup6": "#hudGroup6",
        "hudGroup7": "#hudGroup7",
        "foodCountText": "#foodCount",
    }
    root = obj("Canvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1.0},
        dict({"type": "UIController"}, **members),
        {"type": "ControlPrompts", "touchOnly": ["#moveJoystick", "#touchLook"]},
    ], groups + loose)
    root = {"comment": "Written by scripts/make-level-canvas.py. Place it with the id \"canvas\"; the player's "
                       "buttons call \"#player\".", **root}
    return root


def dump(value, indent=0):
    """One object per block and each component on one line: long but diffable."""
    pad = "  " * indent
    if isinstance(value, dict) and ("components" in value or "prefab" in value):
        lines = []
        for k, v in value.items():
            if k == "children":
                inner = ",\n".join(pad + "    " + dump(c, indent + 2).lstrip() for c in v)
                lines.append(f'{pad}  "{k}": [\n{inner}\n{pad}  ]')
            elif k == "components":
                inner = ",\n".join(pad + "    " + json.dumps(c, ensure_ascii=False) for c in v)
                lines.append(f'{pad}  "{k}": [\n{inner}\n{pad}  ]' if v else f'{pad}  "{k}": []')
            else:
                lines.append(f"{pad}  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}")
        return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    return pad + json.dumps(value, ensure_ascii=False)


def main():
    path = os.path.join(ROOT, "prefabs", "level_canvas.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(level_canvas()) + "\n")
    json.load(open(path, encoding="utf-8"))
    print(path)


if __name__ == "__main__":
    main()
