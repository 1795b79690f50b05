#pragma once
// The sound device of windowed runs, through SDL2_mixer: one mixer channel per
// voice. Clips are converted once to the device's format; a pitch other than 1 plays
// a copy resampled to that pitch, so a change of pitch restarts the voice from where
// it is with a new copy.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;

    std::string name() const override { return "SDL2_mixer"; }
    bool Open(std::string& why) override;
    void Start(int voice, const AudioClip& clip, double from, const Output& output) override;
    void Change(int voice, const Output& output, double position) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    void Update() override;

    bool isOpen() const;
    // Mixer channels in use by voices (for tests of the device path).
    int ChannelsInUse() const;

private:
    struct Device;
    std::unique_ptr<Device> device;
};

}  // namespace engine
