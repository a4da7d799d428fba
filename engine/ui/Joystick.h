#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiPointerTarget.h"

namespace qm {

class UIRect;

// An on-screen stick. While a pointer that went down on it is held, the pointer's offset from
// the centre of the joystick's rect, divided by radius (canvas units) and kept inside the unit
// circle, is written to the general virtual input layer: horizontalAxis positive to the right,
// verticalAxis positive upwards. On release (or when the stick is hidden) both go back to 0.
// The movement stick uses "Horizontal"/"Vertical", the look stick "Horizontal1"/"Vertical1".
// A handle (a child's UIRect) is moved to show the offset.
class Joystick : public Component, public UiPointerTarget {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100.0f;
    Ref<UIRect> handle;

    // The stick's deflection now, each axis in -1..1.
    glm::vec2 value() const { return current; }
    bool dragging() const { return pointers > 0; }

    void OnDisable() override;
    void OnPointerDown(const UiPointer& p) override;
    void OnDrag(const UiPointer& p) override;
    void OnPointerUp(const UiPointer& p) override;

    static void RegisterFields(ComponentRegistry::Builder<Joystick>& r);

private:
    void Write(glm::vec2 v);
    glm::vec2 current{0.0f};
    int pointers = 0;
    int activePointer = -2;  // the pointer that steers; later fingers on the stick are ignored
};

}  // namespace qm
