#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Baked navigation meshes on disk, one file per geometry hash: <folder>/<hash as 16 hex>.bin.
// A file that is short, of another format or of another hash reads as missing.
class NavMeshCache {
public:
    static std::string FileName(uint64_t hash);
    static bool Read(const std::string& folder, uint64_t hash, std::vector<uint8_t>& data);
    // Written to a temporary file and renamed, so a crash never leaves half a mesh.
    static bool Write(const std::string& folder, uint64_t hash, const std::vector<uint8_t>& data);
};

}  // namespace qm
