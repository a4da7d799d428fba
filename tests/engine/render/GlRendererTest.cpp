#include "tests/engine/render/GlRenderFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::ExpectedColour;
using test::GlRendering;

// Lit boxes in fog: a box lit from the front, a far one lost in the fog, an emissive one that
// no light reaches, and the background.
class FoggyBoxes : public GlRendering {
protected:
    void SetUp() override {
        GlRendering::SetUp();
        RenderSettings::fog = true;
        RenderSettings::fogMode = FogMode::ExponentialSquared;
        RenderSettings::fogDensity = 0.04f;
        RenderSettings::fogColor = {0.35f, 0.40f, 0.45f, 1.0f};
        RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1.0f};
        eye = AddCamera({0, 1, -6});
        eye->backgroundColor = RenderSettings::fogColor;
        AddShape(PrimitiveShape::Box, {0, 1, 0}, glm::vec3(1), near);
        AddShape(PrimitiveShape::Box, {12, 1, 60}, glm::vec3(4), far);
        AddShape(PrimitiveShape::Box, {-4, 1, 4}, glm::vec3(1), glow, 1.0f);
        AddShape(PrimitiveShape::Plane, {0, 0, 0}, glm::vec3(10), floor);
        lamp.position = {0, 1, -2.5f};
        lamp.range = 6.0f;
        lamp.intensity = 1.5f;
        AddLight(lamp);
    }

    void ExpectTheScene(const PngFile& image) {
        glm::vec3 eyePos = eye->transform().position();
        glm::vec3 nearFace(0, 1, -0.5f), glowFace(-4, 1, 3.5f), farFace(12, 1, 58);
        ExpectColour(PixelAt(image, *eye, nearFace),
                     ExpectedColour(near, 0.0f, nearFace, {0, 0, -1}, eyePos, {lamp}), "lit box");
        ExpectColour(PixelAt(image, *eye, glowFace),
                     ExpectedColour(glow, 1.0f, glowFace, {0, 0, -1}, eyePos, {}), "emissive box");
        ExpectColour(PixelAt(image, *eye, farFace), glm::vec3(RenderSettings::fogColor),
                     "far box in the fog");
        ExpectColour(PixelAtScreen(image, {320, 350}), glm::vec3(RenderSettings::fogColor), "background");
        glm::vec3 floorPoint(1.5f, 0, -3.0f);
        ExpectColour(PixelAt(image, *eye, floorPoint),
                     ExpectedColour(floor, 0.0f, floorPoint, {0, 1, 0}, eyePos, {lamp}),
                     "floor under the lamp");
    }

    Camera* eye = nullptr;
    LightData lamp;
    glm::vec3 near{0.8f, 0.3f, 0.2f}, far{0.2f, 0.8f, 0.2f}, glow{0.1f, 0.2f, 0.9f}, floor{0.5f, 0.5f, 0.5f};
};

TEST_F(FoggyBoxes, PixelsMatchTheLightingAndFog) {
    PngFile image = Shoot();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 360);
    EXPECT_EQ(Screen::width(), 640);
    ExpectTheScene(image);
    EXPECT_EQ(renderer->stats().lightsInFrame, 1);
}

TEST_F(FoggyBoxes, HalfRenderScaleDrawsTheSamePicture) {
    renderer->SetRenderScale(0.5f);
    PngFile image = Shoot();
    ASSERT_EQ(image.width, 640);  // the window keeps its size; only the 3D view is smaller
    ExpectTheScene(image);
}

// Each fog formula, as the scene's settings give it, on emissive boxes near, halfway and far.
struct FogCase {
    FogMode mode;
    float density, start, end;
    const char* name;
};

