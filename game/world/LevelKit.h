#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/world/PlanGeometry.h"

// The building kit every house is made from (assets/levels/kit.json): the house's sizes and
// colours, the scene look, and for each part of a level (door, bed, key, the player rig...) an
// object template in scene format. A level plan may override any of it for its own house.
//
// A template may say where the part sits relative to its cell ("offset", metres in the part's
// own turned frame, "yaw", extra degrees) and may use placeholders: a text value "$name" is
// replaced by the level's value of that name (level, goal, size, player...), and a key whose
// placeholder has no value in this level is left out.
class LevelKit {
public:
    // The kit is checked on its own first, so that its faults name kitFile; what fails only once
    // the plan's sections are merged in is the plan's (planFile).
    static LevelKit Make(const nlohmann::json& kit, const std::string& kitFile, const nlohmann::json& plan,
                         const std::string& planFile);
    // The kit file a plan names with "kit", else levels/kit.json: a path under the assets folder.
    static std::string PathFor(const nlohmann::json& plan, const std::string& planFile);
    static nlohmann::json LoadFor(const nlohmann::json& plan, const std::string& assetsDir,
                                  const std::string& planFile);

    HouseDims dims;
    nlohmann::json colors;
    nlohmann::json layers;
    nlohmann::json look;
    std::vector<std::string> shared;  // parts every level places once

    bool Has(const std::string& part) const;
    // A door part's "leaf": the path of an object in the middle of its moving leaf, which a named door
    // names after itself ("StudyDoor" -> "StudyDoorLeaf") so that the leaf can be looked at.
    std::string LeafOf(const std::string& part) const;
    // An instance of a part at a floor position, turned by yaw degrees about the vertical. A part
    // given as a list of templates has variants; `variant` picks one (modulo their number).
    nlohmann::json Place(const std::string& part, const glm::vec3& position, float yaw, const nlohmann::json& vars,
                         const std::string& id, int variant = 0) const;
    // Colour of a surface of the house shell, and its physics layer (empty: the default).
    nlohmann::json ColorOf(Surface s) const;
    std::string LayerOf(Surface s) const;
    // A fault of one part's template: the kit's, unless the plan overrides that part.
    [[noreturn]] void Fail(const std::string& part, const std::string& what) const;

private:
    std::string kitFile;
    std::string planFile;
    nlohmann::json planParts;  // the plan's own "parts" section
    nlohmann::json parts;

    static void Check(const nlohmann::json& kit, const std::string& file);
    void ReadDims(const nlohmann::json& house, const std::string& file);
};

// Replaces "$name" texts by vars[name]; keys and list entries whose name has no value are dropped.
nlohmann::json SubstitutePlaceholders(const nlohmann::json& value, const nlohmann::json& vars);
