/*
 * Keeps baked meshes as files made of a fixed header followed by the raw mesh bytes. Read and
 * Write find the file through the same FileName and share the header layout, so a change to one
 * side must be matched on the other. Problems are reported as false, which lets the caller bake
 * instead.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qm {

namespace {

constexpr char kMagic[4] = {'Q', 'M', 'N', 'V'};
constexpr uint32_t kFormat = 1;

// Written as raw memory in the machine's byte order, so any change of layout needs a new kFormat.
struct CacheHeader {
    char magic[4];
    uint32_t format;
    uint64_t hash;
    uint64_t size;
};

}  // namespace

std::string NavMeshCache::FileName(uint64_t hash) {
    char name[32];
    // Padded with zeros to 16 digits: hash 255 gives 00000000000000ff.bin.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return name;
}

bool NavMeshCache::Read(const std::string& folder, uint64_t hash, std::vector<uint8_t>& data) {
    if (folder.empty()) return false;
    std::ifstream in(std::filesystem::path(folder) / FileName(hash), std::ios::binary);
    if (!in) return false;
    CacheHeader h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // The size is capped at 256 MiB before the resize, so a damaged header cannot ask for a huge
    // allocation.
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat || h.hash != hash || h.size == 0 ||
        h.size > (256u << 20))
        return false;
    data.resize(static_cast<size_t>(h.size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(h.size))) {
        // Cleared because NavSystem::Build takes non-empty data as a hit.
        data.clear();
        return false;
    }
    return true;
}

bool NavMeshCache::Write(const std::string& folder, uint64_t hash, const std::vector<uint8_t>& data) {
    if (folder.empty() || data.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path final = std::filesystem::path(folder) / FileName(hash);
    std::filesystem::path temp = final;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        CacheHeader h{};
        std::memcpy(h.magic, kMagic, 4);
        h.format = kFormat;
        h.hash = hash;
        h.size = data.size();
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Pushes out buffered bytes so that a full disk shows in the stream state before the
        // rename.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, final, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace qm
