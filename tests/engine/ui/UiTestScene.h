#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace qm::test {

// A headless world with the input and interface systems, a 1280x720 screen and helpers that
// build interface objects in code.
class UiTestScene {
public:
    UiTestScene() {
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        Screen::SetSize(1280, 720);
        world.runtime().AddSystem(std::make_unique<InputSystem>());
        ui = &world.runtime().AddSystem(std::make_unique<UISystem>());
    }
    ~UiTestScene() {
        Input::Reset();
        VirtualInput::Reset();
        TouchPadInput::Reset();
        Screen::SetSize(1280, 720);
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Canvas* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }

    // A child with a rect of the given size whose centre sits at `centre` (canvas units, y up)
    // of a parent anchored at its bottom-left.
    GameObject* MakeBox(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size) {
        GameObject* obj = GameObject::Create(name, &parent.transform());
        UIRect* r = obj->AddComponent<UIRect>();
        r->anchorMin = r->anchorMax = {0.0f, 0.0f};
        r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        return obj;
    }

    // A pointer pressed and released at the same window position.
    void Tap(glm::vec2 at, int id = 0) {
        ui->HandlePointer({id, PointerPhase::Down, at, {}});
        ui->HandlePointer({id, PointerPhase::Up, at, {}});
    }

    TestWorld world;
    UISystem* ui = nullptr;
};

}  // namespace qm::test
