#include "game/world/LevelKit.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "engine/scene/SceneError.h"

using nlohmann::json;

namespace {

std::optional<json> Substituted(const json& v, const json& vars) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '$') {
            auto it = vars.find(s.substr(1));
            if (it == vars.end()) return std::nullopt;
            return *it;
        }
        return v;
    }
    if (v.is_object()) {
        json out = json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            if (auto sub = Substituted(it.value(), vars)) out[it.key()] = std::move(*sub);
        return out;
    }
    if (v.is_array()) {
        json out = json::array();
        for (const json& e : v)
            if (auto sub = Substituted(e, vars)) out.push_back(std::move(*sub));
        return out;
    }
    return v;
}

void ReadDim(const json& house, const char* key, float& into, const std::string& file) {
    auto it = house.find(key);
    if (it == house.end()) return;
    if (!it->is_number()) throw qm::SceneError(file + ": house size \"" + key + "\" must be a number");
    into = it->get<float>();
}

}  // namespace

json SubstitutePlaceholders(const json& value, const json& vars) {
    return Substituted(value, vars).value_or(json());
}

LevelKit LevelKit::Make(const json& kit, const json& plan, const std::string& file) {
    LevelKit k;
    k.file = file;
    json merged = kit;
    // The plan's own sections override the kit's, key by key.
    for (const char* section : {"house", "colors", "layers", "look", "parts"})
        if (plan.contains(section)) merged[section].merge_patch(plan[section]);
    const json& house = merged.value("house", json::object());
    HouseDims& d = k.dims;
    ReadDim(house, "cellSize", d.cell, file);
    ReadDim(house, "storeyHeight", d.storeyHeight, file);
    ReadDim(house, "slab", d.slab, file);
    ReadDim(house, "wallThickness", d.wallThickness, file);
    ReadDim(house, "doorWidth", d.doorWidth, file);
    ReadDim(house, "doorHeight", d.doorHeight, file);
    ReadDim(house, "windowSill", d.windowSill, file);
    ReadDim(house, "windowTop", d.windowTop, file);
    ReadDim(house, "maxRiser", d.maxRiser, file);
    ReadDim(house, "minTread", d.minTread, file);
    if (d.doorWidth > d.cell || d.doorHeight >= d.wallTop() || d.windowSill >= d.windowTop || d.windowTop >= d.wallTop())
        throw qm::SceneError(file + ": house sizes do not fit: doors and windows must fit inside a cell and a wall");
    k.colors = merged.value("colors", json::object());
    k.layers = merged.value("layers", json::object());
    k.look = merged.value("look", json::object());
    k.parts = merged.value("parts", json::object());
    for (const json& s : merged.value("shared", json::array())) k.shared.push_back(s.get<std::string>());
    return k;
}

json LevelKit::LoadFor(const json& plan, const std::string& assetsDir) {
    std::string rel = plan.value("kit", std::string("levels/kit.json"));
    std::ifstream in(assetsDir + "/" + rel);
    if (!in) throw qm::SceneError(rel + ": level kit not found");
    try {
        return json::parse(in, nullptr, true, true);
    } catch (const json::parse_error& e) {
        throw qm::SceneError(rel + ": " + e.what());
    }
}

std::string LevelKit::LeafOf(const std::string& part) const {
    if (!Has(part) || !parts[part].is_object()) return std::string();
    return parts[part].value("leaf", std::string());
}

bool LevelKit::Has(const std::string& part) const {
    auto it = parts.find(part);
    return it != parts.end() && (it->is_object() || (it->is_array() && !it->empty()));
}

json LevelKit::Place(const std::string& part, const glm::vec3& position, float yaw, const json& vars,
                     const std::string& id, int variant) const {
    if (!Has(part)) throw qm::SceneError(file + ": the level kit has no part \"" + part + "\"");
    const json& templ = parts[part];
    json obj = templ.is_array() ? templ[static_cast<size_t>(variant) % templ.size()] : templ;
    glm::vec3 offset(0.0f);
    if (obj.contains("offset")) offset = {obj["offset"][0].get<float>(), obj["offset"][1].get<float>(), obj["offset"][2].get<float>()};
    yaw += obj.value("yaw", 0.0f);
    obj.erase("offset");
    obj.erase("yaw");
    obj.erase("leaf");
    obj = SubstitutePlaceholders(obj, vars);
    // Turning by yaw about +y takes forward (+z) towards +x at 90 degrees.
    const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
    glm::vec3 p = position + glm::vec3(offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c);
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    if (!id.empty()) obj["id"] = id;
    obj["position"] = {round(p.x), round(p.y), round(p.z)};
    float wrapped = std::fmod(yaw, 360.0f);
    if (wrapped != 0.0f) obj["rotation"] = {0, round(wrapped < 0 ? wrapped + 360.0f : wrapped), 0};
    return obj;
}

namespace {
const char* SurfaceKey(Surface s) {
    static const char* names[] = {"wall", "trim", "floor", "yard", "ceiling", "step"};
    return names[static_cast<int>(s)];
}
}  // namespace

json LevelKit::ColorOf(Surface s) const { return colors.value(SurfaceKey(s), json("#808080")); }

std::string LevelKit::LayerOf(Surface s) const { return layers.value(SurfaceKey(s), std::string()); }
