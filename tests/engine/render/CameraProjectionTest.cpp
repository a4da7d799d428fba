/*
 * Checks the camera's mapping between world, screen and clip space. Poses from a table go through
 * Make and are tested for centre rays and for the way to the screen and back. Single cases then
 * fix the conventions the renderer relies on: screen origin at the bottom left, a left-handed
 * world, depth from -1 to 1, and clockwise front faces.
 */
#include "engine/render/CameraProjection.h"
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace qm {
namespace {

void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct PoseCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;  // pitch, yaw, roll
    bool orthographic;
    glm::vec4 pixelRect;
};

// The table's angles are in degrees and the quaternion wants radians. Clip planes and field of
// view keep their defaults.
CameraProjection Make(const PoseCase& c) {
    CameraProjection p;
    p.position = c.position;
    p.rotation = glm::quat(glm::radians(c.eulerDegrees));
    p.orthographic = c.orthographic;
    p.pixelRect = c.pixelRect;
    return p;
}

class CameraPoses : public ::testing::TestWithParam<PoseCase> {};

TEST_P(CameraPoses, CentreRayRunsAlongForwardFromTheNearPlane) {
    CameraProjection cam = Make(GetParam());
    glm::vec4 r = cam.pixelRect;
    // pixelRect holds the corner in x, y and the size in z, w: the Viewport pose has its centre at
    // (960, 180). The z of 123 is arbitrary and must not change the ray.
    Ray ray = cam.ScreenPointToRay({r.x + r.z / 2, r.y + r.w / 2, 123.0f});
    glm::vec3 forward = cam.rotation * glm::vec3(0, 0, 1);
    ExpectVecNear(ray.direction, forward);
    ExpectVecNear(ray.origin, cam.position + forward * cam.nearClip);
}

TEST_P(CameraPoses, WorldToScreenAndBackIsTheSamePoint) {
    CameraProjection cam = Make(GetParam());
    // Points are chosen in camera space with positive z, so they lie in front of the camera in any
    // pose.
    for (glm::vec3 local : {glm::vec3(0, 0, 5), glm::vec3(1.5f, -0.7f, 12), glm::vec3(-3, 2, 40)}) {
        glm::vec3 world = cam.position + cam.rotation * local;
        glm::vec3 screen = cam.WorldToScreenPoint(world);
        // Screen z is the distance along the camera's forward axis, not along the line to the
        // point. ScreenToWorldPoint needs it to find the way back.
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        ExpectVecNear(cam.ScreenToWorldPoint(screen), world, 2e-3f);
        Ray ray = cam.ScreenPointToRay(screen);
        // Projects the point on the ray; as the direction has length 1, the result is the distance
        // GetPoint takes. It meets the point again only if the ray passes through it.
        float along = glm::dot(world - ray.origin, ray.direction);
        ExpectVecNear(ray.GetPoint(along), world, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, CameraPoses,
    ::testing::Values(PoseCase{"Identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1280, 720}},
                      PoseCase{"Turned", {3, 1.6f, -2}, {-20, 90, 0}, false, {0, 0, 1280, 720}},
                      PoseCase{"Viewport", {-4, 2, 7}, {10, -135, 5}, false, {640, 0, 640, 360}},
                      PoseCase{"TopDown", {0, 110, 0}, {90, 0, 0}, true, {0, 0, 256, 256}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraProjection, CornerRaysSpanTheFieldOfViewAndAspect) {
    CameraProjection cam;
    cam.fieldOfView = 60.0f;
    cam.pixelRect = {0, 0, 1280, 720};
    cam.rotation = glm::quat(glm::radians(glm::vec3(0, 30, 0)));
    // The field of view is vertical: half of 60 degrees gives t = 0.577 upwards, and the 16:9
    // aspect widens that to 1.026 sideways.
    float t = std::tan(glm::radians(30.0f));
    struct Corner {
        glm::vec3 screen;
        glm::vec3 cameraSpace;
    } corners[] = {
        {{1280, 720, 0}, {t * 16 / 9, t, 1}},  // top right
        {{0, 0, 0}, {-t * 16 / 9, -t, 1}},     // bottom left: the origin of screen points
        {{0, 720, 0}, {-t * 16 / 9, t, 1}},    // top left
    };
    for (const auto& c : corners) {
        Ray ray = cam.ScreenPointToRay(c.screen);
        ExpectVecNear(ray.direction, cam.rotation * glm::normalize(c.cameraSpace));
    }
}

TEST(CameraProjection, RightOfTheScreenIsTheCameraRightInALeftHandedWorld) {
    CameraProjection cam;  // at the origin looking along +Z, +X to the right, +Y up
    glm::vec3 rightAhead = cam.WorldToScreenPoint({1, 0, 5});
    glm::vec3 upAhead = cam.WorldToScreenPoint({0, 1, 5});
    // The default viewport's centre is (640, 360), so a point to the right must exceed 640 in x
    // and keep 360 in y.
    EXPECT_GT(rightAhead.x, 640.0f);
    EXPECT_NEAR(rightAhead.y, 360.0f, 1e-3f);
    EXPECT_GT(upAhead.y, 360.0f);
    // A point behind the camera is told by its negative z.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
}

TEST(CameraProjection, DepthRunsFromMinusOneAtNearToOneAtFar) {
    CameraProjection cam;
    cam.nearClip = 0.5f;
    cam.farClip = 50.0f;
    auto ndcZ = [&](float z) {
        glm::vec4 c = cam.ViewProjection() * glm::vec4(0, 0, z, 1);
        // Clip coordinates become normalised depth only after the division by w.
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(50.0f), 1.0f, 1e-4f);
}

// The renderer culls with glFrontFace(GL_CW): faces turned to the camera must come out
// clockwise on screen (y up), those turned away counter-clockwise.
TEST(CameraProjection, FacesTurnedToTheCameraAreClockwiseOnScreen) {
    CameraProjection cam;
    cam.position = {0.8f, 1.1f, -3.0f};
    cam.rotation = glm::quat(glm::radians(glm::vec3(15, -10, 0)));
    const PrimitiveMesh& box = PrimitiveMesh::Get(PrimitiveShape::Box);
    int front = 0, back = 0;
    for (size_t t = 0; t < box.indices.size(); t += 3) {
        glm::vec3 p[3], s[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = box.vertices[box.indices[t + i]].position;
            s[i] = cam.WorldToScreenPoint(p[i]);
        }
        // Box faces are flat, so the normal of the first corner stands for the whole triangle.
        glm::vec3 n = box.vertices[box.indices[t]].normal;
        bool facing = glm::dot(n, cam.position - p[0]) > 0.0f;
        // Twice the signed area on screen, negative for clockwise corners with y up: (0,0), (0,1),
        // (1,0) gives 0 * 0 - 1 * 1 = -1.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (facing) {
            EXPECT_LT(area, 0.0f);
            ++front;
        } else {
            EXPECT_GT(area, 0.0f);
            ++back;
        }
    }
    // Without these counts the loop would also pass if it had met no triangles, or only one kind.
    EXPECT_GT(front, 0);
    EXPECT_GT(back, 0);
}

}  // namespace
}  // namespace qm
