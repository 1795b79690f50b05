/*
 * Plays effects and music through the static front end, ZVSoundHelper, and looks into the bank
 * behind it, ZVSound, to see which sources exist, sound and at what volume. Settings go from the
 * front end to PlayerPrefs, and a restart of the engine shows what is read back. Time passes
 * through Frames, 60 to the second, so fades can be checked frame by frame against the easing
 * curve. Music belongs to numbered channels that remember their clip, while effects take sources
 * from a list kept by their clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/ZVSound.h"
#include "framework/ZVSoundHelper.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The curve expected of the fades, for x from 0 to 1: 0.5 gives 0.75, so a fade-out is down to a
// quarter of the volume at half its time.
float OutQuad(float x) { return x * (2 - x); }

// The shipped bank ("ZVSoundSettings") on a fresh engine and an empty preference store.
class SoundBankTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
        PlayerPrefs::DeleteAll();
        AudioListener::SetVolume(1);
        // The tests of capped clips look for the message about a skipped play, so the switch is
        // set here and does not depend on what ran before.
        ZVSound::Instance()->warnOnSkip = true;
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
        Audio::Reset();
    }
    // A new run: a fresh engine, so the front end reads the store again.
    void Restart() {
        // The old engine has to be gone before the next is built; a plain assignment would
        // construct the new one while the old still lived. Pointers to sources or clips taken
        // earlier must not be used afterwards.
        engine.reset();
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    }
    // Fetched anew on each call, so the helpers below keep working after a Restart.
    ZVSound& Bank() { return *ZVSound::Instance(); }
    // An unknown name throws from at, which fails the test at that spot.
    ZVSound::ClipInfo& Clip(const std::string& name) { return *Bank().clipDic.at(name); }
    // The clip's first source. It throws when the clip has no source yet, so play the music before
    // asking for it.
    AudioSource* Music(const std::string& name) { return Clip(name).sources.at(0).get(); }
    int PlayingSources(const std::string& name) {
        int n = 0;
        // Adds 1 for a source that exists and sounds; empty entries are passed over.
        for (auto& s : Clip(name).sources) n += s && s->isPlaying();
        return n;
    }
    // Starts the helper and runs a fade-in of music on channel 0 to its end.
    void MusicRunning(const std::string& name) {
        ZVSoundHelper::PlayBGM(name);
        // The fade-in of half a second takes 30 frames, and the one more leaves the music at its
        // full volume.
        Frames(31);
    }
    LogCapture log;
};

class ZVSoundHelperTest : public SoundBankTest {};
class ZVSoundTest : public SoundBankTest {};

TEST_F(ZVSoundHelperTest, WithNoStoredKeysEffectsAndMusicAreOnAtFullVolume) {
    EXPECT_TRUE(ZVSoundHelper::EnableSFX());
    EXPECT_TRUE(ZVSoundHelper::EnableBGM());
    EXPECT_EQ(ZVSoundHelper::VolumeMaster(), 1.0f);
    EXPECT_EQ(ZVSoundHelper::VolumeSFX(), 1.0f);
    EXPECT_EQ(ZVSoundHelper::VolumeBGM(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(ZVSoundHelperTest, StoredValuesAreReadOnFirstUseAndOnlyOneSwitchesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A stored switch and volume with what must come out of them. Anything but 1 means off, as 2
    // and -1 show; volumes are held between 0 and 1, so 1.5 becomes 1 and -0.5 becomes 0; a stored
    // NaN counts as full volume.
    struct Case {
        int storedSwitch;
        bool on;
        float storedVolume;
        float volume;
    } cases[] = {{1, true, 0.25f, 0.25f}, {0, false, 0.0f, 0.0f}, {2, false, 1.5f, 1.0f},
                 {-1, false, -0.5f, 0.0f}, {1, true, nan, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedSwitch);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Sound.enableSFX", c.storedSwitch);
        PlayerPrefs::SetInt("Sound.enableBGM", c.storedSwitch);
        PlayerPrefs::SetFloat("Sound.volumeMaster", c.storedVolume);
        PlayerPrefs::SetFloat("Sound.volumeSFX", c.storedVolume);
        // Needed in each round: the values are read on first use, so a running engine would go on
        // with those of the round before.
        Restart();
        EXPECT_EQ(ZVSoundHelper::EnableSFX(), c.on);
        EXPECT_EQ(ZVSoundHelper::EnableBGM(), c.on);
        EXPECT_EQ(ZVSoundHelper::VolumeMaster(), c.volume);
        EXPECT_EQ(ZVSoundHelper::VolumeSFX(), c.volume);
        EXPECT_EQ(AudioListener::volume(), c.volume) << "the master volume is the listener's";
    }
}

TEST_F(ZVSoundHelperTest, SettingTheCurrentValueWritesNothingAndAChangeIsStoredForTheNextRun) {
    // One setting: its key, a call that sets the value it already has, a call that changes it, and
    // a question to the front end after a restart.
    struct Case {
        const char* key;
        std::function<void()> setCurrent;
        std::function<void()> change;
        std::function<bool()> changedAfterRestart;
    } cases[] = {
        {"Sound.enableSFX", [] { ZVSoundHelper::EnableSFX(true); }, [] { ZVSoundHelper::EnableSFX(false); },
         [] { return !ZVSoundHelper::EnableSFX(); }},
        {"Sound.enableBGM", [] { ZVSoundHelper::EnableBGM(true); }, [] { ZVSoundHelper::EnableBGM(false); },
         [] { return !ZVSoundHelper::EnableBGM(); }},
        {"Sound.volumeMaster", [] { ZVSoundHelper::VolumeMaster(1); }, [] { ZVSoundHelper::VolumeMaster(0.3f); },
         [] { return ZVSoundHelper::VolumeMaster() == 0.3f; }},
        {"Sound.volumeSFX", [] { ZVSoundHelper::VolumeSFX(1); }, [] { ZVSoundHelper::VolumeSFX(0.3f); },
         [] { return ZVSoundHelper::VolumeSFX() == 0.3f; }},
        {"Sound.volumeBGM", [] { ZVSoundHelper::VolumeBGM(1); }, [] { ZVSoundHelper::VolumeBGM(0.3f); },
         [] { return ZVSoundHelper::VolumeBGM() == 0.3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        // With an empty store and a new engine the setting is back at its default, which is what
        // setCurrent relies on.
        Restart();
        c.setCurrent();
        // Asks for the key and not for its value, because writing the default would leave a value
        // that looks the same.
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        c.change();
        // Finding the prefix at position 0 means the key starts with it, so it is a switch and not
        // a volume. The reads fall back to 1, so a key that was not written fails either
        // comparison.
        if (std::string(c.key).rfind("Sound.enable", 0) == 0)
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, 1), 0) << "switches are stored as 1 or 0";
        else
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 1), 0.3f);
        Restart();
        EXPECT_TRUE(c.changedAfterRestart());
    }
}

TEST_F(ZVSoundHelperTest, EffectsOffPlaysNothingAndLeavesSoundingEffectsAlone) {
    ZVSoundHelper::Play("land");
    ZVSoundHelper::EnableSFX(false);
    ZVSoundHelper::Play("pop");
    // The refused play does not even make a source, while the effect begun before the switch goes
    // on sounding.
    EXPECT_TRUE(Clip("pop").sources.empty());
    EXPECT_EQ(PlayingSources("land"), 1);
}

TEST_F(ZVSoundHelperTest, MusicOffFadesEveryChannelOutAndKeepsLaterMusicFromStarting) {
    MusicRunning("bgm_main");
    ZVSoundHelper::EnableBGM(false);
    Frames(15);
    // 15 of the 30 frames: 1 - 0.75 = 0.25 of the volume is left.
    EXPECT_NEAR(Music("bgm_main")->volume(), 1 - OutQuad(0.5f), 1e-3);
    Frames(15);
    EXPECT_FALSE(Music("bgm_main")->isPlaying());

    ZVSoundHelper::PlayBGM("bgm_play");
    // Longer than a whole fade, so music that was merely delayed would have a source by now.
    Frames(40);
    EXPECT_TRUE(Clip("bgm_play").sources.empty());
    EXPECT_EQ(Bank().clipsForBGM.at(0), Bank().clipDic.at("bgm_main")) << "the channel keeps its old clip";

    ZVSoundHelper::EnableBGM(true);
    Frames(40);
    EXPECT_FALSE(ZVSoundHelper::IsPlaying("bgm_main")) << "turning music on starts nothing by itself";
}

TEST_F(ZVSoundHelperTest, VolumesReachTheEffectsAndTheMusicSeparately) {
    MusicRunning("bgm_main");
    ZVSoundHelper::Play("pop");
    ZVSoundHelper::VolumeSFX(0.5f);
    EXPECT_EQ(Clip("pop").sources[0]->volume(), 0.5f);
    EXPECT_EQ(Music("bgm_main")->volume(), 1.0f) << "a music clip is not an effect";
    ZVSoundHelper::VolumeBGM(0.4f);
    EXPECT_EQ(Music("bgm_main")->volume(), 0.4f);
    EXPECT_EQ(Clip("pop").sources[0]->volume(), 0.5f);
    // An effect begun after the change takes up the set volume as well, not just the sources that
    // already existed.
    ZVSoundHelper::Play("land");
    EXPECT_EQ(Clip("land").sources[0]->volume(), 0.5f);
}

TEST_F(ZVSoundHelperTest, AMusicVolumeSetWhileTheMusicIsStoppedLetsItStartAgain) {
    MusicRunning("bgm_main");
    ZVSoundHelper::StopBGM(0, false);
    // The volume arrives while the channel's music is silent and stopped. It must neither start
    // that music nor keep a later PlayBGM from bringing it back.
    ZVSoundHelper::VolumeBGM(0.4f);
    EXPECT_FALSE(ZVSound::Instance()->IsPlayingBGM(0)) << "stopped music stays stopped";
    ZVSoundHelper::PlayBGM("bgm_main");
    Frames(31);
    EXPECT_TRUE(Music("bgm_main")->isPlaying());
    EXPECT_GT(Music("bgm_main")->volume(), 0.0f);
}

TEST_F(ZVSoundTest, UncappedClipGrowsOneSourcePerBusyPlayUnderTheKeptHolder) {
    // The three plays fall into one frame, so the sources made before are still busy and each play
    // needs another one.
    for (int i = 0; i < 3; ++i) ZVSoundHelper::Play("pop");
    // A reference, so the size checked at the end is the one after the last play.
    const auto& sources = Clip("pop").sources;
    std::vector<std::string> names;
    for (auto& s : sources) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"pop_0", "pop_1", "pop_2"}));
    EXPECT_EQ(PlayingSources("pop"), 3);
    Transform* holder = ZVSound::soundParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name(), "+ZVSound");
    EXPECT_EQ(sources[0]->transform()->parent(), holder);
    // The holder outlives a scene load, and the sources hang below it as its children.
    EXPECT_TRUE(world().IsKeptAcrossLoads(holder->gameObject()));

    // 20 frames are enough for this effect to end and free its sources.
    Frames(20);
    ZVSoundHelper::Play("pop");
    EXPECT_EQ(sources.size(), 3u) << "a source that is free again is reused";
}

// A cap makes its voices at once instead of on demand. A play that finds none free is dropped with
// a message, and raising the cap from 1 to 3 adds the two that are lacking.
TEST_F(ZVSoundTest, CappedClipDropsAPlayWhileEveryVoiceSoundsAndARaisedCapMakesVoicesAtOnce) {
    ZVSoundHelper::SetMaxChannelForClip("pop", 1);
    EXPECT_EQ(Clip("pop").sources.size(), 1u);
    EXPECT_EQ(Clip("pop").sources[0]->volume(), 0.0f) << "voices are made silent";
    ZVSoundHelper::Play("pop");
    ZVSoundHelper::Play("pop");
    EXPECT_EQ(Clip("pop").sources.size(), 1u);
    EXPECT_TRUE(log.Contains("ZVSoundHelper : ChannelCount(1) for clip[pop] exceeded. skipping.."));

    ZVSoundHelper::SetMaxChannelForClip("pop", 3);
    std::vector<std::string> names;
    for (auto& s : Clip("pop").sources) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"pop_0", "pop_1", "pop_2"}));
    ZVSoundHelper::Play("pop");
    ZVSoundHelper::Play("pop");
    EXPECT_EQ(PlayingSources("pop"), 3);

    // The message of the earlier dropped play has to go first, or the check that none was logged
    // would find it.
    log.Clear();
    Bank().warnOnSkip = false;
    ZVSoundHelper::Play("pop");
    EXPECT_EQ(Clip("pop").sources.size(), 3u);
    EXPECT_FALSE(log.Contains("exceeded"));
}

TEST_F(ZVSoundTest, CapBelowTheSourcesAlreadyMadeKeepsThemAllAsVoices) {
    // Without a cap the four plays make four sources, more than the cap set afterwards. Lowering
    // it removes none, so four plays still sound together and the fifth is dropped.
    for (int i = 0; i < 4; ++i) ZVSoundHelper::Play("pop");
    Frames(20);
    ZVSoundHelper::SetMaxChannelForClip("pop", 2);
    for (int i = 0; i < 4; ++i) ZVSoundHelper::Play("pop");
    EXPECT_EQ(PlayingSources("pop"), 4);
    ZVSoundHelper::Play("pop");
    EXPECT_EQ(Clip("pop").sources.size(), 4u) << "a capped clip never grows on play";
    // The message names the cap of 2, not the 4 voices that were in use.
    EXPECT_TRUE(log.Contains("ChannelCount(2) for clip[pop] exceeded"));
}

// IsPlaying of the front end goes by the volume, not by whether the source runs. An effect that
// ended by itself therefore still counts, and Stop passes it over because it no longer sounds.
TEST_F(ZVSoundTest, EffectCountsAsPlayingUntilStoppedWhileItSoundsEvenAfterItEnded) {
    ZVSoundHelper::Play("pop");
    AudioSource* voice = Clip("pop").sources[0].get();
    Frames(20);
    ASSERT_FALSE(voice->isPlaying());
    EXPECT_TRUE(ZVSoundHelper::IsPlaying("pop")) << "the ended voice keeps its volume";
    ZVSoundHelper::Stop("pop");
    EXPECT_TRUE(ZVSoundHelper::IsPlaying("pop")) << "stop only silences voices that sound";

    // The second play sets the same voice running again, so this time Stop reaches it and the
    // effect stops counting.
    ZVSoundHelper::Play("pop");
    ZVSoundHelper::Stop("pop");
    EXPECT_FALSE(ZVSoundHelper::IsPlaying("pop"));
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(ZVSoundTest, StopAllSilencesEffectsAndMusicButChannelsKeepTheirClips) {
    MusicRunning("bgm_main");
    ZVSoundHelper::Play("land");
    ZVSoundHelper::StopAll();
    EXPECT_FALSE(Music("bgm_main")->isPlaying());
    EXPECT_EQ(PlayingSources("land"), 0);
    EXPECT_EQ(Bank().clipsForBGM.at(0), Bank().clipDic.at("bgm_main"));
}

TEST_F(ZVSoundTest, UnknownClipIsReportedAndNothingPlays) {
    MusicRunning("bgm_main");
    ZVSoundHelper::Play("nothing");
    EXPECT_TRUE(log.Contains("[ASSERT]_Can't_found_audio_clip_-_nothing"));
    EXPECT_FALSE(ZVSoundHelper::IsPlaying("nothing"));

    log.Clear();
    ZVSoundHelper::PlayBGM("silence");
    EXPECT_TRUE(log.Contains("[ASSERT]_Can't_found_audio_clip_-_silence"));
    EXPECT_TRUE(log.Contains("ZVSound.PlayBGM fail : clip not found silence"));
    // Far longer than a fade-out, so a cross-fade wrongly begun for the unknown name would have
    // lowered the running music by now.
    Frames(60);
    EXPECT_EQ(Bank().clipsForBGM.at(0), Bank().clipDic.at("bgm_main"));
    EXPECT_EQ(Music("bgm_main")->volume(), 1.0f);
}

// A clip the sound table makes but the bank does not list is never heard: every
// play of it only reports the unknown name.
TEST_F(ZVSoundTest, EveryClipOfTheSoundTablePlaysThroughTheShippedBank) {
    const std::vector<std::string> names = AudioClip::TableNames();
    // An empty table would let the loop below pass without checking a single clip.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // Cleared for each name, so a report can be blamed on the clip just played.
        log.Clear();
        ZVSoundHelper::Play(name);
        EXPECT_FALSE(log.Contains("[ASSERT]_Can't_found_audio_clip_-_")) << name << " is not in ZVSoundSettings";
        EXPECT_TRUE(ZVSoundHelper::IsPlaying(name)) << name;
    }
}

TEST_F(ZVSoundTest, MusicOnAHigherChannelLeavesTheLowerOnesEmptyAndStopAllReportsThem) {
    ZVSoundHelper::PlayBGM("bgm_play", 2);
    // Playing on channel 2 lengthens the list to three entries and leaves null in the two before
    // it. Code that walks the channels has to expect such gaps.
    ASSERT_EQ(Bank().clipsForBGM.size(), 3u);
    EXPECT_EQ(Bank().clipsForBGM[0], nullptr);
    EXPECT_EQ(Bank().clipsForBGM[1], nullptr);
    Frames(31);
    EXPECT_TRUE(Bank().IsPlayingBGM(2));
    EXPECT_FALSE(Bank().IsPlayingBGM(0));

    log.Clear();
    ZVSoundHelper::StopBGMAll();
    int asserts = 0;
    // Counts the messages that begin with the prefix; the comparison adds 1 or 0.
    for (auto& e : log.Entries()) asserts += e.message.rfind("[ASSERT]_", 0) == 0;
    EXPECT_EQ(asserts, 2) << "one for each empty channel";
    Frames(15);
    EXPECT_NEAR(Music("bgm_play")->volume(), 1 - OutQuad(0.5f), 1e-3);
    Frames(15);
    EXPECT_FALSE(Music("bgm_play")->isPlaying());
}

// In frames: 1 to 30 fade the old music out, up to 48 is silence, and from there to 78 the new
// music fades in.
TEST_F(ZVSoundTest, CrossFadeRunsHalfASecondOutThreeTenthsSilentAndHalfASecondIn) {
    MusicRunning("bgm_main");
    AudioSource* old = Music("bgm_main");
    ASSERT_EQ(old->volume(), 1.0f);
    ZVSoundHelper::PlayBGM("bgm_play");
    AudioSource* next = Music("bgm_play");
    for (int n = 1; n <= 78; ++n) {
        SCOPED_TRACE(n);
        Frames(1);
        const float t = n / 60.0f;
        const float oldExpected = n <= 30 ? 1 - OutQuad(t / 0.5f) : 0.0f;
        // At frame 63, t is 1.05 and (1.05 - 0.8) / 0.5 = 0.5, so the volume is 0.75. The upper
        // limit of 1 catches rounding at frame 78.
        const float nextExpected = n < 48 ? 0.0f : OutQuad(std::min(1.0f, (t - 0.8f) / 0.5f));
        EXPECT_NEAR(old->volume(), oldExpected, 1e-3);
        EXPECT_NEAR(next->volume(), nextExpected, 1e-3);
        // Frame 48 itself is left out of both checks, as it is the boundary at which the new music
        // starts.
        if (n < 48) EXPECT_FALSE(next->isPlaying());
        if (n > 48) EXPECT_TRUE(next->isPlaying());
        EXPECT_EQ(old->isPlaying(), n < 78) << "the old music runs silent until the fade ends";
    }
    EXPECT_TRUE(ZVSoundHelper::IsPlaying("bgm_play"));
    EXPECT_FALSE(ZVSoundHelper::IsPlaying("bgm_main"));
}

// With nothing to fade out there is neither an out-part nor a pause: the source runs from the
// first frame and is at 0.75 after 15.
TEST_F(ZVSoundTest, MusicStartingFromSilenceFadesInOverHalfASecond) {
    ZVSoundHelper::PlayBGM("bgm_main");
    AudioSource* music = Music("bgm_main");
    for (int n = 1; n <= 30; ++n) {
        Frames(1);
        EXPECT_NEAR(music->volume(), OutQuad(n / 30.0f), 1e-3) << n;
        EXPECT_TRUE(music->isPlaying()) << n;
    }
}

TEST_F(ZVSoundTest, ASecondChangeDuringACrossFadeCompletesTheFirstAtOnce) {
    MusicRunning("bgm_main");
    ZVSoundHelper::PlayBGM("bgm_play");
    // Frame 20 lies in the out-part of the first cross-fade, when the new music has not started
    // yet.
    Frames(20);
    ZVSoundHelper::PlayBGM("bgm_main");
    EXPECT_EQ(Music("bgm_play")->volume(), 1.0f) << "the first fade jumped to its end";
    EXPECT_FALSE(Music("bgm_main")->isPlaying()) << "and stopped the music it faded out";
    // The second change is a full cross-fade of its own, counted from the call: 30 + 18 + 30
    // frames.
    Frames(78);
    EXPECT_EQ(Music("bgm_main")->volume(), 1.0f);
    EXPECT_TRUE(Music("bgm_main")->isPlaying());
    EXPECT_FALSE(Music("bgm_play")->isPlaying());
}

TEST_F(ZVSoundTest, MusicSwitchedOffDuringACrossFadeNeverStarts) {
    // Frame 10 is within the 30 of the fade-out and frame 35 within the pause that ends at 48.
    for (int frames : {10, 35}) {  // while the old music fades out, and in the silent pause
        SCOPED_TRACE(frames);
        MusicRunning("bgm_main");
        ZVSoundHelper::PlayBGM("bgm_play");
        Frames(frames);
        ZVSoundHelper::StopBGM();
        // More than the 78 frames of the whole cross-fade, so a start still pending would have
        // happened.
        Frames(90);
        EXPECT_FALSE(Music("bgm_play")->isPlaying());
        EXPECT_EQ(Music("bgm_play")->volume(), 0.0f);
        EXPECT_FALSE(Music("bgm_main")->isPlaying());
        EXPECT_FALSE(ZVSoundHelper::IsPlaying("bgm_play"));
    }
}

TEST_F(ZVSoundTest, StopOnAChannelWhoseMusicIsNotPlayingAndNotFadingDoesNothing) {
    MusicRunning("bgm_main");
    ZVSoundHelper::StopBGM(0, false);
    ASSERT_FALSE(Music("bgm_main")->isPlaying());
    ZVSoundHelper::StopBGM();
    // The name carries the channel number. No tween under it means the stop did not begin a fade
    // for music that was already silent.
    EXPECT_FALSE(engine::Tween::IsTweening("BGM_Fade_0"));
}

TEST_F(ZVSoundTest, ChangeWithoutFadeStopsTheOldMusicAndStartsTheNewAtFullVolume) {
    MusicRunning("bgm_main");
    // Channel 0, looping, without a fade; the checks follow at once, with no frame between.
    ZVSoundHelper::PlayBGM("bgm_play", 0, true, false);
    EXPECT_FALSE(Music("bgm_main")->isPlaying());
    EXPECT_EQ(Music("bgm_main")->volume(), 0.0f);
    EXPECT_TRUE(Music("bgm_play")->isPlaying());
    EXPECT_EQ(Music("bgm_play")->volume(), 1.0f);
    EXPECT_TRUE(Music("bgm_play")->loop());
}

TEST_F(ZVSoundTest, FadingInTheMusicThatAlreadyPlaysKeepsItRunning) {
    MusicRunning("bgm_main");
    ZVSoundHelper::PlayBGM("bgm_main");
    // Longer than a cross-fade, so music that faded itself out and was then stopped at the end
    // would be caught. One source in the end shows it was not doubled.
    Frames(90);
    EXPECT_TRUE(Music("bgm_main")->isPlaying());
    EXPECT_EQ(Music("bgm_main")->volume(), 1.0f);
    EXPECT_EQ(Clip("bgm_main").sources.size(), 1u);
}

TEST_F(ZVSoundTest, StoppedMusicStaysOnItsChannel) {
    MusicRunning("bgm_main");
    ZVSoundHelper::StopBGM(0, false);
    EXPECT_FALSE(Bank().IsPlayingBGM(0));
    EXPECT_EQ(Bank().clipsForBGM.at(0), Bank().clipDic.at("bgm_main"));
    // A number past the end of the channel list is passed over silently, unlike the empty channels
    // that StopBGMAll reports.
    ZVSoundHelper::StopBGM(5);  // a channel that never played
    EXPECT_FALSE(log.Contains("[ASSERT]_"));
}

// A resources folder whose "ZVSoundSettings" is missing or is not a sound bank.
TEST_F(ZVSoundTest, WithoutAUsableSettingsResourceTheBankIsEmpty) {
    // Null stands for a folder without the file; the other is well-formed JSON of a different
    // type.
    const char* files[] = {nullptr, R"({ "type": "ZVPool", "templates": [] })"};
    for (const char* content : files) {
        SCOPED_TRACE(content ? "wrong type" : "missing");
        // Must be a writable array, because mkdtemp replaces the six X characters in place with
        // the name it created.
        char tmpl[] = "/tmp/zvsoundtestXXXXXX";
        const std::string dir = mkdtemp(tmpl);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the bank is loaded.
        if (content) std::ofstream(dir + "/ZVSoundSettings.json") << content;
        Resources::SetRoot(dir);
        // Comes after SetRoot, so the new engine looks for its bank in the temporary folder.
        Restart();
        log.Clear();
        ZVSoundHelper::Play("pop");
        ZVSoundHelper::PlayBGM("bgm_main");
        EXPECT_TRUE(log.Contains("[ASSERT]_Can't_found_audio_clip_-_pop"));
        EXPECT_FALSE(ZVSoundHelper::IsPlaying("pop"));
        // Neither play got as far as making a source, so the holder for sources was not created
        // either.
        EXPECT_EQ(GameObject::Find("+ZVSound"), nullptr);
        Resources::SetRoot("");
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
