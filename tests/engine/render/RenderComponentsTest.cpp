/*
 * Tests cameras, lights, mesh renderers and fog settings as game code and scene files use them,
 * without a window. Objects are either built in code through AddCamera or loaded from JSON by
 * SceneLoader and then activated in the runtime. The tests then read the results back through
 * component fields and static lookups such as Camera::main. Screen and RenderSettings are static
 * state shared by all the tests, so the fixture sets both before each one.
 */
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace qm {
namespace {

class RenderComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        RenderSettings::ResetToDefaults();
    }
    // The settings are static and outlive the fixture, so fog switched on by one test would
    // otherwise leak into whatever runs next in the same process.
    void TearDown() override { RenderSettings::ResetToDefaults(); }

    Camera* AddCamera(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        return o->AddComponent<Camera>();
    }

    test::TestWorld world;
};

TEST_F(RenderComponents, MainCameraIsTheTaggedOneElseTheFirstDrawingToTheScreen) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* minimap = AddCamera("Minimap");
    // A camera with a target texture draws there instead of to the screen, which rules it out of
    // the untagged fallback.
    minimap->targetTexture = std::make_shared<RenderTexture>(64, 64);
    EXPECT_EQ(Camera::main(), nullptr);  // a texture camera is never the main one by default
    Camera* first = AddCamera("First");
    Camera* tagged = AddCamera("Player camera");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    // Disabling the component is enough to lose the main role even though the tag stays, and the
    // lookup falls back to the untagged screen camera.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the minimap is left: the tagged camera is disabled and the first one's object is
    // inactive.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(RenderComponents, ScreenPointRaysFollowTheTransformAndTheScreenSize) {
    Camera* cam = AddCamera("Eye", {2, 1.5f, -4});
    cam->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    Screen::SetSize(800, 600);
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_EQ(cam->pixelHeight(), 600);
    // The player code aims through the screen centre with integer halves.
    Ray centre = cam->ScreenPointToRay({Screen::width() / 2, Screen::height() / 2, 0});
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
    // Rays start on the near plane, not at the eye, so the centre ray's origin is exactly
    // nearClipPlane away from the camera.
    EXPECT_NEAR(glm::distance(centre.origin, cam->transform().position()), cam->nearClipPlane, 1e-4f);

    glm::vec3 target = cam->transform().position() + glm::vec3(10, 2, 1);
    glm::vec3 screen = cam->WorldToScreenPoint(target);
    Ray toTarget = cam->ScreenPointToRay(screen);
    // Projecting the target onto the ray gives the ray's nearest point to it, which holds only
    // while the direction has unit length. If the trip to the screen and back is exact, that point
    // is the target itself.
    glm::vec3 closest = toTarget.GetPoint(glm::dot(target - toTarget.origin, toTarget.direction));
    EXPECT_LT(glm::distance(closest, target), 1e-3f);
}

