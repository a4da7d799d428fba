#include "game/world/BreakGlassScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "game/core/GameVocabulary.h"

using namespace qm;

void BreakGlassScript::Start() {
    if (transform().childCount() < 1) return;
    intactGlass = &transform().GetChild(0)->gameObject();
    if (transform().childCount() < 2) return;
    brokenGlass = &transform().GetChild(1)->gameObject();
    brokenGlass->SetActive(false);
}

void BreakGlassScript::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    if (!item.CompareTag(vocab::TagPick)) return;
    // No speed threshold; gravity alone tells a thrown or dropped item from a carried one.
    Rigidbody* body = item.GetComponent<Rigidbody>();
    if (!body || !body->useGravity || isBroken) return;
    if (!intactGlass) return;
    // Deactivating the pane also takes its colliders out of the world.
    intactGlass->SetActive(false);
    breakSource = gameObject().AddComponent<AudioSource>();
    breakSource->volume = Settings::GetFloat(vocab::KeyVolume);
    // A sound of the house: heard from where the pane was, muffled through walls.
    breakSource->spatialBlend = 1.0f;
    breakSource->minDistance = kHeardFullWithin;
    breakSource->maxDistance = kHeardFarthest;
    breakSource->clip = breakClip;
    breakSource->Play();
    isBroken = true;
    if (!brokenGlass) return;
    brokenGlass->SetActive(true);
    GameObject::Destroy(brokenGlass.get(), kShardSeconds);
}

QM_COMPONENT(BreakGlassScript, r.Field("breakClip", &BreakGlassScript::breakClip))
