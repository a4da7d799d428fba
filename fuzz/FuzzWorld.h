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
// component types and level builder registered, assets read from the shipped folder, and the
// engine's log kept quiet (each bad input logs a line).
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
