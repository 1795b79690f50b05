/*
 * Puts the player's sound settings between callers and ZVSound. Each public method first runs
 * EnsureStarted, which loads the switches and volumes from the store and hands the volumes to the
 * bank and the listener, so no call depends on an earlier setup step. The settings live in static
 * members shared by the whole program. A setter that sees a real change updates the member, then
 * the store, then the live audio, while play requests are dropped when their switch is off.
 */
#include "framework/ZVSoundHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ZVSound.h"

using engine::PlayerPrefs;

namespace {

// The store is outside input: a volume that is not a number reads as full, others
// are held to 0..1.
float ReadVolume(const char* key) {
    // A missing key reads as full volume. The finite test has to come before the clamp, because
    // clamping a NaN gives NaN back.
    float v = PlayerPrefs::GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

// False when the value is not a number (nothing changes then).
bool Sanitize(float& value) {
    // Clamping here, before the setters compare with the current volume, means that 1.7 sent while
    // the volume is already 1 counts as no change and writes nothing.
    if (!std::isfinite(value)) return false;
    value = std::clamp(value, 0.0f, 1.0f);
    return true;
}

void WriteSwitch(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    PlayerPrefs::Save();
}

void WriteVolume(const char* key, float value) {
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

}  // namespace

void ZVSoundHelper::EnsureStarted() {
    // Once per run; a new world (a fresh engine in tests) starts the front end over.
    engine::World* world = engine::World::Current();
    // Without a world the serial is 0, which is also the mark for not started, so the settings are
    // read again on each call until a world with a non-zero serial exists.
    const int serial = world ? world->serial() : 0;
    if (startedForWorld != 0 && startedForWorld == serial) return;
    startedForWorld = serial;
    // A missing key counts as on; a stored number other than 1 counts as off.
    enableSFX = PlayerPrefs::GetInt(keyEnableSFX, 1) == 1;
    enableBGM = PlayerPrefs::GetInt(keyEnableBGM, 1) == 1;
    volumeMaster = ReadVolume(keyVolumeMaster);
    volumeSFX = ReadVolume(keyVolumeSFX);
    volumeBGM = ReadVolume(keyVolumeBGM);
    ZVSound* bank = ZVSound::Instance();
    bank->Initialize();
    // The setters pass on changes only, so the stored volumes have to reach the bank and the
    // listener here.
    bank->SetVolumeSFX(volumeSFX);
    bank->SetVolumeBGM(volumeBGM);
    engine::AudioListener::SetVolume(volumeMaster);
}

void ZVSoundHelper::Play(const std::string& clipName, bool loop, float pitch) {
    EnsureStarted();
    if (enableSFX) ZVSound::Instance()->Play(clipName, volumeSFX, loop, pitch);
}

void ZVSoundHelper::PlayBGM(const std::string& clipName, int channel, bool loop, bool useFade) {
    EnsureStarted();
    if (enableBGM) ZVSound::Instance()->PlayBGM(clipName, volumeBGM, channel, loop, useFade);
}

void ZVSoundHelper::StopBGM(int channel, bool useFade, float fadeTime) {
    EnsureStarted();
    ZVSound::Instance()->StopBGM(channel, useFade, fadeTime);
}

void ZVSoundHelper::StopBGMAll(bool useFade) {
    EnsureStarted();
    ZVSound::Instance()->StopBGMAll(useFade);
}

void ZVSoundHelper::Stop(const std::string& clipName) {
    EnsureStarted();
    ZVSound::Instance()->Stop(clipName);
}

void ZVSoundHelper::StopAll() {
    EnsureStarted();
    ZVSound::Instance()->StopAll();
}

bool ZVSoundHelper::IsPlaying(const std::string& clipName) {
    EnsureStarted();
    return ZVSound::Instance()->IsPlaying(clipName);
}

void ZVSoundHelper::SetMaxChannelForClip(const std::string& clipName, int maxChn) {
    EnsureStarted();
    ZVSound::Instance()->SetMaxChannelForClip(clipName, maxChn);
}

bool ZVSoundHelper::EnableSFX() {
    EnsureStarted();
    return enableSFX;
}

void ZVSoundHelper::EnableSFX(bool value) {
    EnsureStarted();
    // Setting the same value again returns before the store is written and flushed.
    if (value == enableSFX) return;
    enableSFX = value;
    WriteSwitch(keyEnableSFX, value);
}

bool ZVSoundHelper::EnableBGM() {
    EnsureStarted();
    return enableBGM;
}

void ZVSoundHelper::EnableBGM(bool value) {
    EnsureStarted();
    if (value == enableBGM) return;
    enableBGM = value;
    WriteSwitch(keyEnableBGM, value);
    // The switch is tested only when music starts, so channels already playing have to be stopped
    // here.
    if (!value) StopBGMAll(true);
}

float ZVSoundHelper::VolumeMaster() {
    EnsureStarted();
    return volumeMaster;
}

void ZVSoundHelper::VolumeMaster(float value) {
    EnsureStarted();
    // A value that is not finite leaves the member, the store and the listener as they were.
    if (!Sanitize(value) || value == volumeMaster) return;
    volumeMaster = value;
    WriteVolume(keyVolumeMaster, value);
    engine::AudioListener::SetVolume(value);
}

float ZVSoundHelper::VolumeSFX() {
    EnsureStarted();
    return volumeSFX;
}

void ZVSoundHelper::VolumeSFX(float value) {
    EnsureStarted();
    if (!Sanitize(value) || value == volumeSFX) return;
    volumeSFX = value;
    WriteVolume(keyVolumeSFX, value);
    ZVSound::Instance()->SetVolumeSFX(value);
}

float ZVSoundHelper::VolumeBGM() {
    EnsureStarted();
    return volumeBGM;
}

void ZVSoundHelper::VolumeBGM(float value) {
    EnsureStarted();
    if (!Sanitize(value) || value == volumeBGM) return;
    volumeBGM = value;
    WriteVolume(keyVolumeBGM, value);
    ZVSound::Instance()->SetVolumeBGM(value);
}
