#pragma once

#include <cstdint>

namespace qm {

// A colour-and-depth target that a camera draws into (the minimap) and that an interface image
// shows by textureId(). Only sizes live here; the renderer creates the GPU side on first use.
// Scenes name one as an asset: a JSON file {"width": 256, "height": 256}.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    uint32_t textureId() const { return id; }
    int width() const { return w; }
    int height() const { return h; }

    // The live render texture with this id, or nullptr.
    static RenderTexture* Find(uint32_t textureId);
    // Lets scenes name render textures as assets (idempotent; cameras call it when registering).
    static void RegisterAssetLoader();

private:
    uint32_t id;
    int w;
    int h;
};

}  // namespace qm
