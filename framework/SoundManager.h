#pragma once
// The older audio manager: a table of clips by name, one pool of audio sources
// shared by every clip, and a few music channels (the first sources of the pool)
// with fades. Reached through Sound; nothing in the game plays through it.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"  // Singleton.h logs without including it
#include "framework/Singleton.h"

class SoundManager : public SingletonComponent<SoundManager> {
public:
    std::vector<engine::Ref<engine::AudioClip>> clips;
    int BGMChannelCount = 1;
    std::unordered_map<std::string, engine::AudioClip*> audioClips;
    // Sources 0 to BGMChannelCount - 1 are the music channels.
    std::vector<engine::Ref<engine::AudioSource>> soundPlayers;
    engine::Ref<engine::GameObject> sounds;
    std::vector<int> bgmChannels;

    // The singleton's step first, then the holder, the clip table and the channels.
    void Awake() override;

    void Play(const std::string& soundName, float volume = 1, float pitch = 1, bool loop = false);
    void PlayBGM(const std::string& soundName, float volume = 1, int channel = 0, bool loop = true,
                 bool useFade = true);
    // Fades every music channel out over 0.5 s.
    void StopBGM();
    void Stop(const std::string& soundName);
    bool IsPlaySound(const std::string& soundName) const;
    bool IsExistSound(const std::string& soundName) const;
    void SetBGMVolume(float volume);
    engine::AudioSource* CreateAudioSource();
    // A source that is not playing, past the music channels; a new one when all are busy.
    engine::AudioSource* GetSoundPlayer();

    // Whether the scene set the clip list at all.
    bool HasClipList() const { return hasClipList; }

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

private:
    engine::AudioSource* Channel(int channel) const;
    bool hasClipList = false;
};
