/*
 * Start keeps the first child's local rotation as the starting view. Update adds each frame's yaw
 * to it and writes it back, so the direction carries over from one stay to the next instead of
 * resetting.
 */
#include "game/player/HidingCam.h"

#include "engine/input/TouchPadInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/ControlTypeScript.h"

using namespace qm;

void HidingCam::Start() {
    // Without a child, hideCamera keeps the reference it was given and lookRotation its identity
    // default.
    if (transform().childCount() == 0) return;
    hideCamera = &transform().GetChild(0)->gameObject();
    lookRotation = hideCamera->transform().localRotation();
    hideCamera->SetActive(false);
}

void HidingCam::Update() {
    float yaw = 0.0f;
    if (ControlTypeScript::controlScheme == 0)
        yaw = TouchPadInput::GetAxis(vocab::AxisLookHorizontal) * sensitivity / 20.0f;
    else
        yaw = VirtualInput::GetAxis(vocab::AxisLookHorizontal) * sensitivity;
    // About the camera's own vertical axis, without limits: full circles are allowed.
    lookRotation = glm::normalize(lookRotation * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    if (hideCamera) hideCamera->transform().SetLocalRotation(lookRotation);
}

void HidingCam::ActivateHideCamera() {
    if (!hideCamera) return;
    hideCamera->SetActive(true);
    // Loaded only here, so a changed setting counts from the next activation. Until the first one,
    // the default of 0 means no turning.
    sensitivity = Settings::GetFloat(vocab::KeySensitivity);
}

void HidingCam::DisActivateHideCamera() {
    if (hideCamera) hideCamera->SetActive(false);
}

QM_COMPONENT(HidingCam, r.Field("hideCamera", &HidingCam::hideCamera))
