/*
 * Checks the tween helpers for colour, scale, position and rotation by stepping a simulated clock
 * and reading the object after a known number of frames. The fixture sets frames of 0.1 s, so a
 * tween of 0.5 s has to be finished after exactly five. Tests start a tween, run part of its time,
 * look at the state in between, then run the rest and check the end state, the callback and the
 * handle. Warnings are checked through a log capture that belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/SceneObjectTweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using ZVCommon::SceneObjectTweens;

namespace {

class SceneObjectTweensTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the frame length is changed; Seconds() relies on this
        // value, so a test that sets another delta counts in Frames() instead.
        EngineTest::SetUp();
        clock().SetDelta(0.1);
    }
    // An object with a sprite renderer of the given alpha.
    GameObject* Sprite(const std::string& name, float alpha = 1) {
        auto* go = new GameObject(name);
        go->AddComponent<SpriteRenderer>()->color = Color{1, 1, 1, alpha};
        return go;
    }
    // Only for objects that carry a renderer, such as those from Sprite(). Asking for the base
    // type Renderer finds the sprite renderer too.
    static float Alpha(GameObject* go) { return go->GetComponent<Renderer>()->color.a; }
    // Seconds of 0.1 s frames.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 10))); }

    // Gathers messages over the whole test, so counts add up from one call to the next rather than
    // starting again.
    LogCapture log;
};

TEST_F(SceneObjectTweensTest, RoundTurnsWholeTimesAtConstantSpeedBeyond360Degrees) {
    auto* go = new GameObject("wheel");
    auto tween = SceneObjectTweens::Round(go, 28, 60, false);
    // One-second frames let the 60 s run in 60 steps. A quarter of the time gives a quarter of 28
    // * 360 = 10080 degrees, that is 2520, so the angle must not be wrapped at 360.
    clock().SetDelta(1.0);
    Frames(15);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 28 * 360.0f / 4, 0.01f);
    Frames(15);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 28 * 360.0f / 2, 0.01f);
    Frames(30);
    // With false as the last argument the angle grows upwards; the next test leaves that argument
    // out and gets negative angles.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 28 * 360.0f, 0.01f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(SceneObjectTweensTest, RoundWithANegativeDurationTurnsOnceASecondWithoutEnd) {
    auto* go = new GameObject("spinner");
    auto tween = SceneObjectTweens::Round(go, 1, -1);
    Seconds(2.5);
    // 2.5 s at one turn a second is two full turns and a half. The expected -180 rather than -900
    // shows that the angle starts again at zero with each turn.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -180.0f, 0.01f) << "clockwise, half way into the third turn";
    Seconds(7.5);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(SceneObjectTweensTest, FadeInShowsAnInactiveObjectAtAlphaZeroAndActivatesItWhenTheFadeStarts) {
    GameObject* go = Sprite("badge", 1);
    go->SetActive(false);
    int completed = 0;
    SceneObjectTweens::FadeIn(go, 0.5f, 1, [&] { ++completed; });
    // No frame has run yet: the alpha is set inside the call, while activation waits for the first
    // frame. Otherwise the object could appear for a moment at its old alpha of 1.
    EXPECT_EQ(Alpha(go), 0);
    EXPECT_FALSE(go->activeSelf());
    Frames(1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(Alpha(go), 0);
    // The single frame above plus these four make up the 0.5 s of the fade.
    Seconds(0.4);
    EXPECT_EQ(Alpha(go), 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneObjectTweensTest, ChangeColorSampledPerFrameFollowsTheDefaultEaseOut) {
    GameObject* go = Sprite("tint");
    SceneObjectTweens::ChangeColor(go, 1, Color::black());
    // Red goes from 1 to 0, so it equals one minus the eased progress. OutQuad(t) is t * (2 - t):
    // after frame 1 red is 1 - 0.19 = 0.81, after frame 5 it is 0.25.
    std::vector<float> red;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        red.push_back(go->GetComponent<Renderer>()->color.r);
    }
    for (int i = 0; i < 10; ++i) {
        const float t = (i + 1) / 10.0f;
        EXPECT_NEAR(red[i], 1 - Easing::OutQuad(t), 1e-4f) << "frame " << i + 1;
    }
    EXPECT_EQ(go->GetComponent<Renderer>()->color, Color::black());
}

TEST_F(SceneObjectTweensTest, FadeOutHidesByRendererOrByDeactivationThenCallsBack) {
    // The two ways of hiding exclude each other: without deactivation the renderer is switched off
    // and the object stays active, with it the renderer is left alone.
    for (bool deactivate : {false, true}) {
        GameObject* go = Sprite(deactivate ? "gone" : "hidden");
        std::vector<std::string> calls;
        // The callback writes down the state it finds, which proves that the hiding comes before
        // the call. It refers to locals of this loop pass, so the tween has to end before the pass
        // does.
        SceneObjectTweens::FadeOut(go, 0.3f, deactivate, [&] {
            calls.push_back(std::string(go->activeSelf() ? "active" : "inactive") +
                            (go->GetComponent<Renderer>()->enabled() ? "+shown" : "+hidden"));
        });
        Seconds(0.2);
        EXPECT_TRUE(calls.empty());
        Seconds(0.1);
        EXPECT_EQ(Alpha(go), 0);
        EXPECT_EQ(calls, (std::vector<std::string>{deactivate ? "inactive+shown" : "active+hidden"}));
    }
}

TEST_F(SceneObjectTweensTest, PopoutShrinksToNothingAndHidesOrDeactivates) {
    // Despite its name, autoDestruct only deactivates here: the object is still read after the
    // tween has ended.
    for (bool autoDestruct : {true, false}) {
        GameObject* go = Sprite("pop");
        SceneObjectTweens::Popout(go, 0.2f, autoDestruct);
        Seconds(0.2);
        EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
        EXPECT_EQ(go->activeSelf(), !autoDestruct);
        EXPECT_EQ(go->GetComponent<Renderer>()->enabled(), autoDestruct) << "only the renderer is switched off";
    }
}

TEST_F(SceneObjectTweensTest, PopupGrowsToFullSizeAndShowsTheObjectWhenItStarts) {
    GameObject* go = Sprite("panel");
    // Three things hide the object beforehand: zero scale, a disabled renderer and the inactive
    // flag. The first frame must undo the last two, the growth the first.
    go->transform()->SetLocalScale(Vector3::zero());
    go->GetComponent<Renderer>()->SetEnabled(false);
    go->SetActive(false);
    SceneObjectTweens::Popup(go, 0.3f);
    Frames(1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(go->GetComponent<Renderer>()->enabled());
    Seconds(0.2);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(SceneObjectTweensTest, Blink2BlinksCountTimesAndEndsInvisibleThenStopBlinkShowsWhite) {
    GameObject* go = Sprite("blinker");
    go->GetComponent<Renderer>()->color = Color{1, 0, 0, 1};
    auto tween = SceneObjectTweens::Blink2(go, 3);
    // The blink starts from alpha 0, set inside the call, although the sprite was fully opaque.
    EXPECT_EQ(Alpha(go), 0);
    std::vector<float> alpha;
    for (int i = 0; i < 18; ++i) {
        Frames(1);
        alpha.push_back(Alpha(go));
    }
    // Peaks at 0.3, 0.9 and 1.5 s; back to 0 at 0.6, 1.2 and 1.8 s.
    for (int peak : {2, 8, 14}) EXPECT_NEAR(alpha[peak], 1, 1e-4f) << "frame " << peak + 1;
    for (int low : {5, 11, 17}) EXPECT_NEAR(alpha[low], 0, 1e-4f) << "frame " << low + 1;
    // Frame 17 is still on its way down, so the last blink is not cut short.
    EXPECT_GT(alpha[16], 0);
    EXPECT_FALSE(tween.IsActive()) << "done after 1.8 s";

    // The blink has already ended and the answer is still true, so the result does not tell
    // whether one was running. The colour becomes white, not the red it had before.
    EXPECT_TRUE(SceneObjectTweens::StopBlink(go));
    EXPECT_EQ(go->GetComponent<Renderer>()->color, Color::white());
}

TEST_F(SceneObjectTweensTest, BlinkRunsEndlesslyAndStopsOnlyWhenAskedOrWithoutAFrequency) {
    GameObject* go = Sprite("lamp");
    auto tween = SceneObjectTweens::Blink(go, 2);  // 0.25 s per half cycle
    Seconds(0.3);
    // 0.3 s is 0.05 s into the second half cycle of 0.25 s, a fifth of the way back. The way back
    // runs the same curve in reverse, so the alpha is OutQuad(0.8) = 0.96.
    EXPECT_NEAR(Alpha(go), Easing::OutQuad(0.8f), 1e-4f) << "on the way back down";
    Seconds(10);
    EXPECT_TRUE(tween.IsActive());

    // A frequency of zero or less gives back an empty handle, and the blink already running on the
    // object is ended as well.
    EXPECT_FALSE(SceneObjectTweens::Blink(go, 0)) << "no frequency: the blink only stops";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(SceneObjectTweens::Blink(go, -1));
}

TEST_F(SceneObjectTweensTest, ColourTargetIsTheSpriteThenTheTextThenAnyColouredRenderer) {
    auto* both = new GameObject("both");
    // The mesh renderer is added first on purpose: the sprite must win by its type, not by the
    // order of the components.
    both->AddComponent<MeshRenderer>();
    auto* sprite = both->AddComponent<SpriteRenderer>();
    auto* text = (new GameObject("text"))->AddComponent<TextMesh>();
    auto* plain = (new GameObject("plain"))->AddComponent<MeshRenderer>();
    auto* bare = new GameObject("bare");
    EXPECT_EQ(SceneObjectTweens::FindColoredObject(both), sprite);
    EXPECT_EQ(SceneObjectTweens::FindColoredObject(text->gameObject()), text);
    EXPECT_EQ(SceneObjectTweens::FindColoredObject(plain->gameObject()), plain);
    EXPECT_EQ(SceneObjectTweens::FindColoredObject(bare), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "an object without a renderer is none, silently";
}

TEST_F(SceneObjectTweensTest, ColourAnimationsOfAnObjectWithoutRendererWarnAndStartNothing) {
    auto* bare = new GameObject("bare");
    EXPECT_FALSE(SceneObjectTweens::FadeIn(bare));
    EXPECT_FALSE(SceneObjectTweens::FadeOut(bare));
    EXPECT_FALSE(SceneObjectTweens::Blink2(bare, 2));
    // One warning for each of the three calls above; the count must still be three after
    // StopBlink.
    EXPECT_EQ(log.CountContaining("[bare] Has no color property"), 3);
    EXPECT_FALSE(SceneObjectTweens::StopBlink(bare));
    EXPECT_EQ(log.CountContaining("Has no color property"), 3) << "StopBlink answers false silently";
}

TEST_F(SceneObjectTweensTest, FadeInRecursivelyFadesTheWholeTreeTogetherUnderTheObjectsName) {
    GameObject* root = Sprite("dialog", 1);
    GameObject* child = Sprite("icon", 1);
    child->transform()->SetParent(root->transform());
    // The child begins inactive to show that the fade switches on objects below the root as well.
    child->SetActive(false);
    auto* holder = new GameObject("holder");  // no renderer: skipped
    holder->transform()->SetParent(root->transform());
    int completed = 0;
    SceneObjectTweens::FadeInRecursively(root, 0.5f, 0.8f, [&] { ++completed; });
    EXPECT_EQ(Alpha(root), 0);
    EXPECT_EQ(Alpha(child), 0);
    // The tween is registered under the name of the root object, so it can be looked up by that
    // string.
    EXPECT_TRUE(Tween::IsTweening("dialog"));
    Seconds(0.2);
    EXPECT_TRUE(child->activeSelf());
    // Equal values half way show that both fade in step, not one after the other.
    EXPECT_NEAR(Alpha(root), Alpha(child), 1e-5f);
    Seconds(0.3);
    EXPECT_NEAR(Alpha(root), 0.8f, 1e-5f);
    EXPECT_NEAR(Alpha(child), 0.8f, 1e-5f);
    // One callback for the whole tree, although two renderers were faded.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(log.Contains("Has no color property"));
}

TEST_F(SceneObjectTweensTest, FadeOutRecursivelyDeactivatesTheTreeAndCallsBackOnce) {
    GameObject* root = Sprite("menu");
    GameObject* child = Sprite("item");
    child->transform()->SetParent(root->transform());
    int completed = 0;
    SceneObjectTweens::FadeOutRecursively(root, 0.4f, true, [&] { ++completed; });
    Seconds(0.4);
    EXPECT_FALSE(root->activeSelf());
    // activeSelf is the child's own flag, so deactivating only the root would not be enough here.
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(Alpha(child), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneObjectTweensTest, PopRotateGrowsSpinsAndShrinksBackIn1Point5Seconds) {
    auto* go = new GameObject("star");
    // A starting scale of 2 shows that the growth is relative: 2 * 1.2 = 2.4, then back to 2.
    go->transform()->SetLocalScale({2, 2, 2});
    auto sequence = SceneObjectTweens::PopRotate(go);
    // The three phases follow one another: 0.2 s to grow, 1.0 s for one clockwise turn at full
    // size, 0.3 s to shrink, 1.5 s in total.
    Seconds(0.2);
    EXPECT_NEAR(go->transform()->localScale().x, 2.4f, 1e-4f);
    Seconds(1.0);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -360, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.4f, 1e-4f);
    Seconds(0.3);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SceneObjectTweensTest, ANewTransformAnimationFirstCompletesTheRunningOne) {
    auto* go = new GameObject("slider");
    SceneObjectTweens::Slide(go, {4, 0, 0}, 1);
    Seconds(0.3);
    SceneObjectTweens::SlideY(go, 2, 1);
    // Checked before another frame runs: starting the second slide puts the first at its end at
    // once. Were the first merely dropped, x would stay somewhere between 0 and 4 and the final
    // position would be wrong.
    EXPECT_NEAR(go->transform()->position().x, 4, 1e-5f) << "the slide jumped to its end";
    Seconds(1);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{4, 2, 0}));
}

TEST_F(SceneObjectTweensTest, SlidesMoveByOrToTheirOffsets) {
    // One slide helper with the local position it must reach from 1,1,1.
    struct Case {
        const char* name;
        std::function<TweenHandle(GameObject*)> start;
        Vector3 end;
    };
    // Helpers with Abs in their name go to the given coordinates, the others add to the start:
    // Slide by 1,2,3 ends at 2,3,4, SlideYAbs to 9 at 1,9,1. Axes that are not named keep their 1.
    // OutBack and the elastic slide may pass the target on the way but have to end on it.
    const std::vector<Case> cases = {
        {"Slide", [](GameObject* g) { return SceneObjectTweens::Slide(g, {1, 2, 3}, 0.5f); }, {2, 3, 4}},
        {"Slide2", [](GameObject* g) { return SceneObjectTweens::Slide2(g, {1, 2}, 0.5f); }, {2, 3, 1}},
        {"SlideLocalAbs", [](GameObject* g) { return SceneObjectTweens::SlideLocalAbs(g, {5, 6, 7}, 0.5f); }, {5, 6, 7}},
        {"SlideXAbs", [](GameObject* g) { return SceneObjectTweens::SlideXAbs(g, 9, 0.5f); }, {9, 1, 1}},
        {"SlideYAbs", [](GameObject* g) { return SceneObjectTweens::SlideYAbs(g, 9, 0.5f); }, {1, 9, 1}},
        {"SlideX", [](GameObject* g) { return SceneObjectTweens::SlideX(g, 2, 0.5f); }, {3, 1, 1}},
        {"SlideY", [](GameObject* g) { return SceneObjectTweens::SlideY(g, -2, 0.5f, Ease::OutBack, 3); }, {1, -1, 1}},
        {"SlideXYElastic", [](GameObject* g) { return SceneObjectTweens::SlideXYElastic(g, 1, 1, 0.5f, 1, 0.1f); }, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        auto* go = new GameObject(c.name);
        go->transform()->SetLocalPosition({1, 1, 1});
        auto tween = c.start(go);
        Seconds(0.5);
        EXPECT_EQ(go->transform()->localPosition(), c.end) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(SceneObjectTweensTest, BounceReturnsToItsStartAfterEveryCycleAndCarriesItsId) {
    auto* go = new GameObject("ball");
    go->transform()->SetPosition({1, 2, 0});
    SceneObjectTweens::Bounce(go, 1, 2, 0.2f, std::string("42"));
    EXPECT_TRUE(Tween::IsTweening("42"));
    // At 0.1 s a cycle of 0.2 s would have two frames, too few to see its top. With 0.01 s it has
    // twenty.
    clock().SetDelta(0.01);
    float highest = 2;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        highest = std::max(highest, go->transform()->position().y);
    }
    // Start height 2 plus bounce height 1. The tolerance is wide because the frames need not hit
    // the exact top of the curve.
    EXPECT_NEAR(highest, 3, 0.1f) << "the top of the curve";
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 0})) << "back after one cycle";
    // The second and last of the two cycles; after it the id is no longer in use.
    Frames(20);
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(Tween::IsTweening("42"));
}

TEST_F(SceneObjectTweensTest, ShakesRunFromTheirOffsetBackToWhereTheObjectIs) {
    auto* go = new GameObject("bell");
    go->transform()->SetLocalPosition({1, 1, 0});
    SceneObjectTweens::Shake(go, 0.5f, {0.5f, 0});
    Seconds(0.5);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 1, 0}));
    SceneObjectTweens::ShakeRot(go, 0.5f, 30);
    Seconds(0.5);
    EXPECT_EQ(go->transform()->localEulerAngles(), Vector3::zero());
    SceneObjectTweens::Rotate(go, 90, 0.5f);
    // The first turn jumps to 90 at this call, so the second goes from 90 to 180. Adding to a turn
    // barely begun would end short of that.
    SceneObjectTweens::Rotate(go, 90, 0.5f);  // completes the first, then turns on from there
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 1e-4f);
}

TEST_F(SceneObjectTweensTest, DeactivateWithoutRendererWarnsAndStillCallsBack) {
    auto* go = new GameObject("empty");
    int called = 0;
    SceneObjectTweens::Deactivate(go, false, [&] { ++called; });
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(log.Contains("[empty] has no renderer to hide"));
    // No frame has been run, so the callback was called inside Deactivate itself, even though
    // there was nothing to hide.
    EXPECT_EQ(called, 1);
}

TEST_F(SceneObjectTweensTest, PositionFromBottomPutsTheLowerEdgeThatManyPixelsUp) {
    auto* camObject = new GameObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->orthographicSize = 5;
    auto* go = new GameObject("bar");
    go->transform()->SetLocalPosition({3, 0, 7});
    // An orthographic size of 5 shows y from -5 to 5. 128 / 1280 * 10 = 1 unit above the bottom
    // gives -4. The bar has no renderer, so its own position is what must land there; x and z stay
    // as they were.
    SceneObjectTweens::PositionFromBottom(go, 128);  // 128 of 1280 pixels: a tenth of 10 units
    EXPECT_NEAR(go->transform()->localPosition().y, -4, 1e-5f);
    EXPECT_EQ(go->transform()->localPosition().x, 3);
    EXPECT_EQ(go->transform()->localPosition().z, 7);
}

TEST_F(SceneObjectTweensTest, TweensOfADestroyedObjectEndSilently) {
    GameObject* go = Sprite("doomed");
    int completed = 0;
    SceneObjectTweens::FadeOut(go, 0.3f, false, [&] { ++completed; });
    // Takes the object away at once, before the first frame of the fade.
    DestroyImmediate(go);
    // Longer than the 0.3 s of the fade, so a tween that had lived on would have called back by
    // now.
    Seconds(0.5);
    EXPECT_EQ(completed, 0);
}

}  // namespace
