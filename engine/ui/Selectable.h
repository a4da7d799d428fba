#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiPointerTarget.h"

namespace qm {

// A control the player works: a button, slider or toggle. It takes pointers and, when focused,
// keys. While it is not interactable it ignores both, but still stops the pointers that land
// on it; made not interactable or disabled while held, its presses are cut short (cancelled); and
// its target graphic (the image or text on its own object unless the scene names another) is
// tinted with disabledColor; while pressed, with pressedColor; while the mouse pointer rests on
// it (interactable, not pressed), lightened towards white by highlightAmount.
class Selectable : public Component, public UiPointerTarget {
public:
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);

    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float highlightAmount = 0.16f;  // 0..1 of the way to white under the mouse pointer
    Ref<UiGraphic> targetGraphic;

    // Multiplier of the target graphic's colour now.
    glm::vec4 CurrentTint() const;
    // The target graphic's colour as drawn now: tinted, and lightened while hovered.
    glm::vec4 Shade(const glm::vec4& color) const;
    bool isPressed() const { return pressCount > 0; }
    // The mouse pointer rests on it (the interface system sets this).
    void SetHovered(bool value) { hovered = value; }
    bool isHovered() const { return hovered; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const UiPointer& p) override;
    void OnPointerUp(const UiPointer& p) override;
    void OnPointerCancel(const UiPointer& p) override;

    // Controls that draw themselves (a slider without child graphics) add their quads here;
    // called after the graphics of the same object.
    virtual void DrawControl(UiDrawList& /*out*/, const UiBox& /*rect*/, float /*scale*/) const {}

    // Scene fields every control has: interactable, the three tints, targetGraphic.
    template <class T>
    static void RegisterSelectableFields(ComponentRegistry::Builder<T>& r) {
        r.Field("interactable", static_cast<bool T::*>(&Selectable::interactable))
            .Field("normalColor", static_cast<glm::vec4 T::*>(&Selectable::normalColor))
            .Field("pressedColor", static_cast<glm::vec4 T::*>(&Selectable::pressedColor))
            .Field("disabledColor", static_cast<glm::vec4 T::*>(&Selectable::disabledColor))
            .Field("highlightAmount", static_cast<float T::*>(&Selectable::highlightAmount))
            .Field("targetGraphic", static_cast<Ref<UiGraphic> T::*>(&Selectable::targetGraphic));
    }

protected:
    bool interactable = true;

private:
    int pressCount = 0;  // pointers holding it down
    bool hovered = false;
};

}  // namespace qm
