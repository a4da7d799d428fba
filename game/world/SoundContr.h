#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class AudioClip;
class AudioSource;
}  // namespace qm

// The level's background music, on a child of the player so it travels with the listener.
// The enemy calls one of the two operations nearly every frame, so together they act as a switch:
// the selected clip keeps playing undisturbed, a change restarts from the beginning, and a clip
// that ended starts again at the next call.
class SoundContr : public qm::Component {
public:
    qm::Ref<qm::AudioSource> musicSource;  // replaced at creation by the own object's source
    std::shared_ptr<qm::AudioClip> musicClip;
    std::shared_ptr<qm::AudioClip> catchClip;

    void Awake() override;

    void PlayMusicSound();
    void PlayCatchSound();

private:
    void Select(const std::shared_ptr<qm::AudioClip>& clip);
};
