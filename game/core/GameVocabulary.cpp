#include "game/core/GameVocabulary.h"

#include "engine/object/Layers.h"
#include "engine/settings/Settings.h"

void RegisterGameVocabulary() {
    qm::Layers::SetName(vocab::DoorMainLayerIndex, vocab::LayerDoorMain);
    qm::Layers::SetName(vocab::LockLayerIndex, vocab::LayerLock);
    // A damaged progress value reads as none stored: the menu then opens level 1 as for a new
    // player (its own rule for a count above fifteen) and the next win records progress again,
    // where 99 would have kept every later win from counting. A volume or sensitivity past its
    // end reads as that end. (A language index without labels already leaves the scene's text.)
    qm::Settings::DeclareIntRange(vocab::KeyCompletedLevels, 0, vocab::LevelCount,
                                  qm::Settings::OutOfRange::Absent);
    qm::Settings::DeclareFloatRange(vocab::KeyVolume, 0.0f, 1.0f);
    qm::Settings::DeclareFloatRange(vocab::KeyMusicVolume, 0.0f, 1.0f);
    qm::Settings::DeclareFloatRange(vocab::KeySensitivity, 0.0f, vocab::MaxSensitivity);
}

namespace {
// Also at program start, so tests and tools that never run the app's set-up see the same table.
[[maybe_unused]] const bool vocabularyRegistered = [] {
    RegisterGameVocabulary();
    return true;
}();
}  // namespace
