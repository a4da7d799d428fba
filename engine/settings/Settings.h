#pragma once

#include <cstdint>
#include <string>

namespace qm {

class SettingsStore;

// The game's persistent key-value settings: 32-bit ints and floats; an absent key reads 0.
// Static access to the store of the running game.
class Settings {
public:
    static int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);

    // The store the static calls use (set by the runtime's owner; tests set their own).
    static void Use(SettingsStore* store);
    static SettingsStore* Current();
};

}  // namespace qm
