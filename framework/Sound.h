#pragma once
// The static front end of SoundManager, with the effects and music switches stored
// under the same preference keys as ZVSoundHelper's. Unlike that front end, every
// set of a switch is written, changed or not.
#include <string>

class Sound {
public:
    static bool EnableSFX();
    static void EnableSFX(bool value);
    static bool EnableBGM();
    // Off fades the music out first.
    static void EnableBGM(bool value);

    static void Play(const std::string& soundName, float volume = 1, float pitch = 1, bool loop = false);
    static void PlayBGM(const std::string& soundName, float volume = 1, int channel = 0, bool loop = true,
                        bool useFade = true);
    static void StopBGM();
    static void Stop(const std::string& soundName);
    static void StopByName(const std::string& soundName);
    static bool IsPlaySound(const std::string& soundName);
    static void SetBGMVolume(float volume);
    // The listener volume.
    static void SetVolume(float vol);

private:
    static void EnsureRead();

    static inline bool enableSFX = true;
    static inline bool enableBGM = true;
    static inline int readForWorld = 0;
};
