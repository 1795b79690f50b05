#pragma once
// An audio backend that records the names of the clips the game starts, instead of
// sounding them.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace testing_support {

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

}  // namespace testing_support
