/*
 * Adapts shader text and alpha-only texture uploads to the GL the build targets, chosen at compile
 * time, so callers get the same result on desktop and in the browser.
 */
#include "engine/render/GlDialect.h"

#include <vector>

#include <epoxy/gl.h>

namespace qm {

std::string GlDialect::ShaderSource(const std::string& desktopSource) {
#ifdef __EMSCRIPTEN__
    static const std::string desktopVersion = "#version 330 core\n";
    // Text that does not begin with exactly this line passes through unchanged.
    if (desktopSource.starts_with(desktopVersion))
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n" +
               desktopSource.substr(desktopVersion.size());
#endif
    return desktopSource;
}

void GlDialect::UploadWhiteWithAlpha(int width, int height, const uint8_t* alpha) {
    // GL's default alignment of 4 would read a row of 5 one-byte pixels as 8 bytes and skew the
    // image. The setting stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) rgba[i * 4 + 3] = alpha[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace qm
