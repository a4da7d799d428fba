/*
 * Runs the loading screen. Awake sets up the banner, music and hint, empties the bar and starts
 * LoadLevelRoutine, which then does the rest on its own: wait, raise the bar, perhaps ask for the
 * ad, and repeat. The bar's fill amount decides both when the ad is due and when the level named
 * by MainMenuScript::levelToLoad is loaded.
 */
#include "game/core/LoadGame.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/RandomStream.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Operations.h"
#include "game/ads/ADSControl.h"
#include "game/core/GameVocabulary.h"
#include "game/ui/MainMenuScript.h"

using namespace qm;

void LoadGame::Awake() {
    ADSControl::ShowBannerAd();
    musicSource = GetComponent<AudioSource>();
    if (musicSource) musicSource->volume = Settings::GetFloat(vocab::KeyMusicVolume);
    ShowHint();
    commercialShown = false;
    // Without a bar the routine is not started, and it is the routine that loads the level.
    if (!progressImage) return;
    progressImage->SetFillAmount(0.0f);
    StartSequence(LoadLevelRoutine());
}

void LoadGame::ShowHint() {
    for (const Ref<GameObject>& hint : hints)
        if (hint) hint->SetActive(false);
    // Stops before the draw, as an empty list has no index to pick.
    if (hints.empty()) return;
    hintIndex = RandomStream::For(vocab::RandomLoading).Range(0, static_cast<int>(hints.size()));
    if (hints[hintIndex]) hints[hintIndex]->SetActive(true);
}

void LoadGame::ShowCommercial() {
    commercialShown = true;
    ADSControl::ShowSimpleAd();
}

Sequence LoadGame::LoadLevelRoutine() {
    // The bar's fill amount is the only progress state; the image keeps it within 0..1.
    while (progressImage) {
        // With steps of 0.15 to 0.22 the bar needs five to seven of them to get here: four reach
        // at most 0.88, seven at least 1.05.
        if (progressImage->fillAmount() >= 0.99f) {
            ADSControl::BannerHide();
            SceneManager::LoadScene(std::to_string(MainMenuScript::levelToLoad));
            co_return;
        }
        const float stepDelay = RandomStream::For(vocab::RandomLoading).Range(0.9f, 2.9f);
        co_await WaitSeconds{stepDelay};
        // The bar may have been destroyed during the wait, so the reference is tested again before
        // use.
        if (!progressImage) co_return;
        progressImage->SetFillAmount(progressImage->fillAmount() +
                                     RandomStream::For(vocab::RandomLoading).Range(0.15f, 0.22f));
        // The flag keeps later steps from asking again, since the bar stays above 0.6 from then
        // on.
        if (!commercialShown && progressImage->fillAmount() >= 0.6f && !ADSControl::adsOff) ShowCommercial();
    }
}

QM_COMPONENT(LoadGame,
             r.Field("progressImage", &LoadGame::progressImage)
                 .Field("musicSource", &LoadGame::musicSource)
                 .Field("hints", &LoadGame::hints),
             Operations::Register<LoadGame>("ShowHint", &LoadGame::ShowHint),
             Operations::Register<LoadGame>("ShowCommercial", &LoadGame::ShowCommercial))
