#include "game/core/GameVocabulary.h"
#include "game/core/SceneExit.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace qm;

void SceneExit::Update() {
    if (!firstFrameDone) {
        firstFrameDone = true;
        return;
    }
    // Down this frame, not held: one press loads the scene once.
    if (Input::GetKeyDown("escape")) SceneManager::LoadScene(vocab::SceneSchoolMenu);
}

QM_COMPONENT(SceneExit)
