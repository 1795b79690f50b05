#pragma once
// A component that plays clips: one main clip (Play, Stop, Pause, time) and any
// number of one-shots over it. Its volume, pitch and mute apply to both; a voice
// ends by itself once a non-looping clip has had its length / pitch of unscaled time.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClip* clip() const { return clipRef.get(); }
    // Another clip stops the one playing.
    void SetClip(AudioClip* value);
    bool loop() const { return looping; }
    void SetLoop(bool value);
    float volume() const { return sourceVolume; }
    void SetVolume(float value);  // clamped to 0..1
    float pitch() const { return sourcePitch; }
    void SetPitch(float value);  // clamped to 0..3
    bool mute() const { return muted; }
    void SetMute(bool value);
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return playWhenEnabled; }
    void SetPlayOnAwake(bool value) { playWhenEnabled = value; }

    // Plays the clip from the start (or from the time set while stopped); a play
    // already under way starts over. Nothing without a clip or on an inactive source.
    void Play();
    // Plays clip once over whatever sounds, at volume x volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Ends the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip or a one-shot sounds (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the clip; setting it moves a playing clip there.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    void RefreshVoices();
    // Forgets voices that played out, so a finished clip reads as stopped.
    bool MainVoiceAlive() const;
    void DropEndedOneShots() const;

    Ref<AudioClip> clipRef;
    bool looping = false;
    float sourceVolume = 1;
    float sourcePitch = 1;
    bool muted = false;
    bool playWhenEnabled = true;
    bool paused = false;
    mutable int voice = 0;  // the main clip's voice, 0 when stopped
    struct OneShot {
        int voice;
        float scale;
    };
    mutable std::vector<OneShot> oneShots;
    float startTime = 0;  // where the next Play begins
};

}  // namespace engine
