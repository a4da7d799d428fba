// What scenes may set on the player, and the operations their buttons may call.
#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Operations.h"
#include "game/player/FirstPersonController.h"

using namespace qm;

namespace {
using FPC = FirstPersonController;

// Ties the names used in scenes to members of the player: plain fields through member pointers,
// then settings nested in the look and bob helpers through accessors, and last the methods that
// buttons may call. QM_COMPONENT at the end of the file passes in the builder that collects the
// fields, while the methods go to Operations. The strings are what scenes refer to, so a C++
// member can be renamed freely as long as its string stays the same. State that changes during
// play, such as stamina or the carried item, is not registered here.
void RegisterFields(ComponentRegistry::Builder<FPC>& r) {
    r.Field("finaleObject", &FPC::finaleObject)
        .Field("activationObject", &FPC::activationObject)
        .Field("deactivationObject", &FPC::deactivationObject)
        .Field("handPoint", &FPC::handPoint)
        .Field("throwSound", &FPC::throwSound)
        .Field("caughtSound", &FPC::caughtSound)
        .Field("eatSound", &FPC::eatSound)
        .Field("unlockSound", &FPC::unlockSound)
        .Field("doorSound", &FPC::doorSound)
        .Field("m_IsWalking", &FPC::m_IsWalking)
        .Field("m_RunstepLenghten", &FPC::m_RunstepLenghten)
        .Field("m_JumpSpeed", &FPC::m_JumpSpeed)
        .Field("m_StickToGroundForce", &FPC::m_StickToGroundForce)
        .Field("m_GravityMultiplier", &FPC::m_GravityMultiplier)
        .Field("m_UseHeadBob", &FPC::m_UseHeadBob)
        .Field("m_StepInterval", &FPC::m_StepInterval)
        .Field("m_FootstepSounds", &FPC::m_FootstepSounds)
        .Field("m_JumpSound", &FPC::m_JumpSound)
        .Field("m_LandSound", &FPC::m_LandSound);
    // A member pointer to m_MouseLook cannot name a float inside it, so each nested value gets a
    // small function that returns a reference to it. It must be a reference: a returned copy would
    // take the write and leave the player unchanged.
    r.FieldAt<float>("m_MouseLook.XSensitivity", [](FPC& p) -> float& { return p.m_MouseLook.XSensitivity; })
        .FieldAt<float>("m_MouseLook.YSensitivity",
                        [](FPC& p) -> float& { return p.m_MouseLook.YSensitivity; })
        .FieldAt<bool>("m_MouseLook.clampVerticalRotation",
                       [](FPC& p) -> bool& { return p.m_MouseLook.clampVerticalRotation; })
        .FieldAt<float>("m_MouseLook.MinimumX", [](FPC& p) -> float& { return p.m_MouseLook.MinimumX; })
        .FieldAt<float>("m_MouseLook.MaximumX", [](FPC& p) -> float& { return p.m_MouseLook.MaximumX; })
        .FieldAt<bool>("m_MouseLook.smooth", [](FPC& p) -> bool& { return p.m_MouseLook.smooth; })
        .FieldAt<float>("m_MouseLook.smoothTime", [](FPC& p) -> float& { return p.m_MouseLook.smoothTime; });
    r.FieldAt<float>("m_HeadBob.horizontalBobRange",
                     [](FPC& p) -> float& { return p.m_HeadBob.horizontalBobRange; })
        .FieldAt<float>("m_HeadBob.verticalBobRange",
                        [](FPC& p) -> float& { return p.m_HeadBob.verticalBobRange; })
        .FieldAt<float>("m_HeadBob.verticalToHorizontalRatio",
                        [](FPC& p) -> float& { return p.m_HeadBob.verticalToHorizontalRatio; })
        .FieldAt<std::vector<glm::vec2>>(
            "m_HeadBob.bobCurve", [](FPC& p) -> std::vector<glm::vec2>& { return p.m_HeadBob.bobCurve; })
        .FieldAt<float>("m_JumpBob.bobDuration", [](FPC& p) -> float& { return p.m_JumpBob.bobDuration; })
        .FieldAt<float>("m_JumpBob.bobAmount", [](FPC& p) -> float& { return p.m_JumpBob.bobAmount; });

    Operations::Register<FPC>("RunButtonDown", &FPC::RunButtonDown);
    Operations::Register<FPC>("RunButtonUp", &FPC::RunButtonUp);
    Operations::Register<FPC>("UpdateSensitOptions", &FPC::UpdateSensitOptions);
    Operations::Register<FPC>("CheckStartSettings", &FPC::CheckStartSettings);
    // The targeting scans also attach this method, ControlDoor and OpenLock to their buttons in
    // code, when a target comes into view.
    Operations::Register<FPC>("PickUpItem", &FPC::PickUpItem);
    Operations::Register<FPC>("ControlDoor", &FPC::ControlDoor);
    Operations::Register<FPC>("OpenLock", &FPC::OpenLock);
    // Press, release and cancel belong together: the first starts the charge, the second ends it
    // with a throw, and the third ends it with the item still carried.
    Operations::Register<FPC>("DropButtonDown", &FPC::DropButtonDown);
    Operations::Register<FPC>("DropButtonUp", &FPC::DropButtonUp);
    Operations::Register<FPC>("DropButtonCancel", &FPC::DropButtonCancel);
    Operations::Register<FPC>("EatFood", &FPC::EatFood);
    Operations::Register<FPC>("ActivateObject", &FPC::ActivateObject);
    Operations::Register<FPC>("DisActivateObject", &FPC::DisActivateObject);
    Operations::Register<FPC>("WinGame", &FPC::WinGame);
    Operations::Register<FPC>("GameOver", &FPC::GameOver);
    Operations::Register<FPC>("Hide", &FPC::Hide);
    Operations::Register<FPC>("UnHide", &FPC::UnHide);
}
}  // namespace

// The second argument is an expression that uses r, a name the macro itself has to supply.
QM_COMPONENT(FirstPersonController, RegisterFields(r))
