#pragma once

#include <cstdint>
#include <vector>

namespace qm {

enum class TextureFormat : uint8_t {
    Rgba8,   // 4 bytes a pixel
    Alpha8,  // 1 byte a pixel, drawn as white with that alpha (font atlases)
};

// An image the renderer draws, kept as pixels on the CPU side. The renderer uploads it the first
// time a draw list names its textureId() and again after each SetPixels. Rows run top to bottom
// (as image files and the font atlas do; uv (0,0) is the top-left); pixels() has
// width*height*bytes-per-pixel bytes.
// Render targets of cameras (RenderTexture) draw through the same ids.
class Texture {
public:
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t textureId() const { return id; }
    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return fmt; }
    const std::vector<uint8_t>& pixels() const { return data; }
    // Bumped by SetPixels so the renderer knows to upload again.
    uint32_t version() const { return ver; }
    // Replaces the image; a size or format change is fine.
    void SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);

    // Bilinear filtering (true) or nearest pixel (false).
    bool filterLinear = true;

    // The live texture with this id, or nullptr (never created, or destroyed).
    static Texture* Find(uint32_t textureId);
    // A fresh id, shared by Texture and RenderTexture. Never 0.
    static uint32_t NewId();

private:
    uint32_t id;
    int w;
    int h;
    TextureFormat fmt;
    std::vector<uint8_t> data;
    uint32_t ver = 1;
};

}  // namespace qm
