#include "game/world/EnemyControl.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RandomStream.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "game/core/GameVocabulary.h"
#include "game/player/FirstPersonController.h"
#include "game/world/SoundContr.h"

using namespace qm;

namespace {
const std::string kWalkSpeedParam = "WalkSpeed";
const std::string kDizzy = "Dizzy";

// Unsigned angle in degrees between two directions; 0 when either is too short to have one.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    float denom = glm::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    return glm::degrees(glm::acos(glm::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}
}  // namespace

void EnemyControl::Start() {
    if (GameObject* p = GameObject::FindWithTag(vocab::TagPlayer)) {
        player = p->GetComponent<FirstPersonController>();
        playerTransform = &p->transform();
        soundController = p->GetComponentInChildren<SoundContr>();
    }
    footstepSource = GetComponent<AudioSource>();
    navAgent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    if (catchObject) catchObject->SetActive(false);
    catchDistance = kCatchDistance;
    patrolIndex = 0;
}

void EnemyControl::Update() {
    UpdateFootsteps();
    Patrol();
    SightAndChase();
}

// The clip always plays to its end: nothing stops it when the enemy halts.
void EnemyControl::UpdateFootsteps() {
    if (!navAgent || !footstepSource) return;
    if (glm::length(navAgent->velocity()) > kFootstepSpeed && !footstepSource->isPlaying()) {
        footstepSource->clip = footstepClip;
        footstepSource->Play();
    }
}

void EnemyControl::Patrol() {
    if (isChasing || isDizzy) return;
    if (patrolPoints.empty()) return;
    if (patrolIndex < 0 || patrolIndex >= static_cast<int>(patrolPoints.size())) return;
    GameObject* point = patrolPoints[patrolIndex].get();
    if (!point || !navAgent) return;
    glm::vec3 target = point->transform().position();
    if (!isWaiting) {
        navAgent->SetDestination(target);
        if (!anim) return;
        anim->SetFloat(kWalkSpeedParam, glm::length(navAgent->velocity()));
    }
    if (!anim) return;
    // Straight-line distance, height included.
    if (glm::distance(target, transform().position()) < kArrivalDistance && !isWaiting) {
        anim->SetFloat(kWalkSpeedParam, 0.0f);
        StartSequence(PatrolWaitSequence());
    }
}

void EnemyControl::SightAndChase() {
    if (!playerTransform) return;
    glm::vec3 enemyPos = transform().position();
    glm::vec3 playerPos = playerTransform->position();
    glm::vec3 toPlayer = playerPos - enemyPos;
    float sightAngle = AngleBetween(toPlayer, transform().forward());
    // Raised eye, but the direction is the pivot-to-pivot one, uncorrected for the raise.
    glm::vec3 eye = enemyPos + glm::vec3(0.0f, 1.0f, 0.0f);

    // Both rays must hit something for this frame to decide anything at all.
    RaycastHit hit;
    if (!Physics::Raycast(eye, toPlayer, hit, sightDistance, ~rayIgnoreMask)) return;
    if (!Physics::Raycast(eye, toPlayer, hit, sightDistance, ~sightIgnoreMask)) return;
    Transform* seenObject = hit.transform();
    if (!player) return;

    bool seen = seenObject == playerTransform.get() && sightAngle < kBlindAngle && !isDizzy && !isAlerted &&
                !player->isHidden;
    // The alert's first step runs at once, so isAlerted is already set below.
    if (seen) StartSequence(AlertSequence());
    if (!seen && !isAlerted && !isDizzy) {
        if (!navAgent) return;
        navAgent->speed = kPatrolSpeed;
        isChasing = false;
        if (!soundController) return;
        soundController->PlayMusicSound();
    }
    if (!isAlerted || isDizzy) return;

    if (!navAgent) return;
    if (!player->isHidden && glm::distance(enemyPos, playerPos) < catchDistance) {
        // Never set back: the agent keeps this stopping distance for the rest of the level.
        navAgent->stoppingDistance = kCatchStopDistance;
        if (!player->isCaught && !player->levelWon) {
            if (catchObject) catchObject->SetActive(true);
            player->GameOver();  // sets isCaught at once, so this runs once
        }
    }
    isChasing = true;
    isWaiting = false;
    navAgent->SetDestination(playerPos);
    navAgent->speed = kChaseSpeed;
    if (!anim) return;
    anim->SetFloat(kWalkSpeedParam, glm::length(navAgent->velocity()));
    if (!player->levelWon && soundController) soundController->PlayCatchSound();
}

Sequence EnemyControl::PatrolWaitSequence() {
    isWaiting = true;
    // From the first arrival on, the footsteps follow the sound setting.
    if (footstepSource) footstepSource->volume = Settings::GetFloat(vocab::KeyVolume);
    co_await WaitSeconds{RandomStream::For(vocab::RandomEnemy).Range(1.1f, 5.2f)};
    // The point just reached may be drawn again: the enemy then waits there once more.
    patrolIndex = RandomStream::For(vocab::RandomEnemy).Range(0, static_cast<int>(patrolPoints.size()));
    isWaiting = false;
}

Sequence EnemyControl::AlertSequence() {
    if (!player || player->isHidden) co_return;
    isAlerted = true;
    co_await WaitSeconds{kAlertSeconds};
    isAlerted = false;
}

// Leaves the agent's speed at 0: the next decision of SightAndChase sets it again.
Sequence EnemyControl::DizzySequence() {
    if (navAgent) navAgent->speed = 0.0f;
    isDizzy = true;
    if (anim) anim->SetBool(kDizzy, true);
    co_await WaitSeconds{RandomStream::For(vocab::RandomEnemy).Range(5.0f, 10.0f)};
    if (anim) anim->SetBool(kDizzy, false);
    isDizzy = false;
}

void EnemyControl::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    if (!item.CompareTag(vocab::TagPick)) return;
    // Carried items have gravity off, so only thrown or dropped ones count.
    Rigidbody* body = item.GetComponent<Rigidbody>();
    if (!body) return;
    if (body->useGravity && !isDizzy && glm::length(body->velocity()) > kStunSpeed)
        StartSequence(DizzySequence());
}

QM_COMPONENT(EnemyControl, r.Field("patrolPoints", &EnemyControl::patrolPoints),
             r.Field("catchObject", &EnemyControl::catchObject),
             r.Field("sightDistance", &EnemyControl::sightDistance),
             r.Field("catchDistance", &EnemyControl::catchDistance),
             r.Field("rayIgnoreMask", &EnemyControl::rayIgnoreMask),
             r.Field("sightIgnoreMask", &EnemyControl::sightIgnoreMask),
             r.Field("footstepClip", &EnemyControl::footstepClip))
