/*
 * Keeps one program-wide volume in 0..1 and has Audio refresh its gains only when a set really
 * changes the value.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

namespace {
float listenerVolume = 1;
}

float AudioListener::volume() { return listenerVolume; }

void AudioListener::SetVolume(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == listenerVolume) return;
    listenerVolume = value;
    Audio::RefreshGains();
}

}  // namespace engine
