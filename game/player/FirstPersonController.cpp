// Start-up, movement, stamina, footsteps, camera bob and the option sliders.
#include "game/player/FirstPersonController.h"

#include <charconv>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RandomStream.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/UIController.h"
#include "game/world/SoundContr.h"

using namespace qm;

namespace {
// Units per second: FixedUpdate puts these speeds into moveDir, which is multiplied by the step
// time before Move.
constexpr float kWalkSpeed = 4.2f;
constexpr float kRunSpeed = 7.0f;

// Level scenes are named by their number; anything else is not a level.
bool ParseLevelNumber(const std::string& name, int& out) {
    // The whole name has to be consumed: "12" gives 12, while "12a" stops at the letter and is
    // refused. In that second case out has already been set to 12, so callers must go by the
    // return value alone. An empty name or a number too large for int leaves out untouched.
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, out);
    return ec == std::errc() && ptr == end && !name.empty();
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    float n2 = glm::dot(normal, normal);
    // A zero normal means there is no plane and gives v back unchanged. FixedUpdate counts on this
    // when no ground is found under the player.
    if (n2 < 1e-12f) return v;
    return v - normal * (glm::dot(v, normal) / n2);
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float len = glm::length(v);
    // The cutoff avoids dividing by a length of zero when there is no input.
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}
}  // namespace

// Every step stops at the first reference the scene did not provide, leaving earlier steps done.
void FirstPersonController::Start() {
    foodCount = 0;
    if (!ParseLevelNumber(SceneManager::GetActiveScene().name, levelNumber)) return;

    GameObject* canvas = GameObject::Find(vocab::ObjCanvas);
    if (!canvas) return;
    uiController = canvas->GetComponent<UIController>();
    if (!uiController) return;
    UIController& ui = *uiController;
    staminaSlider = ui.staminaSlider;
    staminaBar = ui.staminaBar;
    sensitivitySlider = ui.sensitivitySlider;
    volumeSlider = ui.volumeSlider;
    musicVolumeSlider = ui.musicVolumeSlider;
    throwPowerSlider = ui.throwPowerSlider;
    if (!throwPowerSlider) return;
    throwPowerSlider->SetMaxValue(2.3f);

    // A missing sound controller does not stop start-up here; it is tested only after the stored
    // volumes have been applied.
    soundController = GetComponentInChildren<SoundContr>();
    if (!ui.doorButton) return;
    doorButton = ui.doorButton->GetComponent<Button>();
    if (!staminaBar) return;
    staminaBar->SetActive(false);

    CheckStartSettings();
    if (!sensitivitySlider || !volumeSlider || !musicVolumeSlider) return;

    if (!staminaSlider) return;
    // UpdateStamina writes stamina as a fraction of maxStamina, so the slider's full mark is 1
    // whatever maxStamina is.
    staminaSlider->SetMaxValue(1.0f);
    stamina = maxStamina;
    if (!ui.lockButton) return;
    lockButton = ui.lockButton->GetComponent<Button>();

    isCaught = false;
    hasLoot = false;
    objectActivated = false;
    objectDeactivated = false;
    activationItemHeld = false;
    deactivationItemTaken = false;
    // Only levels with an activation goal have this object; the others carry on without it.
    if (activationObject) activationObject->SetActive(false);
    if (!ui.dropButton) return;
    ui.dropButton->gameObject().SetActive(false);
    isCarrying = false;

    mover = GetComponent<CharacterController>();
    playerCamera = Camera::main();
    if (!playerCamera) return;
    startCameraPosition = playerCamera->transform().localPosition();
    m_HeadBob.Setup(playerCamera->transform(), m_StepInterval);

    // Both counters start equal and the test in AdvanceStepCycle is strict, so standing still is
    // silent and the first movement sounds a step at once.
    stepCycle = 0.0f;
    nextStep = 0.0f;
    isJumping = false;
    audioSource = GetComponent<AudioSource>();

    m_MouseLook.CaptureRotations(transform(), playerCamera->transform());

    // The volume sliders must be loaded before UpdateSensitOptions runs, because that method saves
    // whatever the sliders show and would otherwise overwrite the stored volumes.
    ApplyStoredVolumes();
    if (!audioSource || !soundController || !soundController->musicSource) return;
    UpdateSensitOptions();
}

