#pragma once

#include "engine/object/Component.h"
#include "engine/render/RenderSettings.h"

namespace qm {

// The scene's ambient level and fog, as the component scenes name "RenderSettings" (fields
// ambientLight, fog, fogColor, fogMode, fogDensity, fogStartDistance, fogEndDistance): its values
// become the RenderSettings when the scene's objects awake.
class RenderSettingsComponent : public Component {
public:
    SceneLook look;

    void Awake() override;
    // Registers the component type; the renderer calls it too, so that this file is always
    // linked into the program.
    static void Register();
};

}  // namespace qm
