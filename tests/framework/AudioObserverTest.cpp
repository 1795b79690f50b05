/*
 * Checks how the shared sound settings, a volume rate and one switch each for effects and music,
 * reach the audio sources through their observers. While its switch is on, an observer gives its
 * source the volume it had at creation times the rate; while it is off, the source is silenced.
 * The settings are static and outlive a test, so the fixture resets them on both sides of each
 * one. The last two tests cover the helpers that attach an observer to a source or a button
 * without ever adding a second.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/AudioObserver.h"
#include "framework/ButtonExtensionsForAudioObserver.h"
#include "framework/SourceExtensionsForAudioObserver.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The shape of a toolkit button as the extension sees it.
class PressButton : public Behaviour {
public:
    // Registration fills this with the offered clip if it is empty and leaves it alone otherwise.
    Ref<AudioClip> buttonPressedSound;
};

class AudioObserverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSettings();
    }
    void TearDown() override {
        // Restored while the engine of this test is still up, so that a rate or switch left
        // changed does not leak into later tests.
        ResetSettings();
        EngineTest::TearDown();
    }
    static void ResetSettings() {
        AudioObserver::SetVolume(1);
        AudioObserver::SetSFX(true);
        AudioObserver::SetBGM(true);
    }
    // A source at volume, observed as an effect or as music.
    AudioSource* Observed(float volume, bool isEffect) {
        auto* g = new GameObject(isEffect ? "effect" : "music");
        auto* source = g->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        // The volume has to be set before the observer is added, because the observer takes it as
        // its base at creation.
        source->SetVolume(volume);
        world().BeginConstruct();
        // The kind is set inside the construct bracket, as part of creating the observer, since it
        // decides which of the two switches applies to it.
        g->AddComponent<AudioObserver>()->sfx = isEffect;
        world().EndConstruct();
        return source;
    }
};

TEST_F(AudioObserverTest, VolumeRateScalesEveryObserverWhoseSwitchIsOn) {
    AudioSource* effect = Observed(0.8f, true);
    AudioSource* music = Observed(0.6f, false);
    AudioObserver::SetBGM(false);

    // The effect goes to 0.8 x 0.5 = 0.4. The music is switched off and stays at 0, but the new
    // rate must not be lost on it.
    AudioObserver::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.4f);
    EXPECT_EQ(music->volume(), 0.0f) << "music is off";

    AudioObserver::SetBGM(true);
    // Switching music on applies the rate that was set in the meantime: 0.6 x 0.5 = 0.3.
    EXPECT_FLOAT_EQ(music->volume(), 0.3f) << "the source's own volume at creation, times the rate";

    // The source is changed behind the observer's back to make an update visible: if setting the
    // same rate were passed on, the volume would fall back to 0.4.
    effect->SetVolume(0.9f);
    AudioObserver::SetVolume(0.5f);
    EXPECT_EQ(effect->volume(), 0.9f) << "the same rate again raises nothing";
}

TEST_F(AudioObserverTest, EffectsOffMutesEffectObserversAndLeavesMusicAsItIs) {
    AudioSource* effect = Observed(0.8f, true);
    AudioSource* music = Observed(0.6f, false);
    AudioObserver::SetSFX(false);
    EXPECT_EQ(effect->volume(), 0.0f);
    EXPECT_TRUE(effect->mute());
    EXPECT_EQ(music->volume(), 0.6f);
    EXPECT_FALSE(music->mute());

    AudioObserver::SetSFX(true);
    // Muting had set the source's volume to 0, so the 0.8 has to come from the base that the
    // observer kept.
    EXPECT_EQ(effect->volume(), 0.8f);
    EXPECT_FALSE(effect->mute());
}

TEST_F(AudioObserverTest, ObserverCreatedWhileItsSwitchIsOffStartsMuted) {
    // The switch is off before the observer exists, so no change of setting tells it to mute; it
    // has to read the current state when it is created.
    AudioObserver::SetSFX(false);
    AudioSource* effect = Observed(0.8f, true);
    EXPECT_TRUE(effect->mute());
    EXPECT_EQ(effect->volume(), 0.0f);
    AudioObserver::SetSFX(true);
    // The base was taken before the source was silenced, so switching effects on brings back 0.8
    // and not 0.
    EXPECT_EQ(effect->volume(), 0.8f);
}

TEST_F(AudioObserverTest, DestroyedObserverNoLongerFollowsTheSettings) {
    AudioSource* kept = Observed(0.8f, true);
    AudioSource* gone = Observed(0.8f, true);
    // The object is destroyed at once, before the settings change. The changes must then pass over
    // it and still reach the observer that was kept.
    DestroyImmediate(gone->gameObject());
    AudioObserver::SetSFX(false);
    AudioObserver::SetVolume(0.5f);
    EXPECT_TRUE(kept->mute());
}

TEST_F(AudioObserverTest, SourceRegistrationAddsOneObserverAndTakesTheSourceVolume) {
    auto* source = (new GameObject("speaker"))->AddComponent<AudioSource>();
    source->SetVolume(0.7f);
    AudioObserver* observer = SourceExtensionsForAudioObserver::RegisterAudioObserver(source);
    ASSERT_NE(observer, nullptr);
    EXPECT_FLOAT_EQ(observer->_volume, 0.7f);
    // Registering again returns the observer already there, so callers may repeat the call without
    // stacking observers.
    EXPECT_EQ(SourceExtensionsForAudioObserver::RegisterAudioObserver(source), observer);
    EXPECT_EQ(source->gameObject()->GetComponents<AudioObserver>().size(), 1u);
}

TEST_F(AudioObserverTest, ButtonRegistrationGivesTheButtonASoundASourceAndOneObserver) {
    AudioClip* given = AudioClip::Load("button");
    AudioClip* own = AudioClip::Load("switch");
    // Both clips have to load, since the cases below tell them apart from each other and from
    // null.
    ASSERT_TRUE(given && own);
    struct Case {
        AudioClip* before;
        AudioClip* offered;
        AudioClip* after;
    } cases[] = {{nullptr, given, given}, {own, given, own}, {nullptr, nullptr, nullptr}};
    // An empty button takes the offered clip, a button with its own keeps it, and with nothing
    // offered the sound stays null. In all three cases the button still gets a source and an
    // observer.
    for (const Case& c : cases) {
        auto* button = (new GameObject("button"))->AddComponent<PressButton>();
        button->buttonPressedSound = c.before;
        AudioObserver* observer = ButtonExtensionsForAudioObserver::RegisterAudioObserver(button, c.offered);
        ASSERT_NE(observer, nullptr);
        EXPECT_EQ(button->buttonPressedSound.get(), c.after);
        EXPECT_NE(button->GetComponent<AudioSource>(), nullptr);
        EXPECT_EQ(ButtonExtensionsForAudioObserver::RegisterAudioObserver(button, c.offered), observer);
    }
}

}  // namespace
