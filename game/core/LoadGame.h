#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace qm {
class AudioSource;
class Image;
}  // namespace qm

// The loading screen: one random hint, music at the stored music volume, a bar that fills in
// random steps at random intervals (it measures nothing; the level loads in one plain scene
// load once the bar is full), one full-screen ad when the bar passes 60 %, and a banner while
// the screen is up.
class LoadGame : public qm::Component {
public:
    qm::Ref<qm::Image> progressImage;            // the bar: its fill amount is the progress
    qm::Ref<qm::AudioSource> musicSource;        // replaced at creation by the own object's source
    std::vector<qm::Ref<qm::GameObject>> hints;  // hint panels; one is shown

    void Awake() override;

    void ShowHint();
    void ShowCommercial();
    qm::Sequence LoadLevelRoutine();

    int shownHint() const { return hintIndex; }
    bool commercialAsked() const { return commercialShown; }

private:
    int hintIndex = 0;
    bool commercialShown = false;
};
