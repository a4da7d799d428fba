#include "game/core/GameVocabulary.h"

#include "engine/object/Layers.h"

void RegisterGameVocabulary() {
    qm::Layers::SetName(vocab::DoorMainLayerIndex, vocab::LayerDoorMain);
    qm::Layers::SetName(vocab::LockLayerIndex, vocab::LayerLock);
}

namespace {
// Also at program start, so tests and tools that never run the app's set-up see the same table.
[[maybe_unused]] const bool vocabularyRegistered = [] {
    RegisterGameVocabulary();
    return true;
}();
}  // namespace
