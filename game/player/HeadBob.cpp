#include "game/player/HeadBob.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

using namespace qm;

void HeadBob::Setup(const Transform& camera, float bobBaseInterval) {
    originalPosition = camera.localPosition();
    interval = bobBaseInterval > 0.0f ? bobBaseInterval : 1.0f;
    cyclePositionX = 0.0f;
    cyclePositionY = 0.0f;
}

float HeadBob::CurveLength() const {
    if (bobCurve.size() < 2) return 0.0f;
    return bobCurve.back().x - bobCurve.front().x;
}

float HeadBob::Evaluate(float t) const {
    if (bobCurve.empty()) return 0.0f;
    const float length = CurveLength();
    if (length <= 0.0f) return bobCurve.front().y;
    float local = std::fmod(t, length);
    if (local < 0.0f) local += length;
    local += bobCurve.front().x;
    for (size_t i = 1; i < bobCurve.size(); ++i) {
        const glm::vec2& a = bobCurve[i - 1];
        const glm::vec2& b = bobCurve[i];
        if (local > b.x) continue;
        float span = b.x - a.x;
        float u = span > 0.0f ? (local - a.x) / span : 1.0f;
        u = u * u * (3.0f - 2.0f * u);  // flat at the keys, like a sine through its peaks
        return a.y + (b.y - a.y) * u;
    }
    return bobCurve.back().y;
}

glm::vec3 HeadBob::DoHeadBob(float speed) {
    glm::vec3 p = originalPosition;
    p.x += Evaluate(cyclePositionX) * horizontalBobRange;
    p.y += Evaluate(cyclePositionY) * verticalBobRange;

    const float length = CurveLength() > 0.0f ? CurveLength() : 1.0f;
    // One unit of curve time per interval of travel: the default curve spans two, one sway to
    // each side per two steps and, at twice the rate, one dip per step.
    const float advance = speed * Time::deltaTime() / interval;
    cyclePositionX = std::fmod(cyclePositionX + advance, length);
    cyclePositionY = std::fmod(cyclePositionY + advance * verticalToHorizontalRatio, length);
    return p;
}
