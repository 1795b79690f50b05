/*
 * Plays clips by name on a pool of audio sources. Awake fills the name table and creates the music
 * channels first, so a channel number is also an index into soundPlayers; effect sources are added
 * behind them on demand. Play takes an idle effect source, while PlayBGM and StopBGM work on
 * numbered channels and build tween sequences for their fades. Each channel has one fade id, and a
 * pending fade under that id is completed before another is built.
 */
#include "framework/SoundManager.h"

#include "engine/tween/Tween.h"
#include "framework/Debugger.h"

ENGINE_REGISTER(SoundManager, engine::Behaviour, "SoundManager")

using Zorvane::Diagnostics::Debugger;

namespace {

// One id for each channel, such as BGM_Fade2 for channel 2, so completing a fade on one channel
// leaves the others running.
std::string FadeId(int channel) { return "BGM_Fade" + std::to_string(channel); }

// The getter supplies the source's present volume, so a caller gives only the target and the
// length. OutQuad changes the volume quickly at first and slows towards the target.
engine::TweenHandle VolumeTween(engine::AudioSource* source, float to, float duration) {
    return engine::Tween::To(
               source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, to,
               duration)
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace

// The clips setter also raises hasClipList, so a list that was set but is empty differs from one
// that was not set: with the empty one Awake still builds the channels.
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Property(
         "clips", [](const SoundManager& m) { return m.clips; },
         [](SoundManager& m, const std::vector<engine::Ref<engine::AudioClip>>& list) {
             m.clips = list;
             m.hasClipList = true;
         })
        .Field("BGMChannelCount", &SoundManager::BGMChannelCount);
}

void SoundManager::Awake() {
    SingletonComponent<SoundManager>::Awake();
    // A second manager has just removed itself: it builds nothing.
    if (IsDestroying()) return;
    // The holder must exist before the first CreateAudioSource call, which parents each new source
    // to it.
    sounds = new engine::GameObject("+SoundManager");
    // Returning here leaves the clip table empty, so Play and PlayBGM end at their name lookup and
    // do not need the missing channels.
    if (!hasClipList) {
        Debugger::LogWarning("SoundManager.Awake : no clips");
        return;
    }
    // Empty entries are skipped, and of two clips with the same name the later one wins.
    for (auto& clip : clips)
        if (clip) audioClips[clip->name()] = clip.get();
    // These must be the first sources in the pool: channel i is found as soundPlayers[i]. A count
    // of zero or less creates none.
    for (int channel = 0; channel < BGMChannelCount; ++channel) {
        CreateAudioSource();
        bgmChannels.push_back(channel);
    }
}

// Appends to the pool and does not reorder it, which keeps the existing channel indexes valid.
// Play on awake is turned off so that a source stays silent until a clip is assigned and Play is
// called.
engine::AudioSource* SoundManager::CreateAudioSource() {
    auto* object = new engine::GameObject("SoundPlayer");
    Debugger::Assert(object != nullptr, "SoundManager : CreateAudioSource - new object is null");
    Debugger::Assert(sounds.get() != nullptr, "SoundManager : CreateAudioSource - sounds is null");
    if (sounds) object->transform()->SetParent(sounds->transform(), false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    soundPlayers.emplace_back(source);
    return source;
}

engine::AudioSource* SoundManager::GetSoundPlayer() {
    // Effects never take a music channel, however many there are.
    for (std::size_t i = static_cast<std::size_t>(std::max(BGMChannelCount, 0)); i < soundPlayers.size(); ++i)
        if (soundPlayers[i] && !soundPlayers[i]->isPlaying()) return soundPlayers[i].get();
    return CreateAudioSource();
}

// Gives null both for an index outside the pool and for a source that is gone, so callers need a
// single test. The bound is the size of the whole pool, not BGMChannelCount.
engine::AudioSource* SoundManager::Channel(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(soundPlayers.size())) return nullptr;
    return soundPlayers[channel].get();
}

void SoundManager::Play(const std::string& soundName, float volume, float pitch, bool loop) {
    auto it = audioClips.find(soundName);
    if (it == audioClips.end()) {
        Debugger::LogWarning("Can't found audio clip - " + soundName);
        return;
    }
    // A reused source still has the settings of its last sound, so clip, loop, volume and pitch
    // are all set again before Play.
    engine::AudioSource* source = GetSoundPlayer();
    source->SetClip(it->second);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void SoundManager::PlayBGM(const std::string& soundName, float volume, int channel, bool loop, bool useFade) {
    Debugger::Log("SoundManager.PlayBGM : " + soundName + " ch:" + std::to_string(channel));
    auto it = audioClips.find(soundName);
    if (it == audioClips.end()) {
        Debugger::LogWarning("Can't found audio clip - " + soundName);
        return;
    }
    engine::AudioClip* clip = it->second;
    const std::string id = FadeId(channel);
    // Two sequences must not drive one channel's volume, so the earlier one is completed before
    // the source's state is examined and a new fade is built.
    engine::Tween::Complete(id);
    engine::AudioSource* bgm = Channel(channel);
    Debugger::Assert(bgm != nullptr, "SoundManager : PlayBGM - bgm is null");
    // A channel past the pool has no source to play on.
    if (!bgm) return;
    // Registers the channel once, so that StopBGM and SetBGMVolume reach it too. Channels made in
    // Awake are already listed.
    if (std::find(bgmChannels.begin(), bgmChannels.end(), channel) == bgmChannels.end()) bgmChannels.push_back(channel);

    if (bgm->isPlaying()) {
        // Asking for the clip that is already playing lets it run on without a restart; the new
        // volume and loop values are not applied.
        if (bgm->clip() == clip) return;
        if (!useFade) {
            bgm->SetClip(clip);
            bgm->SetLoop(loop);
            bgm->Play();
            return;
        }
        // The callback runs later, when the source may be gone, so it holds a Ref and tests it
        // instead of keeping the raw pointer.
        engine::Ref<engine::AudioSource> handle = bgm;
        auto sequence = engine::Tween::Sequence();
        sequence.SetId(id);
        // The change takes 1.3 s: 0.5 s fading out, 0.3 s of silence, the clip swap at 0.8 s, then
        // 0.5 s up to the requested volume.
        sequence.Append(VolumeTween(bgm, 0, 0.5f));
        sequence.AppendInterval(0.3f);
        sequence.AppendCallback([handle, clip, loop] {
            if (!handle) return;
            handle->SetClip(clip);
            handle->SetLoop(loop);
            handle->Play();
        });
        sequence.Append(VolumeTween(bgm, volume, 0.5f));
        return;
    }

    bgm->SetClip(clip);
    bgm->SetLoop(loop);
    if (useFade) {
        // Volume goes to 0 before Play below, so the music starts silent and the tween raises it.
        bgm->SetVolume(0);
        auto sequence = engine::Tween::Sequence();
        sequence.SetId(id);
        sequence.Append(VolumeTween(bgm, volume, 0.5f));
    } else {
        bgm->SetVolume(volume);
    }
    bgm->Play();
}

void SoundManager::StopBGM() {
    for (int channel : bgmChannels) {
        engine::AudioSource* bgm = Channel(channel);
        Debugger::Assert(bgm != nullptr, "SoundManager : StopBGM - bgm is null");
        if (!bgm || !bgm->isPlaying()) continue;
        const std::string id = FadeId(channel);
        engine::Tween::Complete(id);
        engine::Ref<engine::AudioSource> handle = bgm;
        auto sequence = engine::Tween::Sequence();
        sequence.SetId(id);
        sequence.Append(VolumeTween(bgm, 0, 0.5f));
        // The source is stopped only once the fade has ended. Until then isPlaying stays true, and
        // IsPlaySound still reports the clip.
        sequence.AppendCallback([handle] {
            if (handle) handle->Stop();
        });
    }
}

// Searches the whole pool, music channels included, and stops every playing source whose clip has
// this name, at once and without a fade.
void SoundManager::Stop(const std::string& soundName) {
    for (auto& source : soundPlayers)
        if (source && source->isPlaying() && source->clip() && source->clip()->name() == soundName) source->Stop();
}

bool SoundManager::IsPlaySound(const std::string& soundName) const {
    for (auto& source : soundPlayers)
        if (source && source->isPlaying() && source->clip() && source->clip()->name() == soundName) return true;
    return false;
}

bool SoundManager::IsExistSound(const std::string& soundName) const { return audioClips.count(soundName) > 0; }

void SoundManager::SetBGMVolume(float volume) {
    for (int channel : bgmChannels)
        if (engine::AudioSource* bgm = Channel(channel)) bgm->SetVolume(volume);
}
