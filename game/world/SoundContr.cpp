#include "game/world/SoundContr.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "game/core/GameVocabulary.h"

using namespace qm;

void SoundContr::Awake() {
    musicSource = GetComponent<AudioSource>();
    if (!musicSource) return;
    // The player overwrites this with "MusicVolume" at its start; until then "Volume" rules.
    musicSource->volume = Settings::GetFloat(vocab::KeyVolume);
}

void SoundContr::PlayMusicSound() {
    Select(musicClip);
}

void SoundContr::PlayCatchSound() {
    Select(catchClip);
}

void SoundContr::Select(const std::shared_ptr<AudioClip>& clip) {
    if (!musicSource) return;
    // Assigning another clip stops the main voice, so the check below restarts it from the top;
    // assigning the same clip leaves a playing voice alone.
    musicSource->clip = clip;
    if (!musicSource->isPlaying()) musicSource->Play();
}

QM_COMPONENT(SoundContr, r.Field("musicSource", &SoundContr::musicSource)
                             .Field("musicClip", &SoundContr::musicClip)
                             .Field("catchClip", &SoundContr::catchClip))
