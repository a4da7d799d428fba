#include "tests/engine/render/GlRenderFixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::ExpectedColour;
using test::GlRendering;

// The shell of a house: long boxes under many lamps. Each pixel must show exactly the lamps
// that reach it, however many reach the box as a whole.
class LargeBoxes : public GlRendering {
protected:
    void SetUp() override {
        GlRendering::SetUp();
        RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1.0f};
    }
    void Lamp(glm::vec3 position, float range, float intensity = 1.2f) {
        LightData l;
        l.position = position;
        l.range = range;
        l.intensity = intensity;
        AddLight(l);
        lamps.push_back(l);
    }
    std::vector<LightData> lamps;
};

TEST_F(LargeBoxes, AFloorUnderARowOfLampsShowsEachLampWhereItReaches) {
    // Seven lamps in a row over a 42 m floor: far more than a draw shades per pixel.
    Camera* eye = AddCamera({0, 14, 0}, {90, 0, 0});
    eye->backgroundColor = {0, 0, 0, 1};
    eye->fieldOfView = 110.0f;
    const glm::vec3 grey(0.8f);
    AddShape(PrimitiveShape::Box, {0, -0.1f, 0}, {42, 0.2f, 6}, grey);
    for (int i = 0; i < 7; ++i) Lamp({-18.0f + 6.0f * i, 1.5f, 0}, 5.0f);
    PngFile image = Shoot();
    const glm::vec3 eyePos = eye->transform().position();
    for (float x : {-18.0f, -15.0f, -7.0f, 0.0f, 2.5f, 9.0f, 12.0f}) {
        glm::vec3 point(x, 0, 1.0f);
        ExpectColour(PixelAt(image, *eye, point), ExpectedColour(grey, 0.0f, point, {0, 1, 0}, eyePos, lamps),
                     "floor");
    }
}

TEST_F(LargeBoxes, AWallBetweenTwoRoomsIsLitOnEachSideByItsOwnRoomsLamps) {
    const glm::vec3 plaster(0.7f, 0.6f, 0.5f);
    AddShape(PrimitiveShape::Box, {0, 1.5f, 0}, {20, 3, 0.25f}, plaster);
    // A wall along x with a bright lamp and a second one on its -z side, a dim one behind it.
    Lamp({-2, 1.5f, -2}, 6.0f);
    Lamp({2, 1.5f, 2}, 6.0f, 0.4f);
    Lamp({7, 1.5f, -1.5f}, 5.0f);
    for (float z : {-5.0f, 5.0f}) {
        Camera* eye = AddCamera({0, 1.5f, z}, {0, z < 0 ? 0.0f : 180.0f, 0});
        eye->backgroundColor = {0, 0, 0, 1};
        eye->fieldOfView = 100.0f;
        PngFile image = Shoot();
        const float face = z < 0 ? -0.125f : 0.125f;
        const glm::vec3 normal(0, 0, z < 0 ? -1.0f : 1.0f);
        for (float x : {-3.0f, 0.0f, 2.0f, 6.0f}) {
            glm::vec3 point(x, 1.2f, face);
            ExpectColour(PixelAt(image, *eye, point),
                         ExpectedColour(plaster, 0.0f, point, normal, eye->transform().position(), lamps),
                         z < 0 ? "front face" : "back face");
        }
        eye->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace qm
