/*
 * Writes and reads whole RGBA8 images through stb, with the pixels held in a vector that the
 * struct owns.
 */
#include "engine/render/PngFile.h"

#include <stdexcept>

// Private copies of stb's functions, so no other part of the program can clash with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace qm {

bool PngFile::Write(const std::string& path) const {
    // The byte count must match exactly, because stb reads height rows of width * 4 bytes from a
    // bare pointer: a 2 x 3 image needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

PngFile PngFile::Read(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the copy below counts 4
    // whatever `channels` reports.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw std::runtime_error("cannot read image " + path + ": " + stbi_failure_reason());
    PngFile image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace qm
