#include "engine/render/OcclusionBuffer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace qm {
namespace {

glm::mat4 BoxAt(glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

struct Bounds {
    glm::vec3 lo, hi;
};

Bounds Around(glm::vec3 centre, glm::vec3 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

CameraProjection EyeAt(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    CameraProjection camera;
    camera.position = position;
    camera.rotation = glm::quat(glm::radians(eulerDegrees));
    camera.pixelRect = {0, 0, 1280, 720};
    return camera;
}

// A corridor's end wall 6 m ahead, 8 m wide and 3 m high, with a doorway cut in it: the wall
// is two boxes either side of a gap.
void AddWallWithDoorway(OcclusionBuffer& buffer, float gap) {
    float side = (8.0f - gap) * 0.5f;
    buffer.AddBox(BoxAt({-(gap + side) * 0.5f, 1.5f, 6.0f}, {side, 3.0f, 0.2f}));
    buffer.AddBox(BoxAt({(gap + side) * 0.5f, 1.5f, 6.0f}, {side, 3.0f, 0.2f}));
}

TEST(OcclusionBuffer, HidesOnlyWhatLiesWhollyBehindSolidBoxes) {
    struct Case {
        const char* what;
        Bounds box;
        bool hidden;
    };
    const Case cases[] = {
        {"a chest behind the wall", Around({-2.5f, 0.5f, 9.0f}, glm::vec3(1.0f)), true},
        {"a chest in the doorway's line of sight", Around({0.0f, 0.5f, 12.0f}, glm::vec3(1.0f)), false},
        {"a chest behind the wall's edge by the doorway", Around({-0.9f, 0.5f, 9.0f}, glm::vec3(1.0f)), false},
        {"a chest on this side of the wall", Around({-2.5f, 0.5f, 4.0f}, glm::vec3(1.0f)), false},
        {"a lamp above the wall's top", Around({-2.5f, 4.5f, 9.0f}, glm::vec3(0.5f)), false},
        {"a picture flush on the wall's face", Around({-2.5f, 1.5f, 5.875f}, {1.0f, 1.0f, 0.05f}), false},
        {"a box through the near plane", Around({0.0f, 1.5f, 0.0f}, glm::vec3(1.0f)), false},
    };
    OcclusionBuffer buffer;
    buffer.Begin(EyeAt({0.0f, 1.5f, 0.0f}));
    AddWallWithDoorway(buffer, 1.0f);
    for (const Case& c : cases) EXPECT_EQ(buffer.Hides(c.box.lo, c.box.hi), c.hidden) << c.what;
}

TEST(OcclusionBuffer, AGapNarrowerThanAPixelStillShowsWhatIsBehindIt) {
    OcclusionBuffer buffer;
    buffer.Begin(EyeAt({0.0f, 1.5f, 0.0f}));
    // A crack of 2 cm at 6 m is a tenth of a buffer pixel, and a thin post behind it.
    AddWallWithDoorway(buffer, 0.02f);
    Bounds post = Around({0.0f, 1.5f, 9.0f}, {0.01f, 3.0f, 0.01f});
    EXPECT_FALSE(buffer.Hides(post.lo, post.hi));
    // Without the crack the post is hidden.
    buffer.AddBox(BoxAt({0.0f, 1.5f, 6.0f}, {1.0f, 3.0f, 0.2f}));
    EXPECT_TRUE(buffer.Hides(post.lo, post.hi));
}

TEST(OcclusionBuffer, NoFaceIsHiddenByTheBoxItBelongsTo) {
    // Standing on a storey's slab: its top face is drawn as tiles, each a part of the face
    // itself; and the faces of a wall ahead and to the side, seen at a slant.
    const glm::vec3 slabCentre(0.0f, -0.1f, 20.0f), slabSize(46.0f, 0.2f, 46.0f);
    const glm::vec3 wallCentre(6.0f, 1.5f, 25.0f), wallSize(0.25f, 3.0f, 30.0f);
    for (float pitch : {5.0f, 20.0f, 45.0f}) {
        OcclusionBuffer buffer;
        buffer.Begin(EyeAt({0.0f, 1.6f, 0.0f}, {pitch, 20.0f, 0.0f}));
        buffer.AddBox(BoxAt(slabCentre, slabSize));
        buffer.AddBox(BoxAt(wallCentre, wallSize));
        for (float z = 1.0f; z < 40.0f; z += 1.5f) {
            for (float x = -20.0f; x < 5.0f; x += 2.5f) {
                glm::vec3 lo(x, 0.0f, z), hi(x + 1.5f, 0.0f, z + 1.5f);  // a tile of the slab's top
                EXPECT_FALSE(buffer.Hides(lo, hi)) << "tile at " << x << ", " << z << ", pitch " << pitch;
            }
            glm::vec3 lo(wallCentre.x - 0.125f, 0.0f, z), hi(wallCentre.x - 0.125f, 3.0f, z + 1.5f);
            EXPECT_FALSE(buffer.Hides(lo, hi)) << "wall face at " << z << ", pitch " << pitch;
        }
    }
}

TEST(OcclusionBuffer, BoxesSeenFromInsideHideNothing) {
    OcclusionBuffer buffer;
    buffer.Begin(EyeAt({0.0f, 1.5f, 0.0f}));
    // A solid block around the camera (the camera is in a wall): GL culls all its faces.
    buffer.AddBox(BoxAt({0.0f, 1.5f, 0.0f}, glm::vec3(4.0f)));
    Bounds beyond = Around({0.0f, 1.5f, 10.0f}, glm::vec3(1.0f));
    EXPECT_FALSE(buffer.Hides(beyond.lo, beyond.hi));
}

TEST(OcclusionBuffer, AFloorReachingBehindTheCameraHidesTheStoreyBelow) {
    OcclusionBuffer buffer;
    // Standing on a slab and looking down the room: the slab runs out behind the camera.
    buffer.Begin(EyeAt({0.0f, 1.6f, 0.0f}, {30.0f, 0.0f, 0.0f}));
    buffer.AddBox(BoxAt({0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}));
    Bounds below = Around({0.0f, -1.5f, 4.0f}, glm::vec3(1.0f));
    Bounds onIt = Around({0.0f, 0.5f, 4.0f}, glm::vec3(1.0f));
    EXPECT_TRUE(buffer.Hides(below.lo, below.hi));
    EXPECT_FALSE(buffer.Hides(onIt.lo, onIt.hi));
}

TEST(OcclusionBuffer, TurnedAndMirroredBoxesCoverLikePlainOnes) {
    const glm::mat4 turns[] = {
        glm::rotate(BoxAt({0.0f, 1.5f, 6.0f}, {8.0f, 3.0f, 0.2f}), glm::radians(20.0f), glm::vec3(0, 1, 0)),
        BoxAt({0.0f, 1.5f, 6.0f}, {-8.0f, 3.0f, 0.2f}),
        BoxAt({0.0f, 1.5f, 6.0f}, {8.0f, 3.0f, -0.2f}),
    };
    for (const glm::mat4& wall : turns) {
        OcclusionBuffer buffer;
        buffer.Begin(EyeAt({0.0f, 1.5f, 0.0f}));
        buffer.AddBox(wall);
        Bounds behind = Around({0.0f, 1.5f, 10.0f}, glm::vec3(1.0f));
        EXPECT_TRUE(buffer.Hides(behind.lo, behind.hi));
    }
}

TEST(OcclusionBuffer, AnOverheadMapCameraSeesThroughNothingButWhatIsOnTop) {
    CameraProjection map = EyeAt({0.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    map.orthographic = true;
    map.orthographicSize = 10.0f;
    map.pixelRect = {0, 0, 256, 256};
    OcclusionBuffer buffer;
    buffer.Begin(map);
    EXPECT_EQ(buffer.height(), OcclusionBuffer::Width);
    buffer.AddBox(BoxAt({0.0f, 3.0f, 0.0f}, {6.0f, 0.2f, 6.0f}));  // a roof slab
    Bounds under = Around({0.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
    Bounds beside = Around({5.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
    Bounds above = Around({0.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
    EXPECT_TRUE(buffer.Hides(under.lo, under.hi));
    EXPECT_FALSE(buffer.Hides(beside.lo, beside.hi));
    EXPECT_FALSE(buffer.Hides(above.lo, above.hi));
}

TEST(OcclusionBuffer, AnOverheadMapCameraSeesEveryTileOfASlabsTop) {
    // A house's map camera far above a storey's slab, whose top is drawn in tiles.
    CameraProjection map = EyeAt({6.27f, 113.21f, 19.01f}, {90.0f, 0.0f, 0.0f});
    map.orthographic = true;
    map.orthographicSize = 11.0f;
    map.nearClip = 1.0f;
    map.pixelRect = {0, 0, 256, 256};
    OcclusionBuffer buffer;
    buffer.Begin(map);
    buffer.AddBox(BoxAt({10.5f, 5.9f, 15.0f}, {21.0f, 0.2f, 12.0f}));
    for (float x = 0.0f; x < 20.0f; x += 2.625f)
        for (float z = 9.0f; z < 20.0f; z += 1.5f)
            EXPECT_FALSE(buffer.Hides({x, 6.0f, z}, {x + 2.625f, 6.0f, z + 1.5f})) << "tile at " << x << ", " << z;
}

}  // namespace
}  // namespace qm
