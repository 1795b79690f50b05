#pragma once
// The sound bank: a settings resource listing the game's clips, and at run time a
// small pool of audio sources per clip (optionally capped) plus music channels that
// hold one clip each and cross-fade when the music changes. Every source lives
// under the holder object "+ZVSound", kept across scene-file loads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/res/Asset.h"

class ZVSound : public engine::Asset {
public:
    static constexpr const char* themeSettingsAssetName = "ZVSoundSettings";
    static constexpr const char* themeSettingsPath = "Resources";
    static constexpr const char* themeSettingsAssetExtension = ".asset";

    // One clip of the bank with its sources, reused in index order.
    class ClipInfo {
    public:
        int maxCnt = 0;  // 0 or less: no cap
        std::vector<engine::Ref<engine::AudioSource>> sources;
        engine::AudioClip* clip = nullptr;

        explicit ClipInfo(engine::AudioClip* _clip, int max = 0);

        // True when a source was started; a capped clip with every voice busy drops the play.
        bool Play(float volume, bool loop, float pitch = 1);
        // Silences and stops the sources that are playing; idle ones keep their volume.
        void Stop();
        // Any source above volume 0: a one-shot that ended by itself still counts.
        bool IsPlaying() const;
        // Makes every voice of a cap at once; sources are never removed.
        void SetMaxChannel(int max);
        // Source idx, made (with those before it) when missing.
        engine::AudioSource* GetPlayer(int idx = 0);
        void SetVolume(float vol);
        void SetPitch(float amount);
        engine::AudioSource* CreateAudioSource(const std::string& name);
        // Sets the clip, loop, volume and pitch on s, in that order, then starts it.
        void PlayClip(engine::AudioSource* s, float vol, bool loop, float pitch = 1);

    private:
        engine::AudioSource* AddSource();
    };

    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    bool warnOnSkip = true;
    std::map<std::string, std::shared_ptr<ClipInfo>> clipDic;
    // Indexed by channel; an entry stays empty for a channel that never played.
    std::vector<std::shared_ptr<ClipInfo>> clipsForBGM;
    // Per channel, the music a running cross-fade is fading out.
    std::vector<std::weak_ptr<ClipInfo>> outgoingBGM;

    // The resource "ZVSoundSettings", or an empty bank when it is missing or not a bank.
    static ZVSound* Instance();
    static engine::Transform* soundParent() { return holder.get(); }

    void Initialize();

    void Play(const std::string& clipName, float volume = 1, bool loop = false, float pitch = 1);
    void Stop(const std::string& clipName);
    void StopAll();
    bool IsPlaying(const std::string& clipName);
    void PlayBGM(const std::string& clipName, float volume = 1, int channel = 0, bool loop = true, bool useFade = true);
    void StopBGM(int channel = 0, bool useFade = true, float fadeTime = 0.5f);
    void StopBGMAll(bool useFade = true);
    bool IsPlayingBGM(int channel = 0) const;
    void SetMaxChannelForClip(const std::string& clipName, int maxChn);
    void SetPitch(const std::string& clipName, float amount, bool useFade = true);
    void SetVolumeSFX(float volumeSFX);
    void SetVolumeBGM(float volumeBGM);
    // Source 0 of the music on channel 0 (0 while channel 0 holds none).
    float VolumeOfBGM() const;
    void VolumeOfBGM(float volume);
    // Reports an unknown name; null then.
    ClipInfo* FindClipInfoByName(const std::string& clipName);

    // Whether the resource listed clips at all; without a list the bank stays empty.
    bool HasClipList() const { return hasClipList; }

    static void Reflect(engine::TypeBuilder<ZVSound>& t);

private:
    std::shared_ptr<ClipInfo> Find(const std::string& clipName);
    bool IsMusic(const ClipInfo* info) const;

    static inline engine::Ref<engine::Transform> holder;
    bool hasClipList = false;
    int builtForWorld = 0;
};
