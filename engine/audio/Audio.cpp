/*
 * Keeps the table of voices, works out from the clock where each one is, and passes changes on to
 * the current backend. Play adds a voice under a new id; calls that take an id do nothing, or
 * report nothing playing, once that voice is gone. A position is not advanced frame by frame but
 * computed from the last reference point, so the voice must be folded before its pitch or pause
 * changes. Update, hooked in after the frame, removes voices that have ended.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineHook.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A voice that reached its end within this much counts as ended (frame times are
// sums of doubles).
constexpr double kEndSlack = 1e-6;

struct Voice {
    // Borrowed, not owned: the clip has to outlive the voice.
    const AudioClip* clip = nullptr;
    Audio::VoiceSettings settings;
    double position = 0;  // seconds into the clip at stamp
    double stamp = 0;     // unscaled time of the last fold
    bool paused = false;
};

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool opened = false;
    std::map<int, Voice> voices;
    int nextVoice = 1;
};

State& S() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static State* state = new State();
    return *state;
}

EngineHook& Hook() {
    static EngineHook* hook = new EngineHook(Engine::Phase::AfterFrame, [] { Audio::Update(); });
    return *hook;
}

double Now() { return Time::realtimeAsDouble(); }

double Length(const Voice& v) { return v.clip->lengthSeconds(); }

double RawPosition(const Voice& v, double now) {
    if (v.paused) return v.position;
    // A voice folded at 2 s with pitch 1.5 is at 8 s when 4 s have passed. The result may lie
    // beyond the clip; ClipPosition wraps or limits it. If the clock reads earlier than the stamp,
    // the voice holds its place.
    return v.position + std::max(0.0, now - v.stamp) * v.settings.pitch;
}

bool Ended(const Voice& v, double now) {
    // Tested on the raw position, since a wrapped or limited one would hide how far the voice has
    // run.
    return !v.settings.loop && RawPosition(v, now) >= Length(v) - kEndSlack;
}

double ClipPosition(const Voice& v, double now) {
    double p = RawPosition(v, now);
    double length = Length(v);
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    if (v.settings.loop) return std::fmod(p, length);
    return std::min(p, length);
}

// Moves the voice's reference point to now, so a change of pitch or pause applies
// from this moment on.
void Fold(Voice& v, double now) {
    v.position = ClipPosition(v, now);
    v.stamp = now;
}

Audio::VoiceSettings Sanitized(Audio::VoiceSettings s) {
    // clamp lets NaN through, so non-finite values are replaced first: volume falls to silence,
    // pitch to normal speed.
    s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    s.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, 3.0f) : 1.0f;
    return s;
}

AudioBackend::Output OutputOf(const Audio::VoiceSettings& s) {
    // Listener volume is mixed in only here. The stored settings keep the source's own volume,
    // which lets RefreshGains compute the output again.
    return AudioBackend::Output{s.mute ? 0.0f : s.volume * AudioListener::volume(), s.pitch, s.loop};
}

void StopEverything() {
    auto& s = S();
    for (auto& [id, _] : s.voices) s.backend->Stop(id);
    s.voices.clear();
}

// The device opens at the first voice; without one the null backend carries on.
void EnsureOpen() {
    auto& s = S();
    if (s.opened) return;
    // Set before the attempt, so a device that fails to open is not tried again until SetBackend
    // clears the flag.
    s.opened = true;
    std::string why;
    if (s.backend->Open(why)) return;
    Log::Warning("Audio: no audio device (" + s.backend->name() + ": " + why + "); sound is off for this run");
    s.backend = std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioBackend& Audio::backend() { return *S().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& s = S();
    // Must come before the swap: the ids have to be stopped on the backend that started them.
    StopEverything();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.opened = false;
}

void Audio::UseDevice() { SetBackend(std::make_unique<MixerAudioBackend>()); }

void Audio::UseNull() { SetBackend(nullptr); }

void Audio::Reset() {
    SetBackend(nullptr);
    AudioListener::SetVolume(1);
}

int Audio::Play(const AudioClip& clip, const VoiceSettings& settings, double from) {
    auto& s = S();
    // A new engine means a new run of time: voices of the old one are meaningless.
    if (Hook().Ensure()) StopEverything();
    // May replace the backend, so it has to run before Start is called on it.
    EnsureOpen();
    Voice v;
    v.clip = &clip;
    v.settings = Sanitized(settings);
    v.stamp = Now();
    double length = clip.lengthSeconds();
    // A start past the end is held at the clip's length; without looping such a voice has already
    // ended and the next Update removes it.
    v.position = std::clamp(std::isfinite(from) ? from : 0.0, 0.0, std::max(length, 0.0));
    int id = s.nextVoice++;
    s.voices[id] = v;
    s.backend->Start(id, clip, v.position, OutputOf(v.settings));
    return id;
}

void Audio::Configure(int voice, const VoiceSettings& settings) {
    auto& s = S();
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    Voice& v = it->second;
    double now = Now();
    // An ended voice can stay in the table until Update; without this test, switching on looping
    // would bring it back.
    if (Ended(v, now)) return;
    // Folding first charges the time so far at the old pitch; the new pitch counts from now.
    Fold(v, now);
    v.settings = Sanitized(settings);
    s.backend->Change(voice, OutputOf(v.settings), v.position);
}

void Audio::SetPaused(int voice, bool paused) {
    auto& s = S();
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    Voice& v = it->second;
    double now = Now();
    if (v.paused == paused || Ended(v, now)) return;
    // On pausing this stores the place to hold; on resuming it moves the stamp to now, so the time
    // spent paused is not added.
    Fold(v, now);
    v.paused = paused;
    s.backend->SetPaused(voice, paused);
}

void Audio::Seek(int voice, double seconds) {
    auto& s = S();
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    Voice& v = it->second;
    if (Ended(v, Now())) return;
    v.position = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, Length(v));
    v.stamp = Now();
    // The backend interface has no seek, so the voice is started again under the same id, and a
    // pause has to be applied again afterwards.
    s.backend->Stop(voice);
    s.backend->Start(voice, *v.clip, v.position, OutputOf(v.settings));
    if (v.paused) s.backend->SetPaused(voice, true);
}

void Audio::Stop(int voice) {
    auto& s = S();
    // The backend is told only if the voice was still in the table, so stopping twice is harmless.
    if (s.voices.erase(voice)) s.backend->Stop(voice);
}

void Audio::StopAll() { StopEverything(); }

bool Audio::IsPlaying(int voice) {
    auto& s = S();
    auto it = s.voices.find(voice);
    return it != s.voices.end() && !it->second.paused && !Ended(it->second, Now());
}

bool Audio::IsAlive(int voice) {
    auto& s = S();
    auto it = s.voices.find(voice);
    return it != s.voices.end() && !Ended(it->second, Now());
}

double Audio::Position(int voice) {
    auto& s = S();
    auto it = s.voices.find(voice);
    return it == s.voices.end() ? 0.0 : ClipPosition(it->second, Now());
}

int Audio::VoiceCount() {
    auto& s = S();
    double now = Now();
    return static_cast<int>(std::count_if(s.voices.begin(), s.voices.end(),
                                          [now](const auto& e) { return !Ended(e.second, now); }));
}

void Audio::RefreshGains() {
    auto& s = S();
    double now = Now();
    for (auto& [id, v] : s.voices) {
        if (Ended(v, now)) continue;
        Fold(v, now);
        s.backend->Change(id, OutputOf(v.settings), v.position);
    }
}

void Audio::Update() {
    auto& s = S();
    double now = Now();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (Ended(it->second, now)) {
            s.backend->Stop(it->first);
            // erase returns the next entry, as the erased iterator is no longer valid.
            it = s.voices.erase(it);
        } else {
            ++it;
        }
    }
    s.backend->Update();
}

}  // namespace engine
