/*
 * Awake only books the delayed call; LoadMainMenu does the scene load when it comes due.
 */
#include "game/core/GameVocabulary.h"
#include "game/core/MainMenuLoad.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace qm;

void MainMenuLoad::Awake() { Invoke(&MainMenuLoad::LoadMainMenu, 2.8f); }

void MainMenuLoad::LoadMainMenu() { SceneManager::LoadScene(vocab::SceneMainMenu); }

QM_COMPONENT(MainMenuLoad)
