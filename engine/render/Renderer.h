#pragma once

#include "engine/physics/DebugDraw.h"
#include "engine/platform/EngineSystem.h"

#include <memory>
#include <string>

namespace qm {

class Window;

// The service that draws the frame in its Render stage: every enabled camera in ascending depth
// (cameras with a target texture first), then the interface's draw list on top at full window
// resolution, then any debug lines. Register it with the runtime as Renderer so that components
// find it with GetSystem<Renderer>():
//   runtime.AddSystem(Renderer::Create(window));   // window == nullptr: headless
// and before the window's own system, which presents the frame.
class Renderer : public EngineSystem {
public:
    // The OpenGL renderer drawing into the window's context, or the null renderer when window
    // is null (headless runs: no GL context, nothing drawn, the virtual Screen size kept).
    static std::unique_ptr<Renderer> Create(Window* window);

    // Resolution of the 3D view relative to the window, 0.25..1 (values outside are clamped).
    // Below 1 the scene is drawn into a smaller buffer and scaled up; the interface is not.
    void SetRenderScale(float scale);
    float renderScale() const { return scale; }

    // Cameras that draw into a texture (the minimap) redraw at most this often, in seconds of
    // unscaled time; 0 redraws them every frame.
    void SetTextureCameraInterval(float seconds) { textureInterval = seconds < 0.0f ? 0.0f : seconds; }
    float textureCameraInterval() const { return textureInterval; }

    // Saves what the next Render draws (3D view and interface) as a PNG file, before the frame
    // is presented. The result is logged; lastScreenshotOk() tells it afterwards.
    void RequestScreenshot(const std::string& path) { screenshotPath = path; }
    bool lastScreenshotOk() const { return screenshotOk; }
    // Writes the current back buffer as PNG now; false (and a log line) when there is none or
    // the file cannot be written.
    virtual bool Screenshot(const std::string& path) = 0;

    // Lines to draw over this frame's 3D view (physics and navigation debugging); emptied after
    // every Render.
    DebugLines& debugLines() { return lines; }

    // Drawing statistics of the last frame, for tests and benchmarks.
    struct Stats {
        int cameras = 0;
        int draws = 0;          // mesh draw calls, all cameras
        int culled = 0;         // mesh renderers outside a camera's view or layers
        int occluded = 0;       // in a camera's view, but wholly behind solid boxes
        int lightsInFrame = 0;  // lights kept for the last screen camera
        int uiQuads = 0;
    };
    const Stats& stats() const { return lastStats; }

    void OnSceneUnloading() override;
    // The frame under a full-screen ad is still drawn (the ad animates over the still world).
    bool RunsWhileWorldHeld() const override { return true; }

protected:
    Renderer();
    // Handles a pending RequestScreenshot at the end of a Render.
    void FinishFrame();

    float scale = 1.0f;
    float textureInterval = 1.0f / 15.0f;
    std::string screenshotPath;
    bool screenshotOk = false;
    DebugLines lines;
    Stats lastStats;
};

}  // namespace qm
