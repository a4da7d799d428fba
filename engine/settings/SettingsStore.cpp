#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/UserFiles.h"
#include "engine/settings/Settings.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// JSON whose floating-point numbers are 32-bit floats: the file shows the shortest text that
// reads back as the same float ("4.9", not "4.900000095367432"), and parsing reads that text
// straight into a float (strtof), so every stored float round-trips bit for bit. Members keep
// the order they were written in ("version" first; keys sorted, as the value map is).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;
// The same numbers, read into a sorted map: the ordered map looks every new member up by a linear
// scan, so reading a file of n keys through it takes n^2 steps (80,000 keys took half a minute).
using ReadJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The game keeps a few dozen keys (well under a kilobyte); a file this large is not one the game
// wrote, and reading it is refused before it can take the memory and time of a runaway file.
constexpr size_t kMaxFileBytes = 16u << 20;

constexpr int kFileVersion = 1;
constexpr const char* kFileName = "settings.json";

// JSON has no NaN or infinities; they are written as these strings so that such a value can
// never turn the file into one that reads back as corrupt.
constexpr const char* kNaN = "NaN";
constexpr const char* kInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";

std::string ErrnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// Reads the whole file. nullopt with err = 0 when it does not exist, err = EFBIG past the limit.
std::optional<std::string> ReadWholeFile(const std::string& path, int& err) {
    err = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
        return std::nullopt;
    }
    std::string text;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {
            err = EFBIG;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Parses and checks the file text; fills `out` and returns "" when it is valid, else the reason.
std::string ParseSettings(const std::string& text, std::map<std::string, SettingsStore::Value>& out) {
    ReadJson doc;
    try {
        doc = ReadJson::parse(text);
    } catch (const ReadJson::exception& e) {  // syntax, and numbers out of range such as 1e400
        return std::string("bad JSON: ") + e.what();
    }
    if (!doc.is_object()) return "the top level is not an object";
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFileVersion)
        return "\"version\" is missing or not " + std::to_string(kFileVersion);

    if (auto ints = doc.find("ints"); ints != doc.end()) {
        if (!ints->is_object()) return "\"ints\" is not an object";
        for (const auto& [key, v] : ints->items()) {
            std::int64_t n = 0;
            if (v.is_number_unsigned()) {
                auto u = v.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max()))
                    return "int \"" + key + "\" is out of the 32-bit range";
                n = static_cast<std::int64_t>(u);
            } else if (v.is_number_integer()) {
                n = v.get<std::int64_t>();
            } else {
                return "int \"" + key + "\" is not an integer";
            }
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return "int \"" + key + "\" is out of the 32-bit range";
            out[key] = static_cast<int32_t>(n);
        }
    }
    if (auto floats = doc.find("floats"); floats != doc.end()) {
        if (!floats->is_object()) return "\"floats\" is not an object";
        for (const auto& [key, v] : floats->items()) {
            float f = 0.0f;
            if (v.is_number()) {
                f = v.get<float>();
            } else if (v.is_string() && v.get<std::string>() == kNaN) {
                f = std::numeric_limits<float>::quiet_NaN();
            } else if (v.is_string() && v.get<std::string>() == kInf) {
                f = std::numeric_limits<float>::infinity();
            } else if (v.is_string() && v.get<std::string>() == kNegInf) {
                f = -std::numeric_limits<float>::infinity();
            } else {
                return "float \"" + key + "\" is not a number";
            }
            if (out.count(key)) return "key \"" + key + "\" is both an int and a float";
            out[key] = f;
        }
    }
    return "";
}

bool SameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* i = std::get_if<int32_t>(&a)) return *i == std::get<int32_t>(b);
    // Bitwise, so that -0 differs from 0 and writing the same NaN again is no change.
    return std::bit_cast<uint32_t>(std::get<float>(a)) == std::bit_cast<uint32_t>(std::get<float>(b));
}

// settings.json.corrupt-<unix time>, with -1, -2... added if that name is taken.
std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    return target;
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::string dataDir)
    : dir(dataDir.empty() ? std::string(".") : std::move(dataDir)),
      path((fs::path(dir) / kFileName).string()) {
    // A folder that cannot be made or written to is no reason to stop the game: it plays on with
    // the settings in memory, says so once, and each flush tries the folder again.
    std::string problem = PrepareFolder();
    if (!problem.empty()) {
        Log::Error("settings: " + problem + "; playing on with settings kept in memory (saving is retried)");
        lastFailure = problem;  // the flushes' own failure line would say the same again
    }
    Load();
}

SettingsStore::~SettingsStore() {
    Flush();
    if (Settings::Current() == this) Settings::Use(nullptr);
}

int32_t SettingsStore::GetInt(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return 0;
    const auto* v = std::get_if<int32_t>(&it->second);
    if (!v) return 0;
    const Settings::IntBounds* range = Settings::IntRange(key);
    if (!range || (*v >= range->min && *v <= range->max)) return *v;
    bool nearest = range->outside == Settings::OutOfRange::Nearest;
    int32_t read = nearest ? std::clamp(*v, range->min, range->max) : 0;
    ReportOutOfRange(key, std::to_string(*v), std::to_string(range->min), std::to_string(range->max),
                     nearest ? std::to_string(read) : "absent (0)");
    return read;
}

