#pragma once
// Puts an audio observer beside an audio source.
#include "framework/AudioObserver.h"

namespace engine {
class AudioSource;
}

class SourceExtensionsForAudioObserver {
public:
    // The observer on the source's object, added when there is none; null without a source.
    static AudioObserver* RegisterAudioObserver(engine::AudioSource* source);
};
