#pragma once
// Store states the start-up screens branch on.
#include <string>
#include <vector>

#include "data/DataContainer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace screens_test {

// Records the names of the clips the game starts, instead of sounding them.
class RecordingBackend : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>* started) : started(started) {}
    std::string name() const override { return "recording"; }
    void Start(int, const engine::AudioClip& clip, double, const Output&) override { started->push_back(clip.name()); }
    void Change(int, const Output&, double) override {}
    void SetPaused(int, bool) override {}
    void Stop(int) override {}

private:
    std::vector<std::string>* started;
};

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
