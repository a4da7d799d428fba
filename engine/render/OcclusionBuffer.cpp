#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qm {

namespace {

constexpr float Big = std::numeric_limits<float>::max();
constexpr float Uncovered = -1.0f;  // below every nearness

// How much nearer a cover must be than what it hides: a fraction of the distance with
// perspective (1 cm at 10 m), and a gap across a parallel view's depth range. Float rounding
// must never let a face hide itself, or a floor tile the floor it is part of.
constexpr float RelativeSlack = 1e-3f;
constexpr float ParallelSlack = 0.01f;  // metres

// How far a clip-space point is inside GL's near plane (z >= -w); negative in front of it.
float InsideNear(const glm::vec4& p) {
    return p.z + p.w;
}

// GL's near plane (z >= -w) first, then the four sides of the view.
const glm::vec4 ViewPlanes[5] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}};

// The part of a clip-space polygon on the inner side of the first `planeCount` view planes, in
// place (Sutherland-Hodgman); returns its corner count. `p` has room for 16.
int ClipToView(glm::vec4* p, int n, int planeCount) {
    std::array<glm::vec4, 16> scratch;
    for (int k = 0; k < planeCount; ++k) {
        const glm::vec4& plane = ViewPlanes[k];
        int kept = 0;
        for (int i = 0; i < n && kept + 2 <= 16; ++i) {
            const glm::vec4& a = p[i];
            const glm::vec4& b = p[(i + 1) % n];
            float da = glm::dot(plane, a), db = glm::dot(plane, b);
            if (da >= 0.0f) scratch[static_cast<size_t>(kept++)] = a;
            if ((da >= 0.0f) != (db >= 0.0f)) scratch[static_cast<size_t>(kept++)] = a + (b - a) * (da / (da - db));
        }
        n = kept;
        std::copy_n(scratch.begin(), n, p);
        if (n < 3) return 0;
    }
    return n;
}

}  // namespace

void OcclusionBuffer::Begin(const CameraProjection& camera) {
    viewProjection = camera.ViewProjection();
    eye = camera.position;
    forward = camera.rotation * glm::vec3(0, 0, 1);
    orthographic = camera.orthographic;
    float shape = camera.pixelRect.z > 0.0f ? camera.pixelRect.w / camera.pixelRect.z : 1.0f;
    rows = std::clamp(static_cast<int>(std::lround(Width * shape)), 1, 4 * Width);
    depth.assign(static_cast<size_t>(Width * rows), Uncovered);
    parallelSlack = 2.0f * ParallelSlack / std::max(camera.farClip - camera.nearClip, 1e-3f);
    empty = true;
}

void OcclusionBuffer::AddBox(const glm::mat4& model) {
    const glm::vec3 centre(model[3]);
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
        glm::vec4 local(0.0f, 0.0f, 0.0f, 1.0f);
        local[axis] = face % 2 ? 0.5f : -0.5f;
        const glm::vec3 faceCentre(model * local);
        glm::vec3 normal = glm::cross(glm::vec3(model[u]), glm::vec3(model[v]));
        if (glm::dot(normal, faceCentre - centre) < 0.0f) normal = -normal;
        // Turned to the camera as GL decides it; a face seen edge-on covers nothing anyway.
        float facing = orthographic ? -glm::dot(normal, forward) : glm::dot(normal, eye - faceCentre);
        if (!(facing > 0.0f)) continue;
        std::array<glm::vec4, 4> corners;
        const float su[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, sv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
        for (int k = 0; k < 4; ++k) {
            glm::vec4 corner = local;
            corner[u] = su[k];
            corner[v] = sv[k];
            corners[static_cast<size_t>(k)] = viewProjection * (model * corner);
        }
        AddPolygon(corners.data(), 4);
    }
}

void OcclusionBuffer::AddPolygon(const glm::vec4* clip, int count) {
    // Only the part in front of the near plane; the sides need no clipping, as the rasteriser
    // keeps to the picture.
    std::array<glm::vec4, 16> kept;
    std::copy_n(clip, count, kept.begin());
    const int n = ClipToView(kept.data(), count, 1);
    if (n < 3) return;
    std::array<ScreenPoint, 16> p;
    for (int i = 0; i < n; ++i) {
        if (!(kept[static_cast<size_t>(i)].w > 0.0f)) return;
        p[static_cast<size_t>(i)] = ToScreen(kept[static_cast<size_t>(i)]);
    }
    AddConvex(p.data(), n);
}

OcclusionBuffer::ScreenPoint OcclusionBuffer::ToScreen(const glm::vec4& clip) const {
    // Nearness is affine over the screen for a flat face either way: 1/w with perspective (to
    // keep its precision at every distance), 1 - z for a parallel view.
    float inverseW = 1.0f / clip.w;
    return {(clip.x * inverseW * 0.5f + 0.5f) * Width, (clip.y * inverseW * 0.5f + 0.5f) * rows,
            orthographic ? 1.0f - clip.z * inverseW : inverseW};
}

