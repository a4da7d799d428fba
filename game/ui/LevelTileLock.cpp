#include "game/ui/LevelTileLock.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

using namespace qm;

// Right from the first frame the tile is shown, then as the menu changes it.
void LevelTileLock::OnEnable() {
    Update();
}

void LevelTileLock::Update() {
    const Button* tile = GetComponent<Button>();
    if (!tile || !lockMark) return;
    lockMark->SetActive(!tile->IsInteractable());
}

QM_COMPONENT(LevelTileLock, r.Field("lockMark", &LevelTileLock::lockMark))
