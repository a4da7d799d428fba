/*
 * Checks the frame counter once a frame and loads the menu when it reaches 180; entered after that
 * frame, the scene is left at the first check.
 */
#include "game/core/GameVocabulary.h"
#include "game/core/Logo.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace qm;

void Logo::Start() { StartSequence(SplashRoutine()); }

Sequence Logo::SplashRoutine() {
    while (true) {
        if (Time::frameCount() >= 180) {
            SceneManager::LoadScene(vocab::SceneMainMenu);
            co_return;
        }
        co_await WaitFrame{};
    }
}

QM_COMPONENT(Logo)
