#pragma once

#include "engine/render/Renderer.h"

namespace qm {

// The renderer of headless runs: creates no GL context and draws nothing, so tests and
// benchmarks run the real loop anywhere. Cameras, rays and Screen work as in a window (Screen
// keeps its virtual size); screenshots fail with a log line, since there is no image.
class NullRenderer : public Renderer {
public:
    void Render() override;
    bool Screenshot(const std::string& path) override;
};

}  // namespace qm
