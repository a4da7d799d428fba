#pragma once

// A window (a virtual display's, or SDL's offscreen driver when there is none) with the GL
// renderer of a runtime, and helpers to build scenes in code and probe the frame's screenshot.

#include "engine/object/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace qm::test {

constexpr int Tolerance = 8;  // per channel, out of 255

// What the lit shader should give, worked out on the CPU: Lambert of each light with a
// (1 - d^2/range^2)^2 falloff, plus ambient and emissive, then fog by view distance.
inline glm::vec3 ExpectedColour(const glm::vec3& albedo, float emissive, const glm::vec3& point,
                                const glm::vec3& normal, const glm::vec3& eye,
                                const std::vector<LightData>& lights) {
    glm::vec3 light = glm::vec3(RenderSettings::ambientLight);
    for (const LightData& l : lights) {
        glm::vec3 toLight = l.position - point;
        float d2 = glm::dot(toLight, toLight);
        float falloff = std::max(0.0f, 1.0f - d2 / (l.range * l.range));
        light += l.color * l.intensity * std::max(0.0f, glm::dot(normal, glm::normalize(toLight))) * falloff *
                 falloff;
    }
    glm::vec3 lit = albedo * (light + emissive);
    float fog = RenderSettings::FogFactor(glm::distance(point, eye));
    return glm::clamp(glm::mix(glm::vec3(RenderSettings::fogColor), lit, fog), 0.0f, 1.0f);
}

class GlRendering : public ::testing::Test {
protected:
    void SetUp() override {
        // A virtual display (xvfb-run) or a chosen driver is used as found; with neither, SDL's
        // offscreen driver gives a real context without an X server.
        if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<Window>(WindowOptions{"render test", 640, 360, false});
        renderer = &world.runtime().AddSystem(Renderer::Create(window.get()));
        RenderSettings::ResetToDefaults();
    }
    void TearDown() override {
        RenderSettings::ResetToDefaults();
        world.runtime().DestroySceneObjects();
    }

    Camera* AddCamera(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
        GameObject* o = GameObject::Create("Camera");
        o->transform().SetPositionAndRotation(position, glm::quat(glm::radians(eulerDegrees)));
        return o->AddComponent<Camera>();
    }
    MeshRenderer* AddShape(PrimitiveShape shape, glm::vec3 position, glm::vec3 scale, glm::vec3 colour,
                           float emissive = 0.0f) {
        GameObject* o = GameObject::Create("Shape");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->shape = shape;
        m->color = glm::vec4(colour, 1.0f);
        m->emissive = emissive;
        return m;
    }
    Light* AddLight(const LightData& d) {
        GameObject* o = GameObject::Create("Light");
        o->transform().SetPosition(d.position);
        auto* l = o->AddComponent<Light>();
        l->type = d.type;
        l->color = glm::vec4(d.color, 1.0f);
        l->intensity = d.intensity;
        l->range = d.range;
        l->spotAngle = d.spotAngle;
        return l;
    }

    PngFile Shoot() {
        std::string path = world.dataDir() + "/frame.png";
        renderer->RequestScreenshot(path);
        world.Frames(1);
        EXPECT_TRUE(renderer->lastScreenshotOk());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return PngFile::Read(path);
    }

    // The screenshot pixel under a world point as seen by a camera (screen y up, image rows down).
    static glm::ivec3 PixelAt(const PngFile& image, const Camera& cam, const glm::vec3& world) {
        glm::vec3 s = cam.WorldToScreenPoint(world);
        return PixelAtScreen(image, glm::vec2(s));
    }
    static glm::ivec3 PixelAtScreen(const PngFile& image, glm::vec2 s) {
        int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
        int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
        const uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }
    static void ExpectColour(const glm::ivec3& got, const glm::vec3& expected, const char* what) {
        glm::ivec3 want = glm::ivec3(glm::round(expected * 255.0f));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], Tolerance)
                << what << ": got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << want.r
                << ", " << want.g << ", " << want.b << ")";
    }

    std::unique_ptr<Window> window;  // outlives the runtime and its renderer
    test::TestWorld world;
    Renderer* renderer = nullptr;
};

}  // namespace qm::test
