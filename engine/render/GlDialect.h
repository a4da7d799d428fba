#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Where the desktop's OpenGL 3.3 core and the browser's WebGL 2 (OpenGL ES 3.0) differ, so the
// renderer's passes are written once, in desktop GLSL and desktop GL calls. Needs a current
// GL context.
class GlDialect {
public:
    // Shader source for the context at hand: in the browser a leading "#version 330 core" line
    // becomes "#version 300 es" with default precisions (full float precision, as on desktop).
    static std::string ShaderSource(const std::string& desktopSource);

    // Uploads an alpha-only image into the bound texture so that it samples as white with that
    // alpha. Desktop swizzles a one-channel texture; WebGL 2 has no swizzle, so the browser
    // build uploads it widened to RGBA.
    static void UploadWhiteWithAlpha(int width, int height, const uint8_t* alpha);
};

}  // namespace qm
