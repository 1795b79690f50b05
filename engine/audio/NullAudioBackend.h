#pragma once
// The backend of headless runs and tests: nothing is heard, but it keeps what each
// live voice would sound like, and the clips started in order, for a test to read.
// Positions and ends are the voice table's (Audio.h), as with a device.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct VoiceView {
        std::string clip;
        Output output;
        bool paused = false;
    };

    std::string name() const override { return "null"; }
    void Start(int voice, const AudioClip& clip, double from, const Output& output) override;
    void Change(int voice, const Output& output, double position) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;

    const std::map<int, VoiceView>& voices() const { return live; }
    const std::vector<std::string>& started() const { return startedClips; }

private:
    std::map<int, VoiceView> live;
    std::vector<std::string> startedClips;
};

}  // namespace engine
