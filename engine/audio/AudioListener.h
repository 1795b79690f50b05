#pragma once
// The ear of the game: one global volume that scales every voice, music and
// effects alike.
namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1; voices already sounding follow at once.
    static void SetVolume(float value);
};

}  // namespace engine
