/*
 * Narrows the lights in two steps: SelectForCamera ranks them once for a view, then LightsReaching
 * filters and sorts that choice for one box. Both pass indices into the same lights vector, so it
 * must not be reordered between the calls.
 */
#include "engine/render/LightSelector.h"

#include "engine/render/Frustum.h"

#include <algorithm>

namespace qm {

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
        // The squared distance is held at 1 or more, so a light at the camera gets a finite score:
        // intensity 2 scores 0.125 at distance 4 and 2 at distance 0.5.
        candidates.push_back({i, false, l.intensity / std::max(glm::dot(d, d), 1.0f)});
    }
    auto better = [](const Candidate& a, const Candidate& b) {
        // Directional scores lack the distance division, so the two groups are never compared by
        // score.
        if (a.directional != b.directional) return a.directional;
        if (a.score != b.score) return a.score > b.score;
        // partial_sort is not stable; the index settles ties the same way each time.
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
    float strength[MaxLights];
    for (int i : selected) {
        if (out.size() == MaxLights) break;  // selected never holds more
        const LightData& l = lights[i];
        float s = l.intensity;
        if (l.type != LightType::Directional) {
            glm::vec3 d = glm::clamp(l.position, boxMin, boxMax) - l.position;
            // With range 10 and the nearest point 5 away, fall is 1 - 25 / 100 = 0.75 and the
            // strength is scaled by 0.5625. A light inside the box has distance 0 and keeps its
            // full intensity. SelectForCamera has dropped ranges of 0, which would divide by zero
            // here.
            float fall = 1.0f - glm::dot(d, d) / (l.range * l.range);
            if (fall <= 0.0f) continue;
            s *= fall * fall;
        }
        // Insertion by strength keeps equal ones in selection order; the lists are tiny.
        size_t at = out.size();
        while (at > 0 && strength[at - 1] < s) --at;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), i);
        // strength runs parallel to out, which has already grown by one, so the shift starts at
        // the new last slot.
        for (size_t k = out.size() - 1; k > at; --k) strength[k] = strength[k - 1];
        strength[at] = s;
    }
}

}  // namespace qm
