#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/platform/EngineSystem.h"

namespace qm {

// Settings kept in <dataDir>/settings.json. Writes are batched: the file is rewritten
// atomically (temporary file, fsync, rename, fsync of the folder) at most about once a second,
// at every scene load and at exit, so a crash at any moment leaves the last flushed file whole.
// A corrupt or unreadable file is logged once, moved aside as settings.json.corrupt-<time>,
// and read as empty. A data folder that cannot be created or written leaves the store working in
// memory (logged once); every flush tries the folder again. Reads respect the bounds declared
// with Settings::DeclareIntRange / DeclareFloatRange. Loading takes time linear in the file's size.
class SettingsStore : public EngineSystem {
public:
    using Value = std::variant<int32_t, float>;
    using Clock = std::chrono::steady_clock;

    explicit SettingsStore(std::string dataDir);
    ~SettingsStore() override;  // flushes

    // Absent keys, and keys of the other kind, read 0.
    int32_t GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;  // for tests and tools only

    // Writes the file now if anything changed since the last flush. Returns false on I/O error
    // (logged; the values stay in memory and the next flush tries again).
    bool Flush();
    bool dirty() const { return isDirty; }
    const std::string& filePath() const { return path; }

    // Flushes when dirty and at least flushInterval has passed since the first unsaved write.
    void EndFrame() override;
    void OnSceneLoaded() override { Flush(); }
    bool RunsWhileWorldHeld() const override { return true; }

    std::chrono::milliseconds flushInterval{1000};

private:
    void Load();
    std::string Serialize() const;
    void MoveAside(const std::string& reason);
    std::string WriteFile(const std::string& text);  // "" on success, else what failed
    void MarkDirty();
    std::string PrepareFolder() const;  // "" when the folder exists and can be written, else why
    void ReportOutOfRange(const std::string& key, const std::string& value, const std::string& min,
                          const std::string& max, const std::string& readAs) const;

    std::string lastWritten;                     // content of the file as last read or written ("" = none)
    std::string lastFailure;                     // last logged flush failure, so a lasting one is logged once
    bool asidePending = false;                   // an unreadable file could not be moved aside yet
    mutable std::set<std::string> reportedKeys;  // out-of-range values already logged

    std::string dir;
    std::string path;
    std::map<std::string, Value> values;
    bool isDirty = false;
    Clock::time_point firstUnsaved{};
};

}  // namespace qm
