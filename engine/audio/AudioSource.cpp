/*
 * Drives the voices in Audio that belong to one source: the main clip's voice, held by id with 0
 * for none, and a list of one-shots that each keep their own volume scale. Setters store a value
 * and push it to the sounding voices through RefreshVoices. Voices can end without the source
 * being told, so queries first drop ids that Audio no longer reports alive. One paused flag covers
 * the main voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

ENGINE_REGISTER(AudioSource, Behaviour, "AudioSource")

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Property(
         "clip", [](const AudioSource& s) { return Ref<AudioClip>(s.clip()); },
         [](AudioSource& s, const Ref<AudioClip>& c) { s.SetClip(c.get()); })
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Message("Play", &AudioSource::Play)
        .Message("Stop", &AudioSource::Stop)
        .Message("Pause", &AudioSource::Pause)
        .Message("UnPause", &AudioSource::UnPause);
}

namespace {
Audio::VoiceSettings Settings(float volume, float pitch, bool loop, bool mute) {
    return Audio::VoiceSettings{volume, pitch, loop, mute};
}
}  // namespace

void AudioSource::SetClip(AudioClip* value) {
    if (value == clipRef.get()) return;
    // Only the main voice ends here; one-shots hold their own clips and play on.
    if (voice) {
        Audio::Stop(voice);
        voice = 0;
    }
    clipRef = value;
    // A start time set for the old clip may lie beyond the end of the new one.
    startTime = 0;
}

void AudioSource::SetLoop(bool value) {
    if (value == looping) return;
    looping = value;
    RefreshVoices();
}

void AudioSource::SetVolume(float value) {
    // clamp lets NaN through, so non-finite input is turned into silence first.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (value == sourceVolume) return;
    sourceVolume = value;
    RefreshVoices();
}

void AudioSource::SetPitch(float value) {
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 3.0f) : 1.0f;
    if (value == sourcePitch) return;
    sourcePitch = value;
    RefreshVoices();
}

void AudioSource::SetMute(bool value) {
    if (value == muted) return;
    muted = value;
    RefreshVoices();
}

void AudioSource::RefreshVoices() {
    if (voice) Audio::Configure(voice, Settings(sourceVolume, sourcePitch, looping, muted));
    // One-shots never loop, whatever the source's own setting; each would otherwise need an
    // explicit Stop to end.
    for (auto& o : oneShots) Audio::Configure(o.voice, Settings(sourceVolume * o.scale, sourcePitch, false, muted));
}

bool AudioSource::MainVoiceAlive() const {
    // Clearing the id from a const query is why voice is mutable: time() then falls back to
    // startTime, which Play had reset to 0.
    if (voice && !Audio::IsAlive(voice)) voice = 0;
    return voice != 0;
}

void AudioSource::DropEndedOneShots() const {
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(), [](const OneShot& o) { return !Audio::IsAlive(o.voice); }),
                   oneShots.end());
}

void AudioSource::Play() {
    AudioClip* c = clipRef.get();
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    if (voice) Audio::Stop(voice);
    // The paused flag is shared, so starting the main clip also lets the held one-shots go on;
    // otherwise they would stay paused with the flag already cleared.
    if (paused) {
        paused = false;
        for (auto& o : oneShots) Audio::SetPaused(o.voice, false);
    }
    voice = Audio::Play(*c, Settings(sourceVolume, sourcePitch, looping, muted), startTime);
    // A time set while stopped serves one Play; the next begins at 0 again.
    startTime = 0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with no clip (" + name() + ")");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + name() + ")");
        return;
    }
    // Clearing out finished entries here keeps the list from growing when one-shots are fired
    // often and isPlaying is never asked.
    DropEndedOneShots();
    // Negative or non-finite scales become 0. There is no upper bound on the scale itself: a
    // source at 0.5 with scale 3 gives 1.5, which starts at 1.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    int id = Audio::Play(*oneShot, Settings(std::min(sourceVolume * scale, 1.0f), sourcePitch, false, muted));
    oneShots.push_back({id, scale});
    // A one-shot started on a paused source waits with the others until UnPause or Play.
    if (paused) Audio::SetPaused(id, true);
}

void AudioSource::Stop() {
    if (voice) Audio::Stop(voice);
    voice = 0;
    for (auto& o : oneShots) Audio::Stop(o.voice);
    oneShots.clear();
    // Without this reset, a one-shot started after Stop would begin paused.
    paused = false;
    startTime = 0;
}

void AudioSource::Pause() {
    if (paused) return;
    paused = true;
    if (voice) Audio::SetPaused(voice, true);
    for (auto& o : oneShots) Audio::SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    if (voice) Audio::SetPaused(voice, false);
    for (auto& o : oneShots) Audio::SetPaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    if (MainVoiceAlive() && Audio::IsPlaying(voice)) return true;
    DropEndedOneShots();
    return std::any_of(oneShots.begin(), oneShots.end(), [](const OneShot& o) { return Audio::IsPlaying(o.voice); });
}

float AudioSource::time() const {
    return MainVoiceAlive() ? static_cast<float>(Audio::Position(voice)) : startTime;
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clipRef.get();
    // Without a clip the limit is 0, so any time given becomes 0.
    float limit = c ? c->length() : 0.0f;
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, limit) : 0.0f;
    if (MainVoiceAlive()) Audio::Seek(voice, seconds);
    else startTime = seconds;
}

void AudioSource::OnEnable() {
    // Runs at every enabling, not just the first; as OnDisable has stopped everything, the clip
    // begins from 0 again.
    if (playWhenEnabled && clipRef) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
