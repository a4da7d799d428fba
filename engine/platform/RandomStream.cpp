/*
 * Folds seed, purpose and scene into one generator seed; each draw then advances that generator,
 * so results depend on call order.
 */
#include "engine/platform/RandomStream.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Runtime.h"

namespace qm {

namespace {

// FNV-1a: a stable hash of a name, the same on every platform and build.
uint64_t NameHash(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// splitmix64's finaliser: nearby seeds give unrelated generators.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

// The seed is mixed in on the purpose side only, so equal purpose and scene names do not cancel in
// the outer XOR.
RandomStream::RandomStream(uint64_t seed, const std::string& purpose, const std::string& scene)
    : engine(Mix(Mix(seed) ^ NameHash(purpose)) ^ Mix(NameHash(scene))) {}

RandomStream& RandomStream::For(const std::string& purpose) {
    return Runtime::Get().randomStream(purpose);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    // The distribution excludes its upper bound, so the bound moves one float up to make
    // maxInclusive reachable.
    std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    return std::min(d(engine), maxInclusive);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine);
}

float RandomStream::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace qm
