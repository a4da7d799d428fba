#pragma once

namespace qm {

// An offscreen target: an RGBA8 colour texture (linear filtering, so it can be scaled up or shown
// by the interface) and a 24-bit depth buffer. Rows are stored bottom to top, as GL draws them.
class GlFramebuffer {
public:
    GlFramebuffer(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Reallocates the buffers when the size differs.
    void Resize(int width, int height);
    void Bind() const;
    unsigned framebuffer() const { return fbo; }
    unsigned colorTexture() const { return color; }
    int width() const { return w; }
    int height() const { return h; }

private:
    void Allocate();

    unsigned fbo = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int w = 0;
    int h = 0;
};

}  // namespace qm
