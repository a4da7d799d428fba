// Cost of laying out and drawing a level's interface each frame, and of routing one tap, with
// the interface among a level's worth of other scene objects.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace {

// Both anchors sit on the same corner point, so each box is described by a plain centre and size.
// The object comes back so that the caller can add the component that gives it its look or
// behaviour.
qm::GameObject* Box(qm::GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    qm::GameObject* obj = qm::GameObject::Create(name, &parent.transform());
    qm::UIRect* r = obj->AddComponent<qm::UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    return obj;
}

// A HUD of `buttons` labelled buttons, three sliders and an open help window of long text.
qm::UISystem& BuildLevel(qm::Runtime& rt, int buttons) {
    qm::UISystem& ui = rt.AddSystem(std::make_unique<qm::UISystem>());
    // These objects have no parent and no UI component. They only fill the scene, so that the
    // measured work runs among many objects that are not interface.
    for (int i = 0; i < 2000; ++i) qm::GameObject::Create("prop" + std::to_string(i));
    qm::GameObject* canvas = qm::GameObject::Create("Canvas");
    canvas->AddComponent<qm::Canvas>();
    for (int i = 0; i < buttons; ++i) {
        // Ten buttons to a row: i % 10 picks the column and i / 10 the row. Button 37 lands in
        // column 7, row 3, at {900, 300}.
        qm::GameObject* b = Box(*canvas, "button",
                                {60.0f + float(i % 10) * 120.0f, 60.0f + float(i / 10) * 80.0f}, {100, 60});
        b->AddComponent<qm::Image>();
        b->AddComponent<qm::Button>();
        // The label has its button's size, and {50, 30} is half of that, so it covers the button.
        Box(*b, "label", {50, 30}, {100, 60})->AddComponent<qm::Text>()->text = "Button " + std::to_string(i);
    }
    for (int i = 0; i < 3; ++i)
        Box(*canvas, "slider", {640, 500.0f + float(i) * 50.0f}, {400, 30})->AddComponent<qm::Slider>();
    qm::GameObject* help = Box(*canvas, "help", {640, 360}, {800, 500});
    help->AddComponent<qm::Image>();
    qm::Text* text = Box(*help, "body", {400, 250}, {760, 460})->AddComponent<qm::Text>();
    // With the 40 leading spaces, the 60 sentences of 52 characters make a body of 3,160
    // characters.
    text->text = std::string(40, ' ');
    for (int i = 0; i < 60; ++i) text->text += "Find the key and open the lock before he finds you. ";
    return ui;
}

void BM_BuildDrawList(benchmark::State& state) {
    qm::Runtime rt(qm::RuntimeOptions{});
    qm::UISystem& ui = BuildLevel(rt, int(state.range(0)));
    size_t quads = 0;
    // The scene is built before the loop, so only BuildDrawList is timed. The count shown as a
    // counter is that of the last pass.
    for (auto _ : state) {
        const qm::UiDrawList& list = ui.BuildDrawList(1920, 1080);
        quads = list.quads.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = double(quads);
}
// Props, sliders and help window are the same in both runs, so the difference between them is the
// cost of 30 more labelled buttons.
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_Tap(benchmark::State& state) {
    qm::Runtime rt(qm::RuntimeOptions{});
    qm::UISystem& ui = BuildLevel(rt, 40);
    for (auto _ : state) {
        // Down and Up share pointer 0 and one position, so each pass is a whole tap and leaves no
        // press for the next.
        ui.HandlePointer({0, qm::PointerPhase::Down, {60, 660}, {}});
        ui.HandlePointer({0, qm::PointerPhase::Up, {60, 660}, {}});
    }
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
