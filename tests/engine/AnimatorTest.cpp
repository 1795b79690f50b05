/*
 * Checks how an animator keeps its current state and the time spent in it, counted in clip
 * lengths. Most tests take the animator from MakeRocket, switch states with Play and advance the
 * clock with Frames at sixty to the second; the last builds one from scene JSON instead. Disabling
 * and enabling the object throws the state away and starts again from the defaults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/res/SceneLoader.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AnimatorTest : public testing_support::EngineTest {
protected:
    // A rocket with a one-shot launch and a looping idle, entered on enable.
    Animator* MakeRocket() {
        // Built inactive because the default state is entered on enabling: the clips and the state
        // name have to be in place by then.
        auto* g = new GameObject("rocket");
        g->SetActive(false);
        auto* a = g->AddComponent<Animator>();
        a->clips = {{"idle", 0.5f}, {"play", 1.5f}, {"snap", 0}};
        a->loopingClips = {"idle"};
        a->defaultState = "idle";
        a->parameters = {{"fly", false}};
        g->SetActive(true);
        return a;
    }
};

TEST_F(AnimatorTest, NormalizedTimeRunsOnWithScaledTimeFromTheFramePlayWasCalled) {
    Animator* a = MakeRocket();
    EXPECT_TRUE(a->IsInState("idle"));
    Frames(1);
    a->Play("play");
    EXPECT_EQ(a->currentStateName(), "play");
    EXPECT_EQ(a->currentStateLength(), 1.5f);
    EXPECT_EQ(a->currentStateNormalizedTime(), 0);
    // 45 frames are 0.75 s of a 1.5 s clip, so 0.5. Thirty frames at half speed add 0.25 s and
    // give 1 / 1.5, and 75 at full speed add 1.25 s and give 2.25 / 1.5 = 1.5.
    Frames(45);
    EXPECT_NEAR(a->currentStateNormalizedTime(), 0.5f, 1e-5f);
    Time::SetTimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(a->currentStateNormalizedTime(), 2.0f / 3.0f, 1e-5f);
    Time::SetTimeScale(1);
    Frames(75);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5f)
        << "runs on past the end, as a wait on 'length > normalized time' relies on";
}

TEST_F(AnimatorTest, PlayingTheCurrentStateLetsItRunOnUnlessATimeIsGiven) {
    Animator* a = MakeRocket();
    a->Play("play");
    // Half a second of the 1.5 s clip is one third. Play without a time must leave it there, while
    // an explicit 0 sends the same state back to its start.
    Frames(30);
    a->Play("play");
    EXPECT_NEAR(a->currentStateNormalizedTime(), 1.0f / 3.0f, 1e-5f);
    a->Play("play", 0);
    EXPECT_EQ(a->currentStateNormalizedTime(), 0);
    a->Play("snap");
    EXPECT_EQ(a->currentStateNormalizedTime(), 1) << "a state of no length is over at once";
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AnimatorTest, LoopingStateKeepsPlayingAndCountsItsLoops) {
    Animator* a = MakeRocket();
    // 75 frames are 1.25 s; with a clip of 0.5 s that is 2.5, two full loops and half of a third.
    Frames(75);
    EXPECT_TRUE(a->IsPlaying());
    auto info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndChangesNothing) {
    Animator* a = MakeRocket();
    // The capture has to exist before Play is called, or the message would be missed.
    LogCapture log;
    a->Play("explode");
    EXPECT_TRUE(a->IsInState("idle"));
    EXPECT_TRUE(log.Contains("no state named explode"));
}

TEST_F(AnimatorTest, EnablingAgainStartsOverFromTheDefaultStateAndParameters) {
    Animator* a = MakeRocket();
    a->SetBool("fly", true);
    // This parameter is not among the declared ones. SetBool adds it, and enabling again must drop
    // it as well as put "fly" back to false; a name that was never set reads as false.
    a->SetBool("extra", true);
    a->Play("play");
    Frames(10);
    EXPECT_TRUE(a->GetBool("fly"));
    EXPECT_TRUE(a->GetBool("extra"));
    EXPECT_FALSE(a->GetBool("missing"));
    a->gameObject()->SetActive(false);
    Frames(10);
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->IsInState("idle"));
    EXPECT_EQ(a->currentStateNormalizedTime(), 0);
    EXPECT_FALSE(a->GetBool("fly"));
    EXPECT_FALSE(a->GetBool("extra"));
}

TEST_F(AnimatorTest, SceneFilesSetTheClipTable) {
    const auto j = nlohmann::json::parse(R"({
        "name": "Frog",
        "components": [ { "type": "Animator", "defaultState": "idleOpen", "loopingClips": ["idleOpen", "idleClose"],
                          "clips": { "idleOpen": 1, "idleClose": 1, "open": 0.33, "close": 0.33 },
                          "parameters": { "fly": false } } ] })");
    std::vector<std::string> errors;
    GameObject* frog = SceneLoader::BuildTemplate(j, &world(), "frog.json", errors);
    ASSERT_NE(frog, nullptr);
    // The message is evaluated when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* a = frog->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsInState("idleOpen"));
    a->Play("close");
    // Play takes the length from the JSON table, and "close" does not loop because loopingClips
    // leaves it out.
    EXPECT_NEAR(a->currentStateLength(), 0.33f, 1e-6f);
    EXPECT_FALSE(a->currentStateLoops());
}

}  // namespace
