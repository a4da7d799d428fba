#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

// Reads the game's JSON data files (scenes, prefabs, level plans and kits, configuration) with
// the limits every loader shares. Every fault is a SceneError that starts with the file's label,
// never a library exception.
class JsonFile {
public:
    // The deepest shipped file nests 20 levels. Code that walks a document (copies, placeholder
    // substitution, object trees) recurses once per level, so a bound keeps the stack safe.
    static constexpr int kMaxDepth = 100;
    // The largest shipped file is under 100 KB; a bigger one is not a file of ours.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    // label names the file in errors (usually its path under the assets folder). comments allows
    // // and /* */ comments (level kits).
    static nlohmann::json Read(const std::string& fullPath, const std::string& label, bool comments = false);
    static nlohmann::json Parse(std::string_view text, const std::string& label, bool comments = false);
};

}  // namespace qm
