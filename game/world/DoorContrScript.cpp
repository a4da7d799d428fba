/*
 * Opens and shuts a door by setting one animator bool and mirroring it in isOpen; without an
 * Animator both calls leave isOpen as it was.
 */
#include "game/world/DoorContrScript.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Operations.h"
#include "game/core/GameVocabulary.h"

using namespace qm;

void DoorContrScript::Start() {
    anim = GetComponent<Animator>();
}

// Does not look at isUnlocked, so a caller that must respect the lock tests it first.
void DoorContrScript::OpenDoor() {
    if (!anim) return;
    anim->SetBool(vocab::AnimOpenDoor, true);
    isOpen = true;
}

void DoorContrScript::CloseDoor() {
    if (!anim) return;
    anim->SetBool(vocab::AnimOpenDoor, false);
    isOpen = false;
}

QM_COMPONENT(DoorContrScript,
             r.Field("isOpen", &DoorContrScript::isOpen).Field("isUnlocked", &DoorContrScript::isUnlocked),
             Operations::Register<DoorContrScript>("OpenDoor", &DoorContrScript::OpenDoor),
             Operations::Register<DoorContrScript>("CloseDoor", &DoorContrScript::CloseDoor))
