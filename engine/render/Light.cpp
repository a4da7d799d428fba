/*
 * Keeps a shared list of the enabled lights and turns each into the plain LightData that the
 * selector works on. OnEnable and OnDisable maintain the list that all() returns; it holds bare
 * pointers and owns none of them.
 */
#include "engine/render/Light.h"

#include "engine/object/GameObject.h"
#include "engine/render/EnumField.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace qm {

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::pair<std::string_view, LightType>, 3> values = {{
        {"point", LightType::Point},
        {"spot", LightType::Spot},
        {"directional", LightType::Directional},
    }};
};

namespace {

std::vector<Light*>& EnabledLights() {
    // Built on the first call, so it does not depend on the initialisation order of other statics.
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

const std::vector<Light*>& Light::all() {
    return EnabledLights();
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

LightData Light::Data() const {
    LightData d;
    d.type = type;
    d.position = transform().position();
    d.direction = glm::normalize(transform().forward());
    // Drops the alpha; intensity stays separate and is not multiplied in here.
    d.color = glm::vec3(color);
    d.intensity = intensity;
    d.range = range;
    d.spotAngle = spotAngle;
    return d;
}

QM_COMPONENT(Light, r.Field("lightType", &Light::type); r.Field("color", &Light::color);
             r.Field("intensity", &Light::intensity); r.Field("range", &Light::range);
             r.Field("spotAngle", &Light::spotAngle))

}  // namespace qm
