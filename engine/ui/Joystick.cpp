/*
 * Turns one pointer's drag into two virtual axes and a handle position. A press goes straight
 * through OnDrag, so the stick deflects before the pointer moves, and Write keeps current, the
 * axes and the handle in step.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/VirtualInput.h"
#include "engine/ui/UIRect.h"

namespace qm {

void Joystick::Write(glm::vec2 v) {
    current = v;
    VirtualInput::SetAxis(horizontalAxis, v.x);
    VirtualInput::SetAxis(verticalAxis, v.y);
    if (UIRect* h = handle.get()) h->anchoredPosition = v * radius;
}

void Joystick::OnPointerDown(const UiPointer& p) {
    ++pointers;
    if (pointers == 1) activePointer = p.id;
    OnDrag(p);
}

void Joystick::OnDrag(const UiPointer& p) {
    if (p.id != activePointer || radius <= 0.0f || p.scale <= 0.0f) return;
    glm::vec2 centre(p.rect.x + p.rect.z * 0.5f, p.rect.y + p.rect.w * 0.5f);
    // With radius 100 and scale 2, full deflection takes 200 pixels; 100 pixels to the right gives
    // 0.5.
    glm::vec2 offset = (p.position - centre) / (radius * p.scale);
    offset.y = -offset.y;  // window y grows downwards, the axis upwards
    float length = glm::length(offset);
    if (length > 1.0f) offset /= length;
    Write(offset);
}

void Joystick::OnPointerUp(const UiPointer& p) {
    if (pointers > 0) --pointers;
    if (p.id != activePointer) return;
    // No pointer steers now; a finger still resting on the stick does not take over.
    activePointer = -2;
    Write(glm::vec2(0.0f));
}

void Joystick::OnDisable() {
    pointers = 0;
    activePointer = -2;
    // A stick at rest writes nothing here, leaving the axes as they are.
    if (current != glm::vec2(0.0f)) Write(glm::vec2(0.0f));
}

void Joystick::RegisterFields(ComponentRegistry::Builder<Joystick>& r) {
    r.Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis)
        .Field("radius", &Joystick::radius)
        .Field("handle", &Joystick::handle);
}

QM_COMPONENT(Joystick, Joystick::RegisterFields(r))

}  // namespace qm
