#pragma once

// The browser build's GL: WebGL 2 through emscripten's OpenGL ES 3.0 header, where the desktop
// build loads OpenGL 3.3 core through libepoxy. What differs between the two is handled in
// engine/render/GlDialect.
#include <GLES3/gl3.h>