// Sets the ranges of the three option sliders but loads only the sensitivity; the two volumes are
// loaded later by ApplyStoredVolumes.
void FirstPersonController::CheckStartSettings() {
    if (!sensitivitySlider || !volumeSlider || !musicVolumeSlider) return;
    sensitivitySlider->SetMaxValue(40.0f);
    volumeSlider->SetMaxValue(1.0f);
    musicVolumeSlider->SetMaxValue(1.0f);
    sensitivitySlider->SetValue(5.0f);
    sensitivitySlider->SetValue(Settings::GetFloat(vocab::KeySensitivity));
}

void FirstPersonController::ApplyStoredVolumes() {
    if (!audioSource) return;
    audioSource->volume = Settings::GetFloat(vocab::KeyVolume);
    if (!volumeSlider || !musicVolumeSlider) return;
    volumeSlider->SetValue(Settings::GetFloat(vocab::KeyVolume));
    musicVolumeSlider->SetValue(Settings::GetFloat(vocab::KeyMusicVolume));
    if (!soundController || !soundController->musicSource) return;
    soundController->musicSource->volume = Settings::GetFloat(vocab::KeyMusicVolume);
}

// Carries values from the sliders to the settings and on to the live objects. Each value is saved
// before the next reference is tested, so a missing one loses only what comes after it.
void FirstPersonController::UpdateSensitOptions() {
    if (!sensitivitySlider) return;
    Settings::SetFloat(vocab::KeySensitivity, sensitivitySlider->value());
    m_MouseLook.XSensitivity = sensitivitySlider->value();
    // Vertical look runs at 60% of horizontal: a slider at 5 gives 5 across and 3 up and down.
    m_MouseLook.YSensitivity = sensitivitySlider->value() * 0.6f;
    if (!volumeSlider) return;
    Settings::SetFloat(vocab::KeyVolume, volumeSlider->value());
    if (!musicVolumeSlider) return;
    Settings::SetFloat(vocab::KeyMusicVolume, musicVolumeSlider->value());
    if (!soundController || !soundController->musicSource) return;
    soundController->musicSource->volume = Settings::GetFloat(vocab::KeyMusicVolume);
    if (!audioSource) return;
    audioSource->volume = Settings::GetFloat(vocab::KeyVolume);
}

void FirstPersonController::RunButtonDown() {
    isRunPressed = true;
}

void FirstPersonController::RunButtonUp() {
    isRunPressed = false;
}

void FirstPersonController::Update() {
    if (!playerCamera) return;
    // Integer halves, as the screen's pixel centre.
    screenCentre =
        glm::vec3(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0.0f);
    centreRay = playerCamera->ScreenPointToRay(screenCentre);
    ScanForPickable();
    ScanForDoor();
    ScanForLock();

    UpdateStamina();
    if (!staminaSlider || !staminaBar) return;
    UpdateLook();

    // The press is kept until a grounded FixedUpdate uses it up, so it is not lost between frames
    // and physics steps. A press in mid-air therefore takes effect on landing.
    if (!jumpRequested) jumpRequested = VirtualInput::GetButtonDown(vocab::ButtonJump);

    if (!mover) return;
    const bool grounded = mover->isGrounded();
    if (!wasGrounded && grounded) {
        StartSequence(m_JumpBob.DoBobCycle());
        PlayLandSound();
        moveDir.y = 0.0f;
        isJumping = false;
    }
    // Walking off an edge: fall from rest rather than keep the ground-hugging speed.
    if (!grounded && !isJumping && wasGrounded) moveDir.y = 0.0f;
    // Stored after both tests above, which compare with the previous frame; stored any earlier,
    // neither landing nor leaving an edge would be noticed.
    wasGrounded = grounded;

    FollowCarriedItem();
}

