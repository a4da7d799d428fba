/*
 * Every frame, the active state of the listed buttons decides which of the two marks is shown.
 */
#include "game/ui/CrosshairScript.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

using namespace qm;

void CrosshairScript::Update() {
    // Starts from false each frame, so an empty list, or one with only missing or hidden buttons,
    // gives the plain mark.
    usable = false;
    for (const Ref<GameObject>& b : usableButtons)
        if (b && b->activeInHierarchy()) usable = true;
    if (plainMark) plainMark->SetActive(!usable);
    if (usableMark) usableMark->SetActive(usable);
}

QM_COMPONENT(CrosshairScript, r.Field("usableButtons", &CrosshairScript::usableButtons)
                                  .Field("plainMark", &CrosshairScript::plainMark)
                                  .Field("usableMark", &CrosshairScript::usableMark))
