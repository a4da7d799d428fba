#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace qm {

// Uniform random numbers for one purpose (say, an enemy's decisions or footstep sounds). Each
// purpose draws from a generator of its own, seeded from the run's seed (--seed), the purpose's
// name and the scene being played, so drawing more or less often for one purpose never shifts
// another's numbers, and a scene replays the same whatever scenes ran before it in the process.
class RandomStream {
public:
    // The running runtime's stream for the purpose, made on first use and made again at every
    // scene load.
    static RandomStream& For(const std::string& purpose);

    RandomStream(uint64_t seed, const std::string& purpose, const std::string& scene);
    explicit RandomStream(uint64_t seed) : engine(seed) {}

    float Range(float minInclusive, float maxInclusive);  // both ends included
    int Range(int minInclusive, int maxExclusive);        // minInclusive when the range is empty
    float value();                                        // [0, 1]

private:
    std::mt19937_64 engine;
};

}  // namespace qm
