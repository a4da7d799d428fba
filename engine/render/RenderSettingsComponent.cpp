/*
 * Ties the fields of SceneLook to the component registry under their scene names, and on Awake
 * copies the component's values into the global RenderSettings, replacing whatever was set before.
 */
#include "engine/render/RenderSettingsComponent.h"

#include "engine/render/EnumField.h"
#include "engine/scene/ComponentRegistry.h"

namespace qm {

// Must stay ahead of any use that would instantiate EnumNames<FogMode>. The array size is written
// out, so a new mode needs both an entry and a larger count.
template <>
struct EnumNames<FogMode> {
    static constexpr std::array<std::pair<std::string_view, FogMode>, 3> values = {{
        {"linear", FogMode::Linear},
        {"exponential", FogMode::Exponential},
        {"exponentialSquared", FogMode::ExponentialSquared},
    }};
};

void RenderSettingsComponent::Awake() {
    RenderSettings::Apply(look);
}

namespace {

// V is deduced from the member pointer, so one helper serves bool, float, colour and enum fields.
// The accessor captures the pointer by value and stays valid after this returns.
template <class V>
void LookField(ComponentRegistry::Builder<RenderSettingsComponent>& r, const char* name,
               V SceneLook::*member) {
    r.FieldAt<V>(name, [member](RenderSettingsComponent& c) -> V& { return c.look.*member; });
}

}  // namespace

void RenderSettingsComponent::Register() {
    // Initialising the static does the work, so repeated calls register the type just once.
    static const bool once = [] {
        // Registered under the name scenes use, which is not the class name.
        auto r = ComponentRegistry::Register<RenderSettingsComponent>("RenderSettings");
        LookField(r, "ambientLight", &SceneLook::ambientLight);
        LookField(r, "fog", &SceneLook::fog);
        LookField(r, "fogColor", &SceneLook::fogColor);
        LookField(r, "fogMode", &SceneLook::fogMode);
        LookField(r, "fogDensity", &SceneLook::fogDensity);
        LookField(r, "fogStartDistance", &SceneLook::fogStartDistance);
        LookField(r, "fogEndDistance", &SceneLook::fogEndDistance);
        return true;
    }();
    (void)once;
}

namespace {
// The comma gives the void call a value, which lets it run as an initialiser at program start.
const bool registeredAtStart = (RenderSettingsComponent::Register(), true);
}

}  // namespace qm
