#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace qm {

struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 colour{1.0f};
};

// Line segments that physics and navigation fill when their debug drawing is switched on, for the
// renderer to draw over the frame. Off by default everywhere.
class DebugLines {
public:
    void Clear() { items.clear(); }
    void Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& colour) {
        items.push_back({from, to, colour});
    }
    const std::vector<DebugLine>& lines() const { return items; }
    bool empty() const { return items.empty(); }

private:
    std::vector<DebugLine> items;
};

}  // namespace qm
