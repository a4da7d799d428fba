#include "engine/settings/Settings.h"

#include "engine/settings/SettingsStore.h"

namespace qm {

namespace {
SettingsStore* currentStore = nullptr;
}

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

void Settings::Use(SettingsStore* store) { currentStore = store; }

SettingsStore* Settings::Current() { return currentStore; }

}  // namespace qm
