#include "engine/render/BoxFaces.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace qm {
namespace {

SceneDraw Box(glm::vec3 centre, glm::vec3 size) {
    SceneDraw d;
    d.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
    d.boundsMin = centre - glm::abs(size) * 0.5f;
    d.boundsMax = centre + glm::abs(size) * 0.5f;
    return d;
}

LightData RoomLamp(glm::vec3 position, float range) {
    LightData l;
    l.position = position;
    l.range = range;
    return l;
}

constexpr int MinusX = 0, PlusX = 1, MinusY = 2, PlusY = 3, MinusZ = 4, PlusZ = 5;

TEST(BoxFaces, FacesTowardsTheCameraOnly) {
    struct Case {
        glm::vec3 scale;  // a negative one mirrors the box: its local faces swap sides
        glm::vec3 eye;
        bool orthographic;
        int expected;
    };
    const Case cases[] = {
        {{2, 2, 2}, {0, 0, -5}, false, 1 << MinusZ},
        {{2, 2, 2}, {4, 3, 0}, false, 1 << PlusX | 1 << PlusY},
        {{2, 2, 2}, {-4, -3, 4}, false, 1 << MinusX | 1 << MinusY | 1 << PlusZ},
        {{-2, 2, 2}, {4, 0, 0}, false, 1 << MinusX},  // local -x lies on the world's +x side
        {{2, 2, 2}, {30, 50, 0}, true, 1 << PlusY},   // looking straight down from anywhere
    };
    for (const Case& c : cases) {
        SceneDraw d = Box({0, 0, 0}, c.scale);
        CameraProjection camera;
        camera.position = c.eye;
        camera.orthographic = c.orthographic;
        if (c.orthographic) camera.rotation = glm::quat(glm::radians(glm::vec3(90, 0, 0)));
        EXPECT_TRUE(BoxFaces::AxisAligned(d));
        EXPECT_EQ(BoxFaces::FacingCamera(d, camera), c.expected) << "eye " << c.eye.x << "," << c.eye.y;
    }
    SceneDraw turned = Box({0, 0, 0}, {2, 2, 2});
    turned.model = glm::rotate(turned.model, 0.3f, glm::vec3(0, 1, 0));
    EXPECT_FALSE(BoxFaces::AxisAligned(turned));
    // Walls and slabs go by faces; furniture stays one draw, and so does a turned wall.
    EXPECT_TRUE(BoxFaces::WorthDrawingByFaces(Box({0, 1.5f, 0}, {12, 3, 0.25f})));
    EXPECT_FALSE(BoxFaces::WorthDrawingByFaces(Box({0, 0.5f, 0}, {1.2f, 1, 0.6f})));
    SceneDraw turnedWall = Box({0, 1.5f, 0}, {12, 3, 0.25f});
    turnedWall.model = glm::rotate(turnedWall.model, 0.3f, glm::vec3(0, 1, 0));
    EXPECT_FALSE(BoxFaces::WorthDrawingByFaces(turnedWall));
}

TEST(BoxFaces, EachFaceGetsTheLightsInFrontOfItThatReachIt) {
    // A wall along x; one lamp on each side, one beyond its end, one too far away.
    SceneDraw wall = Box({0, 1.5f, 0}, {10, 3, 0.25f});
    std::vector<LightData> lights = {RoomLamp({0, 1.5f, -2}, 5), RoomLamp({1, 1.5f, 2}, 5),
                                     RoomLamp({7, 1.5f, 0}, 5), RoomLamp({0, 1.5f, -9}, 5)};
    std::vector<int> selected = {0, 1, 2, 3};
    struct Case {
        int face;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {MinusZ, {0}}, {PlusZ, {1}}, {PlusX, {2}}, {MinusX, {}}, {PlusY, {}},  // the lamps hang below its top
    };
    std::vector<int> got;
    for (const Case& c : cases) {
        BoxFaces::LightsOfFace(wall, c.face, lights, selected, got);
        EXPECT_EQ(got, c.expected) << "face " << c.face;
    }
}

TEST(BoxFaces, CrowdedFacesAreTiledWithoutGapsOrOverlaps) {
    // A 42 m floor under seven lamps.
    SceneDraw floor = Box({0, -0.1f, 0}, {42, 0.2f, 6});
    std::vector<LightData> lights;
    std::vector<int> selected;
    for (int i = 0; i < 7; ++i) {
        lights.push_back(RoomLamp({-18.0f + 6.0f * i, 1.5f, 0}, 5.0f));
        selected.push_back(i);
    }
    std::vector<BoxFaces::Tile> tiles;
    ASSERT_TRUE(BoxFaces::Tiles(floor, PlusY, lights, selected, tiles));
    float area = 0.0f;
    std::vector<int> reaching;
    for (const BoxFaces::Tile& t : tiles) {
        EXPECT_EQ(t.face, PlusY);
        EXPECT_FLOAT_EQ(t.box.boundsMin.y, floor.boundsMin.y);  // cut across the face only
        EXPECT_FLOAT_EQ(t.box.boundsMax.y, floor.boundsMax.y);
        glm::vec3 size = t.box.boundsMax - t.box.boundsMin;
        area += size.x * size.z;
        BoxFaces::LightsOfFace(t.box, t.face, lights, selected, reaching);
        EXPECT_LE(static_cast<int>(reaching.size()), BoxFaces::TargetLights);
        // The tile's own model draws exactly its box.
        glm::vec3 corner = glm::vec3(t.box.model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        EXPECT_NEAR(glm::distance(corner, t.box.boundsMax), 0.0f, 1e-4f);
        for (const BoxFaces::Tile& o : tiles) {
            if (&o == &t) continue;
            glm::vec3 lo = glm::max(t.box.boundsMin, o.box.boundsMin),
                      hi = glm::min(t.box.boundsMax, o.box.boundsMax);
            EXPECT_FALSE(hi.x - lo.x > 1e-4f && hi.z - lo.z > 1e-4f) << "tiles overlap";
        }
    }
    EXPECT_NEAR(area, 42.0f * 6.0f, 1e-3f);
    // A face that few lights reach stays whole (two lamps reach this one), and so does the
    // floor's underside, which none is in front of.
    std::vector<BoxFaces::Tile> none;
    EXPECT_FALSE(BoxFaces::Tiles(Box({3, -0.1f, 0}, {2, 0.2f, 2}), PlusY, lights, selected, none));
    EXPECT_FALSE(BoxFaces::Tiles(floor, MinusY, lights, selected, none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace qm