TEST_F(RenderComponents, ViewportsAndTargetTexturesSizeTheCamera) {
    Camera* half = AddCamera("Half");
    // The rectangle is in fractions of the screen as x, y, width, height: 0.5 * 1280 = 640 and 0.5
    // * 720 = 360, with the left edge at pixel 640.
    half->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(half->pixelWidth(), 640);
    EXPECT_EQ(half->pixelHeight(), 360);
    EXPECT_NEAR(half->Projection().pixelRect.x, 640.0f, 1e-4f);
    Camera* mini = AddCamera("Mini");
    mini->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(mini->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(mini->aspect(), 2.0f);
}

TEST_F(RenderComponents, ScenesSetRenderFieldsByName) {
    // Registered before the scene is built, so that the camera's targetTexture path finds this
    // texture and no file is needed.
    Assets::Put("textures/minimap.json", std::make_shared<RenderTexture>(256, 256));
    json scene = json::parse(R"({"objects": [
      {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogMode": "linear",
         "fogColor": [0.1, 0.2, 0.3], "fogStartDistance": 5, "fogEndDistance": 25, "ambientLight": [0.3, 0.3, 0.4]}]},
      {"name": "Minimap", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 12,
         "clearFlags": "depth", "depth": 2, "targetTexture": "textures/minimap.json"}]},
      {"name": "Ball", "components": [{"type": "MeshRenderer", "shape": "sphere", "color": "#ff0000", "emissive": 1}]},
      {"name": "Lamp", "components": [{"type": "Light", "lightType": "spot", "range": 7, "spotAngle": 40}]}
    ]})");
    auto objs = SceneLoader::BuildSceneJson(scene, "look.json");
    // Building only creates the objects; they are activated here before the lookups by name and
    // the component lists below are used.
    Runtime::Get().ActivateObjects(objs);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    // Linear fog from 5 to 25 leaves (25 - 15) / (25 - 5) = 0.5 at distance 15.
    EXPECT_NEAR(RenderSettings::FogFactor(15.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(RenderSettings::ambientLight.b, 0.4f, 1e-6f);
    auto* mini = GameObject::Find("Minimap")->GetComponent<Camera>();
    EXPECT_TRUE(mini->orthographic);
    EXPECT_EQ(mini->clearFlags, CameraClearFlags::Depth);
    ASSERT_TRUE(mini->targetTexture);
    EXPECT_EQ(mini->pixelWidth(), 256);
    auto* ball = GameObject::Find("Ball")->GetComponent<MeshRenderer>();
    EXPECT_EQ(ball->shape, PrimitiveShape::Sphere);
    // The six-digit colour has no alpha part, which comes out as 1.
    EXPECT_EQ(ball->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(MeshRenderer::all().size(), 1u);
    ASSERT_EQ(Light::all().size(), 1u);
    EXPECT_EQ(Light::all()[0]->type, LightType::Spot);
}

TEST_F(RenderComponents, BadRenderFieldsAreSceneErrorsNamingTheField) {
    struct Case {
        const char* component;
        const char* mention;
    } cases[] = {
        {R"({"type": "MeshRenderer", "shape": "cube"})", "shape"},
        {R"({"type": "Light", "lightType": "laser"})", "lightType"},
        {R"({"type": "Camera", "clearFlags": 3})", "clearFlags"},
        {R"({"type": "RenderSettings", "fogMode": "thick"})", "fogMode"},
    };
    for (const auto& c : cases) {
        json scene = {{"objects", json::array({{{"name", "Bad"},
                                                {"components", json::array({json::parse(c.component)})}}})}};
        // The build has to throw. Reaching the line after it is a failure in itself, and the
        // message must contain the field's name so that a scene's author can find the mistake.
        try {
            SceneLoader::BuildSceneJson(scene, "bad.json");
            ADD_FAILURE() << "no error for " << c.component;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderComponents, FogFactorFollowsEachMode) {
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.05f;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 30.0f;
    struct Case {
        FogMode mode;
        float distance, factor;
    } cases[] = {
        {FogMode::Linear, 5.0f, 1.0f},
        {FogMode::Linear, 20.0f, 0.5f},
        {FogMode::Linear, 40.0f, 0.0f},
        {FogMode::Exponential, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        RenderSettings::fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.factor, 1e-5f) << static_cast<int>(c.mode);
    }
    // With fog off the distance and the mode no longer count, and the factor is exactly 1.
    RenderSettings::fog = false;
    EXPECT_EQ(RenderSettings::FogFactor(1000.0f), 1.0f);
}

TEST_F(RenderComponents, HeadlessRendererKeepsTheVirtualScreenAndRefusesScreenshots) {
    Screen::SetSize(1024, 576);
    // A null argument gives a renderer with nothing to draw to. It still runs with each frame and
    // counts cameras, but leaves the screen size as it was set.
    Renderer& r = world.runtime().AddSystem(Renderer::Create(nullptr));
    AddCamera("Eye");
    r.RequestScreenshot(world.dataDir() + "/shot.png");
    world.Frames(1);
    EXPECT_FALSE(r.lastScreenshotOk());
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(r.stats().cameras, 1);
    r.SetRenderScale(0.1f);
    // The requested 0.1 is raised to the lower limit of 0.25.
    EXPECT_EQ(r.renderScale(), 0.25f);
}

}  // namespace
}  // namespace qm
