/*
 * Merges a level plan's sections over the building kit and turns the kit's part templates into
 * placed scene objects. Make is the way in: it checks the kit alone, reads its sizes, merges the
 * plan over a copy, then checks and reads again, so that an error can name the right file. The
 * sections it stores are what the const queries read afterwards. Place relies on those checks: it
 * reads offsets and yaw without testing their types again, then fills in the placeholders and
 * writes position and rotation.
 */
#include "game/world/LevelKit.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"

using nlohmann::json;

namespace {

// Returns no value for a placeholder that vars lacks, which tells the calling level to drop that
// key or entry. An object or list that loses all it held still comes back, empty. A lone "$" is
// plain text.
std::optional<json> Substituted(const json& v, const json& vars) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '$') {
            auto it = vars.find(s.substr(1));
            if (it == vars.end()) return std::nullopt;
            // The value keeps its own JSON type, so "$size" can become a number or a list. It is
            // not searched for further placeholders.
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
    // A dropped entry closes the gap: ["$a", 1, 2] without a value for a becomes [1, 2], so
    // positions in a list may shift.
    if (v.is_array()) {
        json out = json::array();
        for (const json& e : v)
            if (auto sub = Substituted(e, vars)) out.push_back(std::move(*sub));
        return out;
    }
    return v;
}

[[noreturn]] void FailIn(const std::string& file, const std::string& what) {
    throw qm::SceneError(file + ": " + what);
}

// A house size in metres, with the range a house of ours can take.
struct Dim {
    const char* key;
    // A pointer to member lets one loop in ReadDims fill every size in the table.
    float HouseDims::*member;
    float lo, hi;
};
constexpr Dim kDims[] = {
    {"cellSize", &HouseDims::cell, 0.5f, 3.0f},
    {"storeyHeight", &HouseDims::storeyHeight, 2.0f, 6.0f},
    {"slab", &HouseDims::slab, 0.05f, 1.0f},
    {"wallThickness", &HouseDims::wallThickness, 0.05f, 1.0f},
    {"doorWidth", &HouseDims::doorWidth, 0.5f, 3.0f},
    {"doorHeight", &HouseDims::doorHeight, 1.9f, 6.0f},
    {"windowSill", &HouseDims::windowSill, 0.0f, 6.0f},
    {"windowTop", &HouseDims::windowTop, 0.1f, 6.0f},
    {"maxRiser", &HouseDims::maxRiser, 0.05f, 1.0f},
    {"minTread", &HouseDims::minTread, 0.1f, 3.0f},
};

// The type test comes first because get<double>() throws on a text or an object.
bool FiniteWithin(const json& j, double limit) {
    return j.is_number() && std::isfinite(j.get<double>()) && std::abs(j.get<double>()) <= limit;
}

// Offsets stay within a few cells of their cell; yaw is an angle.
constexpr double kMaxOffset = 10.0;

// Looks only at the keys that Place and LeafOf read themselves; the rest of a template goes by
// unchecked. A placeholder cannot stand in "offset" or "yaw", since a text fails the number test.
void CheckTemplate(const json& t, const std::string& part, const std::string& file) {
    const std::string where = "part \"" + part + "\"";
    if (!t.is_object()) FailIn(file, where + " must be an object template (or a list of them)");
    if (t.contains("offset")) {
        const json& o = t["offset"];
        if (!o.is_array() || o.size() != 3 || !FiniteWithin(o[0], kMaxOffset) ||
            !FiniteWithin(o[1], kMaxOffset) || !FiniteWithin(o[2], kMaxOffset))
            FailIn(file, where + ": \"offset\" must be [x, y, z] in metres, each within 10");
    }
    if (t.contains("yaw") && !FiniteWithin(t["yaw"], 360.0))
        FailIn(file, where + ": \"yaw\" must be degrees from -360 to 360");
    if (t.contains("leaf") && !t["leaf"].is_string()) FailIn(file, where + ": \"leaf\" must be a path text");
}

}  // namespace

// Null comes out only when the whole value is one placeholder without a value.
json SubstitutePlaceholders(const json& value, const json& vars) {
    return Substituted(value, vars).value_or(json());
}

