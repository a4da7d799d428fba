#include "engine/ads/AdsSystem.h"

#include "engine/ads/AdNetwork.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace qm {

AdsSystem::AdsSystem(const AdSimulationOptions& options, uint64_t seed, bool headless)
    : net(AdNetwork::Create(options, seed, headless)), view(*net) {
    AttachToInterface();
}

AdsSystem::~AdsSystem() {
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
    clock += Time::unscaledDeltaTime();
    net->Advance(clock, Time::frameCount());
    net->Deliver(Time::frameCount());
}

glm::vec4 AdsSystem::CloseButtonRect() const {
    return view.CloseButtonRect(Screen::width(), Screen::height());
}

}  // namespace qm
