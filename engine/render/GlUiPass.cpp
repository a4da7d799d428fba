/*
 * Turns a UiDrawList into triangles and draws them in as few calls as list order allows. The
 * constructor builds one program per Kind from a shared vertex shader, a shared fragment head and
 * one body each. Draw then works in two phases: it walks the quads on the CPU, resolving textures
 * and recording batches, and afterwards sets the GL state, uploads the vertices once and issues
 * one call per batch. The caller binds the target framebuffer first.
 */
#include "engine/render/GlUiPass.h"

#include "engine/render/GlProgram.h"
#include "engine/render/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <epoxy/gl.h>

namespace qm {

namespace {

// In an 800 x 600 window, pixel (0, 0) maps to (-1, 1), (400, 150) to (0, 0.5) and (800, 600) to
// (1, -1).
const char* UiVertexSource = R"(#version 330 core
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Window pixels, origin top-left, y down.
    vec2 ndc = vec2(aPositionUv.x / uScreen.x * 2.0 - 1.0, 1.0 - aPositionUv.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aPositionUv.zw;
    vColor = aColor;
}
)";

// Colour, colour with the font atlas's alpha, colour times the picture.
const char* UiFragmentBodies[] = {
    "void main() { fragColor = vColor; }\n",
    "void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }\n",
    "void main() { fragColor = vColor * texture(uTexture, vUv); }\n",
};

// Goes in front of each body, since the #version line must come before any other code.
const char* UiFragmentHead = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
)";

}  // namespace

GlUiPass::GlUiPass() {
    // Names, UiFragmentBodies and the Kind values must keep the same order, as k indexes them all.
    const char* names[] = {"interface colour", "interface text", "interface picture"};
    for (int k = 0; k < Kinds; ++k) {
        programs[k] = std::make_unique<GlProgram>(names[k], UiVertexSource,
                                                  std::string(UiFragmentHead) + UiFragmentBodies[k]);
        screenLocs[k] = programs[k]->Uniform("uScreen");
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // The vertex array records whichever buffer is bound when glVertexAttribPointer runs, so vbo
    // must be bound before those calls.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

void GlUiPass::Draw(const UiDrawList& list, GlTextureCache& textures) {
    // A window size of zero would also make the vertex shader divide by zero.
    if (list.quads.empty() || list.windowWidth <= 0 || list.windowHeight <= 0) return;

    // Six vertices a quad.
    struct Batch {
        size_t first, count;
        Kind kind;
        unsigned texture;
        bool clipped;
        glm::vec4 clip;
    };
    // Batches refer to vertices by index, since the vector may move its storage while it grows.
    std::vector<Batch> batches;
    vertices.clear();
    unsigned font = list.font ? textures.FontAtlas(*list.font) : 0;
    for (const UiQuad& q : list.quads) {
        Kind kind = Solid;
        unsigned texture = 0;
        glm::vec4 uv = q.uv;
        if (q.texture == UiTexture::FontAtlas) {
            if (!font) continue;  // text without a font: nothing to sample
            kind = Text;
            texture = font;
        } else if (q.texture == UiTexture::External) {
            bool flipV = false;
            texture = textures.Resolve(q.textureId, flipV);
            if (!texture) continue;  // the texture is gone
            // uv holds the top-left corner in xy and the bottom-right in zw, so v values 0.25 and
            // 0.75 become 0.75 and 0.25.
            if (flipV) uv = {uv.x, 1.0f - uv.y, uv.z, 1.0f - uv.w};
            kind = Picture;
        }
        const Batch* last = batches.empty() ? nullptr : &batches.back();
        // Only the latest batch can take the quad: joining an earlier one would change what is
        // painted over what. The clip of an unclipped quad is ignored.
        bool startBatch = !last || last->kind != kind || last->texture != texture ||
                          last->clipped != q.clipped || (q.clipped && last->clip != q.clip);
        if (startBatch) batches.push_back({vertices.size(), 0, kind, texture, q.clipped, q.clip});
        float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
        const glm::vec4& c = q.color;
        Vertex tl{x0, y0, uv.x, uv.y, c.r, c.g, c.b, c.a};
        Vertex tr{x1, y0, uv.z, uv.y, c.r, c.g, c.b, c.a};
        Vertex bl{x0, y1, uv.x, uv.w, c.r, c.g, c.b, c.a};
        Vertex br{x1, y1, uv.z, uv.w, c.r, c.g, c.b, c.a};
        vertices.insert(vertices.end(), {tl, bl, br, tl, br, tr});
        // Goes through back() again because push_back may have left last dangling.
        batches.back().count += 6;
    }
    // Every quad may have been skipped for lack of a font or texture.
    if (vertices.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, list.windowWidth, list.windowHeight);
    // Uniforms belong to a program, and glUniform2f acts on the one in use, so each is made
    // current in turn.
    for (int k = 0; k < Kinds; ++k) {
        programs[k]->Use();
        glUniform2f(screenLocs[k], static_cast<float>(list.windowWidth),
                    static_cast<float>(list.windowHeight));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches) {
        programs[b.kind]->Use();
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.clipped) {
            // Scissor boxes count from the bottom-left.
            glEnable(GL_SCISSOR_TEST);
            // With a window 600 high, a clip at y 100 and 50 high starts at 600 - 100 - 50 = 450.
            // GL rejects negative sizes, hence the clamps to 0.
            glScissor(static_cast<GLint>(b.clip.x),
                      static_cast<GLint>(list.windowHeight - b.clip.y - b.clip.w),
                      static_cast<GLsizei>(std::max(b.clip.z, 0.0f)),
                      static_cast<GLsizei>(std::max(b.clip.w, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    // A scissor left on would also limit later clears. The depth test and face culling stay off,
    // so a pass that needs them must enable them itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace qm