// Every section may be absent, but one that is present must have the right type, because Make and
// the queries convert values without testing them again.
void LevelKit::Check(const json& kit, const std::string& file) {
    if (!kit.is_object()) FailIn(file, "a level kit must be an object");
    for (const char* section : {"house", "colors", "layers", "look", "parts"})
        if (kit.contains(section) && !kit[section].is_object())
            FailIn(file, std::string("\"") + section + "\" must be an object");
    // Only the type is tested here; ReadDims tests the range and needs a number for its
    // get<double>().
    if (kit.contains("house"))
        for (const Dim& d : kDims)
            if (kit["house"].contains(d.key) && !kit["house"][d.key].is_number())
                FailIn(file, std::string("house size \"") + d.key + "\" must be a number");
    if (kit.contains("layers"))
        for (auto& [surface, layer] : kit["layers"].items())
            if (!layer.is_string()) FailIn(file, "layer of \"" + surface + "\" must be a layer name");
    if (kit.contains("parts"))
        for (auto& [part, t] : kit["parts"].items()) {
            // Null is accepted only for a whole part. Inside a list of variants it fails, as
            // CheckTemplate wants an object.
            if (t.is_array()) {
                if (t.empty()) FailIn(file, "part \"" + part + "\" lists no templates");
                for (const json& variant : t) CheckTemplate(variant, part, file);
            } else if (!t.is_null()) {  // null: a plan leaves the part out
                CheckTemplate(t, part, file);
            }
        }
    if (kit.contains("shared")) {
        if (!kit["shared"].is_array()) FailIn(file, "\"shared\" must be a list of part names");
        for (const json& name : kit["shared"])
            if (!name.is_string()) FailIn(file, "\"shared\" must be a list of part names");
    }
}

// A size that house does not mention keeps what dims already holds, so the second call in Make
// starts from the kit's sizes.
void LevelKit::ReadDims(const json& house, const std::string& file) {
    HouseDims& d = dims;
    for (const Dim& dim : kDims) {
        auto it = house.find(dim.key);
        if (it == house.end()) continue;
        const double v = it->get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // too.
        if (!(v >= dim.lo && v <= dim.hi))
            FailIn(file, std::string("house size \"") + dim.key + "\" must be from " +
                             qm::detail::NumberText(dim.lo) + " to " + qm::detail::NumberText(dim.hi) +
                             " m, got " + it->dump());
        d.*dim.member = static_cast<float>(v);
    }
    // These sizes limit one another, so they are compared only after the whole table is read. A
    // door may be as wide as its cell, but must stay below the wall top.
    if (d.doorWidth > d.cell || d.doorHeight >= d.wallTop() || d.windowSill >= d.windowTop ||
        d.windowTop >= d.wallTop() || d.wallThickness >= d.cell)
        FailIn(file, "house sizes do not fit: doors and windows must fit inside a cell and a wall");
}

LevelKit LevelKit::Make(const json& kit, const std::string& kitFile, const json& plan,
                        const std::string& planFile) {
    Check(kit, kitFile);
    LevelKit k;
    k.kitFile = kitFile;
    k.planFile = planFile;
    // Alone, the kit must make a house; then the plan's sections override the kit's, key by key.
    k.ReadDims(kit.value("house", json::object()), kitFile);
    // A copy, so the caller's kit stays as it was for other plans.
    json merged = kit;
    for (const char* section : {"house", "colors", "layers", "look", "parts"})
        if (plan.contains(section)) {
            // Needed before merging: a patch that is not an object would replace the whole
            // section.
            if (!plan[section].is_object())
                FailIn(planFile, std::string("\"") + section + "\" must be an object");
            // A merge patch goes into nested objects, replaces lists whole and deletes a key set
            // to null. A plan's "bed": null removes the bed, and its "offset" replaces all three
            // numbers.
            merged[section].merge_patch(plan[section]);
        }
    Check(merged, planFile);
    k.ReadDims(merged.value("house", json::object()), planFile);
    // Kept apart from the merged parts so that Fail and Place can tell whose template is at fault.
    k.planParts = plan.value("parts", json::object());
    k.colors = merged.value("colors", json::object());
    k.layers = merged.value("layers", json::object());
    k.look = merged.value("look", json::object());
    k.parts = merged.value("parts", json::object());
    // Has looks in the merged parts, so k.parts must be set before this loop. "shared" is not
    // among the merged sections, so a plan cannot change the list.
    for (const json& s : merged.value("shared", json::array())) {
        k.shared.push_back(s.get<std::string>());
        if (!k.Has(k.shared.back()))
            FailIn(kitFile, "\"shared\" names part \"" + k.shared.back() + "\", which the kit does not have");
    }
    return k;
}

