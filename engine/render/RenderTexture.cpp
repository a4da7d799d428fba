/*
 * Keeps a table from texture id to live RenderTexture, entered by the constructor and left by the
 * destructor, so that Find can turn an id back into its object. The table holds plain pointers and
 * owns nothing. Scene assets reach the same constructor through the JSON loader.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace qm {

namespace {

// Textures larger than this are certainly a typo in a scene file.
constexpr int MaxSide = 4096;

// Being local to a function, the table exists from its first use, even if that comes during
// another file's static initialisation.
std::unordered_map<uint32_t, RenderTexture*>& LiveTargets() {
    static std::unordered_map<uint32_t, RenderTexture*> live;
    return live;
}

std::shared_ptr<RenderTexture> LoadRenderTexture(const std::string& fullPath, const std::string& relPath) {
    std::ifstream in(fullPath);
    if (!in) throw std::runtime_error("render texture " + relPath + " not found");
    // With exceptions off, malformed JSON comes back as a discarded value, so it gets the same
    // message naming the asset as a missing or non-integer size; 256.0 is refused too.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("width") || !j.contains("height") ||
        !j["width"].is_number_integer() || !j["height"].is_number_integer())
        throw std::runtime_error("render texture " + relPath + ": expected {\"width\": N, \"height\": N}");
    return std::make_shared<RenderTexture>(j["width"].get<int>(), j["height"].get<int>());
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : id(Texture::NewId()), w(width), h(height) {
    // Checked before the table is touched: a constructor that throws gets no destructor call, so
    // an entry made earlier would dangle.
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide)
        throw std::invalid_argument("render texture size " + std::to_string(w) + "x" + std::to_string(h) +
                                    " is outside 1.." + std::to_string(MaxSide));
    LiveTargets()[id] = this;
}

RenderTexture::~RenderTexture() {
    LiveTargets().erase(id);
}

void RenderTexture::RegisterAssetLoader() {
    Assets::RegisterLoader<RenderTexture>(LoadRenderTexture);
}

// The pointer is good only while the texture's owner keeps it alive.
RenderTexture* RenderTexture::Find(uint32_t textureId) {
    auto it = LiveTargets().find(textureId);
    return it == LiveTargets().end() ? nullptr : it->second;
}

}  // namespace qm