void FirstPersonController::UpdateStamina() {
    if (!staminaSlider) return;
    staminaSlider->SetValue(stamina / maxStamina);
    // Regeneration goes on while running, so the net loss is the drain rate minus the regeneration
    // rate. With rates of 5 and 1, a second of running costs 4.
    stamina += staminaRegenRate * Time::deltaTime();
    if (stamina <= 0.0f) stamina = 0.0f;
    if (!staminaBar) return;
    if (stamina >= maxStamina) {
        stamina = maxStamina;
        staminaBar->SetActive(false);
    } else {
        staminaBar->SetActive(true);
    }
    // After the clamp, so a held run button leaves it below 0 for the physics steps: no running
    // on an empty bar until the button is let go.
    if (isRunPressed) stamina -= staminaDrainRate * Time::deltaTime();
}

void FirstPersonController::UpdateLook() {
    if (!playerCamera) return;
    m_MouseLook.ApplyLook(transform(), playerCamera->transform());
}

void FirstPersonController::FixedUpdate() {
    if (isCaught) {
        // Being caught skips ReadMoveInput, so moveInput keeps its last value; the zero speed is
        // what cancels the horizontal movement. Gravity still applies.
        currentSpeed = 0.0f;
    } else {
        currentSpeed = (isRunPressed && stamina >= 0.0f) ? kRunSpeed : kWalkSpeed;
        ReadMoveInput();
    }
    if (!mover) return;
    // A hidden player's body takes no step at all: a step would push it out of anything it
    // overlaps, and the enemy walking past the hiding place overlaps it. It comes out where it hid.
    if (isHidden) {
        moveInput = glm::vec2(0.0f);
        // Clearing the velocity as well keeps an old fall or jump speed from carrying over when
        // the player comes out.
        moveDir = glm::vec3(0.0f);
        return;
    }

    glm::vec3 desired = transform().forward() * moveInput.y + transform().right() * moveInput.x;

    // Follow the slope under the feet so walking down a ramp does not bounce.
    RaycastHit ground;
    if (!Physics::SphereCast(transform().position(), mover->radius, glm::vec3(0, -1, 0), ground,
                             mover->height / 2.0f, Layers::AllLayers, QueryTriggerInteraction::Ignore, &transform()))
        ground.normal = glm::vec3(0.0f);
    // The direction ends up with length 1 or 0, so a half-tilted joystick still moves at full
    // currentSpeed. On a downhill normal of (0, 0.8, 0.6), forward (0, 0, 1) projects to (0,
    // -0.48, 0.64) and normalizes to (0, -0.6, 0.8), giving a walking z speed of 0.8 * 4.2 = 3.36.
    desired = NormalizedOrZero(ProjectOnPlane(desired, ground.normal));

    // Only x and z are taken from the slope direction; y belongs to the ground, jump and gravity
    // code below.
    moveDir.x = desired.x * currentSpeed;
    moveDir.z = desired.z * currentSpeed;

    const float dt = Time::deltaTime();
    if (mover->isGrounded()) {
        // A constant downward speed holds the player to the ground, and it is set afresh each
        // grounded step so that gravity does not build up. A jump replaces it.
        moveDir.y = -m_StickToGroundForce;
        if (jumpRequested) {
            moveDir.y = m_JumpSpeed;
            PlayJumpSound();
            jumpRequested = false;
            // Tells Update that leaving the ground was a jump; without it the edge test there
            // would wipe out the upward speed.
            isJumping = true;
        }
    } else {
        moveDir += Physics::gravity() * m_GravityMultiplier * dt;
    }
    collisionFlags = mover->Move(moveDir * dt);

    // Both calls read the mover's velocity, so they follow the move.
    AdvanceStepCycle(currentSpeed);
    UpdateCameraBob(currentSpeed);
}

