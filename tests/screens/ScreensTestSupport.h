#pragma once
// Store states the start-up screens branch on.
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "support/RecordingAudio.h"

namespace screens_test {

using testing_support::RecordingBackend;

// The first package open and its first level cleared: start-up then opens the level map.
inline void MarkFirstLevelCleared() {
    auto root = Root::Data();
    root->packages[0]->record().locked = false;
    root->packages[0]->SaveContext();
    root->packages[0]->levels[0]->record().locked = false;
    root->packages[0]->levels[0]->record().isClear = true;
    root->packages[0]->levels[0]->SaveContext();
}

}  // namespace screens_test
