#include "game/world/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettingsComponent.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"

using nlohmann::json;

namespace {

json Vec(const glm::vec3& v) {
    auto round = [](float x) { return std::round(x * 1000.0f) / 1000.0f; };
    return {round(v.x), round(v.y), round(v.z)};
}

const char* SurfaceName(Surface s) {
    static const char* names[] = {"Wall", "Trim", "Floor", "Yard", "Ceiling", "Step"};
    return names[static_cast<int>(s)];
}

float YawOf(Heading h) { return 90.0f * static_cast<int>(h); }

}  // namespace

LevelBuilder::LevelBuilder(const LevelPlan& p, const LevelKit& k, const json& src)
    : plan(p), kit(k), source(src), geometry(p, k.dims) {}

json LevelBuilder::BuildScene(const json& source, const json& kitJson, const std::string& file,
                              const std::string& kitFile) {
    LevelPlan plan = LevelPlan::Parse(source, file);
    LevelKit kit = LevelKit::Make(kitJson, kitFile, source, file);
    return LevelBuilder(plan, kit, source).Build();
}

json LevelBuilder::Build() {
    CheckSize();
    CheckCast();
    ReadNames();
    CollectReferences();
    objects.push_back(Shell());
    for (const std::string& part : kit.shared) objects.push_back(kit.Place(part, glm::vec3(0.0f), 0.0f, vars, part));
    Actors();
    Openings();
    Waypoints();
    Things();
    Regions();
    FloorVolumes();
    LookAndExtras();
    return {{"comment", "Built from the level plan " + plan.file + "; edit the plan, not this."}, {"objects", objects}};
}

// The kit's sizes and the plan's grid are each in range; together they must still make a house
// the physics and the navigation bake can take.
void LevelBuilder::CheckSize() const {
    const float across = std::max(plan.rows, plan.cols) * kit.dims.cell;
    const float high = (plan.storeyCount() + std::abs(plan.lowestStorey)) * kit.dims.storeyHeight;
    if (across > kMaxHouseMetres || high > kMaxHouseMetres)
        plan.Fail("the house is " + std::to_string(static_cast<int>(across)) + " m across and " +
                  std::to_string(static_cast<int>(high)) + " m high; at most " +
                  std::to_string(static_cast<int>(kMaxHouseMetres)) + " m each way");
}

void LevelBuilder::CheckCast() const {
    auto exactlyOne = [&](Marker m, const char* what) {
        auto cells = plan.CellsWith(m);
        if (cells.size() == 1) return;
        if (cells.empty()) plan.Fail(std::string("the plan has no ") + what);
        plan.Fail(cells[1], std::string("a second ") + what + " (a level has one)");
    };
    exactlyOne(Marker::Player, "player start ('P' or 'Y')");
    exactlyOne(Marker::Enemy, "enemy start ('E')");
    if (plan.CellsWith(Marker::Patrol).empty()) plan.Fail("the enemy needs at least one patrol point ('p' or 'h')");
    for (auto [m, what] : {std::pair{Marker::ActivateZone, "activation place ('a')"},
                           std::pair{Marker::DeactivateZone, "deactivation place ('x')"}})
        if (plan.RegionsOf(m, what).size() > 1) plan.Fail(plan.CellsWith(m).back(), std::string("a second ") + what);
    if (plan.CellsWith(Marker::Finale).size() > 1) plan.Fail(plan.CellsWith(Marker::Finale)[1], "a second finale object");
}

// Level-wide values the kit's templates may name.
void LevelBuilder::CollectReferences() {
    vars = json::object();
    vars["level"] = plan.level;
    if (source.contains("goal")) vars["goal"] = source["goal"];
    vars["player"] = "#player";
    vars["enemy"] = "#enemy";
    for (const std::string& part : kit.shared) vars[part] = "#" + part;
    json patrol = json::array();
    for (size_t i = 0; i < plan.CellsWith(Marker::Patrol).size(); ++i) patrol.push_back("#patrol" + std::to_string(i + 1));
    vars["patrolPoints"] = patrol;
    if (!plan.CellsWith(Marker::ActivateZone).empty()) vars["activationObject"] = "#activationObject";
    if (!plan.CellsWith(Marker::DeactivateZone).empty()) vars["deactivationObject"] = "#deactivationObject";
    if (!plan.CellsWith(Marker::Finale).empty()) vars["finaleObject"] = "#finaleObject";
}

