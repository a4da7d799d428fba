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

    // The colour-and-depth target of a render texture.
    GlFramebuffer& TargetOf(const RenderTexture& texture);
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
    std::unordered_map<uint32_t, std::unique_ptr<GlFramebuffer>> targets;
    std::unordered_map<uint32_t, Upload> uploads;
    unsigned fontTexture = 0;
    const Font* uploadedFont = nullptr;
    uint32_t fontVersion = 0;
};

}  // namespace qm