class FogModes : public GlRendering, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogModes, FadeBoxesByDistanceAsTheSettingsSay) {
    const FogCase& c = GetParam();
    RenderSettings::fog = true;
    RenderSettings::fogMode = c.mode;
    RenderSettings::fogDensity = c.density;
    RenderSettings::fogStartDistance = c.start;
    RenderSettings::fogEndDistance = c.end;
    RenderSettings::fogColor = {0.3f, 0.35f, 0.4f, 1.0f};
    RenderSettings::ambientLight = {0, 0, 0, 1};
    const glm::vec3 eyeAt(1, 0.5f, -2);
    Camera* eye = AddCamera(eyeAt);
    eye->backgroundColor = {0, 0, 0, 1};
    const glm::vec3 colour(0.9f, 0.5f, 0.1f);
    for (float z : {3.0f, 10.0f, 22.0f}) {
        AddShape(PrimitiveShape::Box, {(z - 10.0f) * 0.35f, 0, z + 0.5f}, glm::vec3(1), colour, 1.0f);
    }
    PngFile image = Shoot();
    for (float z : {3.0f, 10.0f, 22.0f}) {
        glm::vec3 face((z - 10.0f) * 0.35f, 0.1f, z);
        glm::vec3 want = ExpectedColour(colour, 1.0f, face, {0, 0, -1}, eyeAt, {});
        ExpectColour(PixelAt(image, *eye, face), want, (std::string(c.name) + " at " + std::to_string(z) + " m").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(All, FogModes,
                         ::testing::Values(FogCase{FogMode::Linear, 0.0f, 2.0f, 25.0f, "Linear"},
                                           FogCase{FogMode::Exponential, 0.08f, 0.0f, 0.0f, "Exponential"},
                                           FogCase{FogMode::ExponentialSquared, 0.06f, 0.0f, 0.0f,
                                                   "ExponentialSquared"}),
                         [](const ::testing::TestParamInfo<FogCase>& info) { return std::string(info.param.name); });

TEST_F(GlRendering, SpotLightsOnlyLightInsideTheirCone) {
    RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1.0f};
    Camera* eye = AddCamera({0, 6, 0}, {90, 0, 0});  // looking straight down at the floor
    eye->backgroundColor = {0, 0, 0, 1};
    glm::vec3 grey(0.8f);
    AddShape(PrimitiveShape::Plane, {0, 0, 0}, glm::vec3(2), grey);
    LightData spot;
    spot.type = LightType::Spot;
    spot.position = {0, 4, 0};
    spot.range = 10.0f;
    spot.spotAngle = 40.0f;
    Light* l = AddLight(spot);
    l->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));  // shining down
    LightData lamp;  // a faint point light beside it, shaded in the same pass
    lamp.position = {-3, 2, 0};
    lamp.range = 12.0f;
    lamp.intensity = 0.3f;
    AddLight(lamp);
    PngFile image = Shoot();
    glm::vec3 eyePos = eye->transform().position();
    ExpectColour(PixelAt(image, *eye, {0, 0, 0}),
                 ExpectedColour(grey, 0, {0, 0, 0}, {0, 1, 0}, eyePos, {spot, lamp}), "under the spot");
    // 3 units aside from 4 up is 37 degrees off the axis: outside the 20-degree half cone.
    ExpectColour(PixelAt(image, *eye, {3, 0, 0}), ExpectedColour(grey, 0, {3, 0, 0}, {0, 1, 0}, eyePos, {lamp}),
                 "outside the cone");
}

// Beyond the lights shaded per pixel, the others still count (per vertex). Directional lights
// light a face evenly, so both ways give the same colour.
TEST_F(GlRendering, DrawsWithMoreLightsThanPixelLightsGetThemAll) {
    RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1.0f};
    Camera* eye = AddCamera({0, 0, -4});
    eye->backgroundColor = {0, 0, 0, 1};
    glm::vec3 white(0.9f);
    AddShape(PrimitiveShape::Box, {0, 0, 0}, glm::vec3(2), white);
    int count = LightSelector::MaxPixelLights + 2;
    for (int i = 0; i < count; ++i) {
        LightData sun;
        sun.type = LightType::Directional;
        sun.intensity = 0.1f;
        Light* l = AddLight(sun);
        l->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 20.0f * i - 50.0f, 0))));
    }
    PngFile image = Shoot();
    float light = 0.05f;
    for (int i = 0; i < count; ++i) light += 0.1f * std::cos(glm::radians(20.0f * i - 50.0f));
    ExpectColour(PixelAt(image, *eye, {0, 0, -1}), white * light, "box face");
}

