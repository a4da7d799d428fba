#include "app/BrowserLoop.h"

#include <exception>
#include <memory>
#include <string>

#include <emscripten.h>

#include "app/GameSession.h"
#include "engine/ads/AdsSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

namespace {

std::unique_ptr<GameSession> session;

void ReportExit(int code) {
    EM_ASM(
        {
            if (Module.quillmoorExit) Module.quillmoorExit($0);
        },
        code);
}

void End(int code) {
    emscripten_cancel_main_loop();
    session.reset();  // flushes the settings, closes the devices
    ReportExit(code);
}

void Frame() {
    try {
        if (!session->Step()) End(session->Finish());
    } catch (const std::exception& e) {
        qm::Log::Error(std::string("quillmoor: ") + e.what());
        End(1);
    }
}

}  // namespace

int RunInBrowser(const CommandLine& cmd) {
    session = std::make_unique<GameSession>(cmd);
    int code = 0;
    if (!session->Start(code)) {
        session.reset();
        ReportExit(code);
        return code;
    }
    // 0 frames a second: the browser's own frame rate. No simulated endless loop: main returns
    // and the page keeps the runtime alive.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

// For the page: the test harness reads progress through the game's own store and finds where
// a finger would tap, and the page saves settings when it is hidden or closed.
extern "C" {

// "x y" of the centre of the shown, usable button of that object name, in page pixels (the
// window's); "ad-close" names the open full-screen ad's close or skip button. "" when none.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_tap_target(const char* name) {
    static std::string answer;
    answer.clear();
    if (!qm::Runtime::Exists()) return answer.c_str();
    glm::vec4 r(0.0f);
    if (std::string(name) == "ad-close") {
        if (auto* ads = qm::Runtime::Get().GetSystem<qm::AdsSystem>()) r = ads->CloseButtonRect();
    } else if (qm::GameObject* o = qm::GameObject::Find(name)) {
        auto* button = o->GetComponent<qm::Button>();
        auto* rect = o->GetComponent<qm::UIRect>();
        if (button && rect && button->IsInteractable()) {
            r = rect->WindowRect();
        }
    }
    if (r.z > 0.0f && r.w > 0.0f)
        answer = std::to_string(r.x + r.z * 0.5f) + " " + std::to_string(r.y + r.w * 0.5f);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int quillmoor_setting_int(const char* key) {
    return qm::Settings::Current() ? qm::Settings::GetInt(key) : -1;
}

EMSCRIPTEN_KEEPALIVE void quillmoor_flush_settings() {
    if (session) session->FlushSettings();
}
}
