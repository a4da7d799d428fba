/*
 * Runs the ad network one step per input stage: pointers, then the clock, then the close keys,
 * then event delivery. The network's open full-screen ad is the state the rest hangs on, since it
 * decides whether the world is held and whether keys may close anything. The interface hooks are
 * added once, by the constructor or by the first poll that finds an interface.
 */
#include "engine/ads/AdsSystem.h"

#include "engine/ads/AdNetwork.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace qm {

AdsSystem::AdsSystem(const AdSimulationOptions& options, uint64_t seed, bool headless)
    : net(AdNetwork::Create(options, seed, headless)), view(*net) {
    AttachToInterface();
}

AdsSystem::~AdsSystem() {
    // Comparing with the current interface avoids calling through a pointer to one that is gone.
    // Both hooks capture this object, so they must not outlive it.
    if (ui && UISystem::Current() == ui) {
        ui->RemovePointerInterceptor(interceptorId);
        ui->RemoveOverlay(overlayId);
    }
}

void AdsSystem::AttachToInterface() {
    if (ui || !UISystem::Current()) return;
    ui = UISystem::Current();
    interceptorId = ui->AddPointerInterceptor(
        [this](const PointerEvent& e) { return view.HandlePointer(e, Screen::width(), Screen::height()); });
    overlayId = ui->AddOverlay([this](UiDrawList& list) { view.Draw(list); });
}

void AdsSystem::PollInput() {
    AttachToInterface();
    // The interface passes pointers to the ad in running frames; in held ones it does not run.
    const bool held = Runtime::Exists() && Runtime::Get().worldHeld();
    if (held) {
        // Pointers come in window pixels; the ad is drawn on the drawable, as the interface is.
        const glm::vec2 window(Input::windowSize());
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        // A 1280x720 window over a 2560x1440 drawable gives a factor of 2, so a press at (100, 50)
        // lands at (200, 100). A window with a zero side keeps the factor at 1 and avoids a
        // division by zero.
        const glm::vec2 toScreen = window.x > 0.0f && window.y > 0.0f ? screen / window : glm::vec2(1.0f);
        for (PointerEvent e : Input::PointerEvents()) {
            e.position *= toScreen;
            e.delta *= toScreen;
            view.HandlePointer(e, Screen::width(), Screen::height());
        }
    }
    clock += Time::unscaledDeltaTime();
    net->Advance(clock, Time::frameCount());
    if (openLastFrame) CloseByKeys();
    net->Deliver(Time::frameCount());
    // Sampled after Deliver, because a callback run there may open an ad.
    openLastFrame = net->fullScreen() != nullptr;
}

bool AdsSystem::HoldsWorld() const {
    return net->fullScreen() != nullptr;
}

void AdsSystem::CloseByKeys() {
    if (!net->fullScreen() || !net->closeButtonShown()) return;
    const bool key =
        Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space);
    const bool pad =
        Input::GetGamepadButtonDown(GamepadButton::A) || Input::GetGamepadButtonDown(GamepadButton::B);
    if (key || pad) net->PressClose();
}

glm::vec4 AdsSystem::CloseButtonRect() const {
    return view.CloseButtonRect(Screen::width(), Screen::height());
}

}  // namespace qm
