#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

class DebugLines;
class GlProgram;

// Draws debug line segments in world space over the frame, without depth test, so they show
// through walls.
class GlLinePass {
public:
    GlLinePass();
    ~GlLinePass();
    GlLinePass(const GlLinePass&) = delete;
    GlLinePass& operator=(const GlLinePass&) = delete;

    void Draw(const DebugLines& lines, const glm::mat4& viewProjection);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 colour;
    };
    std::unique_ptr<GlProgram> program;
    int viewProjectionLoc = -1;
    unsigned vao = 0;
    unsigned vbo = 0;
    std::vector<Vertex> vertices;
};

}  // namespace qm
