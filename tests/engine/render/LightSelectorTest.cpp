#include "engine/render/CameraProjection.h"
#include "engine/render/Frustum.h"
#include "engine/render/LightSelector.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qm {
namespace {

LightData Point(glm::vec3 position, float intensity = 1.0f, float range = 10.0f) {
    LightData l;
    l.position = position;
    l.intensity = intensity;
    l.range = range;
    return l;
}

// A camera at the origin looking along +Z.
class LightSelection : public ::testing::Test {
protected:
    CameraProjection camera;
    Frustum view{camera.ViewProjection()};
};

TEST_F(LightSelection, KeepsAtMostTheConstantMaximumAndPrefersTheNearest) {
    std::vector<LightData> lights;
    for (int i = 0; i < 20; ++i) lights.push_back(Point({0, 0, 2.0f + 3.0f * (19 - i)}));
    std::vector<int> chosen = LightSelector::SelectForCamera(lights, camera.position, view);
    ASSERT_EQ(chosen.size(), static_cast<size_t>(LightSelector::MaxLights));
    // The last lights of the list are the nearest ones.
    for (int i : chosen) EXPECT_GE(i, 20 - LightSelector::MaxLights);
}

TEST_F(LightSelection, DropsLightsThatCannotShowAndRanksTheRest) {
    LightData sun;
    sun.type = LightType::Directional;
    sun.intensity = 0.2f;
    std::vector<LightData> lights = {
        Point({0, 0, 20}, 1.0f),         // 0: ahead, far
        Point({0, 0, -30}, 5.0f, 5.0f),  // 1: behind the camera, out of reach of the view
        Point({0, 0, 4}, 0.0f),          // 2: switched off
        Point({0, 0, 5}, 1.0f),          // 3: ahead, near
        Point({0, 0, 5}, 3.0f),          // 4: as near, brighter
        sun,                             // 5: directional comes first
        Point({0, 0, -4}, 1.0f, 6.0f),   // 6: behind, but its light reaches into the view
    };
    std::vector<int> chosen = LightSelector::SelectForCamera(lights, camera.position, view);
    EXPECT_EQ(chosen, (std::vector<int>{5, 4, 6, 3, 0}));
}

TEST_F(LightSelection, DrawsGetOnlyTheLightsWhoseRangeReachesThem) {
    LightData sun;
    sun.type = LightType::Directional;
    std::vector<LightData> lights = {Point({0, 0, 10}, 1.0f, 3.0f), sun, Point({5, 0, 10}, 1.0f, 3.0f)};
    std::vector<int> selected = {1, 0, 2};
    struct Case {
        glm::vec3 boxMin, boxMax;
        std::vector<int> expected;
    } cases[] = {
        {{-0.5f, -0.5f, 12.5f}, {0.5f, 0.5f, 13.5f}, {1, 0}},   // 2.5 from light 0
        {{2.0f, -1.0f, 9.0f}, {3.0f, 1.0f, 11.0f}, {1, 0, 2}},  // between both
        {{20, 0, 0}, {21, 1, 1}, {1}},                          // only the sun
    };
    std::vector<int> out;
    for (const auto& c : cases) {
        LightSelector::LightsReaching(lights, selected, c.boxMin, c.boxMax, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(LightSelection, DrawsListTheirLightsStrongestFirst) {
    std::vector<LightData> lights = {
        Point({0, 0, 8}, 1.0f, 10.0f),  // 0: 8 away
        Point({0, 0, 3}, 1.0f, 10.0f),  // 1: 3 away
        Point({0, 0, 6}, 4.0f, 10.0f),  // 2: 6 away but bright
    };
    std::vector<int> out;
    LightSelector::LightsReaching(lights, {0, 1, 2}, glm::vec3(-0.5f), glm::vec3(0.5f), out);
    // Strength at the box: 1 * (1 - 7.5^2/100)^2 = 0.19, 1 * (1 - 2.5^2/100)^2 = 0.88, 4 * (1 - 5.5^2/100)^2
    // = 1.95
    EXPECT_EQ(out, (std::vector<int>{2, 1, 0}));
}

TEST_F(LightSelection, FrustumSeesWhatIsAheadOnly) {
    EXPECT_TRUE(view.IntersectsBox({-1, -1, 4}, {1, 1, 6}));
    EXPECT_FALSE(view.IntersectsBox({-1, -1, -6}, {1, 1, -4}));
    EXPECT_FALSE(view.IntersectsBox({-1, -1, 250}, {1, 1, 260}));  // beyond the far plane
    EXPECT_FALSE(view.IntersectsSphere({50, 0, 5}, 1.0f));
    EXPECT_TRUE(view.IntersectsSphere({50, 0, 5}, 48.0f));
}

}  // namespace
}  // namespace qm