float SettingsStore::GetFloat(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return 0.0f;
    const auto* v = std::get_if<float>(&it->second);
    if (!v) return 0.0f;
    const Settings::FloatBounds* range = Settings::FloatRange(key);
    if (!range || (*v >= range->min && *v <= range->max)) return *v;
    auto text = [](float f) {
        return std::isnan(f) ? kNaN : std::isinf(f) ? (f > 0 ? kInf : kNegInf) : Json(f).dump();
    };
    bool nearest = range->outside == Settings::OutOfRange::Nearest && !std::isnan(*v);
    float read = nearest ? std::clamp(*v, range->min, range->max) : 0.0f;
    ReportOutOfRange(key, text(*v), text(range->min), text(range->max), nearest ? text(read) : "absent (0)");
    return read;
}

void SettingsStore::ReportOutOfRange(const std::string& key, const std::string& value, const std::string& min,
                                     const std::string& max, const std::string& readAs) const {
    if (!reportedKeys.insert(key).second) return;
    Log::Error("settings: \"" + key + "\" is " + value + ", outside " + min + " to " + max + "; read as " +
               readAs);
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
    auto [it, added] = values.try_emplace(key, value);
    if (!added) {
        if (SameValue(it->second, value)) return;
        it->second = value;
    }
    MarkDirty();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    auto [it, added] = values.try_emplace(key, value);
    if (!added) {
        if (SameValue(it->second, value)) return;
        it->second = value;
    }
    MarkDirty();
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void SettingsStore::MarkDirty() {
    if (!isDirty) firstUnsaved = Clock::now();
    isDirty = true;
}

void SettingsStore::EndFrame() {
    if (isDirty && Clock::now() - firstUnsaved >= flushInterval) Flush();
}

void SettingsStore::Load() {
    values.clear();
    lastWritten.clear();
    int err = 0;
    std::optional<std::string> text = ReadWholeFile(path, err);
    if (!text) {
        if (err == EFBIG)
            MoveAside("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
        else if (err != 0)
            MoveAside(ErrnoText("cannot read it", err));
        return;  // missing: simply empty
    }
    std::map<std::string, Value> loaded;
    std::string reason;
    try {
        reason = ParseSettings(*text, loaded);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (!reason.empty()) {
        MoveAside(reason);
        return;
    }
    values = std::move(loaded);
    lastWritten = Serialize();
}

void SettingsStore::MoveAside(const std::string& reason) {
    std::string target = AsideName(path);
    if (::rename(path.c_str(), target.c_str()) == 0) {
        Log::Error("settings: " + path + " is unreadable (" + reason + "); moved it aside to " + target +
                   " and starting with empty settings");
        return;
    }
    int e = errno;
    asidePending = true;
    Log::Error("settings: " + path + " is unreadable (" + reason + ") and could not be moved aside (" +
               std::strerror(e) + "); starting with empty settings, and the file is kept as it is");
}

std::string SettingsStore::Serialize() const {
    Json ints = Json::object();
    Json floats = Json::object();
    // Keys come sorted and unique from the value map: append them straight to the members'
    // list, past the ordered map's linear look-up of each new key.
    auto& intMembers = static_cast<Json::object_t::Container&>(ints.get_ref<Json::object_t&>());
    auto& floatMembers = static_cast<Json::object_t::Container&>(floats.get_ref<Json::object_t&>());
    for (const auto& [key, v] : values) {
        if (const auto* i = std::get_if<int32_t>(&v)) {
            intMembers.emplace_back(key, *i);
            continue;
        }
        float f = std::get<float>(v);
        if (std::isnan(f))
            floatMembers.emplace_back(key, kNaN);
        else if (std::isinf(f))
            floatMembers.emplace_back(key, f > 0 ? kInf : kNegInf);
        else
            floatMembers.emplace_back(key, f);
    }
    Json doc = Json::object();
    doc["version"] = kFileVersion;
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    // Keys that are not valid UTF-8 are written with replacement characters rather than failing.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool SettingsStore::Flush() {
    if (!isDirty) return true;
    std::string failure;
    try {
        std::string text = Serialize();
        if (text == lastWritten && !asidePending) {
            isDirty = false;  // changed and changed back: the file already says this
            return true;
        }
        failure = WriteFile(text);
        if (failure.empty()) {
            UserFiles::Persist();
            lastWritten = std::move(text);
            lastFailure.clear();
            isDirty = false;
            return true;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure != lastFailure) Log::Error("settings: could not save " + path + ": " + failure);
    lastFailure = failure;
    firstUnsaved = Clock::now();  // EndFrame tries again after another interval, not every frame
    return false;
}

std::string SettingsStore::PrepareFolder() const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the folder " + dir + ": " + ec.message();
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        int e = errno;
        return ErrnoText("cannot write in the folder " + dir, e);
    }
    return "";
}

std::string SettingsStore::WriteFile(const std::string& text) {
    if (std::string problem = PrepareFolder(); !problem.empty()) return problem;

    if (asidePending) {
        std::string target = AsideName(path);
        if (::rename(path.c_str(), target.c_str()) != 0 && errno != ENOENT)
            return ErrnoText("cannot move the unreadable file aside", errno);
        asidePending = false;
        Log::Info("settings: moved the unreadable " + path + " aside to " + target);
    }

    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("cannot create " + tmp, errno);
    if (!WriteAll(fd, text)) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return ErrnoText("cannot write " + tmp, e);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return ErrnoText("cannot sync " + tmp, e);
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return ErrnoText("cannot close " + tmp, e);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return ErrnoText("cannot rename " + tmp + " to " + path, e);
    }
    // Make the rename itself durable. Some file systems cannot sync a folder (EINVAL); the file
    // is in place all the same.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return ErrnoText("cannot open the folder " + dir + " to sync it", errno);
    if (::fsync(dfd) != 0 && errno != EINVAL) {
        int e = errno;
        ::close(dfd);
        return ErrnoText("cannot sync the folder " + dir, e);
    }
    ::close(dfd);
    return "";
}

}  // namespace qm
