// The named transitions running a scene change from SceneA to SceneB at the game's
// change time of 0.6 s: what each draws, frame by frame, around the moments the old
// scene leaves and the new one has entered.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/Ease.h"
#include "framework/CustomTransition.h"
#include "framework/DelayTransition.h"
#include "framework/FadeTransition.h"
#include "framework/GUISceneFader.h"
#include "framework/GUISceneSpotlight.h"
#include "framework/Scene.h"
#include "framework/SpotlightTransition.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kStepFrames = 18;        // half of 0.6 s at 60 frames a second
constexpr int kOpenDelayFrames = 12;   // the irises' 0.2 s before opening

// Runs whole scene changes with the iris resources in the test's own folder. Change records one
// change as a timeline, and the tests compare its frames with the step lengths above.
class TransitionSceneChangeTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        // Taken before the base set-up, so the copies below come from the shipped folder whatever
        // root that set-up leaves in place.
        const fs::path shipped = Resources::Root();
        SceneFixture::SetUp();
        fs::create_directories(fs::path(dir) / "transition");
        for (const char* file : {"Spotlight.json", "transition/spotImg.json"})
            fs::copy_file(shipped / file, fs::path(dir) / file, fs::copy_options::overwrite_existing);
        // The files were added behind the resource system's back, so it has to look again before
        // the first scene is entered.
        Resources::Rescan();
        EnterFirstScene();
    }

    // Frame numbers from the call of ChangeTo, and one sample of the effect per frame
    // (index 0: right after the call).
    struct Timeline {
        // Frame at which the trace line was first seen. It stays empty when the line does not turn
        // up, and an empty value equals no frame number, so the comparisons fail.
        std::optional<int> left, entered;
        std::vector<float> samples;
    };

    // Performs one change to SceneB and returns frames + 1 samples. The trace is cleared before
    // the change, or lines of earlier scenes could be taken for this one. The default of 60 frames
    // outlasts the longest change here, which ends at frame 48.
    Timeline Change(const std::string& transition, const std::function<float()>& sample, int frames = 60) {
        Scene::TransitionName(transition);
        trace().clear();
        Timeline t;
        Scene::ChangeTo("SceneB");
        t.samples.push_back(sample());
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            t.samples.push_back(sample());
            // The trace keeps growing, so a line found in frame 18 is found again in 19; the check
            // for an empty value keeps the first frame.
            for (const auto& line : trace()) {
                if (!t.left && line == "SceneA:OnLeaveScene") t.left = frame;
                if (!t.entered && line == "SceneB:OnDidEnterScene") t.entered = frame;
            }
        }
        return t;
    }
};

// Returns -1, outside the range of an alpha, when no fader exists, so that differs from a clear
// veil at 0.
float FaderAlpha() {
    GUISceneFader* fader = GUISceneFader::Peek();
    return fader ? fader->fadeColor.a : -1;
}

// How far the iris stands open: 1 over the whole view, 0 closed; -1 when put away.
float IrisOpening() {
    GameObject* root = GUISceneSpotlight::Root();
    if (!root || !root->activeSelf()) return -1;
    // Dividing by the full amount makes the result independent of the view's size, and the
    // expected values are then the bare easing curve.
    return GUISceneSpotlight::Spot()->transform()->localScale().x / GUISceneSpotlight::Amount();
}

TEST_F(TransitionSceneChangeTest, EveryNamedTransitionIsItsOwnClass) {
    for (const char* name : {"Fade", "Delay", "Spotlight", "StarSpotlight", "HexagonSpotlight", "Custom"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TransitionRegistry::IsStandIn(name));
        Transition* t = Scene::GetTransition(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Name(), name);
        EXPECT_TRUE(t->needLock);
    }
    // A matching name does not prove the class, so the casts check the dynamic type behind the
    // Transition pointer.
    EXPECT_NE(dynamic_cast<FadeTransition*>(Scene::GetTransition("Fade")), nullptr);
    EXPECT_NE(dynamic_cast<DelayTransition*>(Scene::GetTransition("Delay")), nullptr);
    EXPECT_NE(dynamic_cast<StarSpotlightTransition*>(Scene::GetTransition("StarSpotlight")), nullptr);
    EXPECT_NE(dynamic_cast<HexagonSpotlightTransition*>(Scene::GetTransition("HexagonSpotlight")), nullptr);
    EXPECT_NE(dynamic_cast<CustomTransition*>(Scene::GetTransition("Custom")), nullptr);
}

