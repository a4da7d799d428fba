/*
 * Supplies the two JSON inputs of the level builder tests: a complete kit and a plan made from
 * rows of text. Both functions return a fresh value on each call, so a test can add, spoil or
 * erase entries in its own copy before it hands them to the builder. Values starting with '$' in
 * the kit are placeholders that the builder fills in.
 */
#pragma once

// A small kit of plain objects for builder tests, so they do not depend on the game's prefabs:
// every part is a named object; a few carry PartProbe to show what placeholders became.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The geometry tests probe scenes built with this kit and compare the distances with a default
// HouseDims, so the sizes under "house" have to agree with those defaults.
inline nlohmann::json TestKit() {
    return nlohmann::json::parse(R"({
      "house": {"cellSize": 1.5, "storeyHeight": 3.0, "slab": 0.2, "wallThickness": 0.25, "doorWidth": 1.3,
                "doorHeight": 2.2},
      "colors": {"wall": "#a0a0a0", "floor": "#604020"},
      "look": {"fog": true, "fogDensity": 0.05},
      "shared": ["canvas"],
      "parts": {
        "canvas": {"name": "Canvas"},
        "player": {"name": "Player", "tag": "Player", "offset": [0, 1, 0],
                   "components": [{"type": "PartProbe", "level": "$level", "target": "$deactivationObject",
                                   "points": "$patrolPoints"}]},
        "enemy": {"name": "Enemy", "tag": "Enemy", "components": [{"type": "PartProbe", "points": "$patrolPoints"}]},
        "patrolPoint": {"name": "PatrolPoint"},
        "door": {"name": "Door", "leaf": "Hinge/Leaf", "override": {"Hinge": {"position": [-0.6, 0, 0]}}},
        "lockedDoor": {"name": "LockedDoor", "override": {"Hinge": {"position": [-0.6, 0, 0]}}}, "sealedDoor": {"name": "SealedDoor"},
        "window": {"name": "Window"},
        "bed": {"name": "Bed", "offset": [0, 0, -0.3]}, "closet": {"name": "Closet"},
        "key": {"name": "Key"}, "loot": {"name": "Loot"}, "food": {"name": "Food"}, "throwable": {"name": "Box"},
        "itemForActivate": {"name": "ItemForActivate"}, "itemForDisactivate": {"name": "ItemForDisactivate"},
        "lamp": {"name": "Lamp", "offset": [0, 2.5, 0]}, "finaleObject": {"name": "Finale", "active": false},
        "home": {"name": "Home", "components": [{"type": "BoxCollider", "isTrigger": true, "size": "$size",
                                                 "center": "$centre"}]},
        "activateZone": {"name": "ActivateObj"}, "activationObject": {"name": "Lantern", "active": false},
        "deactivateZone": {"name": "DisActivateObj"}, "deactivationObject": {"name": "Organ"},
        "floorVolume": {"name": "FloorVolume", "components": [{"type": "PartProbe", "level": "$floorNumber",
                                                               "size": "$size"}]}
      }
    })");
}

// A plan of one or more storeys from text rows.
inline nlohmann::json TestPlan(std::vector<std::vector<std::string>> storeys, int level = 3) {
    // Only these three keys are set. A test that needs "names", "house", "parts" or "kit" adds it
    // to the returned value.
    nlohmann::json plan = {{"level", level}, {"goal", "Test the builder."}, {"storeys", nlohmann::json::array()}};
    // Each storey becomes an object with its rows under "plan". The order is kept, so the first
    // entry is the one that error messages call storey 1.
    for (auto& rows : storeys) plan["storeys"].push_back({{"plan", rows}});
    return plan;
}
