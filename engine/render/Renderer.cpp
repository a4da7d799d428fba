/*
 * Holds what the renderers have in common: choosing the implementation, limiting the render scale,
 * resetting the look between scenes and the work that ends a frame.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSettingsComponent.h"

#include <algorithm>

namespace qm {

Renderer::Renderer() {
    // Nothing else in a program may name this component type; keep its registration linked.
    RenderSettingsComponent::Register();
}

std::unique_ptr<Renderer> Renderer::Create(Window* window) {
    if (!window) return std::make_unique<NullRenderer>();
    return std::make_unique<GlRenderer>(*window);
}

void Renderer::SetRenderScale(float value) {
    scale = std::clamp(value, 0.25f, 1.0f);
}

void Renderer::OnSceneUnloading() {
    // Otherwise a next scene without settings of its own would inherit this one's fog and ambient
    // light.
    RenderSettings::ResetToDefaults();
}

void Renderer::FinishFrame() {
    // Comes before the early return, so lines are emptied in frames without a screenshot too.
    lines.Clear();
    if (screenshotPath.empty()) return;
    // Taking the path out first makes the request one-shot: a failed screenshot is not tried again
    // next frame. The clear() is needed because a moved-from string may still hold text.
    std::string path = std::move(screenshotPath);
    screenshotPath.clear();
    screenshotOk = Screenshot(path);
    if (screenshotOk) Log::Info("screenshot saved to " + path);
}

}  // namespace qm