json LevelBuilder::Shell() const {
    json children = json::array();
    for (const PlanBox& b : geometry.Build()) {
        json box = {{"name", SurfaceName(b.surface)},
                    {"position", Vec(b.centre)},
                    {"scale", Vec(b.size)},
                    {"components",
                     {{{"type", "BoxCollider"}},
                      {{"type", "MeshRenderer"}, {"shape", "box"}, {"color", kit.ColorOf(b.surface)}}}}};
        if (std::string layer = kit.LayerOf(b.surface); !layer.empty()) box["layer"] = layer;
        children.push_back(std::move(box));
    }
    return {{"name", "House"}, {"children", children}};
}

std::string LevelBuilder::NextId(const std::string& part) { return part + std::to_string(++serial); }

float LevelBuilder::HeadingYaw(const std::string& key, float fallback) const {
    auto it = source.find(key);
    if (it == source.end()) return fallback;
    if (it->is_number()) {
        const double degrees = it->get<double>();
        if (std::abs(degrees) > 360.0) plan.Fail("\"" + key + "\" in degrees must be from -360 to 360");
        return static_cast<float>(degrees);
    }
    static const char* names[] = {"north", "east", "south", "west"};
    for (int i = 0; i < 4; ++i)
        if (*it == names[i]) return 90.0f * i;
    plan.Fail("\"" + key + "\" must be north, east, south, west or degrees");
}

// Furniture turns its back to the first wall beside it (north, east, south, west).
float LevelBuilder::FacingAwayFromWall(const CellPos& p) const {
    for (Heading h : {Heading::North, Heading::East, Heading::South, Heading::West})
        if (plan.IsSolid(p.storey, p.row + RowStep(h), p.col + ColStep(h))) return YawOf(h) + 180.0f;
    return 0.0f;
}

void LevelBuilder::Actors() {
    const CellPos start = plan.CellsWith(Marker::Player).front();
    objects.push_back(kit.Place("player", geometry.CellCentre(start), HeadingYaw("playerFacing", 0.0f), vars, "player"));
    const CellPos enemy = plan.CellsWith(Marker::Enemy).front();
    objects.push_back(kit.Place("enemy", geometry.CellCentre(enemy), HeadingYaw("enemyFacing", 0.0f), vars, "enemy"));
    // The enemy walks to its first patrol point before it starts picking at random: the nearest
    // one (in a straight line), so where the plan puts the points decides its opening walk.
    std::vector<CellPos> points = plan.CellsWith(Marker::Patrol);
    const glm::vec3 from = geometry.CellCentre(enemy);
    std::stable_sort(points.begin(), points.end(), [&](const CellPos& a, const CellPos& b) {
        return glm::distance(geometry.CellCentre(a), from) < glm::distance(geometry.CellCentre(b), from);
    });
    int n = 0;
    for (const CellPos& p : points)
        objects.push_back(kit.Place("patrolPoint", geometry.CellCentre(p), 0.0f, vars, "patrol" + std::to_string(++n)));
}

