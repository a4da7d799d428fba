#include "game/world/LockControl.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Operations.h"
#include "game/core/GameVocabulary.h"
#include "game/world/DoorContrScript.h"

using namespace qm;

void LockControl::Start() {
    door = GetComponentInParent<DoorContrScript>();
    lockBody = GetComponent<Rigidbody>();
}

void LockControl::OpenLock() {
    if (!door) return;
    door->isUnlocked = true;
    // Stays where it hangs in the world, no longer carried by the swinging leaf.
    transform().SetParent(nullptr, true);
    if (!lockBody) return;
    lockBody->SetIsKinematic(false);
    GameObject::Destroy(&gameObject(), 4.7f);
    // At once, so the lock ray stops offering this lock during its fall.
    gameObject().tag = vocab::TagUntagged;
}

QM_COMPONENT(LockControl, Operations::Register<LockControl>("OpenLock", &LockControl::OpenLock))
