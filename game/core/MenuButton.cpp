#include "game/core/MenuButton.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Operations.h"

using namespace qm;

void MenuButton::ButtonClick() { SceneManager::LoadScene(sceneName); }

void MenuButton::Update() {
    // Nothing happens in the first frame, so a back press that opened this scene does not quit it.
    if (!firstFrameDone) {
        firstFrameDone = true;
        return;
    }
    heldFor = Input::GetKey("escape") ? heldFor + Time::unscaledDeltaTime() : 0.0f;
    if (heldFor >= holdSeconds) Application::Quit();
}

QM_COMPONENT(MenuButton,
             r.Field("sceneName", &MenuButton::sceneName).Field("holdSeconds", &MenuButton::holdSeconds),
             Operations::Register<MenuButton>("ButtonClick", &MenuButton::ButtonClick))
