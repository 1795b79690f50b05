#pragma once
// What a sound device does with voices (one sounding of a clip each). Where a voice
// is in its clip and when it ends is kept by the engine's voice table (Audio.h) in
// unscaled game time, the same whichever backend is in use; a backend only makes
// the voices heard. Main thread only.
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    struct Output {
        float gain = 1;  // source volume x listener volume, 0 when muted
        float pitch = 1;
        bool loop = false;
    };

    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // Readies the device before the first voice. False, with the reason in why, when
    // there is none; the engine then goes on with the null backend.
    virtual bool Open(std::string& why) {
        (void)why;
        return true;
    }
    // The voice begins to sound clip, from seconds into it.
    virtual void Start(int voice, const AudioClip& clip, double from, const Output& output) = 0;
    // Gain, pitch or looping changed; position is where the voice is in its clip now.
    virtual void Change(int voice, const Output& output, double position) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // The voice ends (stopped, or its clip played out); its id is not used again.
    virtual void Stop(int voice) = 0;
    // Once per frame, after the voices that ended were stopped.
    virtual void Update() {}
};

}  // namespace engine
