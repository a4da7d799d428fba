/*
 * Keeps one clock for the whole program, with scaled and real time side by side. BeginFrame or
 * BeginHeldFrame opens a frame and sets its deltas, and EndFrame closes and counts it. In between,
 * HoldCurrentFrame can take back the scaled step.
 */
#include "engine/time/Time.h"

namespace qm {

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    // The totals are doubles so that small frame steps are not rounded away as they grow; time()
    // narrows to float only on reading.
    double scaledTime = 0.0;
    double unscaled = 0.0;
    float scale = 1.0f;
    int64_t frames = 0;
    bool inFixed = false;
    bool inFrame = false;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? fixedDeltaTime : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::time() { return static_cast<float>(C().scaledTime); }
double Time::timeAsDouble() { return C().scaledTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaled); }
float Time::timeScale() { return C().scale; }
// Applies from the next BeginFrame; the current frame's delta keeps the old scale.
void Time::SetTimeScale(float scale) { C().scale = scale < 0.0f ? 0.0f : scale; }
int64_t Time::frameCount() { return C().frames; }
bool Time::inFixedTimeStep() { return C().inFixed; }
bool Time::inFrame() { return C().inFrame; }

void Time::BeginFrame(float unscaledFrameTime) {
    Clock& c = C();
    c.unscaledDelta = unscaledFrameTime;
    // At scale 0.5, a 0.016 s frame adds 0.008 to scaled time and 0.016 to real time.
    c.delta = unscaledFrameTime * c.scale;
    c.scaledTime += c.delta;
    c.unscaled += unscaledFrameTime;
    c.inFrame = true;
}

void Time::BeginHeldFrame(float unscaledFrameTime) {
    Clock& c = C();
    c.unscaledDelta = unscaledFrameTime;
    c.delta = 0.0f;
    c.unscaled += unscaledFrameTime;
    c.inFrame = true;
}

void Time::HoldCurrentFrame() {
    Clock& c = C();
    c.scaledTime -= c.delta;
    // Zeroed after the subtraction, so a second call in the same frame takes nothing more back.
    c.delta = 0.0f;
}

void Time::EndFrame() {
    ++C().frames;
    C().inFrame = false;
}
void Time::SetInFixedStep(bool inFixed) { C().inFixed = inFixed; }
void Time::AdvanceFixed() {}
void Time::Reset() { C() = Clock{}; }

}  // namespace qm
