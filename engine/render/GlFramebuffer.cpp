/*
 * Owns a framebuffer with its colour texture and depth renderbuffer: the constructor makes the
 * three names and Allocate gives them storage, again on each change of size. The names survive a
 * Resize, so a texture name handed out earlier still works, though its old pixels are gone.
 * Allocate leaves framebuffer 0 bound, so Bind must follow construction or resizing before
 * anything is drawn here.
 */
#include "engine/render/GlFramebuffer.h"

#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace qm {

GlFramebuffer::GlFramebuffer(int width, int height) : w(width), h(height) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glGenRenderbuffers(1, &depth);
    Allocate();
}

GlFramebuffer::~GlFramebuffer() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
}

void GlFramebuffer::Resize(int width, int height) {
    if (width == w && height == h) return;
    w = width;
    h = height;
    Allocate();
}

void GlFramebuffer::Allocate() {
    glBindTexture(GL_TEXTURE_2D, color);
    // The null pointer reserves storage without filling it: the contents are undefined until the
    // first clear or draw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen target " + std::to_string(w) + "x" + std::to_string(h) +
                                 " incomplete (status " + std::to_string(status) + ")");
}

void GlFramebuffer::Bind() const {
    // Leaves the viewport as it was.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

}  // namespace qm
