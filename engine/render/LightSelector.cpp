#include "engine/render/LightSelector.h"

#include "engine/render/Frustum.h"

#include <algorithm>

namespace qm {

namespace {

bool SphereTouchesBox(const glm::vec3& centre, float radius, const glm::vec3& boxMin,
                      const glm::vec3& boxMax) {
    glm::vec3 nearest = glm::clamp(centre, boxMin, boxMax);
    glm::vec3 d = nearest - centre;
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace

std::vector<int> LightSelector::SelectForCamera(const std::vector<LightData>& lights,
                                                const glm::vec3& cameraPosition, const Frustum& view) {
    struct Candidate {
        int index;
        bool directional;
        float score;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const LightData& l = lights[i];
        if (l.intensity <= 0.0f || glm::dot(l.color, l.color) <= 0.0f) continue;
        if (l.type == LightType::Directional) {
            candidates.push_back({i, true, l.intensity});
            continue;
        }
        if (l.range <= 0.0f || !view.IntersectsSphere(l.position, l.range)) continue;
        glm::vec3 d = l.position - cameraPosition;
        candidates.push_back({i, false, l.intensity / std::max(glm::dot(d, d), 1.0f)});
    }
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.directional != b.directional) return a.directional;
        if (a.score != b.score) return a.score > b.score;
        return a.index < b.index;
    };
    size_t keep = std::min<size_t>(candidates.size(), MaxLights);
    std::partial_sort(candidates.begin(), candidates.begin() + keep, candidates.end(), better);
    std::vector<int> out;
    out.reserve(keep);
    for (size_t i = 0; i < keep; ++i) out.push_back(candidates[i].index);
    return out;
}

void LightSelector::LightsReaching(const std::vector<LightData>& lights, const std::vector<int>& selected,
                                   const glm::vec3& boxMin, const glm::vec3& boxMax, std::vector<int>& out) {
    out.clear();
    for (int i : selected) {
        const LightData& l = lights[i];
        if (l.type == LightType::Directional || SphereTouchesBox(l.position, l.range, boxMin, boxMax))
            out.push_back(i);
    }
}

}  // namespace qm
