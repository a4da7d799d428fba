/*
 * Turns JSON values into component fields and reports bad input through the context's Fail, which
 * never returns. Numbers, colours and rotations are written at once. References to objects and
 * transforms are deferred, since the object they name may come later in the file. Assets are
 * loaded on the spot through the shared cache.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "engine/scene/SceneError.h"

namespace qm::detail {

std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

std::string NumberText(double v) {
    char text[32];
    // The longest %g output, such as -1.23457e+308, fits easily in 32 characters.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

double ReadNumber(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    const double v = j.get<double>();
    // The limits themselves pass: 1e6 is accepted, 1000001 is not.
    if (!std::isfinite(v) || std::abs(v) > kMaxFieldMagnitude)
        ctx.Fail("expected a number from -" + NumberText(kMaxFieldMagnitude) + " to " +
                 NumberText(kMaxFieldMagnitude) + ", got " + j.dump());
    return v;
}

// Engines of this kind apply Euler angles z, then x, then y.
glm::quat EulerDegreesToQuat(const glm::vec3& e) {
    glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. With [90, 90, 0], the vector (0,0,1) turns about x to
    // (0,-1,0), which the y turn leaves alone; the reverse order would give (1,0,0).
    return glm::normalize(qy * qx * qz);
}

namespace {
float HexByte(const std::string& s, size_t at, FieldContext& ctx) {
    auto digit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // Both characters are tested first because stoi is laxer: it would take "+5" and stop early at
    // "5g".
    if (!digit(s[at]) || !digit(s[at + 1])) ctx.Fail("bad colour \"" + s + "\" (use #rrggbb or #rrggbbaa)");
    // For "#ff8000" the green pair "80" is 128, giving about 0.502.
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace

void FieldCodec<glm::vec4>::Set(glm::vec4& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length check comes first: it guarantees that s[0] and every pair read below exist.
        if (s.size() != 7 && s.size() != 9) ctx.Fail("bad colour \"" + s + "\" (use #rrggbb or #rrggbbaa)");
        if (s[0] != '#') ctx.Fail("bad colour \"" + s + "\" (use #rrggbb or #rrggbbaa)");
        v = glm::vec4(HexByte(s, 1, ctx), HexByte(s, 3, ctx), HexByte(s, 5, ctx), s.size() == 9 ? HexByte(s, 7, ctx) : 1.0f);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\", got " + JsonTypeName(j));
    // Starts at one so that a list of three numbers gets full alpha.
    v = glm::vec4(1.0f);
    for (size_t i = 0; i < j.size(); ++i) v[static_cast<int>(i)] = static_cast<float>(ReadNumber(j[i], ctx));
}

void FieldCodec<glm::quat>::Set(glm::quat& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_object() && j.contains("quat")) {
        glm::vec4 q;
        VecCodec<4>::Set(q, j["quat"], ctx);
        // A zero quaternion has no direction: normalising it gives NaN poses.
        if (glm::length(q) < 1e-6f) ctx.Fail("a rotation quaternion must not be zero");
        // The constructor takes w first, the same order as the list in the file.
        v = glm::normalize(glm::quat(q[0], q[1], q[2], q[3]));
        return;
    }
    glm::vec3 e;
    VecCodec<3>::Set(e, j, ctx);
    v = EulerDegreesToQuat(e);
}

GameObject* ResolveObjectRef(const nlohmann::json& j, FieldContext& ctx, const std::string& what) {
    std::string id = j.get<std::string>();
    if (id.empty() || id[0] != '#') ctx.Fail("expected a reference \"#id\" to an " + what + ", got \"" + id + "\"");
    GameObject* o = ctx.ResolveObject(id.substr(1));
    // Null here means the id is left to the scene that places the prefab, so callers must accept
    // it.
    if (!o && ctx.LeavesUnknownIds()) return nullptr;
    if (!o) ctx.Fail("dangling reference " + id + ": no object with that id in this file");
    return o;
}

void FieldCodec<Ref<GameObject>>::Set(Ref<GameObject>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a reference \"#id\", got " + JsonTypeName(j));
    Ref<GameObject>* target = &v;
    // The closure copies the JSON but keeps the field's address and the context by reference: both
    // must stay in place until it runs. The vector codec therefore resizes its list before setting
    // elements.
    ctx.Defer([target, j, &ctx] { *target = ResolveObjectRef(j, ctx, "object"); });
}

void FieldCodec<Ref<Transform>>::Set(Ref<Transform>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a reference \"#id\", got " + JsonTypeName(j));
    Ref<Transform>* target = &v;
    ctx.Defer([target, j, &ctx] {
        // The transform is taken only once the object is known, so this too waits for the deferred
        // pass.
        GameObject* o = ResolveObjectRef(j, ctx, "object");
        *target = o ? &o->transform() : nullptr;
    });
}

std::shared_ptr<void> LoadAssetForField(std::type_index type, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.Fail("expected an asset path, got " + JsonTypeName(j));
    try {
        return Assets::LoadErased(type, j.get<std::string>());
    } catch (const SceneError&) {
        // Passed on unchanged; the handler below would wrap its message in a second report.
        throw;
    } catch (const std::exception& e) {
        // Adds the context's report of the field to the loader's plain reason.
        ctx.Fail(e.what());
    }
    return nullptr;
}

}  // namespace qm::detail
