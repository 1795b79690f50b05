/*
 * Gates sound calls behind two stored switches and forwards them to the SoundManager instance. The
 * switches live in static fields that EnsureRead fills from PlayerPrefs before one is read or set;
 * setting one also saves it. Play and PlayBGM return early when their switch is off, while the
 * stop, query and volume calls ignore the switches. Calls for the manager fetch it through Manager
 * and do nothing when it yields null.
 */
#include "framework/Sound.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/SoundManager.h"

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace {

constexpr const char* keyEnableSFX = "Sound.enableSFX";
constexpr const char* keyEnableBGM = "Sound.enableBGM";

// The manager, found or made; the assertion names the operation that needed it.
SoundManager* Manager(const char* operation) {
    SoundManager* manager = SoundManager::Instance();
    Debugger::Assert(manager != nullptr,
                     std::string("SoundManager : ") + operation + " - SoundManager Instance is null");
    return manager;
}

void WriteSwitch(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    PlayerPrefs::Save();
}

}  // namespace

void Sound::EnsureRead() {
    // Once per run; a new world (a fresh engine in tests) reads the store again.
    engine::World* world = engine::World::Current();
    // Serial 0 stands for no world. readForWorld then stays 0, which the test below treats as
    // unread, so the store is read again on every call.
    const int serial = world ? world->serial() : 0;
    if (readForWorld != 0 && readForWorld == serial) return;
    readForWorld = serial;
    // A key that was never saved defaults to 1, so both switches start on; a stored value other
    // than 1 reads as off.
    enableSFX = PlayerPrefs::GetInt(keyEnableSFX, 1) == 1;
    enableBGM = PlayerPrefs::GetInt(keyEnableBGM, 1) == 1;
}

bool Sound::EnableSFX() {
    EnsureRead();
    return enableSFX;
}

void Sound::EnableSFX(bool value) {
    EnsureRead();
    enableSFX = value;
    WriteSwitch(keyEnableSFX, value);
}

bool Sound::EnableBGM() {
    EnsureRead();
    return enableBGM;
}

void Sound::EnableBGM(bool value) {
    EnsureRead();
    enableBGM = value;
    // StopBGM does not look at the switch, so it still works after enableBGM has turned false.
    // Switching on starts no music by itself; that takes a new PlayBGM call.
    if (!value) StopBGM();
    WriteSwitch(keyEnableBGM, value);
}

void Sound::Play(const std::string& soundName, float volume, float pitch, bool loop) {
    EnsureRead();
    if (!enableSFX) return;
    if (SoundManager* m = Manager("Play")) m->Play(soundName, volume, pitch, loop);
}

void Sound::PlayBGM(const std::string& soundName, float volume, int channel, bool loop, bool useFade) {
    EnsureRead();
    if (!enableBGM) return;
    if (SoundManager* m = Manager("PlayBGM")) m->PlayBGM(soundName, volume, channel, loop, useFade);
}

void Sound::StopBGM() {
    if (SoundManager* m = Manager("StopBGM")) m->StopBGM();
}

void Sound::Stop(const std::string& soundName) {
    if (SoundManager* m = Manager("Stop")) m->Stop(soundName);
}

void Sound::StopByName(const std::string& soundName) {
    if (SoundManager* m = Manager("StopByName")) m->Stop(soundName);
}

bool Sound::IsPlaySound(const std::string& soundName) {
    SoundManager* m = Manager("IsPlaySound");
    return m && m->IsPlaySound(soundName);
}

void Sound::SetBGMVolume(float volume) {
    if (SoundManager* m = Manager("SetBGMVolume")) m->SetBGMVolume(volume);
}

void Sound::SetVolume(float vol) { engine::AudioListener::SetVolume(vol); }
