#include "engine/render/DynamicResolution.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr float Budget = 1.0f / 60.0f;

// A frame whose fill cost goes with the square of the scale, plus a fixed part.
float FrameAt(float scale, float fill, float fixed) {
    return fixed + fill * scale * scale;
}

// Runs a controller against a simulated frame cost for some seconds of frames.
float SettleOn(DynamicResolution& d, float fill, float fixed, int frames = 600) {
    for (int i = 0; i < frames; ++i) d.AddFrame(FrameAt(d.scale(), fill, fixed));
    return d.scale();
}

TEST(DynamicResolution, SettlesOnTheLargestScaleThatFitsTheBudget) {
    struct Case {
        float fill, fixed;  // seconds at scale 1
        float expected;     // largest multiple of the step whose frame fits with the headroom
    };
    const Case cases[] = {
        {0.010f, 0.003f, 1.0f},   // fits at full resolution: never leaves it
        {0.024f, 0.003f, 0.75f},  // 27 ms at scale 1
        {0.040f, 0.004f, 0.6f},
        {0.200f, 0.004f, 0.5f},  // hopeless: stops at the floor, not below
    };
    for (const Case& c : cases) {
        DynamicResolution d({});
        float settled = SettleOn(d, c.fill, c.fixed);
        EXPECT_NEAR(settled, c.expected, 0.051f) << "fill " << c.fill;
        float frame = FrameAt(settled, c.fill, c.fixed);
        if (settled > 0.5f) {
            EXPECT_LE(frame, Budget * 1.05f) << "fill " << c.fill;
        }
        // Settled means settled: another ten seconds change nothing.
        EXPECT_FLOAT_EQ(SettleOn(d, c.fill, c.fixed), settled) << "fill " << c.fill;
    }
}

TEST(DynamicResolution, SingleSlowFramesMoveNothingButASlowSpellDoes) {
    DynamicResolution d({});
    for (int i = 0; i < 240; ++i) d.AddFrame(i % 30 == 0 ? 0.5f : 0.010f);  // a stall every half second
    EXPECT_FLOAT_EQ(d.scale(), 1.0f);
    for (int i = 0; i < DynamicResolution::Window; ++i) d.AddFrame(0.040f);
    EXPECT_LT(d.scale(), 1.0f);
}

TEST(DynamicResolution, ClimbsBackWhenTheLoadGoesAndKeepsWithinItsLimits) {
    DynamicResolution d({0.6f, 0.8f, Budget});
    EXPECT_FLOAT_EQ(d.scale(), 0.8f);  // starts at the top
    SettleOn(d, 0.5f, 0.01f);
    EXPECT_NEAR(d.scale(), 0.6f, 1e-4f);
    SettleOn(d, 0.005f, 0.002f);
    EXPECT_NEAR(d.scale(), 0.8f, 1e-4f);
}

}  // namespace
}  // namespace qm