// The sampler is there because Change needs one. The proof that nothing is drawn is at the end,
// where neither a fader nor an iris has come into being.
TEST_F(TransitionSceneChangeTest, DelayWaitsHalfTheChangeTimeOnEachSideAndDrawsNothing) {
    const Timeline t = Change("Delay", IrisOpening);
    EXPECT_EQ(t.left, kStepFrames);
    EXPECT_EQ(t.entered, 2 * kStepFrames);
    EXPECT_EQ(GUISceneFader::Peek(), nullptr);
    EXPECT_EQ(GUISceneSpotlight::Root(), nullptr);
}

// Drives the coroutines by hand: MoveNext returning false on the first call means the step
// finished without waiting, for a zero and for a negative duration alike.
TEST_F(TransitionSceneChangeTest, DelayWithoutAChangeTimeEndsEachStepInItsFirstStep) {
    Transition* delay = Scene::GetTransition("Delay");
    for (float duration : {0.0f, -1.0f}) {
        Routine out = delay->CoTransitionOut(duration);
        EXPECT_FALSE(out.MoveNext()) << duration;
        Routine in = delay->CoTransitionIn(duration);
        EXPECT_FALSE(in.MoveNext()) << duration;
    }
    // The counter-check with a real duration, which has to wait; without it a step that did
    // nothing at all would pass.
    Routine waiting = delay->CoTransitionOut(0.3f);
    EXPECT_TRUE(waiting.MoveNext());

    Scene::SceneChangeTime(0);
    const Timeline t = Change("Delay", IrisOpening, 3);
    // An absent entry turns into 99 and so fails the limit of 2 instead of slipping through.
    EXPECT_LE(t.entered.value_or(99), 2) << "no step waits";
}

TEST_F(TransitionSceneChangeTest, FadeDarkensToBlackWhileTheOldSceneLeavesAndClearsOverTheNewOne) {
    // Sample 0 is the fader right after the call, 1 to 18 are the darkening and 19 to 36 the
    // clearing.
    const Timeline t = Change("Fade", FaderAlpha);
    EXPECT_EQ(t.left, kStepFrames);
    EXPECT_EQ(t.entered, 2 * kStepFrames);
    EXPECT_FLOAT_EQ(t.samples[0], 0.3f) << "a fresh fader";
    for (int frame = 1; frame <= kStepFrames; ++frame)
        EXPECT_NEAR(t.samples[frame], 0.3f + 0.7f * Easing::OutQuad(static_cast<float>(frame) / kStepFrames), 1e-4f)
            << "out-step, frame " << frame;
    EXPECT_EQ(t.samples[kStepFrames], 1) << "black when the old scene leaves";
    for (int frame = 1; frame <= kStepFrames; ++frame)
        EXPECT_NEAR(t.samples[kStepFrames + frame], 1 - Easing::OutQuad(static_cast<float>(frame) / kStepFrames), 1e-4f)
            << "in-step, frame " << frame;
    EXPECT_EQ(t.samples[2 * kStepFrames], 0) << "clear when the new scene has entered";
    // The last sample is frame 60, 24 frames after the new scene has entered, so a veil that came
    // back later would show.
    EXPECT_EQ(t.samples.back(), 0);
}

