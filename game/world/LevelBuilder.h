#pragma once

#include <map>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/world/LevelKit.h"
#include "game/world/LevelPlan.h"
#include "game/world/PlanGeometry.h"

// Turns a level plan (docs/level-plans.md) into scene JSON: the house shell as static boxes,
// one kit part per marker, the volumes of the level's goal, a floor volume per storey, the
// scene look, and the parts every level shares (player rig, enemy, interface, minimap).
class LevelBuilder {
public:
    LevelBuilder(const LevelPlan& plan, const LevelKit& kit, const nlohmann::json& source);

    nlohmann::json Build();

    // Whole pipeline for one file: plan JSON and kit JSON in, scene JSON out.
    // kitFile names the kit in errors that are the kit's own.
    static nlohmann::json BuildScene(const nlohmann::json& source, const nlohmann::json& kit,
                                     const std::string& file, const std::string& kitFile = "levels/kit.json");

    // Beyond this a house is no house of ours: the navigation bake of a 200 m square already
    // takes seconds and hundreds of megabytes.
    static constexpr float kMaxHouseMetres = 200.0f;

private:
    const LevelPlan& plan;
    const LevelKit& kit;
    const nlohmann::json& source;
    PlanGeometry geometry;
    nlohmann::json vars;
    nlohmann::json objects = nlohmann::json::array();
    int serial = 0;
    std::map<std::tuple<int, int, int>, std::string> names;  // named cells: doors and waypoints
    std::map<std::tuple<int, int, int>, Heading> swings;     // the side a named door opens to

    nlohmann::json Shell() const;
    void CheckSize() const;
    void CheckCast() const;
    void ReadNames();
    std::string NameAt(const CellPos& p) const;
    void Waypoints();
    void CollectReferences();
    void Actors();
    void Openings();
    void Things();
    void Regions();
    void FloorVolumes();
    void LookAndExtras();
    float FacingAwayFromWall(const CellPos& p) const;
    float DoorSwing(const CellPos& p, bool mayTurn, float& yaw) const;
    float HeadingYaw(const std::string& key, float fallback) const;
    std::string NextId(const std::string& part);
};

// Makes scene loads run level plans through LevelBuilder (other scene files pass unchanged).
// Called once at start, before the first level loads.
void RegisterLevelBuilder();
