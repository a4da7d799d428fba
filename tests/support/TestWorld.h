#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Runtime.h"

namespace qm::test {

// A fresh runtime for one test: headless, 60 frames per second, seeded, with its own data folder.
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1);
    ~TestWorld();

    Runtime& runtime() { return *rt; }
    void Frames(int64_t n) { rt->RunFrames(n); }
    void Seconds(double s) { rt->RunSeconds(s); }
    const std::string& dataDir() const { return dir; }

private:
    std::string dir;
    std::unique_ptr<Runtime> rt;
};

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return p; }

private:
    std::string p;
};

}  // namespace qm::test
