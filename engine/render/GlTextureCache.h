#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qm {

class Font;
class GlFramebuffer;
class RenderTexture;

// GPU copies of what draw lists name by texture id: render textures' targets, uploaded CPU
// textures, and the interface's font atlas. Each is made on first use and freed once its
// owner is gone.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The colour-and-depth target to draw a render texture's picture into this frame. A render
    // texture has two: the interface shows the one drawn last frame while this frame's is
    // drawn into the other. Software GL makes the CPU wait for every queued draw before a
    // texture drawn in the same frame can be sampled, which stalled frames for 25 ms each time
    // the minimap changed; a frame late, the minimap costs nothing to show. The very first
    // picture of a render texture is shown at once.
    GlFramebuffer& TargetOf(const RenderTexture& texture);
    // At the start of a frame: the pictures drawn last frame are the ones shown now.
    void NextFrame();
    // The GL texture for a draw-list id, or 0 when no texture has that id. flipV is set for
    // render textures, whose rows are stored bottom to top.
    unsigned Resolve(uint32_t textureId, bool& flipV);
    // The font's alpha atlas, uploaded again whenever its version changes.
    unsigned FontAtlas(const Font& font);
    // Frees the GPU copies of textures that no longer exist.
    void Collect();

private:
    struct Upload {
        unsigned name = 0;
        uint32_t version = 0;
    };
    struct Target {
        std::unique_ptr<GlFramebuffer> buffers[2];
        int shown = 0;             // the buffer the interface samples
        int drawing = -1;          // the buffer drawn this frame, if any
        bool drawnBefore = false;  // in an earlier frame
    };
    std::unordered_map<uint32_t, Target> targets;
    std::unordered_map<uint32_t, Upload> uploads;
    unsigned fontTexture = 0;
    const Font* uploadedFont = nullptr;
    uint32_t fontVersion = 0;
};

}  // namespace qm