void LevelKit::Fail(const std::string& part, const std::string& what) const {
    FailIn(planParts.contains(part) ? planFile : kitFile, "part \"" + part + "\": " + what);
}

std::string LevelKit::PathFor(const json& plan, const std::string& planFile) {
    if (!plan.contains("kit")) return "levels/kit.json";
    if (!plan["kit"].is_string())
        FailIn(planFile, "\"kit\" must be a path inside the assets folder, got " + plan["kit"].dump());
    const std::string rel = plan["kit"].get<std::string>();
    // A plan may come from anywhere; the kit it names stays inside the assets folder.
    const std::filesystem::path p(rel);
    // The test works on the text, so a name with two dots inside it, such as "a..b.json", is
    // refused as well.
    if (rel.empty() || p.is_absolute() || rel.find("..") != std::string::npos)
        FailIn(planFile, "\"kit\" must be a path inside the assets folder, got \"" + rel + "\"");
    return rel;
}

json LevelKit::LoadFor(const json& plan, const std::string& assetsDir, const std::string& planFile) {
    const std::string rel = PathFor(plan, planFile);
    return qm::JsonFile::Read(assetsDir + "/" + rel, rel, true);
}

// A part given as a list has no leaf here, even if its variants name one.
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
    // Must come before parts[part]: on a const json, operator[] needs a key that exists.
    if (!Has(part))
        FailIn(planParts.contains(part) ? planFile : kitFile, "the level kit has no part \"" + part + "\"");
    const json& templ = parts[part];
    // Has has ruled out an empty list, so the modulo never divides by zero. With three templates,
    // variant 4 picks index 1.
    json obj = templ.is_array() ? templ[static_cast<size_t>(variant) % templ.size()] : templ;
    glm::vec3 offset(0.0f);
    if (obj.contains("offset")) offset = {obj["offset"][0].get<float>(), obj["offset"][1].get<float>(), obj["offset"][2].get<float>()};
    yaw += obj.value("yaw", 0.0f);
    // These keys are instructions to the kit, not scene data, so they leave the object once they
    // are read.
    obj.erase("offset");
    obj.erase("yaw");
    obj.erase("leaf");
    obj = SubstitutePlaceholders(obj, vars);
    // Turning by yaw about +y takes forward (+z) towards +x at 90 degrees.
    const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
    // The offset turns with the full yaw, the template's own included. At 90 degrees an offset of
    // (0.5, 0, 0) becomes (0, 0, -0.5).
    glm::vec3 p = position + glm::vec3(offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c);
    // Rounding to a thousandth drops float residue, such as the tiny cosine left at 90 degrees.
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    // Set after substitution, so it replaces an id from the template; an empty id leaves the
    // template's in place.
    if (!id.empty()) obj["id"] = id;
    obj["position"] = {round(p.x), round(p.y), round(p.z)};
    float wrapped = std::fmod(yaw, 360.0f);
    // fmod keeps the sign, so -90 is written as 270, and 450 as 90. A full turn writes no rotation
    // at all.
    if (wrapped != 0.0f) obj["rotation"] = {0, round(wrapped < 0 ? wrapped + 360.0f : wrapped), 0};
    return obj;
}

namespace {
// The names are indexed by the enum's value, so their order must follow that of Surface.
const char* SurfaceKey(Surface s) {
    static const char* names[] = {"wall", "trim", "floor", "yard", "ceiling", "step"};
    return names[static_cast<int>(s)];
}
}  // namespace

// Check does not look at colours, so the kit's value passes through in whatever JSON form it has.
json LevelKit::ColorOf(Surface s) const { return colors.value(SurfaceKey(s), json("#808080")); }

std::string LevelKit::LayerOf(Surface s) const { return layers.value(SurfaceKey(s), std::string()); }
