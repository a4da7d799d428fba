#pragma once

#include "engine/sequence/Sequence.h"

// The short dip of the camera on landing: the offset goes down to bobAmount over bobDuration,
// then back to 0 over the same time. The owner runs DoBobCycle as one of its sequences and
// subtracts Offset() from the camera height.
class LandingDip {
public:
    float bobDuration = 0.15f;  // seconds down, and as many back up
    float bobAmount = 0.1f;     // metres

    float Offset() const { return offset; }
    qm::Sequence DoBobCycle();

private:
    float offset = 0.0f;
};
