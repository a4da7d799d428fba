#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace qm

// A pane of glass that shatters once when a thrown or dropped item touches its trigger volume.
// Its first child is the whole pane, its second the shards.
class BreakGlassScript : public qm::Component {
public:
    static constexpr float kShardSeconds = 8.0f;     // the shards vanish this long after the break
    static constexpr float kHeardFullWithin = 2.0f;  // metres: the break at full volume, as the enemy's steps
    static constexpr float kHeardFarthest = 30.0f;   // metres: no further fall-off beyond

    qm::Ref<qm::GameObject> intactGlass;   // first child, taken at start
    qm::Ref<qm::GameObject> brokenGlass;   // second child, taken at start and hidden
    qm::Ref<qm::AudioSource> breakSource;  // added at the moment of breaking
    std::shared_ptr<qm::AudioClip> breakClip;
    bool isBroken = false;

    void Start() override;
    void OnTriggerEnter(qm::Collider& other) override;
};
