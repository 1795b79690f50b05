#pragma once
// The engine's voice table and the backend that makes it heard. A voice is one
// sounding of a clip; the table knows where every voice is in its clip, in unscaled
// game time (so a frame-stepped test and a windowed run agree), and retires voices
// whose clip played out at the end of each frame. The backend is the null one until
// a windowed run asks for the device with UseDevice.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

class Audio {
public:
    struct VoiceSettings {
        float volume = 1;  // 0..1
        float pitch = 1;   // speed of play, 0..3 (0 holds the voice where it is)
        bool loop = false;
        bool mute = false;  // silent, but the voice moves on
    };

    static AudioBackend& backend();
    // Stops every voice, then uses the given backend (null for the null backend).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The SDL2_mixer device; it is opened at the first play, and when there is none
    // the null backend takes over with a logged warning.
    static void UseDevice();
    static void UseNull();
    // Stops every voice and goes back to a fresh null backend (tests).
    static void Reset();

    // Starts clip from seconds into it; the voice id (ids are never reused).
    static int Play(const AudioClip& clip, const VoiceSettings& settings, double from = 0);
    static void Configure(int voice, const VoiceSettings& settings);
    static void SetPaused(int voice, bool paused);
    static void Seek(int voice, double seconds);
    static void Stop(int voice);
    static void StopAll();

    // Sounding now: started, not paused, not stopped, and (unless looping) not past
    // the end of its clip, which takes the clip's length / pitch of unscaled time.
    static bool IsPlaying(int voice);
    // Playing or paused.
    static bool IsAlive(int voice);
    // Seconds into the clip (within the clip for a looping voice); 0 for no voice.
    static double Position(int voice);
    static int VoiceCount();

    // The listener volume changed: every voice is heard anew.
    static void RefreshGains();

    // Once per frame (an engine hook put on at the first play).
    static void Update();
};

}  // namespace engine