// The whole face at once rather than as triangles: a pixel on the seam between two triangles is
// wholly inside neither, and would leave a line of holes across every face.
void OcclusionBuffer::AddConvex(const ScreenPoint* p, int n) {
    auto cross = [](const ScreenPoint& o, const ScreenPoint& a, const ScreenPoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Nearness as a plane over the screen, from the fan triangle best placed to give it; its
    // least over a pixel is at a corner.
    int best = 1;
    float area = 0.0f, signedArea = 0.0f;
    for (int i = 1; i + 1 < n; ++i) {
        float a = cross(p[0], p[i], p[i + 1]);
        signedArea += a;
        if (std::abs(a) > std::abs(area)) area = a, best = i;
    }
    if (!(std::abs(area) > 1e-6f)) return;
    const ScreenPoint &a = p[0], &b = p[best], &c = p[best + 1];
    const float dzdx = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    const float dzdy = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    const float farOffset = -0.5f * (std::abs(dzdx) + std::abs(dzdy));

    // Edge functions, not negative inside; shifted by half a pixel's extent along each one's
    // normal, so a pixel centre passes only when the whole pixel is inside.
    struct Edge {
        float a, b, c;
    };
    std::array<Edge, 8> edges;
    const float turn = signedArea > 0.0f ? 1.0f : -1.0f;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 0; i < n; ++i) {
        const ScreenPoint& from = p[i];
        const ScreenPoint& to = p[(i + 1) % n];
        Edge e{(from.y - to.y) * turn, (to.x - from.x) * turn, 0.0f};
        e.c = -(e.a * from.x + e.b * from.y) - 0.5f * (std::abs(e.a) + std::abs(e.b)) - 1e-4f;
        edges[static_cast<size_t>(i)] = e;
        minX = std::min(minX, from.x);
        maxX = std::max(maxX, from.x);
        minY = std::min(minY, from.y);
        maxY = std::max(maxY, from.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(Width - 1, static_cast<int>(std::floor(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(rows - 1, static_cast<int>(std::floor(maxY)));
    auto inside = [&](int x, float py) {
        const float px = static_cast<float>(x) + 0.5f;
        for (int i = 0; i < n; ++i) {
            const Edge& e = edges[static_cast<size_t>(i)];
            if (!(e.a * px + e.b * py + e.c >= 0.0f)) return false;
        }
        return true;
    };
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The pixel centres of a row inside a convex outline are one run: bound it from the
        // edges, then settle its two ends with the exact test, so each pixel is tested as if
        // one by one.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        for (int i = 0; i < n; ++i) {
            const Edge& e = edges[static_cast<size_t>(i)];
            if (e.a == 0.0f) continue;
            float at = -(e.b * py + e.c) / e.a - 0.5f;  // where this edge crosses the row
            e.a > 0.0f ? lo = std::max(lo, at) : hi = std::min(hi, at);
        }
        if (!(lo <= hi + 2.0f)) continue;
        int first = std::max(x0, static_cast<int>(std::floor(lo)) - 1);
        int last = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
        while (first <= last && !inside(first, py)) ++first;
        while (last >= first && !inside(last, py)) --last;
        if (first > last) continue;
        float* row = &depth[static_cast<size_t>(y * Width)];
        for (int x = first; x <= last; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            row[x] = std::max(row[x], a.z + dzdx * (px - a.x) + dzdy * (py - a.y) + farOffset);
        }
        empty = false;
    }
}

bool OcclusionBuffer::Hides(const glm::vec3& lo, const glm::vec3& hi) const {
    if (empty) return false;
    std::array<glm::vec4, 8> corners;
    bool allInView = true;
    for (int k = 0; k < 8; ++k) {
        glm::vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        const glm::vec4 c = viewProjection * glm::vec4(corner, 1.0f);
        corners[static_cast<size_t>(k)] = c;
        allInView = allInView && c.w > 0.0f && InsideNear(c) >= 0.0f && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w;
    }
    float minX = Big, minY = Big, maxX = -Big, maxY = -Big, nearest = -Big;
    auto add = [&](const glm::vec4& clip) {
        ScreenPoint p = ToScreen(clip);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        nearest = std::max(nearest, p.z);
    };
    if (allInView) {
        for (const glm::vec4& c : corners) add(c);
    } else {
        // Only the part in view counts: a storey's slab reaches behind the camera and far off
        // the screen's edges, yet what the screen shows of it may lie wholly behind walls.
        static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        bool any = false;
        for (const auto& face : faces) {
            std::array<glm::vec4, 16> polygon;
            for (int k = 0; k < 4; ++k) polygon[static_cast<size_t>(k)] = corners[static_cast<size_t>(face[k])];
            int n = ClipToView(polygon.data(), 4, 5);
            for (int k = 0; k < n; ++k) {
                if (!(polygon[static_cast<size_t>(k)].w > 0.0f)) return false;
                add(polygon[static_cast<size_t>(k)]);
                any = true;
            }
        }
        // Nothing of it in view (or the view wholly inside it): GL decides.
        if (!any) return false;
    }
    const float cover = orthographic ? nearest + parallelSlack : nearest * (1.0f + RelativeSlack);
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(Width - 1, static_cast<int>(std::floor(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(rows - 1, static_cast<int>(std::floor(maxY)));
    for (int y = y0; y <= y1; ++y) {
        const float* row = &depth[static_cast<size_t>(y * Width)];
        for (int x = x0; x <= x1; ++x)
            if (!(row[x] > cover)) return false;
    }
    return true;
}

}  // namespace qm