TEST_F(GlRendering, LaterCamerasDrawOverEarlierOnesInTheirViewport) {
    Camera* player = AddCamera({0, 1, -5});
    player->backgroundColor = {0, 0, 1, 1};
    Camera* hiding = AddCamera({0, 1, 5}, {0, 180, 0});
    hiding->depth = 1;
    hiding->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    hiding->backgroundColor = {1, 0, 1, 1};
    AddShape(PrimitiveShape::Sphere, {0, 1, 0}, glm::vec3(2), {0, 1, 0}, 1.0f);
    RenderSettings::ambientLight = {0, 0, 0, 1};
    PngFile image = Shoot();
    ExpectColour(PixelAtScreen(image, {20, 20}), {0, 0, 1}, "player camera's background");
    ExpectColour(PixelAtScreen(image, {630, 350}), {1, 0, 1}, "hiding camera's background");
    ExpectColour(PixelAtScreen(image, {300, 160}), {0, 1, 0}, "sphere by the player camera");
    ExpectColour(PixelAtScreen(image, {480, 270}), {0, 1, 0}, "sphere by the hiding camera");
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(GlRendering, CamerasCanLeaveOutTheFog) {
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.06f;
    RenderSettings::fogColor = {0.3f, 0.3f, 0.3f, 1.0f};
    Camera* above = AddCamera({0, 110, 0}, {90, 0, 0});  // a minimap's view of the house
    above->orthographic = true;
    above->backgroundColor = {0, 0, 0, 1};
    AddShape(PrimitiveShape::Box, {0, 0, 0}, glm::vec3(4), {1, 0, 0}, 1.0f);
    struct Case {
        bool fog;
        glm::vec3 expected;
    } cases[] = {{true, {0.3f, 0.3f, 0.3f}}, {false, {1.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        above->fog = c.fog;
        ExpectColour(PixelAt(Shoot(), *above, {0, 2, 0}), c.expected, c.fog ? "fogged" : "clear");
    }
}

TEST_F(GlRendering, CamerasDrawOnlyTheirLayersAndBlendSeeThroughColours) {
    RenderSettings::ambientLight = {0, 0, 0, 1};
    Camera* eye = AddCamera({0, 0, -5});
    eye->backgroundColor = {0, 0, 0, 1};
    eye->cullingMask = ~(1u << 5);
    AddShape(PrimitiveShape::Box, {-1.5f, 0, 0}, glm::vec3(1), {1, 1, 1}, 1.0f)->gameObject().layer = 5;
    AddShape(PrimitiveShape::Box, {1.5f, 0, 2}, glm::vec3(1), {0, 0, 1}, 1.0f);
    MeshRenderer* glass = AddShape(PrimitiveShape::Box, {1.5f, 0, 0}, {1.5f, 1.5f, 0.1f}, {1, 0, 0}, 1.0f);
    glass->color.a = 0.5f;
    PngFile image = Shoot();
    ExpectColour(PixelAt(image, *eye, {-1.5f, 0, -0.5f}), {0, 0, 0}, "box on a layer the camera leaves out");
    ExpectColour(PixelAt(image, *eye, {1.5f, 0, -0.05f}), {0.5f, 0, 0.5f},
                 "blue box behind half-clear red glass");
    ExpectColour(PixelAt(image, *eye, {2.2f, 0.6f, -0.05f}), {0.5f, 0, 0}, "glass over the background");
}

TEST_F(GlRendering, WhatSolidWallsHideIsNotDrawnButADoorwayStillShowsWhatIsBeyond) {
    RenderSettings::ambientLight = {0, 0, 0, 1};
    Camera* eye = AddCamera({0, 1.5f, 0});
    eye->backgroundColor = {0, 0, 0, 1};
    // A wall 4 m ahead with a doorway 1 m wide, a chest behind the wall and one beyond the doorway.
    AddShape(PrimitiveShape::Box, {-2.25f, 1.5f, 4}, {3.5f, 3, 0.2f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    AddShape(PrimitiveShape::Box, {2.25f, 1.5f, 4}, {3.5f, 3, 0.2f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    AddShape(PrimitiveShape::Box, {-2, 1, 7}, glm::vec3(1), {1, 0, 0}, 1.0f);
    AddShape(PrimitiveShape::Sphere, {0, 1.5f, 9}, glm::vec3(1), {0, 0, 1}, 1.0f);
    PngFile image = Shoot();
    EXPECT_EQ(renderer->stats().occluded, 1);
    EXPECT_EQ(renderer->stats().draws, 3);
    ExpectColour(PixelAt(image, *eye, {-2, 1.5f, 3.9f}), {0.5f, 0.5f, 0.5f}, "wall in front of the chest");
    ExpectColour(PixelAt(image, *eye, {0, 1.5f, 8.5f}), {0, 0, 1}, "ball seen through the doorway");
}

// Walls and floors under several lamps are drawn face by face and in lit tiles, each with its own
// transform: where two pieces meet, no crack may let the background through.
TEST_F(GlRendering, ARoomSeenFromInsideShowsNoBackgroundBetweenItsLitFacesAndTiles) {
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    Camera* eye = AddCamera({0.3f, 1.4f, -2.2f}, {12, 17, 0});
    eye->backgroundColor = {1, 0, 1, 1};
    const glm::vec3 wall(0.6f, 0.55f, 0.5f);
    AddShape(PrimitiveShape::Box, {0, -0.1f, 0}, {8, 0.2f, 8}, wall);
    AddShape(PrimitiveShape::Box, {0, 3.1f, 0}, {8, 0.2f, 8}, wall);
    AddShape(PrimitiveShape::Box, {-4.1f, 1.5f, 0}, {0.2f, 3.4f, 8}, wall);
    AddShape(PrimitiveShape::Box, {4.1f, 1.5f, 0}, {0.2f, 3.4f, 8}, wall);
    AddShape(PrimitiveShape::Box, {0, 1.5f, -4.1f}, {8.4f, 3.4f, 0.2f}, wall);
    AddShape(PrimitiveShape::Box, {0, 1.5f, 4.1f}, {8.4f, 3.4f, 0.2f}, wall);
    AddShape(PrimitiveShape::Sphere, {1, 1, 1}, glm::vec3(0.8f), {0.2f, 0.4f, 0.9f});
    AddShape(PrimitiveShape::Capsule, {-1.5f, 1, 2}, glm::vec3(0.6f), {0.9f, 0.3f, 0.2f});
    MeshRenderer* turned = AddShape(PrimitiveShape::Box, {0.5f, 0.5f, 2.5f}, {1.2f, 1, 0.7f}, {0.3f, 0.8f, 0.3f});
    turned->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 35, 10))));
    // Several lamps, so the walls and floor are drawn face by face and in lit tiles.
    for (glm::vec3 at : {glm::vec3(-2, 2.5f, -2), glm::vec3(2, 2.5f, 2), glm::vec3(2, 2.5f, -2), glm::vec3(-2, 1, 3)}) {
        LightData lamp;
        lamp.position = at;
        lamp.range = 5.0f;
        lamp.intensity = 1.2f;
        AddLight(lamp);
    }
    PngFile image = Shoot();
    int background = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] > 200 && p[1] < 50 && p[2] > 200) ++background;
        }
    EXPECT_EQ(background, 0) << "pixels of the background showing inside a closed room";
}

