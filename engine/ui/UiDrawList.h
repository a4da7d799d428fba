#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

class Font;

// What a quad of the interface samples.
enum class UiTexture : uint8_t {
    None,       // solid colour
    FontAtlas,  // the 8-bit alpha atlas of UiDrawList::font: colour.rgb, colour.a x atlas alpha
    External,   // a renderer texture (render-to-texture target): colour x texel
};

// One textured or solid rectangle of the interface.
// Coordinates are window pixels with the origin at the top-left and y growing downwards, the
// same space as pointer events. uv (u0, v0, u1, v1): (0,0) is the top-left of the picture for
// every texture kind; a renderer that stores its render targets bottom-up flips v itself.
struct UiQuad {
    glm::vec4 rect{0.0f};   // x, y, width, height
    glm::vec4 color{1.0f};  // straight (not premultiplied) RGBA in 0..1
    UiTexture texture = UiTexture::None;
    uint32_t textureId = 0;  // External only: the renderer's texture handle
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool clipped = false;  // when set, draw only inside clip (a scissor rectangle)
    glm::vec4 clip{0.0f};  // x, y, width, height, window pixels
};

// The whole interface of one frame, back to front: canvases by ascending sort order, inside a
// canvas in hierarchy order (parents before children, earlier siblings first), then the focus
// highlight, then overlays (ads creatives) on top.
//
// Contract with the renderer: after drawing the 3D view, the renderer calls
// UISystem::BuildDrawList(windowWidth, windowHeight) in its Render stage and draws the quads in
// order with alpha blending, depth test off, at full window resolution. Before drawing
// FontAtlas quads it uploads font->atlas pixels whenever font->atlasVersion() differs from the
// version it uploaded last (GL_R8, linear filtering, alpha read from the red channel).
struct UiDrawList {
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<UiQuad> quads;
    const Font* font = nullptr;  // the atlas that FontAtlas quads refer to; null when no text

    void Clear() {
        quads.clear();
        font = nullptr;
    }
};

}  // namespace qm
