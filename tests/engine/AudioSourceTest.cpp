/*
 * Plays clips on audio sources frame by frame and checks when they fall silent, what time they
 * report and how loud their voices are. Frames moves time on in steps of 1/60 s, and a clip of
 * exactly half a second turns each duration into a whole number of frames. The base fixture resets
 * Audio before and after each test and reads voices from the null backend. The device tests build
 * on it, but pick an SDL driver through the environment before they ask for a device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Half a second at 22050 Hz: 30 frames of 1/60 s.
AudioClip* HalfSecond() {
    // Created on the first call and shared from then on, so a source's clip and its one-shots can
    // be the same clip, and the name is not taken over by a new clip at each call.
    static AudioClip* clip = AudioClip::Create("test_half_second", std::vector<std::int16_t>(11025, 1000), 22050);
    return clip;
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Audio::Reset();
        // The scale is static and one test sets it to 0; left there, it would stop scaled time for
        // the tests that follow.
        Time::SetTimeScale(1);
    }
    // Play on awake is switched off before the clip is set, so nothing sounds until a test calls
    // Play. The default argument is evaluated at each call and yields the one shared clip.
    AudioSource* Source(AudioClip* clip = HalfSecond()) {
        auto* s = (new GameObject("speaker"))->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        return s;
    }
    // The cast to a reference throws std::bad_cast when another backend is active, so this suits
    // only tests that stay on the null one.
    const NullAudioBackend& Null() { return dynamic_cast<const NullAudioBackend&>(Audio::backend()); }
    // Frames until the source stops playing, bounded.
    int FramesUntilSilent(AudioSource* s, int limit = 400) {
        // The frame runs before the check, so a clip that ends during the first frame counts as 1.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (!s->isPlaying()) return n;
        }
        // No expected count is negative, so a source that plays on past the limit fails the
        // comparison instead of hanging the test.
        return -1;
    }
};

TEST_F(AudioSourceTest, AClipEndsOnceItsLengthOverPitchHasPassed) {
    struct Case {
        float pitch;
        // 0.5 s / pitch * 60 frames: at pitch 1.5 the clip lasts a third of a second, which is 20
        // frames.
        int frames;
    } cases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {1.5f, 20}};
    for (const auto& c : cases) {
        auto* s = Source();
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, ClipsRunOnUnscaledTime) {
    // At scale 0 scaled time stands still, so a source timed by it would never end and the count
    // would come back as -1.
    Time::SetTimeScale(0);
    auto* s = Source();
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndItsTimeWraps) {
    auto* s = Source();
    s->SetLoop(true);
    s->Play();
    Frames(45);  // 0.75 s: half way through the second pass
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    s->SetLoop(false);  // finishes the pass it is in
    // After 45 frames the second pass has 0.25 s left, which is 15 frames.
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioSourceTest, APausedClipHoldsItsPlaceAndEndsThatMuchLater) {
    auto* s = Source();
    s->Play();
    Frames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    float held = s->time();
    EXPECT_NEAR(held, 0.2f, 1e-4);
    // Far longer than the whole clip, so a pause that let the clock run on would show in the held
    // time.
    Frames(100);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 0.2 s were played before the pause, so 0.3 s or 18 frames remain; the 100 paused frames do
    // not count.
    EXPECT_EQ(FramesUntilSilent(s), 18);
}

TEST_F(AudioSourceTest, PlayStartsOverAndStopRewinds) {
    auto* s = Source();
    s->Play();
    Frames(20);
    // Play during a play starts over rather than being ignored: the full 30 frames follow, not the
    // 10 that were left.
    s->Play();
    EXPECT_NEAR(s->time(), 0.0f, 1e-6);
    EXPECT_EQ(FramesUntilSilent(s), 30);
    s->Play();
    Frames(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, SettingTheTimeMovesThePlayOrTheNextStart) {
    auto* s = Source();
    s->SetTime(0.25f);  // stopped: where the next play begins
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), 15);
    s->Play();
    Frames(3);
    s->SetTime(0.4f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-5);
    // From 0.4 s there is 0.1 s left, which is 6 frames, whatever was played before the jump.
    EXPECT_EQ(FramesUntilSilent(s), 6);
    EXPECT_EQ(s->time(), 0.0f) << "a clip that played out reads as stopped";
    s->SetTime(99);
    EXPECT_EQ(s->time(), 0.5f) << "the start is kept within the clip";
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOneThatPlays) {
    auto* s = Source();
    s->Play();
    s->SetClip(AudioClip::Load("pop"));
    EXPECT_FALSE(s->isPlaying());
    // No frame has run since SetClip, so the voice must be gone at once and not at the next
    // update.
    EXPECT_TRUE(Null().voices().empty());
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndStopEndsBoth) {
    auto* s = Source(nullptr);
    AudioClip* pop = AudioClip::Load("pop");
    s->PlayOneShot(pop, 0.5f);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot alone counts as playing";
    s->SetClip(HalfSecond());
    s->Play();
    s->PlayOneShot(pop);
    // The first one-shot, the clip and the second one-shot. No frame has passed, and SetClip left
    // the one-shot that was already sounding alone.
    EXPECT_EQ(Null().voices().size(), 3u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Null().voices().empty());
}

TEST_F(AudioSourceTest, AOneShotEndsByItselfWhileTheSourceIsOtherwiseSilent) {
    auto* s = Source(nullptr);
    s->PlayOneShot(HalfSecond());
    EXPECT_EQ(FramesUntilSilent(s), 30);
    EXPECT_TRUE(Null().voices().empty()) << "the ended voice is retired at the end of the frame";
}

TEST_F(AudioSourceTest, WhatIsHeardIsSourceVolumeTimesListenerVolume) {
    auto* s = Source();
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(HalfSecond(), 0.5f);
    // Reads the backend afresh at each call, with no frame in between, so each change has to reach
    // the sounding voices immediately. The expected pairs put the clip, started first, before the
    // one-shot.
    auto gains = [&] {
        std::vector<float> g;
        for (auto& [_, v] : Null().voices()) g.push_back(v.output.gain);
        return g;
    };
    EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
    AudioListener::SetVolume(0.5f);
    EXPECT_EQ(gains(), (std::vector<float>{0.25f, 0.125f})) << "sounding voices follow the listener at once";
    s->SetMute(true);
    EXPECT_EQ(gains(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(s->isPlaying()) << "a muted source goes on playing";
    s->SetMute(false);
    // Clamped to 1. With the listener still at 0.5 the clip is heard at 1 * 0.5 and the one-shot
    // at 1 * 0.5 * 0.5.
    s->SetVolume(3);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
}

TEST_F(AudioSourceTest, ASourceOnAnInactiveObjectDoesNotPlay) {
    auto* s = Source();
    s->gameObject()->SetActive(false);
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakePlaysOnEnable) {
    auto* s = Source();
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Set while the object is inactive, so it takes effect when the object is enabled again.
    s->SetPlayOnAwake(true);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    auto* fresh = (new GameObject("fresh"))->AddComponent<AudioSource>();
    EXPECT_TRUE(fresh->playOnAwake());
    EXPECT_FALSE(fresh->isPlaying()) << "nothing to play without a clip";
}

TEST_F(AudioSourceTest, DestroyingTheSourceSilencesIt) {
    auto* s = Source();
    // A looping clip has no end of its own, so only the destruction can bring the voice count to
    // 0.
    s->SetLoop(true);
    s->Play();
    Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_F(AudioSourceTest, ReflectedFieldsReadAClipByNameAndCloneWithIt) {
    auto* s = Source();
    const TypeInfo* info = TypeRegistry::Of(*s);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->FindField("clip")->set(*s, Value("bounce")));
    EXPECT_TRUE(info->FindField("loop")->set(*s, Value(true)));
    EXPECT_TRUE(info->FindField("volume")->set(*s, Value(0.25)));
    // Checking the copy covers both steps at once: the reflected setters must have stored the
    // values, and cloning must have carried them over.
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->clip(), nullptr);
    EXPECT_EQ(c->clip()->name(), "bounce");
    EXPECT_TRUE(c->loop());
    EXPECT_FLOAT_EQ(c->volume(), 0.25f);
}

class AudioDeviceTest : public AudioSourceTest {
protected:
    void UseDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied before setenv, which may invalidate the pointer that getenv returned. The
        // variable must be in place before the device is asked for, because SDL reads it when it
        // opens the audio.
        savedDriver = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("SDL_AUDIODRIVER", driver, 1);
        Audio::UseDevice();
    }
    void TearDown() override {
        AudioSourceTest::TearDown();  // closes the device
        // An empty savedDriver means the variable was not set at all, so it is removed rather than
        // set to an empty text.
        if (savedDriver) setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> savedDriver;
};

TEST_F(AudioDeviceTest, TheMixerPlaysEachVoiceOnAChannelOfItsOwn) {
    UseDriver("dummy");
    auto* s = Source(AudioClip::Load("bgm_main"));
    s->SetLoop(true);
    s->Play();
    // The pointer cast gives null if opening the device failed and the null backend took over.
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&Audio::backend());
    ASSERT_NE(mixer, nullptr) << "the dummy driver is a device";
    EXPECT_TRUE(mixer->isOpen());
    s->PlayOneShot(HalfSecond());
    EXPECT_EQ(mixer->ChannelsInUse(), 2);
    s->SetPitch(1.5f);  // a pitched copy replaces the channel's sound
    // Close to the end of the 8 s loop: the 30 frames that follow play 0.75 s of clip at pitch
    // 1.5, so it wraps while the test runs. They also outlast the half-second one-shot.
    s->SetTime(7.9f);
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(mixer->ChannelsInUse(), 1) << "the one-shot's channel was given back when it ended";
    s->Stop();
    EXPECT_EQ(mixer->ChannelsInUse(), 0);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheNullBackendTakesOverWithAWarning) {
    UseDriver("no_such_audio_driver");
    // The capture starts after UseDevice has returned, so the expected warning has to come from
    // the first use of audio below.
    LogCapture log;
    auto* s = Source();
    s->Play();
    EXPECT_EQ(Audio::backend().name(), "null");
    EXPECT_TRUE(log.Contains("no audio device"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilSilent(s), 30) << "clips are timed the same without a device";
}

}  // namespace
