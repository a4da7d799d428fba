/*
 * Gathers one time and one 3D scale per frame during a run and condenses them into a single line
 * of text. Add keeps both lists the same length, so an index means the same frame in each, and
 * Report relies on that.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Nearest-rank percentile of unsorted values (copied: the caller's order is the frame order).
float Percentile(std::vector<float> values, float p) {
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    // Four values at p = 50 give rank 2, index 1: the lower middle one. The clamp keeps rank 0
    // from wrapping below the first index.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0f * static_cast<float>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

void FrameStats::Add(float seconds, float renderScale) {
    if (times.capacity() == times.size()) {
        times.reserve(times.size() * 2 + 1024);
        scales.reserve(times.capacity());
    }
    times.push_back(seconds);
    scales.push_back(renderScale);
}

std::string FrameStats::Report() const {
    if (times.empty()) return "frame stats: no frames";
    float elapsed = 0.0f, maxLater = 0.0f;
    for (float t : times) {
        // Tested before adding t, so a frame that begins within the first second is left out even
        // if it ends later.
        if (elapsed >= 1.0f) maxLater = std::max(maxLater, t);
        elapsed += t;
    }
    // The scale the run settled at: the median over its last second.
    size_t lastSecond = times.size();
    // Walks back until a second is covered: with 0.4 s frames, the last three. A shorter run uses
    // all its frames.
    for (float tail = 0.0f; lastSecond > 0 && tail < 1.0f; --lastSecond) tail += times[lastSecond - 1];
    std::vector<float> settled(scales.begin() + static_cast<std::ptrdiff_t>(lastSecond), scales.end());
    char line[320];
    std::snprintf(
        line, sizeof line,
        "frame stats: %zu frames in %.2f s, %.1f fps; frame median %.2f ms, p99 %.2f ms, max %.2f ms, "
        "max after the first second %.2f ms; 3D scale min %.2f, settled %.2f",
        times.size(), elapsed, static_cast<float>(times.size()) / elapsed, Percentile(times, 50.0f) * 1000.0f,
        Percentile(times, 99.0f) * 1000.0f, *std::max_element(times.begin(), times.end()) * 1000.0f,
        maxLater * 1000.0f, *std::min_element(scales.begin(), scales.end()), Percentile(settled, 50.0f));
    return line;
}
