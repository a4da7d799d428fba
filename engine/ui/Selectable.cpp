/*
 * Keeps a control's interactable flag, hover flag and count of pointers holding it, and derives
 * the drawn colour from them. Disabled wins over pressed, and pressed over hover. Losing
 * interactability or being disabled cancels the presses through UISystem and restarts the count.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UISystem.h"

namespace qm {

void Selectable::SetInteractable(bool value) {
    const bool cut = interactable && !value;
    interactable = value;
    if (!cut) return;
    if (UISystem* ui = UISystem::Current()) ui->CancelPresses(this);
    pressCount = 0;
}

glm::vec4 Selectable::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressCount > 0 ? pressedColor : normalColor;
}

glm::vec4 Selectable::Shade(const glm::vec4& color) const {
    glm::vec4 c = color * CurrentTint();
    // Only the colour channels are lightened: with highlightAmount 0.16 a channel at 0.5 becomes
    // 0.58.
    if (hovered && interactable && pressCount == 0)
        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), glm::clamp(highlightAmount, 0.0f, 1.0f)), c.a);
    return c;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<UiGraphic>();
    if (UiGraphic* g = targetGraphic.get()) g->SetTintedBy(this);
}

void Selectable::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->CancelPresses(this);
    pressCount = 0;
    hovered = false;
}

void Selectable::OnPointerDown(const UiPointer&) {
    if (interactable) ++pressCount;
}

void Selectable::OnPointerUp(const UiPointer&) {
    // The count may already have been reset, so it must not drop below zero.
    if (pressCount > 0) --pressCount;
}

void Selectable::OnPointerCancel(const UiPointer&) {
    if (pressCount > 0) --pressCount;
}

}  // namespace qm
