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

    // Bounds the game relies on for a key of one kind (a level count, a volume). A stored value
    // outside them reads as the nearest bound or as absent (0), as declared; a stored NaN always
    // reads as absent. Either is logged once per key and store; the stored value is left as it
    // is. Keys without bounds read exactly as stored. Declaring again replaces the bounds.
    enum class OutOfRange { Nearest, Absent };
    struct IntBounds {
        int32_t min, max;
        OutOfRange outside;
    };
    struct FloatBounds {
        float min, max;
        OutOfRange outside;
    };
    static void DeclareIntRange(const std::string& key, int32_t min, int32_t max,
                                OutOfRange outside = OutOfRange::Nearest);
    static void DeclareFloatRange(const std::string& key, float min, float max,
                                  OutOfRange outside = OutOfRange::Nearest);
    static const IntBounds* IntRange(const std::string& key);
    static const FloatBounds* FloatRange(const std::string& key);
};

}  // namespace qm
