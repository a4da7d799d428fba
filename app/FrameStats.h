#pragma once

#include <string>
#include <vector>

// Wall-clock times of a windowed run's frames, for the report --frame-stats prints at exit:
// median, 99th percentile and the longest frame, the longest again leaving out the first second
// (shader builds and first uploads), and the 3D view's scale over the run.
class FrameStats {
public:
    void Add(float seconds, float renderScale);
    std::string Report() const;

private:
    std::vector<float> times;   // seconds, in frame order
    std::vector<float> scales;  // 3D view scale the frame was drawn at
};
