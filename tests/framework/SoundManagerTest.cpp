/*
 * Drives the sound manager and its static front end on a manual clock, 60 frames to the second,
 * and reads the results from the audio sources. The sources form one pool: the music channels come
 * first and effects take the places after them, so index 0 is music in these tests. Sound adds the
 * stored on/off switches and forwards to the manager, while calls made on the manager itself
 * bypass those switches. Fade checks step a fixed number of frames and compare the volume with the
 * easing curve.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "framework/Sound.h"
#include "framework/SoundManager.h"
#include "framework/ZVSoundHelper.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

float OutQuad(float x) { return x * (2 - x); }

class SoundManagerTest : public testing_support::EngineTest {
protected:
    // Stored preferences and audio state outlive a single engine, so they are cleared before and
    // after each test. Otherwise a switch turned off in one test would silence the next.
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
        Audio::Reset();
        AudioListener::SetVolume(1);
    }
    void Restart() {
        // The old engine is destroyed before the new one is constructed, so the two never exist
        // together. Preferences are left alone, which lets a test check what survives a restart.
        engine.reset();
        engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    }
    // A manager as a scene file sets it up.
    SoundManager* Manager(const std::string& fields = R"("clips": ["pop", "land", "bgm_main", "bgm_play"])") {
        // The fields text is spliced in after a comma, so it must hold at least one JSON member.
        // An empty string would leave a trailing comma and the parse would throw.
        auto j = nlohmann::json::parse(R"({ "name": "Audio", "components": [ { "type": "SoundManager", )" + fields +
                                       " } ] }");
        std::vector<std::string> errors;
        GameObject* g = SceneLoader::BuildTemplate(j, &world(), "test", errors);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return g ? g->GetComponent<SoundManager>() : nullptr;
    }
    LogCapture log;
};

TEST_F(SoundManagerTest, SetUpMakesTheHolderTheTableAndOneSourcePerMusicChannel) {
    SoundManager* m = Manager(R"("clips": ["pop", "bgm_main"], "BGMChannelCount": 2)");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->sounds);
    EXPECT_EQ(m->sounds->name(), "+SoundManager");
    EXPECT_TRUE(m->IsExistSound("pop"));
    EXPECT_FALSE(m->IsExistSound("land"));
    ASSERT_EQ(m->soundPlayers.size(), 2u);
    EXPECT_EQ(m->soundPlayers[1]->name(), "SoundPlayer");
    EXPECT_EQ(m->soundPlayers[1]->transform()->parent(), m->sounds->transform());
    // The first BGMChannelCount indices of the pool are the music channels, here 0 and 1.
    EXPECT_EQ(m->bgmChannels, (std::vector<int>{0, 1}));
}

TEST_F(SoundManagerTest, WithoutAClipListOnlyTheHolderIsMade) {
    SoundManager* m = Manager(R"("BGMChannelCount": 1)");
    EXPECT_TRUE(log.Contains("SoundManager.Awake : no clips"));
    EXPECT_TRUE(m->sounds);
    EXPECT_TRUE(m->soundPlayers.empty());
    // With no clip list there is neither a table nor a pool, and the request ends at the clip
    // lookup with a warning.
    m->PlayBGM("bgm_main");
    EXPECT_TRUE(log.Contains("Can't found audio clip - bgm_main"));
}

TEST_F(SoundManagerTest, EffectsShareOnePoolPastTheMusicChannels) {
    SoundManager* m = Manager();
    m->Play("pop");
    m->Play("land");
    // One music channel by default plus two effects sounding at once makes three sources. The pool
    // grows only when no effect source is free.
    ASSERT_EQ(m->soundPlayers.size(), 3u);
    EXPECT_FALSE(m->soundPlayers[0]->isPlaying()) << "the music channel is never an effect's";
    EXPECT_EQ(m->soundPlayers[1]->clip()->name(), "pop");
    EXPECT_EQ(m->soundPlayers[2]->clip()->name(), "land");
    EXPECT_TRUE(m->IsPlaySound("land"));
    m->Stop("land");
    EXPECT_FALSE(m->IsPlaySound("land"));
    // By now "pop" has ended on source 1 and "land" was stopped on source 2. Both are free, and
    // the lower index is taken.
    Frames(20);
    m->Play("land", 0.5f);
    EXPECT_EQ(m->soundPlayers.size(), 3u) << "the first free source is reused";
    EXPECT_EQ(m->soundPlayers[1]->clip()->name(), "land");
    EXPECT_EQ(m->soundPlayers[1]->volume(), 0.5f);
}

TEST_F(SoundManagerTest, UnknownClipWarnsAndPlaysNothing) {
    SoundManager* m = Manager();
    m->Play("nothing");
    EXPECT_TRUE(log.Contains("Can't found audio clip - nothing"));
    EXPECT_EQ(m->soundPlayers.size(), 1u);
}

TEST_F(SoundManagerTest, MusicAlreadyPlayingOnTheChannelIsNotRestarted) {
    for (bool useFade : {true, false}) {
        SCOPED_TRACE(useFade);
        Restart();
        SoundManager* m = Manager();
        m->PlayBGM("bgm_main", 0.8f, 0, true, false);
        Frames(30);
        AudioSource* bgm = m->soundPlayers[0].get();
        const float before = bgm->time();
        // The same clip on the same channel makes the whole call a no-op: the position is kept and
        // the new volume of 0.3 is ignored, with or without a fade.
        m->PlayBGM("bgm_main", 0.3f, 0, true, useFade);
        EXPECT_EQ(bgm->time(), before);
        Frames(40);
        EXPECT_EQ(bgm->volume(), 0.8f);
        EXPECT_GT(bgm->time(), before);
    }
}

TEST_F(SoundManagerTest, ChangeOfMusicFadesOutPausesThenFadesTheNewClipInOnTheSameSource) {
    SoundManager* m = Manager();
    m->PlayBGM("bgm_main", 1, 0, true, false);
    AudioSource* bgm = m->soundPlayers[0].get();
    m->PlayBGM("bgm_play", 0.6f);
    // 15 frames are 0.25 s, half of the 0.5 s fade-out, so the expected volume is 1 - 0.75 = 0.25.
    Frames(15);
    EXPECT_NEAR(bgm->volume(), 1 - OutQuad(0.5f), 1e-3);
    Frames(25);  // 0.67 s: silent, the old clip still on
    EXPECT_EQ(bgm->volume(), 0.0f);
    EXPECT_EQ(bgm->clip()->name(), "bgm_main");
    // The fade-out takes 0.5 s and the pause 0.3 s, so the new clip starts at 0.8 s. At 1.05 s it
    // is 0.25 s into its own 0.5 s fade: 0.6 * 0.75 = 0.45.
    Frames(23);  // 1.05 s
    EXPECT_EQ(bgm->clip()->name(), "bgm_play");
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_NEAR(bgm->volume(), 0.6f * OutQuad(0.25f / 0.5f), 1e-3);
    Frames(15);
    EXPECT_EQ(bgm->volume(), 0.6f);
}

TEST_F(SoundManagerTest, MusicOnAChannelPastThePoolIsReportedAndNotPlayed) {
    SoundManager* m = Manager();
    // The pool holds one source, so channel 3 does not exist. Music does not grow the pool the way
    // effects do.
    m->PlayBGM("bgm_main", 1, 3);
    EXPECT_TRUE(log.Contains("[ASSERT]_SoundManager_:_PlayBGM_-_bgm_is_null"));
    EXPECT_FALSE(m->IsPlaySound("bgm_main"));
}

TEST_F(SoundManagerTest, MusicOffFadesEveryChannelAndIsStoredOnEverySet) {
    SoundManager* m = Manager(R"("clips": ["bgm_main", "bgm_play"], "BGMChannelCount": 2)");
    Sound::EnableBGM(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableBGM", 1), 0);
    Sound::PlayBGM("bgm_main");
    EXPECT_FALSE(m->IsPlaySound("bgm_main")) << "music is off";

    // Called on the manager directly, because Sound::PlayBGM plays nothing while music is off.
    m->PlayBGM("bgm_main", 1, 0, true, false);
    m->PlayBGM("bgm_play", 1, 1, true, false);
    // The stored value is changed behind the switch's back. Finding 0 again after EnableBGM(false)
    // proves that the setter writes even when its state does not change.
    PlayerPrefs::SetInt("Sound.enableBGM", 1);
    Sound::EnableBGM(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableBGM", 1), 0) << "written although it was already off";
    Frames(15);
    for (int channel : {0, 1}) EXPECT_NEAR(m->soundPlayers[channel]->volume(), 1 - OutQuad(0.5f), 1e-3);
    // 30 frames in total complete the 0.5 s fade, after which both channels are stopped and not
    // merely silent.
    Frames(15);
    EXPECT_FALSE(m->soundPlayers[0]->isPlaying());
    EXPECT_FALSE(m->soundPlayers[1]->isPlaying());
}

TEST_F(SoundManagerTest, EffectsSwitchIsWrittenOnEverySetAndSharedWithTheSoundBank) {
    Sound::EnableSFX(true);
    // The fallback 0 differs from the expected 1, so a key that was never written would fail here.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound.enableSFX", 0), 1) << "written although unchanged";
    // Switched off through one class and read through the other after a restart, so the two must
    // share the stored value.
    ZVSoundHelper::EnableSFX(false);
    Restart();
    EXPECT_FALSE(Sound::EnableSFX());
    SoundManager* m = Manager();
    Sound::Play("pop");
    EXPECT_FALSE(m->IsPlaySound("pop"));
}

TEST_F(SoundManagerTest, FrontEndWithNoManagerInTheSceneMakesATemporaryOne) {
    Sound::Play("pop");
    GameObject* temp = GameObject::Find("Temp Instance of SoundManager");
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(log.Contains("SoundManager.Awake : no clips"));
    EXPECT_TRUE(log.Contains("Can't found audio clip - pop"));
    EXPECT_FALSE(log.Contains("SoundManager Instance is null"));
}

TEST_F(SoundManagerTest, SecondManagerRemovesItselfWithoutBuildingAnything) {
    SoundManager* first = Manager();
    Manager();
    Frames(1);
    std::vector<std::string> holders;
    // Each manager that sets itself up makes one "+SoundManager" holder, so a count of one shows
    // that the duplicate stopped before building its own.
    for (GameObject* g : world().AllObjects())
        if (g->name() == "+SoundManager") holders.push_back(g->name());
    EXPECT_EQ(holders.size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundManagerTest, BGMVolumeReachesOnlyTheMusicChannels) {
    SoundManager* m = Manager();
    m->PlayBGM("bgm_main", 1, 0, true, false);
    m->Play("land");
    // Source 0 is the music channel and source 1 plays the effect, which keeps its volume of 1.
    // The overall volume set below goes to the listener instead of the sources.
    Sound::SetBGMVolume(0.25f);
    EXPECT_EQ(m->soundPlayers[0]->volume(), 0.25f);
    EXPECT_EQ(m->soundPlayers[1]->volume(), 1.0f);
    Sound::SetVolume(0.5f);
    EXPECT_EQ(AudioListener::volume(), 0.5f);
}

}  // namespace
