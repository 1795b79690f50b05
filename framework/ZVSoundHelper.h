#pragma once
// The front end through which the game plays effects and music by clip name. It
// holds the effects and music switches and the master, effects and music volumes,
// read from the preference store on first use and written back (and flushed) only
// when they change.
#include <string>

class ZVSoundHelper {
public:
    static constexpr const char* keyEnableSFX = "Sound.enableSFX";
    static constexpr const char* keyEnableBGM = "Sound.enableBGM";
    static constexpr const char* keyVolumeMaster = "Sound.volumeMaster";
    static constexpr const char* keyVolumeSFX = "Sound.volumeSFX";
    static constexpr const char* keyVolumeBGM = "Sound.volumeBGM";

    static void Play(const std::string& clipName, bool loop = false, float pitch = 1);
    static void PlayBGM(const std::string& clipName, int channel = 0, bool loop = true, bool useFade = true);
    // Whatever the switches.
    static void StopBGM(int channel = 0, bool useFade = true, float fadeTime = 0.5f);
    static void StopBGMAll(bool useFade = true);
    static void Stop(const std::string& clipName);
    static void StopAll();
    static bool IsPlaying(const std::string& clipName);
    static void SetMaxChannelForClip(const std::string& clipName, int maxChn);

    static bool EnableSFX();
    // Effects already sounding go on.
    static void EnableSFX(bool value);
    static bool EnableBGM();
    // Off fades every channel out; on starts nothing (the caller restarts the music).
    static void EnableBGM(bool value);
    // The listener volume: it scales music and effects alike.
    static float VolumeMaster();
    static void VolumeMaster(float value);
    static float VolumeSFX();
    static void VolumeSFX(float value);
    static float VolumeBGM();
    static void VolumeBGM(float value);

private:
    static void EnsureStarted();

    static inline bool enableSFX = true;
    static inline bool enableBGM = true;
    static inline float volumeMaster = 1;
    static inline float volumeSFX = 1;
    static inline float volumeBGM = 1;
    static inline int startedForWorld = 0;
};
