#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
class GameObject;
}

namespace qm::fuzz {

// What every loader fuzz target shares: one headless runtime for the whole process, the game's
// component types and level builder registered, and the engine's log kept quiet (each bad input
// logs a line). The assets folder is scratch()/assets: the shipped folders linked in, so that a
// target may add files of its own; every shipped sound and prefab is loaded once up front, so
// that an input's time measures its own load, not the first read of a clip.
class FuzzWorld {
public:
    static FuzzWorld& Get();

    // A folder of the process's own for files a target writes.
    const std::string& scratch() const { return scratchDir; }
    // Writes bytes to a file under scratch() and returns its path.
    std::string Write(const std::string& rel, std::string_view bytes) const;
    // Removes objects a successful load built (creation hooks never ran on them).
    static void Discard(const std::vector<GameObject*>& built);

private:
    FuzzWorld();
    std::string scratchDir;
};

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qm::fuzz