void FirstPersonController::ReadMoveInput() {
    float strafe = VirtualInput::GetAxis(vocab::AxisHorizontal);
    // Running always goes straight ahead, whatever the joystick says.
    float forward = isRunPressed ? 1.0f : VirtualInput::GetAxis(vocab::AxisVertical);
    moveInput = glm::vec2(strafe, forward);
    // Input of (1, 1) has a squared length of 2 and becomes about (0.71, 0.71); shorter input is
    // left as it is.
    if (glm::dot(moveInput, moveInput) > 1.0f) moveInput = glm::normalize(moveInput);
}

// The cycle grows with actual speed plus a share of the intended speed, and a step falls due
// whenever it passes nextStep. It needs input as well as velocity, so a player who is merely
// falling or being carried along adds nothing.
void FirstPersonController::AdvanceStepCycle(float speed) {
    if (!mover) return;
    const glm::vec3 v = mover->velocity();
    if (glm::dot(v, v) > 0.0f && (moveInput.x != 0.0f || moveInput.y != 0.0f))
        stepCycle += (glm::length(v) + speed * StrideFactor()) * Time::deltaTime();
    if (!(stepCycle > nextStep)) return;
    // Counted from the present cycle value, so any overshoot is dropped. This also happens in the
    // air, where PlayFootstepSound stays silent.
    nextStep = stepCycle + m_StepInterval;
    PlayFootstepSound();
}

void FirstPersonController::PlayFootstepSound() {
    if (!mover || !mover->isGrounded()) return;
    // With fewer than two clips there is nothing to choose outside slot 0.
    if (!audioSource || m_FootstepSounds.size() < 2) return;
    // Any clip but the one in slot 0, which is the one heard last.
    int n = RandomStream::For(vocab::RandomSounds).Range(1, static_cast<int>(m_FootstepSounds.size()));
    audioSource->clip = m_FootstepSounds[static_cast<size_t>(n)];
    audioSource->PlayOneShot(audioSource->clip);
    // Swaps the chosen clip into slot 0, with audioSource->clip holding it meanwhile. From A, B, C
    // with n = 2, C plays and the order becomes C, B, A.
    m_FootstepSounds[static_cast<size_t>(n)] = m_FootstepSounds[0];
    m_FootstepSounds[0] = audioSource->clip;
}

void FirstPersonController::PlayJumpSound() {
    if (!audioSource) return;
    audioSource->clip = m_JumpSound;
    audioSource->Play();
}

void FirstPersonController::PlayLandSound() {
    if (!audioSource) return;
    audioSource->clip = m_LandSound;
    audioSource->Play();
    // The cycle must grow by more than 0.5 before the next footstep, which keeps one from sounding
    // right on top of the landing.
    nextStep = stepCycle + 0.5f;
}

void FirstPersonController::UpdateCameraBob(float speed) {
    if (!m_UseHeadBob || !mover || !playerCamera) return;
    Transform& cam = playerCamera->transform();
    const float moving = glm::length(mover->velocity());
    if (moving > 0.0f && mover->isGrounded()) {
        glm::vec3 p = m_HeadBob.DoHeadBob(moving + speed * StrideFactor());
        p.y -= m_JumpBob.Offset();
        cam.SetLocalPosition(p);
    } else {
        glm::vec3 p = cam.localPosition();
        // The height is worked out from the rest position and not from the current one, so the
        // jump offset does not add up from step to step. The x and z left by the head bob stay as
        // they are.
        p.y = startCameraPosition.y - m_JumpBob.Offset();
        cam.SetLocalPosition(p);
    }
}

void FirstPersonController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // Standing on something does not push it.
    if (collisionFlags == CollisionFlags::Below) return;
    if (!hit.collider || !mover) return;
    Rigidbody* body = hit.collider->attachedRigidbody();
    if (!body || body->isKinematic) return;
    // The push is a tenth of the player's velocity, given as a single impulse at the contact
    // point: walking at 4.2 gives 0.42. Bodies that are missing or kinematic have been turned away
    // above.
    body->AddForceAtPosition(mover->velocity() * 0.1f, hit.point, ForceMode::Impulse);
}
