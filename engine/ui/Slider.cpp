/*
 * Holds a number within two limits and moves it by setter, pointer or arrow key. Value and limit
 * changes go through Apply, which conforms the number, moves the child anchors and fires
 * onValueChanged only on a real difference. Awake takes the same path silently. Scene listeners
 * are attached once, before the first event they could miss.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIRect.h"

namespace qm {

float Slider::Conform(float v) const {
    // NaN would slip through the comparisons below and then count as a change on each Apply,
    // because NaN never equals itself.
    if (std::isnan(v)) v = minimum;
    if (whole) v = std::round(v);  // before clamping, so rounding never leaves the range
    // The minimum is applied last, so a minimum raised above the maximum wins (std::clamp
    // would be undefined there).
    v = std::min(v, maximum);
    return std::max(v, minimum);
}

void Slider::Apply(float v, bool notify) {
    float next = Conform(v);
    bool changed = next != current;
    current = next;
    // Needed even when the number is unchanged, because a moved limit shifts the knob: 5 sits at
    // 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
    if (!changed || !notify) return;
    BindSceneListeners();
    onValueChanged.Invoke(current);
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetMinValue(float v) {
    minimum = v;
    Apply(current, true);
}

void Slider::SetMaxValue(float v) {
    maximum = v;
    Apply(current, true);
}

void Slider::SetWholeNumbers(bool v) {
    whole = v;
    Apply(current, true);
}

float Slider::normalizedValue() const {
    float span = maximum - minimum;
    // Equal limits would divide by zero; the knob then rests at the left end.
    return span == 0.0f ? 0.0f : std::clamp((current - minimum) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minimum + (maximum - minimum) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Awake() {
    Selectable::Awake();
    // The scene wrote the raw fields; bring the value into range without announcing it.
    Apply(current, false);
}

void Slider::Start() {
    BindSceneListeners();
}

void Slider::BindSceneListeners() {
    if (sceneBound) return;
    sceneBound = true;
    ListenerBinding::BindAll(onValueChangedBindings, onValueChanged);
}

void Slider::DragTo(const UiPointer& p) {
    if (!interactable || p.rect.z <= 0.0f) return;
    // A pointer at x 150 on a rect that starts at 100 and is 200 wide gives 0.25, which is 2.5 in
    // a range of 0..10. Positions past the ends are clamped by SetNormalizedValue.
    SetNormalizedValue((p.position.x - p.rect.x) / p.rect.z);
}

void Slider::OnPointerDown(const UiPointer& p) {
    Selectable::OnPointerDown(p);
    DragTo(p);
}

void Slider::OnDrag(const UiPointer& p) {
    DragTo(p);
}

bool Slider::OnNavigate(glm::ivec2 direction) {
    // A vertical move is reported as not handled. A horizontal one counts as handled even when the
    // slider is not interactable or already at its limit.
    if (direction.x == 0) return false;
    if (interactable) {
        float step = whole ? 1.0f : (maximum - minimum) * 0.1f;
        SetValue(current + step * float(direction.x));
    }
    return true;
}

UiBox Slider::HitRect(const UiBox& rect) const {
    if (fillRect || handleRect) return rect;  // a scene-built knob is an element of its own
    const float half = rect.w * 0.5f;         // the knob is as wide as the slider is tall
    // A rect at x 100, 200 wide and 20 tall becomes x 90 and 220 wide.
    return {rect.x - half, rect.y, rect.z + 2.0f * half, rect.w};
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (UIRect* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {t, 1.0f};
    }
    if (UIRect* handle = handleRect.get()) {
        handle->anchorMin = {t, 0.0f};
        handle->anchorMax = {t, 1.0f};
    }
}

void Slider::DrawControl(UiDrawList& out, const UiBox& rect, float) const {
    if (fillRect || handleRect) return;
    glm::vec4 tint = CurrentTint();
    float t = normalizedValue();
    UiQuad bar;
    bar.rect = {rect.x, rect.y + rect.w * 0.25f, rect.z, rect.w * 0.5f};
    bar.color = backgroundColor * tint;
    out.quads.push_back(bar);
    UiQuad fill = bar;
    fill.rect.z = rect.z * t;
    fill.color = fillColor * tint;
    out.quads.push_back(fill);
    UiQuad handle;
    float side = rect.w;
    // Centred on the value's position, so at either end half the knob lies outside rect; HitRect
    // widens the hit area to match.
    handle.rect = {rect.x + rect.z * t - side * 0.5f, rect.y, side, side};
    handle.color = handleColor * tint;
    out.quads.push_back(handle);
}

void Slider::RegisterFields(ComponentRegistry::Builder<Slider>& r) {
    RegisterSelectableFields(r);
    r.Field("minValue", &Slider::minimum)
        .Field("maxValue", &Slider::maximum)
        .Field("value", &Slider::current)
        .Field("wholeNumbers", &Slider::whole)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("backgroundColor", &Slider::backgroundColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor)
        .Field("onValueChangedBindings", &Slider::onValueChangedBindings);
}

QM_COMPONENT(Slider, Slider::RegisterFields(r))

}  // namespace qm
