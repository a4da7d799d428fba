/*
 * Counts the cameras and finishes the frame without drawing; lastStats is cleared first, so no
 * figures carry over from the previous frame.
 */
#include "engine/render/NullRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace qm {

void NullRenderer::Render() {
    lastStats = {};
    lastStats.cameras = static_cast<int>(Camera::allCameras().size());
    FinishFrame();
}

bool NullRenderer::Screenshot(const std::string& path) {
    Log::Error("no screenshot " + path + ": a headless run draws nothing");
    return false;
}

}  // namespace qm
