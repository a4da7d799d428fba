/*
 * Turns each debug line into two coloured vertices and sends them all in one draw call. The
 * constructor records the vertex layout once in a vertex array, and Draw refills the buffer from a
 * vector whose memory is kept between calls. A Draw with lines leaves depth testing and blending
 * off, so a pass after it must enable what it needs.
 */
#include "engine/render/GlLinePass.h"

#include "engine/physics/DebugDraw.h"
#include "engine/render/GlProgram.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace qm {

namespace {

const char* LineVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* LineFragmentSource = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

GlLinePass::GlLinePass() {
    program = std::make_unique<GlProgram>("debug lines", LineVertexSource, LineFragmentSource);
    viewProjectionLoc = program->Uniform("uViewProjection");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so vbo is bound first. Position
    // takes 12 bytes, so colour starts at byte 12 and the stride is 28.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
}

GlLinePass::~GlLinePass() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

void GlLinePass::Draw(const DebugLines& lines, const glm::mat4& viewProjection) {
    if (lines.empty()) return;
    vertices.clear();
    for (const DebugLine& l : lines.lines())
        vertices.insert(vertices.end(), {{l.from, l.colour}, {l.to, l.colour}});
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a line of alpha 0.5 over
    // alpha 1 gives 0.5 + 0.5 = 1, where SRC_ALPHA for both would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program->Use();
    glUniformMatrix4fv(viewProjectionLoc, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace qm