void LevelBuilder::Openings() {
    const HouseDims& d = kit.dims;
    json local = vars;
    local["paneSize"] = {d.cell, d.windowTop - d.windowSill, 0.04f};
    for (int s = 0; s < plan.storeyCount(); ++s)
        for (int r = 0; r < plan.rows; ++r)
            for (int c = 0; c < plan.cols; ++c) {
                const PlanCell& cell = plan.At(s, r, c);
                if (cell.base != CellBase::Door && cell.base != CellBase::Window) continue;
                const CellPos p{s, r, c};
                // A door leaf swings to its local +z: north or east unless the plan says otherwise.
                float yaw = geometry.RunsEastWest(p) ? 0.0f : 90.0f;
                if (auto it = swings.find(std::make_tuple(s, r, c)); it != swings.end()) yaw = YawOf(it->second);
                std::string part = cell.base == CellBase::Window    ? "window"
                                   : cell.door == DoorKind::Locked ? "lockedDoor"
                                   : cell.door == DoorKind::Sealed ? "sealedDoor"
                                                                   : "door";
                const std::string id = NextId(part);
                json obj = kit.Place(part, geometry.CellCentre(p), yaw, local, id);
                if (cell.base == CellBase::Door && obj.contains("override") && obj["override"].contains("Hinge")) {
                    const float before = yaw, swing = DoorSwing(p, part != "lockedDoor", yaw);
                    if (yaw != before) obj = kit.Place(part, geometry.CellCentre(p), yaw, local, id);
                    json& hinge = obj["override"]["Hinge"];
                    const json position =
                        hinge.is_object() ? hinge.value("position", json::array({-d.doorWidth * 0.5f, 0, 0}))
                                          : json();
                    if (!position.is_array() || position.empty() || !position[0].is_number() ||
                        std::abs(position[0].get<double>()) > d.cell)
                        kit.Fail(part,
                                 "\"override\": {\"Hinge\": {\"position\"}} needs [x, y, z] within a cell");
                    const float jamb = position[0].get<float>();
                    // The hinge sits on the face of the wall the leaf swings out of.
                    hinge["position"] = {jamb, 0.0f, (swing < 0.0f ? 1.0f : -1.0f) * d.wallThickness * 0.5f};
                    hinge["DoorSwingDriver"]["openAngle"] = swing;
                }
                if (std::string name = NameAt(p); !name.empty()) {
                    obj["name"] = name;
                    if (std::string leaf = kit.LeafOf(part); !leaf.empty()) obj["override"][leaf]["name"] = name + "Leaf";
                }
                objects.push_back(std::move(obj));
            }
}

// An open door lies flat against the wall on its hinge side, so that an open leaf never stands
// in anybody's way. Where that wall turns a corner within a leaf's length, the door hangs on its
// other jamb instead (turned round, swinging the other way: same side of the wall), unless it
// may not be turned (a lock hangs on one face); with both corners taken it opens a right angle
// and a bit, as far as the corner allows. Returns the hinge's open angle; may turn `yaw`.
float LevelBuilder::DoorSwing(const CellPos& p, bool mayTurn, float& yaw) const {
    const int steps = ((static_cast<int>(std::lround(yaw / 90.0f)) % 4) + 4) % 4;
    const Heading opens = static_cast<Heading>(steps);
    auto cornerFree = [&](Heading hingeSide) {
        const int r = p.row + RowStep(hingeSide) + RowStep(opens), c = p.col + ColStep(hingeSide) + ColStep(opens);
        return !plan.IsSolid(p.storey, r, c);
    };
    if (cornerFree(static_cast<Heading>((steps + 3) % 4))) return -180.0f;  // hinge on the left (local -x)
    if (mayTurn && cornerFree(static_cast<Heading>((steps + 1) % 4))) {
        yaw += 180.0f;
        return 180.0f;
    }
    return -100.0f;
}

