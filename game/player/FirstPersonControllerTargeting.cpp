// The screen-centre scans, the context buttons they offer, carrying, charging and throwing.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/object/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIController.h"
#include "game/world/DoorContrScript.h"
#include "game/world/LockControl.h"

using namespace qm;

namespace {
// Finds what the screen centre points at, offers the matching button, and carries and throws
// items. The three scans cast the same centreRay and share rayHit, so a result must be used before
// the next scan. The pick scan stores pickedItem; PickUpItem attaches it beside the hand,
// FollowCarriedItem keeps it there, and holding the drop button sweeps a power slider whose value
// at release goes into ThrowItem. Meanwhile isCarrying keeps the scan from replacing the item. The
// door and lock scans drop their target and listeners once the ray misses.
constexpr float kPickReach = 2.8f;
constexpr float kDoorReach = 2.5f;
constexpr float kLockReach = 2.5f;
constexpr float kMaxThrowPower = 2.3f;
// Slider change per step: from 0, 32 steps give 2.24 and the 33rd gives 2.31, which passes
// kMaxThrowPower and turns the sweep round, provided the slider's own range reaches that far.
constexpr float kChargeStep = 0.07f;

bool IsAnyLevel(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Moves at most maxStep along the straight line and lands exactly on the target instead of
// overshooting: from 0 towards 2 with a step of 0.05 gives 0.05, and from 1.98 gives 2. The zero
// test keeps the division away from a zero length.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

bool SamePose(const Transform& a, const Transform& b) {
    glm::vec3 d = a.position() - b.position();
    // The distance is compared squared, so 1e-10 means 0.00001 units. The absolute value is needed
    // because q and -q are the same rotation; the limit lets through a difference of about 0.16
    // degrees.
    return glm::dot(d, d) < 1e-10f && std::abs(glm::dot(a.rotation(), b.rotation())) > 1.0f - 1e-6f;
}
}  // namespace

void FirstPersonController::ScanForPickable() {
    if (!uiController || !uiController->pickButton) return;
    Button& pickButton = *uiController->pickButton;
    // The default mask: walls and doors in front of an item hide it.
    if (!Physics::Raycast(centreRay.origin, centreRay.direction, rayHit, kPickReach,
                          Layers::DefaultRaycastLayers)) {
        // The remembered item and its listener stay: looking back at it needs no new binding.
        pickButton.gameObject().SetActive(false);
        return;
    }
    GameObject* hitObject = rayHit.gameObject();
    if (!hitObject || !hitObject->CompareTag(vocab::TagPick) || isCarrying) return;
    pickedItem = hitObject;
    pickButton.gameObject().SetActive(true);
    // One binding is enough, since PickUpItem reads pickedItem when pressed. Adding the listener
    // on each scan would run it several times per press.
    if (!pickListenerBound) {
        pickButton.onClick.AddListener(this, &FirstPersonController::PickUpItem);
        pickListenerBound = true;
    }
}

void FirstPersonController::ScanForDoor() {
    if (!uiController || !uiController->doorButton || !doorButton) return;
    const uint32_t mask = Layers::GetMask({vocab::LayerDoorMain});
    GameObject* hitObject = nullptr;
    if (Physics::Raycast(centreRay.origin, centreRay.direction, rayHit, kDoorReach, mask))
        hitObject = rayHit.gameObject();
    if (hitObject && hitObject->CompareTag(vocab::TagDoor)) {
        targetDoor = hitObject->GetComponent<DoorContrScript>();
        if (!targetDoor) return;
        // A locked door never shows the button, but one already shown for another door stays.
        if (targetDoor->isUnlocked) uiController->doorButton->SetActive(true);
        if (!doorListenerBound) {
            doorButton->onClick.AddListener(this, &FirstPersonController::ControlDoor);
            doorListenerBound = true;
        }
        return;
    }
    targetDoor = nullptr;
    uiController->doorButton->SetActive(false);
    doorButton->onClick.RemoveAllListeners();
    // Cleared together with the listeners; a stale true would leave the next door's button without
    // an action.
    doorListenerBound = false;
}

void FirstPersonController::ScanForLock() {
    if (!uiController || !uiController->lockButton || !lockButton) return;
    const uint32_t mask = Layers::GetMask({vocab::LayerLock});
    GameObject* hitObject = nullptr;
    if (Physics::Raycast(centreRay.origin, centreRay.direction, rayHit, kLockReach, mask))
        hitObject = rayHit.gameObject();
    if (hitObject && hitObject->CompareTag(vocab::TagLock)) {
        if (!hasKey) return;
        targetLock = hitObject->GetComponent<LockControl>();
        uiController->lockButton->SetActive(true);
        if (!lockListenerBound) {
            lockButton->onClick.AddListener(this, &FirstPersonController::OpenLock);
            lockListenerBound = true;
        }
        return;
    }
    targetLock = nullptr;
    uiController->lockButton->SetActive(false);
    lockButton->onClick.RemoveAllListeners();
    lockListenerBound = false;
}

void FirstPersonController::PickUpItem() {
    if (!pickedItem) return;
    // Strong damping and no gravity let FollowCarriedItem move the item through its transform;
    // ThrowItem puts weight and gravity back.
    if (Rigidbody* body = pickedItem->GetComponent<Rigidbody>()) {
        body->SetAngularDrag(10.0f);
        body->SetDrag(10.0f);
        body->SetUseGravity(false);
        body->SetMass(0.0f);
    }
    isCarrying = true;
    if (!handPoint) return;
    Transform& item = pickedItem->transform();
    item.SetPosition(handPoint->position());
    item.SetLocalRotation(handPoint->rotation());
    // Becoming a sibling of the hand point gives their parent two children, the count
    // FollowCarriedItem tests for.
    item.SetParent(handPoint->parent(), true);

    if (!uiController || !uiController->pickButton) return;
    // Flag and listener are cleared together, so the first pickable seen after the throw is bound
    // afresh.
    pickListenerBound = false;
    uiController->pickButton->onClick.RemoveAllListeners();
    uiController->pickButton->gameObject().SetActive(false);

    if (!uiController->dropButton || !throwPowerSlider) return;
    uiController->dropButton->gameObject().SetActive(true);
    throwPowerSlider->gameObject().SetActive(false);

    if (pickedItem->name == vocab::ItemForActivate && IsAnyLevel(levelNumber, {10, 11})) {
        if (!uiController->itemIcon) return;
        uiController->itemIcon->SetActive(true);
        activationItemHeld = true;
    }
}

void FirstPersonController::FollowCarriedItem() {
    // The hand's parent holds the hand point and, while carrying, the item: two children.
    if (transform().childCount() == 0) return;
    Transform* holder = transform().GetChild(0);
    if (holder->childCount() != 2 || !pickedItem || !handPoint) return;
    Transform& item = pickedItem->transform();
    const Transform& hand = *handPoint;
    if (SamePose(item, hand)) return;
    // The limit is 3 units per second: at 60 frames a second the item closes 0.05 per frame, so it
    // trails behind quick turns.
    item.SetPosition(MoveTowards(item.position(), hand.position(), 3.0f * Time::deltaTime()));
    const float t = std::clamp(1.5f * Time::time(), 0.0f, 1.0f);
    item.SetRotation(glm::slerp(item.rotation(), hand.rotation(), t));
    // Pushed far off by a wall: back into the hand at once.
    if (glm::distance(item.position(), hand.position()) >= 3.0f)
        item.SetPositionAndRotation(hand.position(), hand.rotation());
}

void FirstPersonController::DropButtonDown() {
    // A press during a running charge must not start a second sequence, whose steps would mix with
    // the first on the same slider.
    if (!isCharging) chargeRoutine = StartSequence(ThrowChargeSequence());
    if (throwPowerSlider) throwPowerSlider->gameObject().SetActive(true);
}

void FirstPersonController::DropButtonUp() {
    // The sweep stops before its value is read. A stopped sequence never reaches its own reset, so
    // isCharging is cleared here; otherwise the next press would start nothing.
    StopSequence(chargeRoutine);
    isCharging = false;
    if (!throwPowerSlider) return;
    throwPower = throwPowerSlider->value();
    throwPowerSlider->gameObject().SetActive(false);
    ThrowItem();
}

void FirstPersonController::DropButtonCancel() {
    StopSequence(chargeRoutine);
    isCharging = false;
    if (throwPowerSlider) throwPowerSlider->gameObject().SetActive(false);
}

Sequence FirstPersonController::ThrowChargeSequence() {
    isCharging = true;
    if (!throwPowerSlider) co_return;
    throwPowerSlider->SetValue(0.0f);
    bool rising = true;
    // A hundredth of a frame: in effect one step per frame.
    while (throwPowerSlider->value() <= kMaxThrowPower && rising) {
        co_await WaitSeconds{Time::deltaTime() * 0.01f};
        if (!throwPowerSlider) co_return;
        throwPowerSlider->SetValue(throwPowerSlider->value() + kChargeStep);
        if (throwPowerSlider->value() >= kMaxThrowPower) rising = false;
    }
    while (!(throwPowerSlider->value() < 0.0f) && !rising) {
        co_await WaitSeconds{Time::deltaTime() * 0.01f};
        if (!throwPowerSlider) co_return;
        throwPowerSlider->SetValue(throwPowerSlider->value() - kChargeStep);
        if (throwPowerSlider->value() <= 0.0f) rising = true;
    }
    isCharging = false;
    // Each rise and fall ends by starting a new sequence, and storing its handle lets a release
    // stop the one now running.
    chargeRoutine = StartSequence(ThrowChargeSequence());
}

void FirstPersonController::ThrowItem() {
    if (!pickedItem) return;
    Rigidbody* body = pickedItem->GetComponent<Rigidbody>();
    if (body) {
        body->SetUseGravity(true);
        body->SetMass(1.0f);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.0f);
    }
    isCarrying = false;
    if (!audioSource) return;
    audioSource->PlayOneShot(throwSound);
    // Leaving the hand's parent also ends the following, as its child count falls back to one.
    pickedItem->transform().SetParent(nullptr, true);

