#pragma once

#include <memory>
#include <vector>

namespace qm {

class GlProgram;
class GlTextureCache;
struct UiDrawList;

// Draws the interface's quads over the frame at window resolution, in list order, blended,
// without depth. Consecutive quads share one draw call until the picture or the clip changes.
class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Into the bound framebuffer of windowWidth x windowHeight pixels.
    void Draw(const UiDrawList& list, GlTextureCache& textures);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode;  // 0 solid, 1 font atlas alpha, 2 picture
    };
    std::unique_ptr<GlProgram> program;
    int screenLoc = -1;
    unsigned vao = 0;
    unsigned vbo = 0;
    std::vector<Vertex> vertices;
};

}  // namespace qm
