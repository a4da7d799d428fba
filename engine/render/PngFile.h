#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// RGBA8 images as PNG files (stb_image_write / stb_image). Rows run top to bottom.
struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    // False when the file cannot be written.
    bool Write(const std::string& path) const;
    // Throws std::runtime_error naming the file when it is missing or not an image.
    static PngFile Read(const std::string& path);

    // Pixel (x, y) counted from the top-left.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace qm
