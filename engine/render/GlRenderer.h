#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace qm {

class Window;

// The OpenGL 3.3 renderer. Draws with the window's context, which must be current on the main
// thread for the renderer's whole life; the window's system presents each frame after it.
class GlRenderer : public Renderer {
public:
    // Throws std::runtime_error when a shader cannot be built.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    // Keeps Screen at the window's drawable size before the frame's hooks read it.
    void PollInput() override;
    void Render() override;
    bool Screenshot(const std::string& path) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace qm
