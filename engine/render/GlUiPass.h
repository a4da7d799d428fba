#pragma once

#include <array>
#include <memory>
#include <vector>

namespace qm {

class GlProgram;
class GlTextureCache;
struct UiDrawList;

// Draws the interface's quads over the frame at window resolution, in list order, blended,
// without depth. Consecutive quads share one draw call until their kind (solid, text, picture),
// the picture or the clip changes. Each kind has its own shader: software GL would otherwise
// sample every texture for every pixel.
class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Into the bound framebuffer of windowWidth x windowHeight pixels.
    void Draw(const UiDrawList& list, GlTextureCache& textures);

private:
    enum Kind { Solid, Text, Picture, Kinds };
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    std::array<std::unique_ptr<GlProgram>, Kinds> programs;
    std::array<int, Kinds> screenLocs{};
    unsigned vao = 0;
    unsigned vbo = 0;
    std::vector<Vertex> vertices;
};

}  // namespace qm
