#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/ListenerBinding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qm {

class UIRect;

// A horizontal slider from minValue (left) to maxValue (right). Its value always lies in the
// range: setting it clamps, and changing either limit clamps it again. Dragging a pointer
// across the slider's rect sets the value from the pointer's position; when focused, left and
// right step it by a tenth of the range (1 with wholeNumbers).
//
// Looks: with fillRect and/or handleRect (UIRects of child objects, as scenes usually build a
// slider) the slider moves their anchors to follow the value; with neither it draws a bar
// itself in backgroundColor, fillColor and handleColor.
//
// onValueChanged fires with the new value whenever the value changes.
class Slider : public Selectable {
public:
    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    float value() const { return Conform(current); }
    bool wholeNumbers() const { return whole; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    void SetWholeNumbers(bool v);
    // 0 at minValue .. 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
    glm::vec4 fillColor{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 handleColor{1.0f};

    UiEvent<float> onValueChanged;
    std::vector<ListenerBinding> onValueChangedBindings;

    void Awake() override;
    void Start() override;
    void OnPointerDown(const UiPointer& p) override;
    void OnDrag(const UiPointer& p) override;
    bool OnNavigate(glm::ivec2 direction) override;
    // The drawn knob reaches half its width past either end: it can be grabbed anywhere on it.
    UiBox HitRect(const UiBox& rect) const override;
    void DrawControl(UiDrawList& out, const UiBox& rect, float scale) const override;

    static void RegisterFields(ComponentRegistry::Builder<Slider>& r);

private:
    void Apply(float v, bool notify);
    float Conform(float v) const;
    void DragTo(const UiPointer& p);
    void UpdateVisuals();
    // Scene listeners are bound at Start, or at the first change if that comes earlier.
    void BindSceneListeners();

    float minimum = 0.0f;
    float maximum = 1.0f;
    float current = 0.0f;
    bool whole = false;
    bool sceneBound = false;
};

}  // namespace qm
