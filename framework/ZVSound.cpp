/*
 * Plays clips by name, as sound effects or as music on numbered channels with cross-fades.
 * Initialize turns the clip list into clipDic, and lookups find nothing until it has run. Each
 * ClipInfo keeps the sources of one clip and starts the first idle one; the music channels point
 * to the same ClipInfo objects, so a clip has one set of sources however it is played. A volume
 * above 0 is the sign that a clip is playing, which is why stopping also sets the volume to 0.
 * Music fades are tween sequences found again by an id made from the channel number.
 */
#include "framework/ZVSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"

ENGINE_REGISTER(ZVSound, engine::Asset, "ZVSound")

using Zorvane::Diagnostics::Debugger;

namespace {

std::string FadeId(int channel) { return "BGM_Fade_" + std::to_string(channel); }

// Bound to the source, so the fade dies quietly with its object.
engine::TweenHandle VolumeTween(engine::AudioSource* source, float to, float duration) {
    return engine::Tween::To(
               source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, to,
               duration)
        .SetEase(engine::Ease::OutQuad);
}

engine::TweenHandle PitchTween(engine::AudioSource* source, float to, float duration) {
    return engine::Tween::To(
               source, [source] { return source->pitch(); }, [source](float v) { source->SetPitch(v); }, to,
               duration)
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace

void ZVSound::Reflect(engine::TypeBuilder<ZVSound>& t) {
    t.Property(
         "audioClips", [](const ZVSound& s) { return s.audioClips; },
         [](ZVSound& s, const std::vector<engine::Ref<engine::AudioClip>>& clips) {
             s.audioClips = clips;
             // Set even for an empty list: Initialize goes by whether a list was given, not by its
             // length.
             s.hasClipList = true;
         })
        .Field("warnOnSkip", &ZVSound::warnOnSkip);
}

// ---- ClipInfo ----

ZVSound::ClipInfo::ClipInfo(engine::AudioClip* _clip, int max) : clip(_clip) { SetMaxChannel(max); }

// Volume 0 keeps a source that has not been played yet from counting in IsPlaying. Without a
// holder the object gets no parent.
engine::AudioSource* ZVSound::ClipInfo::CreateAudioSource(const std::string& name) {
    auto* object = new engine::GameObject(name);
    if (engine::Transform* parent = ZVSound::soundParent()) object->transform()->SetParent(parent, false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(0);
    return source;
}

engine::AudioSource* ZVSound::ClipInfo::AddSource() {
    const std::string name = (clip ? clip->name() : std::string()) + "_" + std::to_string(sources.size());
    engine::AudioSource* source = CreateAudioSource(name);
    sources.emplace_back(source);
    return source;
}

void ZVSound::ClipInfo::PlayClip(engine::AudioSource* s, float vol, bool loop, float pitch) {
    if (!s) return;
    s->SetClip(clip);
    s->SetLoop(loop);
    s->SetVolume(vol);
    s->SetPitch(pitch);
    s->Play();
}

// After SetMaxChannel(3), a fourth play while three voices are busy returns false; without a cap
// it gets a fourth source.
bool ZVSound::ClipInfo::Play(float volume, bool loop, float pitch) {
    engine::AudioSource* free = nullptr;
    for (auto& s : sources)
        if (s && !s->isPlaying()) {
            free = s.get();
            break;
        }
    if (!free) {
        if (maxCnt > 0) {
            if (ZVSound::Instance()->warnOnSkip)
                engine::Log::Warning("ZVSoundHelper : ChannelCount(" + std::to_string(maxCnt) + ") for clip[" +
                                     (clip ? clip->name() : std::string()) + "] exceeded. skipping..");
            return false;
        }
        free = AddSource();
    }
    PlayClip(free, volume, loop, pitch);
    return true;
}

void ZVSound::ClipInfo::Stop() {
    for (auto& s : sources)
        if (s && s->isPlaying()) {
            s->SetVolume(0);
            s->Stop();
        }
}

bool ZVSound::ClipInfo::IsPlaying() const {
    return std::any_of(sources.begin(), sources.end(), [](const auto& s) { return s && s->volume() > 0; });
}

// A max of 0 or less lifts the cap and makes nothing. Raising the cap from 2 to 5 on two sources
// adds three.
void ZVSound::ClipInfo::SetMaxChannel(int max) {
    maxCnt = max;
    while (max > 0 && static_cast<int>(sources.size()) < max) AddSource();
}

// Ignores the cap and never reads outside the list: index 2 on an empty list makes sources 0 to 2,
// and a negative index means 0.
engine::AudioSource* ZVSound::ClipInfo::GetPlayer(int idx) {
    idx = std::max(idx, 0);
    while (static_cast<int>(sources.size()) <= idx) AddSource();
    // A source whose object someone else destroyed is made again in its place.
    if (!sources[idx]) sources[idx] = CreateAudioSource((clip ? clip->name() : std::string()) + "_" + std::to_string(idx));
    return sources[idx].get();
}

void ZVSound::ClipInfo::SetVolume(float vol) {
    for (auto& s : sources)
        if (s) s->SetVolume(vol);
}

void ZVSound::ClipInfo::SetPitch(float amount) {
    for (auto& s : sources)
        if (s) s->SetPitch(amount);
}

// ---- the bank ----

ZVSound* ZVSound::Instance() {
    // A handle, so a bank dropped from the resource cache is loaded again.
    static engine::Ref<ZVSound> instance;
    static std::unique_ptr<ZVSound> empty;
    static bool warned = false;
    if (instance) return instance.get();
    if (auto* bank = engine::Resources::Load<ZVSound>(themeSettingsAssetName)) {
        instance = bank;
        return bank;
    }
    // The empty bank stands in without becoming the instance, so a resources folder
    // that gains the settings later is still read.
    if (!warned) {
        engine::Log::Warning(std::string(themeSettingsAssetName) + " is missing or not a sound bank; no sound plays");
        warned = true;
    }
    if (!empty) empty = std::make_unique<ZVSound>();
    return empty.get();
}

void ZVSound::Initialize() {
    if (!hasClipList) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    // Built once per run; a new world (a fresh engine in tests) took the old holder
    // and its sources with it.
    if (holder && builtForWorld == world->serial()) return;
    // Drops the pointers that keep the clips alive. Fade callbacks and outgoingBGM hold weak ones,
    // so they find nothing afterwards and do nothing to old clips.
    clipDic.clear();
    clipsForBGM.clear();
    if (!holder) {
        auto* object = new engine::GameObject("+ZVSound");
        engine::DontDestroyOnLoad(object);
        holder = object->transform();
    }
    for (auto& c : audioClips) {
        if (!c) continue;
        if (clipDic.count(c->name())) {
            engine::Log::Warning("ZVSound : clip listed twice - " + c->name());
            continue;
        }
        clipDic[c->name()] = std::make_shared<ClipInfo>(c.get(), 0);
    }
    builtForWorld = world->serial();
}

// Names must match exactly, including case. Returning the shared pointer lets PlayBGM store the
// clip in a channel.
std::shared_ptr<ZVSound::ClipInfo> ZVSound::Find(const std::string& clipName) {
    auto it = clipDic.find(clipName);
    if (it != clipDic.end()) return it->second;
    Debugger::Assert(false, "Can't found audio clip - " + clipName);
    return nullptr;
}

ZVSound::ClipInfo* ZVSound::FindClipInfoByName(const std::string& clipName) { return Find(clipName).get(); }

// Compares by identity. StopBGM leaves the clip in its channel, so stopped music still counts as
// music and SetVolumeSFX keeps skipping it.
bool ZVSound::IsMusic(const ClipInfo* info) const {
    return std::any_of(clipsForBGM.begin(), clipsForBGM.end(), [info](const auto& c) { return c.get() == info; });
}

void ZVSound::Play(const std::string& clipName, float volume, bool loop, float pitch) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->Play(volume, loop, pitch);
}

void ZVSound::Stop(const std::string& clipName) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->Stop();
}

void ZVSound::StopAll() {
    for (auto& [name, info] : clipDic) info->Stop();
}

bool ZVSound::IsPlaying(const std::string& clipName) {
    ClipInfo* info = FindClipInfoByName(clipName);
    return info && info->IsPlaying();
}

void ZVSound::PlayBGM(const std::string& clipName, float volume, int channel, bool loop, bool useFade) {
    if (channel < 0) {
        Debugger::LogError("ZVSound.PlayBGM fail : no channel " + std::to_string(channel));
        return;
    }
    // Channel 2 on an empty list grows it to three entries, the first two null.
    if (static_cast<int>(clipsForBGM.size()) <= channel) clipsForBGM.resize(channel + 1);
    // Copied before the channel is overwritten. The lookup also comes before the overwrite, so an
    // unknown name leaves the channel's current music in place.
    std::shared_ptr<ClipInfo> prev = clipsForBGM[channel];
    std::shared_ptr<ClipInfo> cur = Find(clipName);
    if (!cur) {
        Debugger::LogError("ZVSound.PlayBGM fail : clip not found " + clipName);
        return;
    }
    clipsForBGM[channel] = cur;
    const std::string id = FadeId(channel);
    // Must come before prev is examined. If A is still fading into B when C is requested,
    // completing that fade starts B and stops A, so B counts as playing and is the one faded out
    // for C.
    engine::Tween::Complete(id);

    if (!useFade) {
        // Stop before play: when prev and cur are the same clip, this frees its source for the
        // restart, while the reverse order would silence the new play.
        if (prev) prev->Stop();
        cur->Play(volume, loop, 1);
        return;
    }
    // Fading a clip into itself would start it on a second source and then stop
    // both: the music keeps running instead.
    if (prev == cur && cur->IsPlaying()) return;

    // True here means prev and cur differ, because a clip already playing on this channel has
    // returned above. The sequence then runs 0.5 down and 0.3 of pause, starts the new music at
    // 0.8 and ends its rise at 1.3; otherwise the new music starts at once.
    const bool fadeOut = prev && prev->IsPlaying();
    engine::AudioSource* incoming = cur->GetPlayer(0);
    auto sequence = engine::Tween::Sequence();
    sequence.SetId(id);
    if (fadeOut) {
        sequence.Append(VolumeTween(prev->GetPlayer(0), 0, 0.5f));
        sequence.AppendInterval(0.3f);
    }
    std::weak_ptr<ClipInfo> weakCur = cur;
    sequence.AppendCallback([weakCur, volume, loop] {
        if (auto c = weakCur.lock()) c->Play(volume, loop, 1);
    });
    // Its start value is taken when the sequence starts, so it rises from silence
    // although the play step above has already set the full volume.
    sequence.Append(VolumeTween(incoming, volume, 0.5f));
    if (fadeOut) {
        std::weak_ptr<ClipInfo> weakPrev = prev;
        if (static_cast<int>(outgoingBGM.size()) <= channel) outgoingBGM.resize(channel + 1);
        // StopBGM needs this to silence the old music when it kills the fade, since the callback
        // below is then never run.
        outgoingBGM[channel] = prev;
        sequence.AppendCallback([weakPrev] {
            if (auto p = weakPrev.lock()) p->Stop();
        });
    }
}

void ZVSound::StopBGM(int channel, bool useFade, float fadeTime) {
    if (channel < 0 || channel >= static_cast<int>(clipsForBGM.size())) return;
    std::shared_ptr<ClipInfo> clip = clipsForBGM[channel];
    if (!clip) {
        Debugger::Assert(false);
        return;
    }
    const std::string id = FadeId(channel);
    if (!clip->IsPlaying()) {
        // Stopped during a cross-fade, before the new music began: completing the fade
        // would start the music the caller wants off, so drop it and silence the old one.
        if (engine::Tween::IsTweening(id)) {
            engine::Tween::Kill(id);
            if (channel < static_cast<int>(outgoingBGM.size()))
                if (auto out = outgoingBGM[channel].lock()) out->Stop();
        }
        return;
    }
    // A fade-in already under way jumps to its end, which also stops the music it replaced, before
    // the fade-out begins.
    engine::Tween::Complete(id);
    if (!useFade) {
        clip->Stop();
        return;
    }
    auto sequence = engine::Tween::Sequence();
    sequence.SetId(id);
    // The tween moves source 0 only. The callback then stops it, as volume 0 alone would leave it
    // running, along with any other source of the clip still playing.
    sequence.Append(VolumeTween(clip->GetPlayer(0), 0, fadeTime));
    std::weak_ptr<ClipInfo> weak = clip;
    sequence.AppendCallback([weak] {
        if (auto c = weak.lock()) c->Stop();
    });
}

void ZVSound::StopBGMAll(bool useFade) {
    for (int channel = 0; channel < static_cast<int>(clipsForBGM.size()); ++channel) StopBGM(channel, useFade, 0.5f);
}

// False during the first part of a cross-fade, until the new music's play step raises its volume.
bool ZVSound::IsPlayingBGM(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(clipsForBGM.size())) return false;
    const auto& clip = clipsForBGM[channel];
    return clip && clip->IsPlaying();
}

