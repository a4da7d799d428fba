#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace qm {

// Loaded assets (clips, prefabs, meshes...) by path relative to the assets folder, cached.
// Each service registers a loader for its asset type. A loader throws std::runtime_error with a
// readable reason when the file is missing or bad.
class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& fullPath, const std::string& relPath)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](const std::string& full, const std::string& rel) {
            return std::static_pointer_cast<void>(loader(full, rel));
        };
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& relPath) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), relPath));
    }
    // Puts an asset built in code (synthesised clips, test assets) under a path.
    template <class T>
    static void Put(const std::string& relPath, std::shared_ptr<T> asset) {
        Cache()[Key(std::type_index(typeid(T)), relPath)] = std::move(asset);
    }
    // Drops one cached asset, so that the next Load reads its file again.
    template <class T> static void Forget(const std::string& relPath) {
        Cache().erase(Key(std::type_index(typeid(T)), relPath));
    }
    static void SetRoot(const std::string& assetsDir);
    // The assets folder of this run: an installed game's share/quillmoor/assets next to its
    // bin/ folder, or assets/ beside the executable (an unpacked archive), else the source
    // tree's. A folder counts when it holds build.json. executable: the program's own path
    // (empty: /proc/self/exe).
    static std::string Discover(const std::string& executable = "");
    static const std::string& Root();
    static void ClearCache();

    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& relPath);

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&, const std::string&)>;
    static std::string Key(std::type_index type, const std::string& relPath);
    static std::unordered_map<std::type_index, ErasedLoader>& Loaders();
    static std::unordered_map<std::string, std::shared_ptr<void>>& Cache();
};

}  // namespace qm