// Two surfaces at the same depth: the thing nearer by its middle shows (near-to-far order under a
// strict depth test), whatever order they were made in.
TEST_F(GlRendering, OfTwoSurfacesAtTheSameDepthTheNearerThingShows) {
    RenderSettings::ambientLight = {0, 0, 0, 1};
    Camera* eye = AddCamera({0, 0, -5});
    eye->backgroundColor = {0, 0, 0, 1};
    // The same front face at z = 0: a deep blue block, and a thin red panel made after it.
    AddShape(PrimitiveShape::Box, {0, 0, 1.0f}, {2, 2, 2.0f}, {0, 0, 1}, 1.0f);
    AddShape(PrimitiveShape::Box, {0, 0, 0.1f}, {2, 2, 0.2f}, {1, 0, 0}, 1.0f);
    PngFile image = Shoot();
    ExpectColour(PixelAt(image, *eye, {0.3f, -0.2f, 0}), {1, 0, 0}, "thin panel over the block's face");
}

TEST_F(GlRendering, DebugLinesShowOverTheView) {
    Camera* eye = AddCamera({0, 0, -5});
    eye->backgroundColor = {0, 0, 0, 1};
    AddShape(PrimitiveShape::Box, {0, 0, 0}, glm::vec3(3), {0, 0, 1}, 1.0f);
    struct Case {
        glm::vec3 from, to, colour;
        const char* what;
    } cases[] = {
        {{-4, 0.2f, -2}, {4, 0.2f, -2}, {1, 1, 0}, "line in front of the box"},
        {{-4, 1.1f, 5}, {4, 1.1f, 5}, {1, 0, 1}, "line behind the box, still shown"},
    };
    for (const Case& c : cases) renderer->debugLines().Add(c.from, c.to, glm::vec4(c.colour, 1));
    PngFile image = Shoot();
    for (const Case& c : cases) {
        // A line one pixel wide: look a pixel above and below where it should be.
        glm::vec3 s = eye->WorldToScreenPoint((c.from + c.to) * 0.5f + glm::vec3(0.3f, 0, 0));
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            found |= PixelAtScreen(image, {s.x, s.y + dy}) == glm::ivec3(glm::round(c.colour * 255.0f));
        EXPECT_TRUE(found) << c.what;
    }
    EXPECT_TRUE(renderer->debugLines().empty());  // one frame's lines only
}

