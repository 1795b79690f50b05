/*
 * Records instead of playing: Start adds or replaces a voice's entry, Change and SetPaused ignore
 * unknown ids, Stop removes the entry, and the list of started names only grows.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void NullAudioBackend::Start(int voice, const AudioClip& clip, double, const Output& output) {
    live[voice] = VoiceView{clip.name(), output, false};
    startedClips.push_back(clip.name());
}

void NullAudioBackend::Change(int voice, const Output& output, double) {
    if (auto it = live.find(voice); it != live.end()) it->second.output = output;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    if (auto it = live.find(voice); it != live.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(int voice) { live.erase(voice); }

}  // namespace engine
