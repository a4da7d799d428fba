#include "game/world/CurFloorScript.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameVocabulary.h"
#include "game/world/MinimapCameraScript.h"

using namespace qm;

void CurFloorScript::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.CompareTag(vocab::TagEnemy)) MinimapCameraScript::enemyFloor = floorNumber;
    if (entering.CompareTag(vocab::TagPlayer)) MinimapCameraScript::playerFloor = floorNumber;
}

QM_COMPONENT(CurFloorScript, r.Field("floorNumber", &CurFloorScript::floorNumber))