// "names": {"KitchenDoor": [storey, row, column], ...} (counted from 1, as in error messages)
// gives doors and windows a name of their own, or puts a named waypoint on an empty floor cell:
// things a scripted player can walk to or look at. A door may add the side it opens to:
// [storey, row, column, "west"].
void LevelBuilder::ReadNames() {
    const json named = source.value("names", json::object());
    if (!named.is_object()) plan.Fail("\"names\" must map names to [storey, row, column]");
    for (auto& [name, at] : named.items()) {
        // Counted from 1 and within the plan's limits, so the arithmetic below cannot overflow.
        const json& place = at;
        auto count = [&](size_t i) { return LevelPlan::IntegerIn(place[i], 1, LevelPlan::kMaxSide); };
        if (!at.is_array() || at.size() < 3 || at.size() > 4 || !count(0) || !count(1) || !count(2) ||
            (at.size() == 4 && !at[3].is_string()))
            plan.Fail("the name \"" + name +
                      "\" needs [storey, row, column] or [storey, row, column, side], counted from 1 up to " +
                      std::to_string(LevelPlan::kMaxSide));
        CellPos p{at[0].get<int>() - 1, at[1].get<int>() - 1, at[2].get<int>() - 1};
        const PlanCell& cell = plan.At(p);
        bool opening = cell.base == CellBase::Door || cell.base == CellBase::Window;
        bool emptyFloor = (cell.base == CellBase::Floor || cell.base == CellBase::Yard) && cell.marker == Marker::None;
        if (p.storey < 0 || p.storey >= plan.storeyCount() || p.row < 0 || p.row >= plan.rows || p.col < 0 ||
            p.col >= plan.cols || !(opening || emptyFloor))
            plan.Fail(p, "the name \"" + name + "\" must be on a door, a window or empty floor");
        auto [it, fresh] = names.emplace(std::make_tuple(p.storey, p.row, p.col), name);
        if (!fresh) plan.Fail(p, "the cell has two names, \"" + it->second + "\" and \"" + name + "\"");
        if (at.size() == 4) {
            static const char* sides[] = {"north", "east", "south", "west"};
            int side = -1;
            for (int i = 0; i < 4; ++i)
                if (at[3] == sides[i]) side = i;
            // The leaf swings out of its wall line, so a door in an east-west wall opens north or south.
            bool across = side >= 0 && (side % 2 == 0) == geometry.RunsEastWest(p);
            if (cell.base != CellBase::Door || !across)
                plan.Fail(p, "\"" + name + "\" can only open to a side of its wall: " +
                                 (geometry.RunsEastWest(p) ? "north or south" : "east or west"));
            swings[std::make_tuple(p.storey, p.row, p.col)] = static_cast<Heading>(side);
        }
    }
}

std::string LevelBuilder::NameAt(const CellPos& p) const {
    auto it = names.find(std::make_tuple(p.storey, p.row, p.col));
    return it == names.end() ? std::string() : it->second;
}

void LevelBuilder::Waypoints() {
    for (const auto& [cell, name] : names) {
        CellPos p{std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)};
        if (plan.At(p).base == CellBase::Door || plan.At(p).base == CellBase::Window) continue;
        objects.push_back({{"name", name}, {"position", Vec(geometry.CellCentre(p))}});
    }
}

void LevelBuilder::Things() {
    struct Kind {
        Marker marker;
        const char* part;
        bool againstWall;
    };
    static const Kind kinds[] = {
        {Marker::Bed, "bed", true},           {Marker::Closet, "closet", true},   {Marker::Key, "key", false},
        {Marker::Loot, "loot", false},        {Marker::Food, "food", false},      {Marker::Throwable, "throwable", false},
        {Marker::ActivationItem, "itemForActivate", false}, {Marker::DeactivationItem, "itemForDisactivate", false},
        {Marker::Lamp, "lamp", false},        {Marker::Finale, "finaleObject", false},
    };
    for (const Kind& k : kinds)
        for (const CellPos& p : plan.CellsWith(k.marker)) {
            // Loose things get a fixed, varied turn so rooms do not look stamped.
            float yaw = k.againstWall ? FacingAwayFromWall(p) : static_cast<float>((p.row * 37 + p.col * 91) % 360);
            std::string id = k.marker == Marker::Finale ? "finaleObject" : NextId(k.part);
            objects.push_back(kit.Place(k.part, geometry.CellCentre(p), yaw, vars, id, p.row * 7 + p.col * 13 + p.storey * 3));
        }
}