    if (!body || !playerCamera) return;
    const glm::vec3 f = playerCamera->transform().forward();
    // Looking level at power 1 gives 5 up and 10 forward, and with mass 1 that is also the change
    // in velocity; at power 2 it is 10 and 20, and at 0 the item just falls. Pitch adds little
    // height: looking straight up gives 6 up and no forward push.
    body->AddForce(glm::vec3(f.x * 10.0f, f.y + 5.0f, f.z * 10.0f) * throwPower, ForceMode::Impulse);
    pickListenerBound = false;

    if (!uiController) return;
    if (pickedItem->name == vocab::ItemForActivate && IsAnyLevel(levelNumber, {10, 11})) {
        if (!uiController->itemIcon) return;
        uiController->itemIcon->SetActive(false);
        activationItemHeld = false;
    }
    if (uiController->dropButton) uiController->dropButton->gameObject().SetActive(false);
}

// The door's own isOpen decides the direction, so the player keeps no door state that could
// disagree with it.
void FirstPersonController::ControlDoor() {
    if (targetDoor) {
        if (!targetDoor->isOpen)
            targetDoor->OpenDoor();
        else
            targetDoor->CloseDoor();
    }
    if (audioSource) audioSource->PlayOneShot(doorSound, 1.0f);
}

void FirstPersonController::OpenLock() {
    if (!targetLock) return;
    targetLock->OpenLock();
    if (audioSource) audioSource->PlayOneShot(unlockSound);
    // One key opens every lock of the level: hasKey stays set.
    if (IsAnyLevel(levelNumber, {1, 5, 12})) WinGame();
}