void ZVSound::SetMaxChannelForClip(const std::string& clipName, int maxChn) {
    if (ClipInfo* info = FindClipInfoByName(clipName)) info->SetMaxChannel(maxChn);
}

void ZVSound::SetPitch(const std::string& clipName, float amount, bool useFade) {
    ClipInfo* info = FindClipInfoByName(clipName);
    if (!info) return;
    const std::string id = "SetPitch_" + clipName;
    // Ends an earlier pitch fade first, so it cannot go on writing over the new value. Without a
    // fade every source changes; with one, just source 0, which is made if missing.
    engine::Tween::Complete(id);
    if (!useFade) {
        info->SetPitch(amount);
        return;
    }
    auto sequence = engine::Tween::Sequence();
    sequence.SetId(id);
    sequence.Append(PitchTween(info->GetPlayer(0), amount, 0.5f));
}

void ZVSound::SetVolumeSFX(float volumeSFX) {
    for (auto& [name, info] : clipDic)
        if (!IsMusic(info.get())) info->SetVolume(volumeSFX);
}

void ZVSound::SetVolumeBGM(float volumeBGM) {
    // A stopped source keeps volume 0: with any other volume its music would read as
    // playing, and a later fade-in of the same music would think it already runs.
    for (auto& clip : clipsForBGM)
        if (clip && clip->GetPlayer(0)->isPlaying()) clip->GetPlayer(0)->SetVolume(volumeBGM);
}

// Reads the source list directly, since GetPlayer would create a missing source just to answer a
// query.
float ZVSound::VolumeOfBGM() const {
    if (clipsForBGM.empty() || !clipsForBGM[0] || clipsForBGM[0]->sources.empty()) return 0;
    const auto& source = clipsForBGM[0]->sources[0];
    return source ? source->volume() : 0;
}

void ZVSound::VolumeOfBGM(float volume) { SetVolumeBGM(volume); }
