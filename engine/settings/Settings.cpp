/*
 * Passes static reads and writes to the store last given to Use; with none set, reads give 0 and
 * writes are dropped. The declared bounds live here, apart from the store, which looks them up
 * through IntRange and FloatRange when it reads a stored value. Bounds therefore stay in force
 * when the store is replaced.
 */
#include "engine/settings/Settings.h"

#include <algorithm>
#include <map>

#include "engine/settings/SettingsStore.h"

namespace qm {

namespace {
SettingsStore* currentStore = nullptr;

// Function statics: the game declares its bounds from static initialisers of its own.
std::map<std::string, Settings::IntBounds, std::less<>>& IntRanges() {
    static std::map<std::string, Settings::IntBounds, std::less<>> ranges;
    return ranges;
}
std::map<std::string, Settings::FloatBounds, std::less<>>& FloatRanges() {
    static std::map<std::string, Settings::FloatBounds, std::less<>> ranges;
    return ranges;
}
}  // namespace

int32_t Settings::GetInt(const std::string& key) {
    return currentStore ? currentStore->GetInt(key) : 0;
}

float Settings::GetFloat(const std::string& key) {
    return currentStore ? currentStore->GetFloat(key) : 0.0f;
}

void Settings::SetInt(const std::string& key, int32_t value) {
    if (currentStore) currentStore->SetInt(key, value);
}

void Settings::SetFloat(const std::string& key, float value) {
    if (currentStore) currentStore->SetFloat(key, value);
}

void Settings::Use(SettingsStore* store) {
    // Not owned: a store that is still current when destroyed passes null here, so no dangling
    // pointer stays behind.
    currentStore = store;
}

SettingsStore* Settings::Current() {
    return currentStore;
}

void Settings::DeclareIntRange(const std::string& key, int32_t min, int32_t max, OutOfRange outside) {
    // Limits given in reverse are put in order, so 10 and 0 become min 0, max 10; the store's
    // std::clamp needs min <= max.
    IntRanges()[key] = {std::min(min, max), std::max(min, max), outside};
}

void Settings::DeclareFloatRange(const std::string& key, float min, float max, OutOfRange outside) {
    FloatRanges()[key] = {std::min(min, max), std::max(min, max), outside};
}

const Settings::IntBounds* Settings::IntRange(const std::string& key) {
    auto it = IntRanges().find(key);
    // Points into the map: declaring other keys leaves it valid, and declaring this key again
    // changes the bounds it points to.
    return it == IntRanges().end() ? nullptr : &it->second;
}

const Settings::FloatBounds* Settings::FloatRange(const std::string& key) {
    auto it = FloatRanges().find(key);
    return it == FloatRanges().end() ? nullptr : &it->second;
}

}  // namespace qm
