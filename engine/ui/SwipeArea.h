#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiPointerTarget.h"

namespace qm {

// A touch area for looking around by swiping. While a pointer that went down on it moves
// inside it, the pointer's movement in window pixels times sensitivity is added to the
// touch-pad input layer: horizontalAxis positive to the right, verticalAxis positive upwards.
// Movement outside the area adds nothing. Usually invisible: it needs no image to be hit.
class SwipeArea : public Component, public UiPointerTarget {
public:
    std::string horizontalAxis = "Horizontal1";
    std::string verticalAxis = "Vertical1";
    float sensitivity = 1.0f;

    void OnDrag(const UiPointer& p) override;

    static void RegisterFields(ComponentRegistry::Builder<SwipeArea>& r);
};

}  // namespace qm
