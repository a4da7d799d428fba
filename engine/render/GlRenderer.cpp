#include "engine/render/GlRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlLinePass.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <SDL.h>
#include <epoxy/gl.h>

namespace qm {

namespace {

void GatherScene(std::vector<SceneDraw>& draws, std::vector<LightData>& lights) {
    draws.clear();
    for (const MeshRenderer* m : MeshRenderer::all()) {
        SceneDraw d;
        d.shape = m->shape;
        d.model = m->transform().localToWorldMatrix();
        d.color = m->color;
        d.emissive = m->emissive;
        d.rim = m->rim;
        d.layer = m->gameObject().layer;
        m->WorldBounds(d.boundsMin, d.boundsMax);
        draws.push_back(d);
    }
    lights.clear();
    for (const Light* l : Light::all()) lights.push_back(l->Data());
}

// FNV-1a over what a camera would draw: its projection, and the pose, shape and colour of
// every draw its layers and view keep, and the lights. Equal signatures draw equal pictures.
class ViewSignature {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

uint64_t SignatureOf(const CameraProjection& p, const Camera& camera, const std::vector<SceneDraw>& draws,
                     const std::vector<LightData>& lights) {
    ViewSignature s;
    const glm::mat4 viewProjection = p.ViewProjection();
    s.Add(viewProjection);
    s.Add(p.pixelRect);
    s.Add(camera.backgroundColor);
    s.Add(camera.fog);
    s.Add(RenderSettings::ambientLight);
    s.Add(RenderSettings::FogShaderParameters());
    s.Add(RenderSettings::fogColor);
    const Frustum view(viewProjection);
    for (const SceneDraw& d : draws) {
        if (!(camera.cullingMask & (1u << (d.layer & 31))) || !view.IntersectsBox(d.boundsMin, d.boundsMax))
            continue;
        s.Add(d.shape);
        s.Add(d.model);
        s.Add(d.color);
        s.Add(d.emissive);
    }
    for (const LightData& l : lights) {
        s.Add(l.type);
        s.Add(l.position);
        s.Add(l.direction);
        s.Add(l.color);
        s.Add(l.intensity);
        s.Add(l.range);
        s.Add(l.spotAngle);
    }
    return s.value();
}

// Clears the camera's viewport as its flags ask; the scissor keeps other viewports intact.
void ClearViewport(const Camera& camera, const glm::ivec4& viewport) {
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

struct GlRenderer::Impl {
    explicit Impl(Window& w) : window(w) {}

    // One camera into the bound target, whose pixels are targetScale times the camera's own.
    GlScenePass::Result DrawCamera(const Camera& camera, glm::vec2 targetScale, Stats& stats);
    // Cameras with a target texture, each target at most every `interval` seconds.
    void DrawTextureCameras(float interval, Stats& stats);
    // Cameras of the screen into the window, or into a smaller buffer scaled up to it.
    void DrawScreenCameras(glm::ivec2 screen, float scale, Stats& stats);

    Window& window;
    GlScenePass scene;
    GlUiPass ui;
    GlLinePass debug;
    GlTextureCache textures;
    std::unique_ptr<GlFramebuffer> scaledView;          // the 3D view below render scale 1
    std::unordered_map<uint32_t, float> targetDrawnAt;  // render texture id -> unscaled time
    // Render texture id -> what its cameras drew last: a picture nothing on has changed (a
    // minimap while the player stands still) is kept rather than drawn again.
    std::unordered_map<uint32_t, uint64_t> targetSignature;
    std::vector<SceneDraw> draws;
    std::vector<LightData> lights;
    std::vector<Camera*> cameras;  // by depth
    int64_t frames = 0;
    // Software GL and offscreen swaps never make the CPU wait: without a bound, frames pile up
    // in the driver (each holding its commands and buffers) and single ones stall for seconds.
    // A fence per frame; before queueing a frame, the one MaxFramesInFlight back must be done.
    // One is enough: the frame's game logic still runs while the last frame rasterises, and on
    // llvmpipe a second frame queued costs about 50 MiB (1280x720, level 15) and no speed.
    static constexpr int MaxFramesInFlight = 1;
    std::array<GLsync, MaxFramesInFlight> fences{};
    int fenceSlot = 0;
    void WaitForFrameSlot();
    void FenceFrame();
};

void GlRenderer::Impl::WaitForFrameSlot() {
#ifdef __EMSCRIPTEN__
    // The browser paces frames itself (one per animation frame), and WebGL 2 allows no
    // blocking wait on a fence.
    return;
#endif
    GLsync& fence = fences[static_cast<size_t>(fenceSlot)];
    if (!fence) return;
    // Flush with the first wait, so the fence is sure to be reached; then wait in short steps
    // (a lost context must not hang the game).
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (int i = 0; i < 50; ++i) {
        GLenum r = glClientWaitSync(fence, flags, 100'000'000);  // 0.1 s
        if (r != GL_TIMEOUT_EXPIRED) break;
        flags = 0;
    }
    glDeleteSync(fence);
    fence = nullptr;
}

void GlRenderer::Impl::FenceFrame() {
#ifdef __EMSCRIPTEN__
    return;
#endif
    fences[static_cast<size_t>(fenceSlot)] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fenceSlot = (fenceSlot + 1) % MaxFramesInFlight;
    // Not every swap flushes (an offscreen one does not): the rasteriser starts on the frame's
    // last draws now, while the next frame's game logic runs, not at the next frame's wait.
    glFlush();
}

GlScenePass::Result GlRenderer::Impl::DrawCamera(const Camera& camera, glm::vec2 targetScale, Stats& stats) {
    CameraProjection p = camera.Projection();
    p.pixelRect *= glm::vec4(targetScale, targetScale);
    glm::ivec4 viewport = glm::round(p.pixelRect);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    ClearViewport(camera, viewport);
    GlScenePass::Result r = scene.Draw(p, camera.cullingMask, camera.fog, draws, lights);
    stats.cameras += 1;
    stats.draws += r.draws;
    stats.culled += r.culled;
    stats.occluded += r.occluded;
    return r;
}

void GlRenderer::Impl::DrawTextureCameras(float interval, Stats& stats) {
    float now = Time::unscaledTime();
    auto due = [&](uint32_t id) {
        auto it = targetDrawnAt.find(id);
        // A little slack so that an interval of whole frames is not missed by rounding.
        return it == targetDrawnAt.end() || now - it->second >= interval - 1e-4f || now < it->second;
    };
    std::vector<uint32_t> dueTargets;
    for (Camera* c : cameras)
        if (c->targetTexture && due(c->targetTexture->textureId()))
            dueTargets.push_back(c->targetTexture->textureId());
    // One signature per target over all its cameras, in drawing order.
    std::unordered_map<uint32_t, uint64_t> signatures;
    for (Camera* c : cameras) {
        if (!c->targetTexture) continue;
        uint32_t id = c->targetTexture->textureId();
        if (std::find(dueTargets.begin(), dueTargets.end(), id) == dueTargets.end()) continue;
        signatures[id] = signatures[id] * 31 + SignatureOf(c->Projection(), *c, draws, lights);
    }
    std::erase_if(dueTargets, [&](uint32_t id) {
        auto last = targetSignature.find(id);
        return last != targetSignature.end() && last->second == signatures[id];
    });
    for (Camera* c : cameras) {
        if (!c->targetTexture) continue;
        uint32_t id = c->targetTexture->textureId();
        if (std::find(dueTargets.begin(), dueTargets.end(), id) == dueTargets.end()) continue;
        textures.TargetOf(*c->targetTexture).Bind();
        DrawCamera(*c, glm::vec2(1.0f), stats);
    }
    for (uint32_t id : dueTargets) {
        targetDrawnAt[id] = now;
        targetSignature[id] = signatures[id];
    }
}

void GlRenderer::Impl::DrawScreenCameras(glm::ivec2 screen, float scale, Stats& stats) {
    glm::ivec2 view = screen;
    if (scale < 1.0f) {
        view = glm::max(glm::ivec2(glm::ceil(glm::vec2(screen) * scale)), glm::ivec2(1));
        if (!scaledView) scaledView = std::make_unique<GlFramebuffer>(view.x, view.y);
        scaledView->Resize(view.x, view.y);
        scaledView->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Whatever no camera covers is black rather than last frame's leftovers.
    glViewport(0, 0, view.x, view.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::vec2 viewScale = glm::vec2(view) / glm::vec2(screen);
    for (Camera* c : cameras)
        if (!c->targetTexture) stats.lightsInFrame = DrawCamera(*c, viewScale, stats).lights;
    if (scale < 1.0f) {
        // Bilinear: about 7 ms of CPU a frame at 1280x720 on software GL (nearest saves half of
        // that; a textured triangle costs the same as the blit).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledView->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, view.x, view.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, screen.x, screen.y);
}

GlRenderer::GlRenderer(Window& window) : impl(std::make_unique<Impl>(window)) {
    glm::ivec2 size = window.drawableSize();
    Screen::SetSize(size.x, size.y);
    Log::Trace("renderer: OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
}

GlRenderer::~GlRenderer() {
    // GPU objects can only be freed while the window's context exists; without it (the window
    // went first) the process is ending anyway, so leave them rather than crash in the driver.
    if (SDL_GL_GetCurrentContext()) {
        for (GLsync& f : impl->fences)
            if (f) glDeleteSync(f);
    } else {
        Log::Error("renderer outlived its window's GL context; GPU objects left to the process exit");
        (void)impl.release();
    }
}

void GlRenderer::PollInput() {
    glm::ivec2 size = impl->window.drawableSize();
    Screen::SetSize(size.x, size.y);
}

void GlRenderer::Render() {
    Impl& m = *impl;
    m.WaitForFrameSlot();
    // Last frame's texture-camera pictures are done drawing: they are the ones shown now.
    m.textures.NextFrame();
    glm::ivec2 screen = m.window.drawableSize();
    Screen::SetSize(screen.x, screen.y);
    lastStats = {};
    GatherScene(m.draws, m.lights);
    m.cameras = Camera::allCameras();
    std::stable_sort(m.cameras.begin(), m.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Texture cameras first, so that the interface shows this frame's pictures.
    m.DrawTextureCameras(textureInterval, lastStats);
    m.DrawScreenCameras(screen, scale, lastStats);
    if (Camera* main = Camera::main(); main && !lines.empty())
        m.debug.Draw(lines, main->Projection().ViewProjection());
    // The interface on top, always at the window's own resolution.
    if (UISystem* ui = UISystem::Current()) {
        const UiDrawList& list = ui->BuildDrawList(screen.x, screen.y);
        m.ui.Draw(list, m.textures);
        lastStats.uiQuads = static_cast<int>(list.quads.size());
    }

    if (++m.frames % 120 == 0) m.textures.Collect();
    FinishFrame();
    m.FenceFrame();
}

bool GlRenderer::Screenshot(const std::string& path) {
    glm::ivec2 size = impl->window.drawableSize();
    PngFile image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    std::vector<uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom; image files from the top. The window is opaque.
    size_t stride = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.rgba[y * stride], &rows[(size.y - 1 - y) * stride], stride);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    if (!image.Write(path)) {
        Log::Error("cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace qm
