#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "game/player/HeadBob.h"
#include "game/player/LandingDip.h"
#include "game/player/MouseLook.h"

namespace qm {
class AudioClip;
class AudioSource;
class Button;
class Camera;
class CharacterController;
class Slider;
}  // namespace qm

class DoorContrScript;
class HidingCam;
class LockControl;
class SoundContr;
class UIController;

// The player of every level, on the object tagged "Player": walking and running on stamina with
// the capsule mover, jumping, footsteps and camera bob, the look of both control schemes; the
// screen-centre scans that offer the pick, door and lock buttons, carrying and throwing; the
// trigger volumes and items of a level, its goal, winning and being caught; hiding.
// Its first child holds, as its only child, the hand point where a carried item sits.
class FirstPersonController : public qm::Component {
public:
    qm::SequenceHandle chargeRoutine;
    bool isCharging = false;
    qm::Ref<qm::Slider> throwPowerSlider;
    float throwPower = 1.0f;
    qm::Ref<qm::GameObject> finaleObject;
    bool isHidden = false;  // read by the enemy: a hidden player is neither seen nor caught
    bool objectActivated = false;
    bool objectDeactivated = false;
    bool activationItemHeld = false;
    bool deactivationItemTaken = false;
    bool hasLoot = false;
    bool pickListenerBound = false;
    bool isRunPressed = false;
    bool hasKey = false;
    bool lockListenerBound = false;
    bool doorListenerBound = false;
    bool levelWon = false;  // read by the enemy: no catch and no chase music once set
    bool isCaught = false;  // read by the enemy; movement stops
    bool isCarrying = false;
    float stamina = 100.0f;
    float maxStamina = 100.0f;
    bool jumpRequested = false;
    float stepCycle = 0.0f;
    float nextStep = 0.0f;
    bool isJumping = false;
    bool wasGrounded = false;
    int foodCount = 0;
    int levelNumber = 1;
    float currentSpeed = 3.0f;  // metres per second of the current physics step
    qm::Ref<UIController> uiController;
    glm::vec3 screenCentre{0.0f};
    qm::Ref<qm::Button> doorButton;
    qm::Ref<qm::Button> lockButton;
    qm::Ref<DoorContrScript> targetDoor;
    qm::Ref<LockControl> targetLock;
    qm::Ref<qm::GameObject> pickedItem;  // under the crosshair, or carried
    qm::Ref<qm::GameObject> activationObject;
    qm::Ref<qm::GameObject> deactivationObject;
    qm::Ref<HidingCam> hidingPlace;
    qm::Ray centreRay;
    qm::RaycastHit rayHit;
    qm::Ref<qm::Transform> handPoint;
    qm::Ref<qm::Slider> staminaSlider;
    qm::Ref<qm::GameObject> staminaBar;
    std::shared_ptr<qm::AudioClip> throwSound;
    qm::Ref<qm::Slider> sensitivitySlider;
    std::shared_ptr<qm::AudioClip> caughtSound;
    qm::Ref<qm::Slider> volumeSlider;
    qm::Ref<qm::Slider> musicVolumeSlider;
    std::shared_ptr<qm::AudioClip> eatSound;
    qm::Ref<SoundContr> soundController;
    std::shared_ptr<qm::AudioClip> unlockSound;
    std::shared_ptr<qm::AudioClip> doorSound;
    qm::Ref<qm::Camera> playerCamera;
    qm::Ref<qm::AudioSource> audioSource;
    glm::vec2 moveInput{0.0f};  // x strafe, y forward
    glm::vec3 moveDir{0.0f};    // velocity handed to the mover, metres per second
    qm::Ref<qm::CharacterController> mover;
    qm::CollisionFlags collisionFlags = qm::CollisionFlags::None;
    glm::vec3 startCameraPosition{0.0f};
    float staminaRegenRate = 9.0f;   // per second, always
    float staminaDrainRate = 25.0f;  // per second while the run button is held
    bool m_IsWalking = true;
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 5.0f;
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    MouseLook m_MouseLook;
    bool m_UseHeadBob = true;
    HeadBob m_HeadBob;
    LandingDip m_JumpBob;
    float m_StepInterval = 5.0f;
    std::vector<std::shared_ptr<qm::AudioClip>> m_FootstepSounds;
    std::shared_ptr<qm::AudioClip> m_JumpSound;
    std::shared_ptr<qm::AudioClip> m_LandSound;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const qm::ControllerColliderHit& hit) override;
    void OnTriggerEnter(qm::Collider& other) override;
    void OnTriggerExit(qm::Collider& other) override;

    // Movement and look.
    void RunButtonDown();
    void RunButtonUp();
    void UpdateSensitOptions();
    void CheckStartSettings();

    // Targeting and carrying.
    void PickUpItem();
    void ControlDoor();
    void OpenLock();
    void DropButtonDown();
    void DropButtonUp();
    // The drop button's press was cut short (its group hidden by a catch or a hide): the charge
    // ends and nothing is thrown; the item stays carried.
    void DropButtonCancel();

    // Items and outcome.
    void EatFood();
    void ActivateObject();
    void DisActivateObject();
    void WinGame();
    void GameOver();

    // Hiding.
    void Hide();
    void UnHide();

    // Internal steps, public so tests and the scripted player can drive them one at a time.
    void ReadMoveInput();
    void AdvanceStepCycle(float speed);
    void PlayFootstepSound();
    void PlayJumpSound();
    void PlayLandSound();
    void UpdateCameraBob(float speed);
    void UpdateLook();
    void ApplyStoredVolumes();
    void UpdateStamina();
    void ScanForPickable();
    void ScanForDoor();
    void ScanForLock();
    void FollowCarriedItem();
    void ThrowItem();

    // The six timed sequences.
    qm::Sequence ThrowChargeSequence();
    qm::Sequence WinSequence();
    qm::Sequence LongWinSequence();
    qm::Sequence ActivationSequence();
    qm::Sequence FinaleSequence();
    qm::Sequence CaughtSequence();

private:
    float StrideFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }
};