// Runs four changes in a row on one iris. Frames 1 to 18 close it, it stays shut up to frame 30,
// and from 31 it opens until it is put away at 48.
TEST_F(TransitionSceneChangeTest, IrisesCloseOverTheOldSceneAndOpenAMomentAfterTheNewOneHasEntered) {
    struct Case {
        const char* transition;
        std::size_t outlinePoints;
        float turn;
    };
    // Each runs on the iris the one before it left: the hexagon's turn stays.
    const std::vector<Case> cases{
        {"Spotlight", 30, 0}, {"StarSpotlight", 10, 0}, {"HexagonSpotlight", 6, 30}, {"Spotlight", 30, 30}};
    // The scenes swap roles after each change, so the four runs go from A to B and back twice, and
    // the trace lines looked for follow along.
    const char* from = "SceneA";
    const char* to = "SceneB";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transition);
        Scene::TransitionName(c.transition);
        trace().clear();
        Scene::ChangeTo(to);
        std::vector<float> opening{IrisOpening()};
        std::optional<int> left, entered;
        for (int frame = 1; frame <= 60; ++frame) {
            Frames(1);
            opening.push_back(IrisOpening());
            for (const auto& line : trace()) {
                if (!left && line == std::string(from) + ":OnLeaveScene") left = frame;
                if (!entered && line == std::string(to) + ":OnDidEnterScene") entered = frame;
            }
            // Shape and turn are looked at once per change, while the iris is closing. The mesh
            // has one vertex more than the outline, the centre.
            if (frame == 1) {
                EXPECT_EQ(GUISceneSpotlight::Spot()->GetComponent<MeshFilter>()->mesh->vertices.size(), c.outlinePoints + 1);
                EXPECT_FLOAT_EQ(GUISceneSpotlight::Spot()->transform()->localEulerAngles().z, c.turn);
            }
        }
        EXPECT_EQ(left, kStepFrames);
        // 18 + 18 + 12 = 48: the wait before opening counts as part of the in-step and delays the
        // entry line as well.
        EXPECT_EQ(entered, 2 * kStepFrames + kOpenDelayFrames) << "the in-step lasts its half plus 0.2 s";

        EXPECT_FLOAT_EQ(opening[0], 1) << "open over the whole view when the change starts";
        for (int frame = 1; frame <= kStepFrames; ++frame)
            EXPECT_NEAR(opening[frame], 1 - Easing::OutQuad(static_cast<float>(frame) / kStepFrames), 1e-4f)
                << "closing, frame " << frame;
        // Both ends are included: frame 18, where the closing arrives at 0, and frame 30, the last
        // one before the opening moves.
        for (int frame = kStepFrames; frame <= kStepFrames + kOpenDelayFrames; ++frame)
            EXPECT_EQ(opening[frame], 0) << "covered while the new scene enters, frame " << frame;
        // Ends at frame 47. At 48 the iris is inactive and reads as -1, not as the 1 the curve
        // would reach.
        for (int frame = 1; frame < kStepFrames; ++frame)
            EXPECT_NEAR(opening[kStepFrames + kOpenDelayFrames + frame], Easing::InQuad(static_cast<float>(frame) / kStepFrames),
                        1e-4f)
                << "opening, frame " << frame;
        EXPECT_EQ(opening[2 * kStepFrames + kOpenDelayFrames], -1) << "put away once fully open";
        std::swap(from, to);
    }
}

TEST_F(TransitionSceneChangeTest, CustomClosesAndOpensTheCustomSpot) {
    const Timeline t = Change("Custom", IrisOpening);
    EXPECT_EQ(t.left, kStepFrames);
    EXPECT_EQ(t.entered, 2 * kStepFrames + kOpenDelayFrames);
    EXPECT_EQ(GUISceneSpotlight::Spot(), GUISceneSpotlight::GetCustomSpot());
    // The middle of the closing, frame 9: 1 - 0.75 = 0.25 open. The middle of the opening, frame
    // 39, has the same 0.25 from InQuad.
    EXPECT_NEAR(t.samples[kStepFrames / 2], 1 - Easing::OutQuad(0.5f), 1e-4f);
    EXPECT_EQ(t.samples[kStepFrames], 0);
    EXPECT_NEAR(t.samples[kStepFrames + kOpenDelayFrames + kStepFrames / 2], Easing::InQuad(0.5f), 1e-4f);
    EXPECT_EQ(t.samples[2 * kStepFrames + kOpenDelayFrames], -1);
}

}  // namespace