// Areas drawn as rectangles become one trigger volume each, sized to the area and a storey high.
void LevelBuilder::Regions() {
    struct Kind {
        Marker marker;
        const char* what;
        const char* volume;
        const char* object;  // stands at the area's centre, or nullptr
    };
    static const Kind kinds[] = {
        {Marker::Home, "home", "home", nullptr},
        {Marker::ActivateZone, "activation place", "activateZone", "activationObject"},
        {Marker::DeactivateZone, "deactivation place", "deactivateZone", "deactivationObject"},
    };
    const float cs = kit.dims.cell, h = kit.dims.wallTop();
    for (const Kind& k : kinds)
        for (const LevelPlan::Region& reg : plan.RegionsOf(k.marker, k.what)) {
            glm::vec3 centre = geometry.PlanPoint(reg.first.storey, (reg.first.col + reg.colCount * 0.5f) * cs,
                                                  (reg.first.row + reg.rowCount * 0.5f) * cs);
            json local = vars;
            local["size"] = {reg.colCount * cs, h, reg.rowCount * cs};
            local["centre"] = {0.0f, h * 0.5f, 0.0f};
            objects.push_back(kit.Place(k.volume, centre, 0.0f, local, NextId(k.volume)));
            if (k.object) objects.push_back(kit.Place(k.object, centre, 0.0f, vars, k.object));
        }
}

// One trigger per storey over its whole footprint, from just above its floor to just below the
// next one, so that standing on a floor is inside exactly one of them.
void LevelBuilder::FloorVolumes() {
    const float cs = kit.dims.cell, H = kit.dims.storeyHeight, gap = 0.05f;
    for (int s = 0; s < plan.storeyCount(); ++s) {
        int r0 = plan.rows, r1 = -1, c0 = plan.cols, c1 = -1;
        for (int r = 0; r < plan.rows; ++r)
            for (int c = 0; c < plan.cols; ++c)
                if (plan.At(s, r, c).base != CellBase::Outside)
                    r0 = std::min(r0, r), r1 = std::max(r1, r), c0 = std::min(c0, c), c1 = std::max(c1, c);
        if (r1 < 0) continue;
        glm::vec3 centre = geometry.PlanPoint(s, (c0 + c1 + 1) * cs * 0.5f, (r0 + r1 + 1) * cs * 0.5f);
        json local = vars;
        local["size"] = {(c1 - c0 + 1) * cs, H - 2 * gap, (r1 - r0 + 1) * cs};
        local["centre"] = {0.0f, H * 0.5f, 0.0f};
        local["floorNumber"] = s + plan.lowestStorey + 1;
        objects.push_back(kit.Place("floorVolume", centre, 0.0f, local, "floor" + std::to_string(s + 1)));
    }
}

void LevelBuilder::LookAndExtras() {
    json look = kit.look;
    look["type"] = "RenderSettings";
    objects.push_back({{"name", "SceneLook"}, {"components", json::array({look})}});
    for (const json& extra : source.value("objects", json::array())) objects.push_back(SubstitutePlaceholders(extra, vars));
}

namespace {

json PreprocessLevel(const json& source, const std::string& relPath) {
    if (!LevelPlan::IsPlan(source)) return source;
    const std::string kitFile = LevelKit::PathFor(source, relPath);
    return LevelBuilder::BuildScene(source, LevelKit::LoadFor(source, qm::Assets::Root(), relPath), relPath,
                                    kitFile);
}

}  // namespace

void RegisterLevelBuilder() {
    // Built scenes name these components; these references keep their registrations linked in
    // even when no other game code uses the classes.
    static auto volatile keepBox = &qm::BoxCollider::LocalShape;
    static auto volatile keepMesh = &qm::MeshRenderer::OnEnable;
    static auto volatile keepLook = &qm::RenderSettingsComponent::Register;
    (void)keepBox, (void)keepMesh, (void)keepLook;
    qm::SceneLoader::SetPreprocessor(&PreprocessLevel);
}
