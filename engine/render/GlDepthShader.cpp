/*
 * Builds the depth-only program from a version line, PositionSource and a short main, and keeps
 * the locations of its two matrix uniforms. Use must come before either setter, since glUniform
 * writes to whichever program is current. Uniform values stay with the program, so the
 * view-projection need not be repeated for each model matrix.
 */
#include "engine/render/GlDepthShader.h"

#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace qm {

namespace {

const char* DepthVertexSource = R"(
layout(location = 0) in vec3 aPosition;
void main() {
    gl_Position = WorldToClip(uModel * vec4(aPosition, 1.0));
}
)";

// Colour writes are masked off in this pass; the output only keeps the stage well formed.
const char* DepthFragmentSource = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";

}  // namespace

const char* GlDepthShader::PositionSource() {
    return R"(
invariant gl_Position;
uniform mat4 uModel;
uniform mat4 uViewProjection;
vec4 WorldToClip(vec4 world) {
    return uViewProjection * world;
}
)";
}

GlDepthShader::GlDepthShader() {
    // GLSL accepts only comments and white space ahead of #version, so it is joined on here, in
    // front of pieces that carry none.
    const std::string version = "#version 330 core\n";
    program = std::make_unique<GlProgram>("depth", version + PositionSource() + DepthVertexSource,
                                          version + DepthFragmentSource);
    model = program->Uniform("uModel");
    viewProjection = program->Uniform("uViewProjection");
}

GlDepthShader::~GlDepthShader() = default;

void GlDepthShader::Use() const {
    program->Use();
}

void GlDepthShader::SetViewProjection(const glm::mat4& vp) const {
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
}

void GlDepthShader::SetModel(const glm::mat4& m) const {
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace qm