TEST_F(GlRendering, TextureCamerasRedrawAtTheirOwnRate) {
    AddCamera({0, 1, -5});
    Camera* minimap = AddCamera({0, 50, 0}, {90, 0, 0});
    minimap->orthographic = true;
    minimap->targetTexture = std::make_shared<RenderTexture>(64, 64);
    renderer->SetTextureCameraInterval(1.0f / 15.0f);
    // Something on the map moves every frame, so every due redraw shows a new picture.
    MeshRenderer* walker = AddShape(PrimitiveShape::Box, {0, 0, 0}, glm::vec3(1), {0.8f, 0.2f, 0.2f});
    std::vector<int> perFrame;
    for (int i = 0; i < 9; ++i) {
        walker->transform().SetPosition({0.1f * i, 0, 0});
        world.Frames(1);
        perFrame.push_back(renderer->stats().cameras);
    }
    // 60 frames a second: the minimap every fourth frame, the player's view every frame.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 1, 1, 1, 2, 1, 1, 1, 2}));
}

// Things the player can take glow: faintly where they face the eye, most at their outline, in a
// warm tint, even with no light at all; a shape without the glow stays black.
TEST_F(GlRendering, TheRimGlowLightsAShapeInTheDarkMostAtItsOutline) {
    RenderSettings::ambientLight = {0, 0, 0, 1};
    Camera* eye = AddCamera({0, 0, -5});
    eye->backgroundColor = {0, 0, 0, 1};
    MeshRenderer* ball = AddShape(PrimitiveShape::Sphere, {0, 0, 0}, glm::vec3(2), {0.5f, 0.5f, 0.5f});
    const glm::vec3 front{0, 0, -1};
    const glm::vec3 nearOutline{0.85f, 0, -0.527f};  // on the sphere, seen at a slant

    ExpectColour(PixelAt(Shoot(), *eye, front), {0, 0, 0}, "no glow");
    ball->rim = 1.0f;
    PngFile frame = Shoot();
    const glm::vec3 warm{1.0f, 0.84f, 0.5f};
    ExpectColour(PixelAt(frame, *eye, front), 0.3f * warm, "facing the eye");
    const glm::ivec3 edge = PixelAt(frame, *eye, nearOutline);
    EXPECT_GT(edge.r, 120) << "towards the outline the glow grows";
    EXPECT_GT(edge.r, edge.g);
    EXPECT_GT(edge.g, edge.b);
}

TEST_F(GlRendering, TextureCamerasKeepTheirPictureWhileNothingInTheirViewChanges) {
    Camera* eye = AddCamera({0, 1, -5});
    eye->backgroundColor = {0, 0, 0, 1};
    Camera* minimap = AddCamera({0, 50, 0}, {90, 0, 0});
    minimap->orthographic = true;
    minimap->orthographicSize = 4.0f;
    minimap->backgroundColor = {0, 0, 0, 1};
    minimap->targetTexture = std::make_shared<RenderTexture>(64, 64);
    renderer->SetTextureCameraInterval(0.0f);
    MeshRenderer* onMap = AddShape(PrimitiveShape::Box, {0, 0, 0}, glm::vec3(1), {0.8f, 0.2f, 0.2f});
    MeshRenderer* offMap = AddShape(PrimitiveShape::Box, {30, 0, 0}, glm::vec3(1), {0.2f, 0.8f, 0.2f});
    // The map shows what it saw last: drawn once, then kept.
    auto mapDrawn = [&] {
        world.Frames(1);
        return renderer->stats().cameras == 2;
    };
    EXPECT_TRUE(mapDrawn());
    EXPECT_FALSE(mapDrawn());
    offMap->transform().SetPosition({31, 0, 0});  // outside the map's view
    EXPECT_FALSE(mapDrawn());
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a box on the map moves",
         [&] {
             onMap->transform().SetPosition({1, 0, 0});
         }},
        {"a box on the map changes colour",
         [&] {
             onMap->color = {0.1f, 0.1f, 0.9f, 1.0f};
         }},
        {"the map's camera moves",
         [&] {
             minimap->transform().SetPosition({0.5f, 50, 0});
         }},
        {"a light comes on", [&] { AddLight(LightData{}); }},
        {"an object comes into view",
         [&] {
             offMap->transform().SetPosition({2, 0, 0});
         }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(mapDrawn()) << c.what;
        EXPECT_FALSE(mapDrawn()) << c.what << ", next frame";
    }
}

}  // namespace
}  // namespace qm
