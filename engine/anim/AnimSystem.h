#pragma once

#include <vector>

#include "engine/platform/EngineSystem.h"

namespace qm {

class AnimDriver;

// Advances the procedural animation drivers of active objects once per frame, after the
// per-frame hooks and timed calls (so a parameter set this frame shows this frame).
class AnimSystem : public EngineSystem {
public:
    void AdvanceFrame(float dt) override;

    void Add(AnimDriver& driver);
    void Remove(AnimDriver& driver);

private:
    std::vector<AnimDriver*> drivers;
};

}  // namespace qm
