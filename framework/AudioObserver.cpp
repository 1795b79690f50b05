/*
 * The static setters store a global setting and raise its event; each subscribed observer then
 * recomputes its source's volume and mute in OnMsgChangeVolumeRate. Observers subscribe in Awake
 * and leave in OnDestroy.
 */
#include "framework/AudioObserver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER(AudioObserver, engine::Behaviour, "AudioObserver")

void AudioObserver::Reflect(engine::TypeBuilder<AudioObserver>& t) {
    t.Field("_volume", &AudioObserver::_volume).Field("sfx", &AudioObserver::sfx);
}

void AudioObserver::SetVolume(float volumeRate) {
    if (volumeRate == _volumeRate) return;
    _volumeRate = volumeRate;
    onChangeVolumeRate.Raise();
}

void AudioObserver::SetSFX(bool on) {
    _sfx = on;
    onChangeSFX.Raise(on);
}

void AudioObserver::SetBGM(bool on) {
    _bgm = on;
    onChangeBGM.Raise(on);
}

void AudioObserver::Awake() {
    onChangeVolumeRate.Add(this, [this] { OnMsgChangeVolumeRate(); });
    onChangeSFX.Add(this, [this](bool on) { OnMsgChangeSFX(on); });
    onChangeBGM.Add(this, [this](bool on) { OnMsgChangeBGM(on); });
    // Must come before the first update below, which overwrites the source's volume: read later,
    // the scaled value would be taken as the base.
    if (auto* source = GetComponent<engine::AudioSource>()) _volume = source->volume();
    OnMsgChangeVolumeRate();
}

void AudioObserver::OnDestroy() {
    onChangeVolumeRate.Remove(this);
    onChangeSFX.Remove(this);
    onChangeBGM.Remove(this);
}

void AudioObserver::OnMsgChangeVolumeRate() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    const bool on = sfx ? _sfx : _bgm;
    // Scaled from the stored base each time, so changes don't compound: a base of 0.8 gives 0.4 at
    // rate 0.5, and 0.8 again at rate 1.
    source->SetVolume(on ? _volume * _volumeRate : 0.0f);
    source->SetMute(!on);
}

void AudioObserver::OnMsgChangeSFX(bool on) {
    _sfx = on;
    OnMsgChangeVolumeRate();
}

void AudioObserver::OnMsgChangeBGM(bool on) {
    _bgm = on;
    OnMsgChangeVolumeRate();
}
