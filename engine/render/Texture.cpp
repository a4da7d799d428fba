/*
 * Keeps images in memory and makes them findable by id. A texture enters a shared table once its
 * size has been checked and leaves it on destruction, so Find returns a borrowed pointer that dies
 * with its texture.
 */
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace qm {

namespace {

std::unordered_map<uint32_t, Texture*>& LiveTextures() {
    static std::unordered_map<uint32_t, Texture*> live;
    return live;
}

void CheckSize(int width, int height, TextureFormat format, size_t bytes) {
    // The match must be exact: 2x2 pixels take 16 bytes as Rgba8 and 4 as Alpha8.
    size_t bpp = format == TextureFormat::Rgba8 ? 4 : 1;
    if (width < 1 || height < 1 || bytes != static_cast<size_t>(width) * height * bpp)
        throw std::invalid_argument("texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " needs " + std::to_string(static_cast<size_t>(width) * height * bpp) +
                                    " bytes, got " + std::to_string(bytes));
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : id(NewId()), w(width), h(height), fmt(format), data(std::move(pixels)) {
    CheckSize(w, h, fmt, data.size());
    // Registered after the check: a constructor that throws runs no destructor, so an earlier
    // entry would be left dangling.
    LiveTextures()[id] = this;
}

Texture::~Texture() {
    LiveTextures().erase(id);
}

void Texture::SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels) {
    // Checked before anything changes, so a refused image leaves the old one and its version
    // intact.
    CheckSize(width, height, format, pixels.size());
    w = width;
    h = height;
    fmt = format;
    data = std::move(pixels);
    ++ver;
}

Texture* Texture::Find(uint32_t textureId) {
    auto it = LiveTextures().find(textureId);
    return it == LiveTextures().end() ? nullptr : it->second;
}

uint32_t Texture::NewId() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace qm
