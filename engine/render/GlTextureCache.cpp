/*
 * Hands out GL texture names for texture ids and for the font atlas, making or refreshing the GPU
 * copy when it is asked for. Render textures are reached from two sides that share one entry in
 * targets: TargetOf picks the buffer to draw into, Resolve returns the one to sample, and
 * NextFrame moves the roles on between frames. CPU textures and the atlas are uploaded again only
 * when the recorded version differs. The GL context must be current for these calls and for the
 * destructor.
 */
#include "engine/render/GlTextureCache.h"

#include "engine/render/GlDialect.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include <epoxy/gl.h>

namespace qm {

namespace {

void UploadAlpha(unsigned name, int width, int height, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed bytes. With GL's default alignment of 4, a row 5 pixels wide would be read
    // as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UploadTexture(unsigned name, const Texture& t) {
    if (t.format() == TextureFormat::Alpha8) {
        // Alpha-only images draw as white with that alpha, like text.
        glBindTexture(GL_TEXTURE_2D, name);
        GlDialect::UploadWhiteWithAlpha(t.width(), t.height(), t.pixels().data());
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter needs mipmaps; with level 0 alone, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

GlTextureCache::GlTextureCache() = default;

GlTextureCache::~GlTextureCache() {
    for (auto& [id, upload] : uploads) glDeleteTextures(1, &upload.name);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
}

// In the first frame drawing becomes 0, which is also shown, so the picture can be sampled at
// once. After NextFrame the next call picks 1 - 0 = 1 while Resolve still returns buffer 0.
GlFramebuffer& GlTextureCache::TargetOf(const RenderTexture& texture) {
    Target& t = targets[texture.textureId()];
    // Every camera of the frame draws into the same one of the two.
    if (t.drawing < 0) t.drawing = t.drawnBefore ? 1 - t.shown : t.shown;
    auto& buffer = t.buffers[t.drawing];
    if (!buffer) buffer = std::make_unique<GlFramebuffer>(texture.width(), texture.height());
    return *buffer;
}

void GlTextureCache::NextFrame() {
    for (auto& [id, t] : targets) {
        // A target no camera drew into keeps its shown picture; swapping here would bring back an
        // older one.
        if (t.drawing < 0) continue;
        t.shown = t.drawing;
        t.drawing = -1;
        t.drawnBefore = true;
    }
}

unsigned GlTextureCache::Resolve(uint32_t textureId, bool& flipV) {
    flipV = false;
    if (const RenderTexture* rt = RenderTexture::Find(textureId)) {
        flipV = true;
        // Not drawn yet: an empty picture of its size until a camera draws it.
        Target& t = targets[textureId];
        auto& shown = t.buffers[t.shown];
        if (!shown) shown = std::make_unique<GlFramebuffer>(rt->width(), rt->height());
        return shown->colorTexture();
    }
    const Texture* t = Texture::Find(textureId);
    if (!t) return 0;
    Upload& u = uploads[textureId];
    if (!u.name) glGenTextures(1, &u.name);
    if (u.version != t->version()) {
        UploadTexture(u.name, *t);
        u.version = t->version();
    }
    return u.name;
}

unsigned GlTextureCache::FontAtlas(const Font& font) {
    if (!fontTexture) glGenTextures(1, &fontTexture);
    // The address is compared too, because two fonts may have equal version numbers. There is one
    // texture, so alternating fonts upload at each switch.
    if (uploadedFont != &font || fontVersion != font.atlasVersion()) {
        UploadAlpha(fontTexture, font.atlasWidth(), font.atlasHeight(), font.atlasPixels().data());
        uploadedFont = &font;
        fontVersion = font.atlasVersion();
    }
    return fontTexture;
}

void GlTextureCache::Collect() {
    std::erase_if(targets, [](const auto& entry) { return RenderTexture::Find(entry.first) == nullptr; });
    std::erase_if(uploads, [](const auto& entry) {
        if (Texture::Find(entry.first)) return false;
        // An upload holds a bare GL name, which must be deleted before its entry goes; targets own
        // their framebuffers through unique_ptr.
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

}  // namespace qm
