#pragma once
// Store states the start-up screens branch on.
#include "data/DataContainer.h"

namespace screens_test {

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
