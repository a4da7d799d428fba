/*
 * Finds the assets folder and loads assets from it through loaders registered by type. A load
 * looks in the cache first, then vets the path, picks the loader and stores the result. Loaders
 * and cache are static, so they are shared by the whole program.
 */
#include "engine/scene/Assets.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qm {

namespace {
std::string& RootPath() {
    static std::string root = QUILLMOOR_SOURCE_DIR "/assets";
    return root;
}
}  // namespace

std::unordered_map<std::type_index, Assets::ErasedLoader>& Assets::Loaders() {
    static std::unordered_map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

std::unordered_map<std::string, std::shared_ptr<void>>& Assets::Cache() {
    static std::unordered_map<std::string, std::shared_ptr<void>> cache;
    return cache;
}

std::string Assets::Key(std::type_index type, const std::string& relPath) {
    // The type is part of the key, so one path can hold assets of two types side by side.
    return std::string(type.name()) + "|" + relPath;
}

void Assets::SetRoot(const std::string& assetsDir) {
    // Keys hold relative paths only, so entries from the old root would answer for files under the
    // new one. Assets added with Put are dropped too.
    if (assetsDir != RootPath()) ClearCache();
    RootPath() = assetsDir;
}

const std::string& Assets::Root() {
    return RootPath();
}

std::string Assets::Discover(const std::string& executable) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = executable.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(executable);
    std::vector<fs::path> candidates;
    if (!ec && !exe.empty()) {
        // Resolves symlinks, so a link to the program leads to the folder it really sits in.
        fs::path bin = fs::weakly_canonical(exe, ec).parent_path();
        candidates.push_back(bin / ".." / "share" / "quillmoor" / "assets");
        candidates.push_back(bin / "assets");
    }
    candidates.emplace_back(QUILLMOOR_SOURCE_DIR "/assets");
    for (const fs::path& dir : candidates)
        if (fs::is_regular_file(dir / "build.json", ec)) return fs::weakly_canonical(dir, ec).string();
    return QUILLMOOR_SOURCE_DIR "/assets";
}

void Assets::ClearCache() {
    Cache().clear();
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, const std::string& relPath) {
    std::string key = Key(type, relPath);
    // Looked up before the loader, so an asset added with Put needs neither a file nor a loader.
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    // Asset paths come from scene files: keep them inside the assets folder.
    std::filesystem::path rel(relPath);
    if (rel.is_absolute() || relPath.find("..") != std::string::npos)
        throw std::runtime_error("asset path must stay inside the assets folder: \"" + relPath + "\"");
    auto loader = Loaders().find(type);
    if (loader == Loaders().end())
        throw std::runtime_error("no loader for this kind of asset: \"" + relPath + "\"");
    std::string full = (std::filesystem::path(RootPath()) / rel).string();
    auto asset = loader->second(full, relPath);
    if (!asset) throw std::runtime_error("could not load asset \"" + relPath + "\"");
    // Reached only on success: a failed load is tried again next time.
    Cache()[key] = asset;
    return asset;
}

}  // namespace qm
