#include "game/bot/ScriptedPlayer.h"

#include <iomanip>
#include <sstream>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/bot/BotConditions.h"
#include "game/bot/BotScript.h"
#include "game/bot/BotText.h"
#include "game/bot/BotWalk.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/world/EnemyControl.h"

using namespace qm;
using nlohmann::json;

namespace {

// The run button the walk holds with a finger of its own.
constexpr const char* kRunButton = "RunButton";
// The finger that presses an ad's close button (ads draw above the interface).
constexpr int kAdFinger = BotFinger::kFirstFingerId + 1;

FirstPersonController* ControlledPlayer() {
    GameObject* o = GameObject::FindWithTag(vocab::TagPlayer);
    return o ? o->GetComponent<FirstPersonController>() : nullptr;
}

// The interface's button called name, or null with the reason.
Button* InterfaceButton(const std::string& name, bool mustBeUsable, std::string& why) {
    GameObject* o = BotFinger::InterfaceElement(name);
    if (!o) return why = "the interface has no element \"" + name + "\"", nullptr;
    Button* b = o->GetComponent<Button>();
    if (!b) return why = "\"" + name + "\" is not a button", nullptr;
    if (!mustBeUsable) return b;
    if (!o->activeInHierarchy()) return why = "\"" + name + "\" is not shown", nullptr;
    if (!b->IsInteractable() || !b->enabled()) return why = "\"" + name + "\" is not interactable", nullptr;
    return b;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer() = default;

ScriptedPlayer::~ScriptedPlayer() = default;

bool ScriptedPlayer::Load(const std::string& path, std::string& error) {
    file = path;
    return BotScript::Load(path, steps, error);
}

bool ScriptedPlayer::LoadJson(const json& script, const std::string& label, std::string& error) {
    file = label;
    return BotScript::Parse(script, label, steps, error);
}

void ScriptedPlayer::PollInput() {
    if (done) return;
    // The scene's start-up hooks run in the first frame; act from the second on.
    if (Time::frameCount() < 1) return;
    float dt = Time::unscaledDeltaTime();
    if (Log::tracing() && static_cast<int>(Time::time()) != tracedSecond) {
        tracedSecond = static_cast<int>(Time::time());
        TraceWhereabouts("");
    }
    const bool held = Runtime::Get().worldHeld();
    // Several instant steps may pass in one frame; a step that waits ends the loop.
    while (!done && index < static_cast<int>(steps.size())) {
        const BotStep& s = steps[static_cast<size_t>(index)];
        const bool onTheAd = s.kind == BotStep::Kind::CloseAd || s.kind == BotStep::Kind::Screenshot ||
                             s.kind == BotStep::Kind::Wait ||
                             (s.kind == BotStep::Kind::Expect && s.condition.contains("ad"));
        if (held && !onTheAd) return;
        if (!begun) {
            begun = true;
            elapsed = 0.0f;
            if (Log::tracing()) TraceWhereabouts(s.label.c_str());
            FirstPersonController* p = ControlledPlayer();
            caughtBeforeStep = p && p->isCaught;
            if (!Begin(s)) return;  // failed
            dt = 0.0f;
        } else {
            elapsed += dt;
        }
        // A catch ends the run at once, unless the step is there to see it (or came after it);
        // a walk says how far it still had to go.
        const bool seesTheCatch =
            s.kind == BotStep::Kind::Expect && BotConditions::ExpectsTheCatch(s.condition);
        if (FirstPersonController* p = ControlledPlayer();
            p && p->isCaught && !caughtBeforeStep && s.kind != BotStep::Kind::WalkTo && !seesTheCatch)
            return Fail("the enemy caught the player " + BotText::Number(elapsed) + " s into the step");
        if (!Advance(s, dt)) return;
        if (done) return;
        ++index;
        begun = false;
    }
    if (!done) Finish();
}

bool ScriptedPlayer::Begin(const BotStep& s) {
    switch (s.kind) {
        case BotStep::Kind::WalkTo: {
            FirstPersonController* p = ControlledPlayer();
            if (!p) return Fail("no player in the scene"), false;
            GameObject* target = GameObject::Find(s.target);
            if (!target) return Fail("no active object named \"" + s.target + "\""), false;
            walk = std::make_unique<BotWalk>(*p, *target);
            if (s.run) {
                std::string why;
                Button* run = InterfaceButton(kRunButton, true, why);
                if (!run || !finger.Down(*run, kRunButton, why)) return Fail(why), false;
            }
            return true;
        }
        case BotStep::Kind::LookAt: {
            FirstPersonController* p = ControlledPlayer();
            if (!p) return Fail("no player in the scene"), false;
            GameObject* target = GameObject::Find(s.target);
            if (!target) return Fail("no active object named \"" + s.target + "\""), false;
            BotWalk::FacePoint(*p, BotWalk::AimPoint(*target));
            return true;
        }
        case BotStep::Kind::Press:
        case BotStep::Kind::Down:
        case BotStep::Kind::Release:
        case BotStep::Kind::Hold:
            return BeginPress(s);
        case BotStep::Kind::PressButton: {
            std::string why;
            Button* b = BotFinger::SceneButton(s.target, why);
            if (!b || !finger.Tap(*b, s.target, why)) return Fail(why), false;
            return true;
        }
        case BotStep::Kind::CloseAd:
            if (!Runtime::Get().GetSystem<AdsSystem>()) return Fail("this run has no ad service"), false;
            pressedAdOpenedAt = -1.0;
            return true;
        case BotStep::Kind::Screenshot: {
            auto* renderer = Runtime::Get().GetSystem<Renderer>();
            if (!renderer) return Fail("this run has no renderer"), false;
            renderer->RequestScreenshot(s.target);
            return true;
        }
        // Through the device event path, as a real key: the game sees it from the next frame on.
        case BotStep::Kind::Key:
            Input::InjectKey(Input::KeyFromName(s.target), true);
            return true;
        case BotStep::Kind::Wait:
        case BotStep::Kind::Expect:
            return true;
    }
    return true;
}

// press, down, hold: a finger goes down on the shown button; press lifts it at once, hold after
// its seconds; release lifts the finger a down step left there.
bool ScriptedPlayer::BeginPress(const BotStep& s) {
    std::string why;
    const bool release = s.kind == BotStep::Kind::Release;
    Button* b = InterfaceButton(s.target, !release, why);
    if (!b) return Fail(why), false;
    if (release) {
        finger.Up(s.target);
        return true;
    }
    const bool pressed =
        s.kind == BotStep::Kind::Press ? finger.Tap(*b, s.target, why) : finger.Down(*b, s.target, why);
    if (!pressed) return Fail(why), false;
    return true;
}

bool ScriptedPlayer::Advance(const BotStep& s, float dt) {
    switch (s.kind) {
        case BotStep::Kind::WalkTo:
            return AdvanceWalk(s, dt);
        case BotStep::Kind::Wait:
            return elapsed >= s.seconds;
        // The view turns now; the scans of this frame's update see the target, so the step ends
        // at the next frame, when the buttons they offer can be pressed.
        case BotStep::Kind::LookAt:
            return elapsed > 0.0f;
        case BotStep::Kind::Hold:
            if (elapsed < s.seconds) return false;
            finger.Up(s.target);
            return true;
        case BotStep::Kind::Expect: {
            std::string actual;
            if (BotConditions::Check(s.condition, actual)) return true;
            if (elapsed + 1e-4f >= s.within) {
                Fail(s.within > 0.0f ? "still not so after " + BotText::Number(s.within) + " s: " + actual
                                     : actual);
                return false;
            }
            return false;
        }
        case BotStep::Kind::CloseAd:
            return AdvanceCloseAd(s);
        // The picture is taken at the end of the frame the step began in.
        case BotStep::Kind::Screenshot: {
            if (elapsed <= 0.0f) return false;
            auto* renderer = Runtime::Get().GetSystem<Renderer>();
            if (!renderer || !renderer->lastScreenshotOk())
                return Fail("the screenshot " + s.target + " was not written"), false;
            return true;
        }
        case BotStep::Kind::Key:
            // Held `seconds` (at least one frame), then let go.
            if (elapsed <= 0.0f || elapsed < s.seconds) return false;
            Input::InjectKey(Input::KeyFromName(s.target), false);
            return true;
        default:
            return true;
    }
}

// Waits (up to `within`) for a full-screen ad with its close button, presses the button through
// the pointer path the player's finger takes, so the ad's own pointer handling decides; then the
// ad must go within a second.
bool ScriptedPlayer::AdvanceCloseAd(const BotStep& s) {
    auto* ads = Runtime::Get().GetSystem<AdsSystem>();
    const AdNetwork::FullScreenAd* ad = ads ? ads->network().fullScreen() : nullptr;
    if (pressedAdOpenedAt >= 0.0) {
        if (!ad || ad->openedAt != pressedAdOpenedAt) return true;
        if (elapsed - pressedAt < 1.0f) return false;
        return Fail("the ad is still open 1 s after its close button was pressed"), false;
    }
    const glm::vec4 close = ads ? ads->CloseButtonRect() : glm::vec4(0.0f);
    if (!ad || close.z <= 0.0f) {
        if (elapsed + 1e-4f < s.within) return false;
        const std::string why = !ad ? "no full-screen ad is open" : "the open ad shows no close button";
        return Fail(s.within > 0.0f ? why + " after " + BotText::Number(s.within) + " s" : why), false;
    }
    const glm::vec2 centre(close.x + close.z * 0.5f, close.y + close.w * 0.5f);
    Input::InjectPointer(kAdFinger, PointerPhase::Down, centre);
    Input::InjectPointer(kAdFinger, PointerPhase::Up, centre);
    pressedAdOpenedAt = ad->openedAt;
    pressedAt = elapsed;
    return false;
}

bool ScriptedPlayer::AdvanceWalk(const BotStep& s, float dt) {
    FirstPersonController* p = ControlledPlayer();
    if (!p) return Fail("the player is gone"), false;
    const BotWalk::State state = walk->Advance(*p, s.stopAt, dt);
    const std::string away = BotText::Number(walk->remaining()) + " m away";
    // A caught player walks no more: say so now rather than when the time is up.
    if (p->isCaught) {
        EndWalk();
        Fail("the enemy caught the player on the way to \"" + s.target + "\" (" + away + ", " +
             BotText::Number(elapsed) + " s into the walk)");
        return false;
    }
    if (state == BotWalk::State::Arrived) {
        EndWalk();
        return true;
    }
    if (elapsed >= s.within) {
        EndWalk();
        Fail("did not reach \"" + s.target + "\" within " + BotText::Number(s.within) + " s (" + away + ")");
        return false;
    }
    return false;
}

void ScriptedPlayer::EndWalk() {
    BotWalk::StopMoving();
    if (walk) finger.Up(kRunButton);
    walk.reset();
}

// With --trace, where the player and the enemy are and what the enemy is doing: what a level's
// script is timed against.
void ScriptedPlayer::TraceWhereabouts(const char* when) const {
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "bot: t=" << Time::time() << " s";
    if (*when) line << " " << when;
    auto at = [&](const char* who, GameObject* o) {
        if (!o) return;
        const glm::vec3 v = o->transform().position();
        line << ", " << who << " (" << v.x << ", " << v.y << ", " << v.z << ")";
    };
    FirstPersonController* p = ControlledPlayer();
    at("player", p ? &p->gameObject() : nullptr);
    GameObject* enemy = GameObject::FindWithTag(vocab::TagEnemy);
    at("enemy", enemy);
    if (EnemyControl* e = enemy ? enemy->GetComponent<EnemyControl>() : nullptr)
        line << (e->isDizzy     ? " dizzy"
                 : e->isChasing ? " chasing"
                 : e->isWaiting ? " waiting"
                                : " patrolling");
    if (p && p->isHidden) line << ", player hidden";
    if (p && p->isCaught) line << ", player caught";
    if (p && p->levelWon) line << ", level won";
    Log::Trace(line.str());
}

void ScriptedPlayer::Fail(const std::string& why) {
    if (done) return;
    EndWalk();
    finger.LiftAll();
    done = true;
    code = 1;
    const std::string& label =
        index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)].label : file;
    failure = "bot: " + file + ": " + label + " failed: " + why;
    Log::Error(failure);
    Runtime::Get().RequestQuit();
}

void ScriptedPlayer::Finish() {
    done = true;
    code = 0;
    Log::Info("bot: " + file + ": all " + std::to_string(steps.size()) + " steps held");
    Runtime::Get().RequestQuit();
}

std::unique_ptr<ScriptedPlayer> MakeScriptedPlayer(const std::string& file, std::string& error) {
    auto bot = std::make_unique<ScriptedPlayer>();
    if (!bot->Load(file, error)) return nullptr;
    return bot;
}
