#pragma once

#include <cstdint>

namespace qm {

// The game clock. Values are those of the frame (or fixed step) being run.
// Scaled time stands still while timeScale is 0: no fixed steps, no sequence waits,
// no delayed calls advance.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    // Frame time in scaled seconds; inside FixedUpdate and the physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since the application started.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames of the loop since the application started (0 during the first frame); frames in
    // which the world is held (a full-screen ad) count too, as the ad's events are ordered by them.
    static int64_t frameCount();
    static bool inFixedTimeStep();
    // True between the start and the end of a frame of the loop.
    static bool inFrame();

    // Driven by the runtime's loop.
    static void BeginFrame(float unscaledFrameTime);
    // A frame in which the world is held: real time moves on (unscaledDeltaTime, unscaledTime),
    // game time does not (deltaTime 0, time unchanged).
    static void BeginHeldFrame(float unscaledFrameTime);
    // The world was held during this frame's input stage: take back its game-time step.
    static void HoldCurrentFrame();
    static void EndFrame();
    static void SetInFixedStep(bool inFixed);
    static void AdvanceFixed();  // scaled clock of the fixed steps
    static void Reset();
};

}  // namespace qm
