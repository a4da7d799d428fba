#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace qm {

class GlProgram;

// Depth only, for the pass that lays down the view's nearest opaque surfaces before any is lit.
// Its positions are computed as the lit shader's are (both declare gl_Position invariant), so
// the lit pass meets exactly the depths this one wrote.
class GlDepthShader {
public:
    GlDepthShader();
    ~GlDepthShader();
    GlDepthShader(const GlDepthShader&) = delete;
    GlDepthShader& operator=(const GlDepthShader&) = delete;

    void Use() const;
    void SetViewProjection(const glm::mat4& viewProjection) const;
    void SetModel(const glm::mat4& model) const;

    // The vertex stage both shaders share.
    static const char* PositionSource();

private:
    std::unique_ptr<GlProgram> program;
    int model, viewProjection;
};

}  // namespace qm
