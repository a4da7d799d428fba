/*
 * Works out, for a box whose axes lie along the world's, which faces the camera can see and which
 * lights shine on each, and cuts a crowded face into smaller ones. WorldSide and PlaneOf turn a
 * local face number into a world direction and plane, and the other face methods build on them.
 * They read only the diagonal of the model matrix, so a draw must pass AxisAligned before its
 * faces are asked about.
 */
#include "engine/render/BoxFaces.h"

#include "engine/render/LightSelector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace qm {

namespace {

// The world axis and side (+1 / -1) a local face looks along; a mirroring scale turns it.
int WorldSide(const SceneDraw& d, int face) {
    // Face 5 is axis 2, positive side; with a z scale of -4 the product is negative, so it looks
    // along -z and its plane is boundsMin.z.
    int axis = face / 2;
    float side = (face % 2) ? 1.0f : -1.0f;
    return side * d.model[axis][axis] > 0.0f ? 1 : -1;
}

float PlaneOf(const SceneDraw& d, int face) {
    int axis = face / 2;
    return WorldSide(d, face) > 0 ? d.boundsMax[axis] : d.boundsMin[axis];
}

}  // namespace

bool BoxFaces::AxisAligned(const SceneDraw& d) {
    if (d.shape != PrimitiveShape::Box) return false;
    // The comparison is exact, so a box turned by a quarter is refused too, although its faces
    // still lie along world axes.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (r != c && d.model[c][r] != 0.0f) return false;
    // A zero scale would leave WorldSide no sign to go by.
    return d.model[0][0] != 0.0f && d.model[1][1] != 0.0f && d.model[2][2] != 0.0f;
}

bool BoxFaces::WorthDrawingByFaces(const SceneDraw& d) {
    glm::vec3 size = d.boundsMax - d.boundsMin;
    return std::max({size.x, size.y, size.z}) >= MinExtent && AxisAligned(d);
}

// In perspective a camera inside the box is behind all six planes, so the mask is 0.
int BoxFaces::FacingCamera(const SceneDraw& d, const CameraProjection& camera) {
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    int mask = 0;
    for (int face = 0; face < 6; ++face) {
        int axis = face / 2;
        float side = static_cast<float>(WorldSide(d, face));
        // In front of the face's plane, or for a parallel projection, looking against it.
        // (A face seen edge-on has no pixels: the tolerance keeps rounding from adding it.)
        bool facing = camera.orthographic ? forward[axis] * side < -1e-4f
                                          : (camera.position[axis] - PlaneOf(d, face)) * side > 0.0f;
        if (facing) mask |= 1 << face;
    }
    return mask;
}

void BoxFaces::LightsOfFace(const SceneDraw& d, int face, const std::vector<LightData>& lights,
                            const std::vector<int>& selected, std::vector<int>& out) {
    const int axis = face / 2;
    const float side = static_cast<float>(WorldSide(d, face)), plane = PlaneOf(d, face);
    glm::vec3 lo = d.boundsMin, hi = d.boundsMax;
    // Flattening the bounds measures each light's reach to the face itself, not to the nearest
    // part of the box.
    lo[axis] = hi[axis] = plane;
    LightSelector::LightsReaching(lights, selected, lo, hi, out);
    // A directional light is ahead when it travels against the face. For a face at x = 4 looking
    // along +x, a lamp at x = 6 gives 2 and stays, while one at x = 3 gives -1 and goes. A lamp
    // exactly in the plane goes too. The order of the rest is kept.
    std::erase_if(out, [&](int i) {
        const LightData& l = lights[static_cast<size_t>(i)];
        float ahead = l.type == LightType::Directional ? -l.direction[axis] : l.position[axis] - plane;
        return ahead * side <= 0.0f;
    });
}

void BoxFaces::FaceBounds(const SceneDraw& d, int face, glm::vec3& lo, glm::vec3& hi) {
    lo = d.boundsMin;
    hi = d.boundsMax;
    lo[face / 2] = hi[face / 2] = PlaneOf(d, face);
}

glm::vec3 BoxFaces::FaceCentre(const SceneDraw& d, int face) {
    glm::vec3 c = (d.boundsMin + d.boundsMax) * 0.5f;
    c[face / 2] = PlaneOf(d, face);
    return c;
}

bool BoxFaces::Tiles(const SceneDraw& d, int face, const std::vector<LightData>& lights,
                     const std::vector<int>& selected, std::vector<Tile>& out) {
    const int axis = face / 2;
    // Tiles are built with positive scales, so the face is renumbered by its world side: face 1 of
    // a box mirrored in x becomes face 0 of its tiles.
    const int worldFace = 2 * axis + (WorldSide(d, face) > 0 ? 1 : 0);
    std::vector<int> reaching;
    auto part = [&](const glm::vec3& lo, const glm::vec3& hi) {
        SceneDraw p = d;
        p.boundsMin = lo;
        p.boundsMax = hi;
        p.model = glm::scale(glm::translate(glm::mat4(1.0f), (lo + hi) * 0.5f), hi - lo);
        return p;
    };
    auto crowded = [&](const SceneDraw& box, int f) {
        LightsOfFace(box, f, lights, selected, reaching);
        return static_cast<int>(reaching.size()) > TargetLights;
    };
    if (!crowded(d, face)) return false;
    const size_t first = out.size();
    struct Span {
        glm::vec3 lo, hi;
    };
    std::vector<Span> pending{{d.boundsMin, d.boundsMax}};
    while (!pending.empty()) {
        Span b = pending.back();
        pending.pop_back();
        // The longer of the two sides across the face.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        int cutAxis = b.hi[u] - b.lo[u] >= b.hi[v] - b.lo[v] ? u : v;
        SceneDraw box = part(b.lo, b.hi);
        // Both halves must keep MinTile, so a side of 2.9 is not cut but one of 3 is. The count
        // adds finished tiles, waiting spans and the two new halves, which keeps this face's total
        // within MaxTiles whatever out held before.
        bool room = b.hi[cutAxis] - b.lo[cutAxis] >= 2.0f * MinTile &&
                    out.size() - first + pending.size() + 2 <= static_cast<size_t>(MaxTiles);
        if (!room || !crowded(box, worldFace)) {
            out.push_back({box, worldFace});
            continue;
        }
        float cut = (b.lo[cutAxis] + b.hi[cutAxis]) * 0.5f;
        Span low = b, high = b;
        low.hi[cutAxis] = cut;
        high.lo[cutAxis] = cut;
        // The low half is pushed last and so handled first, giving tiles from low to high along
        // each cut.
        pending.push_back(high);
        pending.push_back(low);
    }
    return true;
}

}  // namespace qm
