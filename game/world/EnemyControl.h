#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace qm
class FirstPersonController;
class SoundContr;

// The enemy of a level: patrols between random points, notices the player by line of sight,
// chases for a fixed alert time, catches at close range, and is stunned by a thrown item. It
// also switches the level music between the normal and the chase clip.
//
// Every frame: UpdateFootsteps, Patrol, SightAndChase, in that order. The four flags are
// independent; the enemy's situation (walking, waiting, chasing, stunned) follows from them.
class EnemyControl : public qm::Component {
public:
    static constexpr float kCatchDistance = 3.05f;  // in force whatever the scene sets
    static constexpr float kCatchStopDistance = 3.2f;
    static constexpr float kBlindAngle = 161.0f;  // degrees off the facing; only behind is blind
    static constexpr float kArrivalDistance =
        0.51f;  // patrol points must lie this close to the agent's height
    static constexpr float kFootstepSpeed = 0.21f;
    static constexpr float kStunSpeed = 2.8f;
    static constexpr float kAlertSeconds = 13.5f;
    static constexpr float kPatrolSpeed = 2.0f;
    static constexpr float kChaseSpeed = 5.0f;

    std::vector<qm::Ref<qm::GameObject>> patrolPoints;  // only their positions count
    qm::Ref<qm::GameObject> catchObject;                // hidden at start, shown at the catch
    int patrolIndex = 0;
    bool isChasing = false;       // the patrol step does nothing while set
    bool isWaiting = false;       // PatrolWaitSequence is waiting
    bool isDizzy = false;         // DizzySequence is waiting
    bool isAlerted = false;       // AlertSequence is waiting
    float sightDistance = 30.0f;  // world units
    float catchDistance = 0.6f;   // overwritten with kCatchDistance at start
    qm::Ref<qm::AudioSource> footstepSource;
    uint32_t rayIgnoreMask = 0;    // layers the first sight ray passes through
    uint32_t sightIgnoreMask = 0;  // layers the second sight ray passes through
    qm::Ref<SoundContr> soundController;
    qm::Ref<qm::NavMeshAgent> navAgent;
    qm::Ref<qm::Transform> playerTransform;
    qm::Ref<qm::Animator> anim;
    qm::Ref<FirstPersonController> player;
    std::shared_ptr<qm::AudioClip> footstepClip;

    void Start() override;
    void Update() override;
    // The stun test: a thrown item entering the enemy's trigger volume.
    void OnTriggerEnter(qm::Collider& other) override;

    void UpdateFootsteps();
    void Patrol();
    void SightAndChase();

    qm::Sequence PatrolWaitSequence();
    qm::Sequence AlertSequence();
    qm::Sequence DizzySequence();
};
