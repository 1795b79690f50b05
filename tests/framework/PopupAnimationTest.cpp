// The popup show and hide animations, on popups built from templates and shown by
// the screen manager, stepped frame by frame: where the content slides from and to,
// how it pops, the background, and that nothing is left waiting when an animation
// is cut short.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/CustomPopupAnimation.h"
#include "framework/PopupAnimation.h"
#include "framework/Scene.h"
#include "framework/TaskRunner.h"

using namespace engine;
using DIRECTION = PopupAnimation::DIRECTION;

namespace {

namespace fs = std::filesystem;

// Frame counts assume 60 steps a second: 0.7 * 60 = 42 for the show and 0.3 * 60 = 18 for the
// close.
constexpr int kShowFrames = 42;   // 0.7 s
constexpr int kCloseFrames = 18;  // 0.3 s
// Where the content lies in the templates. It is off zero on purpose of the checks: a slide that
// ended at the origin would be noticed.
constexpr Vector3 kRest{0, 0.5f, 0};
constexpr Color kVeil{0, 0, 0, 0.5f};

using scene_test::PopupTemplate;

using testing_support::ExpectVector;

class PopupAnimationTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        fs::create_directories(fs::path(dir) / "popups");
        Write("popups/SlidePopup.json",
              PopupTemplate("SlidePopup", R"({ "type": "PopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                               "bg": "@bg", "showDirection": "UP", "closeDirection": "DOWN" })"));
        Write("popups/PopPopup.json",
              PopupTemplate("PopPopup", R"({ "type": "CustomPopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                             "bg": "@bg:SpriteRenderer", "isWaitBgAni": true })"));
        // Sets neither a background nor `isWaitBgAni`, so it runs the pop with the component's
        // defaults.
        Write("popups/QuickPopPopup.json",
              PopupTemplate("QuickPopPopup", R"({ "type": "CustomPopupAnimation", "cam": "@cam:Camera", "target": "@content" })"));
        // The files above are new to the resources folder and must be found before the templates
        // are loaded.
        Resources::Rescan();
        Transform* popupRoot = GameObject::Find("PopupWnd")->transform();
        for (const char* name : {"SlidePopup", "PopPopup", "QuickPopPopup"}) {
            GameObject* popup = Instantiate(Resources::LoadTemplate(std::string("popups/") + name), popupRoot);
            ASSERT_NE(popup, nullptr) << name;
            popup->SetName(name);
        }
        EnterFirstScene();
        slide = Member("SlidePopup")->GetComponent<PopupAnimation>();
        pop = Member("PopPopup")->GetComponent<CustomPopupAnimation>();
        quickPop = Member("QuickPopPopup")->GetComponent<CustomPopupAnimation>();
        // A fatal failure in `SetUp` keeps gtest from running the test body, so the tests can use
        // these three pointers without checking them.
        ASSERT_NE(slide, nullptr);
        ASSERT_NE(pop, nullptr);
        ASSERT_NE(quickPop, nullptr);
    }

    void Write(const std::string& rel, const std::string& text) const { std::ofstream(fs::path(dir) / rel) << text; }
    GameObject* Child(const std::string& popup, const std::string& path) const {
        return Member(popup)->transform()->Find(path)->gameObject();
    }
    Vector3 ContentAt(const std::string& popup) const { return Child(popup, "content")->transform()->localPosition(); }
    Vector3 ContentScale(const std::string& popup) const { return Child(popup, "content")->transform()->localScale(); }
    bool Traced(const std::string& line) const {
        // Compares whole lines, so the popup's name and the event must both match exactly.
        for (const auto& l : scene_test::CurrentTrace())
            if (l == line) return true;
        return false;
    }
    // Frames stepped until the routine has ended; limit + 1 when it never does.
    int FramesUntilDone(const Coroutine& running, int limit = 120) {
        for (int frame = 0; frame <= limit; ++frame) {
            // The check comes before the step: a routine that has already ended, or an empty
            // handle, gives 0 without moving time on. A result of 1 means that the routine ended
            // during the first frame stepped here.
            if (!running || !running->IsRunning()) return frame;
            Frames(1);
        }
        return limit + 1;
    }
    // The popup switched on by hand, for driving its animation without the manager.
    void Activate(const std::string& popup) { Member(popup)->SetActive(true); }

    PopupAnimation* slide = nullptr;
    CustomPopupAnimation* pop = nullptr;
    CustomPopupAnimation* quickPop = nullptr;
};

TEST_F(PopupAnimationTest, TemplatesSetTheComponentsAndTheRestValuesAreTakenOnCreation) {
    // The template strings are resolved within the popup: "@cam:Camera" gives the component on the
    // child `cam`, and "@content" gives the child object itself.
    EXPECT_EQ(slide->Cam(), Child("SlidePopup", "cam")->GetComponent<Camera>());
    EXPECT_EQ(slide->Target(), Child("SlidePopup", "content"));
    EXPECT_EQ(slide->BG(), Child("SlidePopup", "bg"));
    EXPECT_EQ(slide->ShowDirection(), DIRECTION::UP);
    EXPECT_EQ(slide->CloseDirection(), DIRECTION::DOWN);
    EXPECT_FLOAT_EQ(slide->ShowDuration(), 0.7f);
    EXPECT_FLOAT_EQ(slide->CloseDuration(), 0.3f);
    EXPECT_EQ(slide->ShowEase(), Ease::OutElastic);
    EXPECT_EQ(slide->CloseEase(), Ease::InElastic);
    // The two adjusted times are worked out differently: for the show 0.7 * 0.625 = 0.4375, for
    // the close 0.3 + 0.3 * 0.625 = 0.4875. They serve as the periods of the elastic curves, so
    // making them alike would change the motion.
    EXPECT_FLOAT_EQ(slide->AdjustedShowTime(), 0.4375f);
    EXPECT_FLOAT_EQ(slide->AdjustedCloseTime(), 0.4875f) << "the duration plus 0.625 of it";
    ExpectVector(slide->originalPos, kRest, "rest position");
    const Camera* cam = slide->Cam();
    EXPECT_NEAR(slide->screenSize.y, 10, 1e-4f);
    // The size is in world units: the view is 10 high, and its width follows from the camera's
    // aspect.
    EXPECT_NEAR(slide->screenSize.x, 10 * cam->aspect(), 1e-4f);

    EXPECT_TRUE(pop->isWaitBgAni);
    EXPECT_FLOAT_EQ(pop->bgAniTime, 0.1f);
    // Here the background is the `SpriteRenderer` and not its object, as in the sliding animation,
    // because the pop fades its colour.
    EXPECT_EQ(pop->BG(), Child("PopPopup", "bg")->GetComponent<SpriteRenderer>());
    ExpectVector(pop->originalScale, {1, 1, 1}, "rest scale");
    EXPECT_FLOAT_EQ(pop->originalBGColor.a, kVeil.a);
    EXPECT_FALSE(quickPop->isWaitBgAni);
    EXPECT_EQ(quickPop->BG(), nullptr);
}

TEST_F(PopupAnimationTest, SlideComesInFromOneViewBeyondAnEdgeAndLeavesTowardsOne) {
    const float w = slide->screenSize.x, h = slide->screenSize.y;
    struct Case {
        DIRECTION direction;
        Vector3 showStart, closeEnd;
    };
    const std::vector<Case> cases{
        {DIRECTION::UP, {0, -h, 0}, {0, h, 0}},     {DIRECTION::DOWN, {0, h, 0}, {0, -h, 0}},
        {DIRECTION::LEFT, {w, 0, 0}, {-w, 0, 0}},   {DIRECTION::RIGHT, {-w, 0, 0}, {w, 0, 0}},
        {DIRECTION::NONE, kRest, kRest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        const bool moves = c.direction != DIRECTION::NONE;
        slide->ShowDirection(c.direction);
        slide->CloseDirection(c.direction);
        // Both the popup and the trace are reused by every case, so old lines must go or an
        // earlier enter event would satisfy the check below.
        trace().clear();

        ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
        EXPECT_TRUE(Child("SlidePopup", "bg")->activeSelf());
        // The content has to be outside the view before the first frame is drawn, or it would
        // flash at its resting place.
        ExpectVector(ContentAt("SlidePopup"), c.showStart, "before the first frame");
        const int showFrames = moves ? kShowFrames : 1;
        // Stopping one frame short and then stepping once more pins the exact frame on which the
        // show ends, not only that it does end.
        Frames(showFrames - 1);
        EXPECT_TRUE(Scene::IsPopupShowing());
        Frames(1);
        ExpectVector(ContentAt("SlidePopup"), kRest, "at the end of the show");
        EXPECT_FALSE(Scene::IsPopupShowing());
        EXPECT_TRUE(Traced("SlidePopup:OnDidEnterPopup"));

        ASSERT_TRUE(Scene::ClosePopup("SlidePopup", Value("x")));
        EXPECT_FALSE(Child("SlidePopup", "bg")->activeSelf()) << "the background goes at once";
        const int closeFrames = moves ? kCloseFrames : 1;
        Frames(closeFrames - 1);
        EXPECT_TRUE(Scene::IsPopupClosing());
        Frames(1);
        EXPECT_FALSE(Scene::IsPopupClosing());
        EXPECT_FALSE(Member("SlidePopup")->activeSelf());
        ExpectVector(ContentAt("SlidePopup"), c.closeEnd, "at the end of the close");
        Frames(10);
        // The close does not put the content back at rest; the next show sets its own starting
        // point.
        ExpectVector(ContentAt("SlidePopup"), c.closeEnd, "until the next show");
    }
}

TEST_F(PopupAnimationTest, SlideEasesElasticallyWithAmplitudePointEightAndTheAdjustedPeriods) {
    const float h = slide->screenSize.y;
    ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
    // The overshoot, the amplitude 0.8 and the period, in this order. The period is the adjusted
    // show time from the component.
    const EaseParams showCurve{kDefaultOvershoot, 0.8f, 0.4375f};
    for (int frame = 1; frame <= kShowFrames; ++frame) {
        Frames(1);
        const float eased = Easing::Evaluate(Ease::OutElastic, static_cast<float>(frame) / kShowFrames, 0.7f, showCurve);
        // The expected height runs from -h to the rest height: an eased value of 0 gives -10 and 1
        // gives -10 + 10.5 = 0.5. Checking each frame catches a wrong amplitude or period, which
        // the end points alone would not show.
        EXPECT_NEAR(ContentAt("SlidePopup").y, -h + (kRest.y + h) * eased, 1e-3f) << "show, frame " << frame;
    }
    ASSERT_TRUE(Scene::ClosePopup("SlidePopup"));
    const EaseParams closeCurve{kDefaultOvershoot, 0.8f, 0.4875f};
    for (int frame = 1; frame <= kCloseFrames; ++frame) {
        Frames(1);
        const float eased = Easing::Evaluate(Ease::InElastic, static_cast<float>(frame) / kCloseFrames, 0.3f, closeCurve);
        // The template closes DOWN, so the end is -h: 0.5 + (-10 - 0.5) * 1 = -10.
        EXPECT_NEAR(ContentAt("SlidePopup").y, kRest.y + (-h - kRest.y) * eased, 1e-3f) << "close, frame " << frame;
    }
}

TEST_F(PopupAnimationTest, RandomDirectionTravelsTheViewHeightUpOrDownAndItsWidthSideways) {
    const float w = slide->screenSize.x, h = slide->screenSize.y;
    // Vertical moves must use the height and sideways ones the width. Mixing them up would leave
    // the content partly in view or start it too far out.
    const std::vector<Vector3> candidates{{0, h, 0}, {0, -h, 0}, {-w, 0, 0}, {w, 0, 0}};
    auto isCandidate = [&](Vector3 p) {
        for (const auto& c : candidates)
            if (Vector3::Distance(p, c) < 1e-4f) return true;
        return false;
    };
    slide->ShowDirection(DIRECTION::RANDOM);
    slide->CloseDirection(DIRECTION::RANDOM);
    // `AnimateShow` is called directly here, without the screen manager that would otherwise
    // switch the popup on.
    Activate("SlidePopup");
    // A fixed seed makes the random directions the same on every run, so a failure can be
    // repeated.
    Random::Seed(7);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(isCandidate(slide->GetRandomDestination()));
        // The show and close accept an empty callback, as no one is waiting for their end.
        slide->AnimateShow(nullptr);
        // The starting point is applied within the call itself; no frame has been stepped yet.
        EXPECT_TRUE(isCandidate(ContentAt("SlidePopup"))) << "show " << i;
        Frames(kShowFrames);
        ExpectVector(ContentAt("SlidePopup"), kRest, "after show " + std::to_string(i));
        slide->AnimateClose(nullptr);
        Frames(kCloseFrames);
        EXPECT_TRUE(isCandidate(ContentAt("SlidePopup"))) << "close " << i;
    }
}

TEST_F(PopupAnimationTest, PopWaitsForTheBackgroundToFadeInThenGrowsSettlesAndRests) {
    ASSERT_TRUE(Scene::ShowPopup("PopPopup"));
    auto* bg = pop->BG();
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_EQ(bg->color.a, 0) << "the background starts transparent";
    EXPECT_FALSE(Child("PopPopup", "content")->activeSelf()) << "the content starts hidden";

    // The timeline in seconds: 0.1 background, 0.12 to 102 %, 0.08 to 99 %, 0.05 to 100 %.
    auto expectedScale = [](float t) {
        // Neighbouring pieces meet at the same value, 1.02 at 0.22 s and 0.99 at 0.30 s, so a time
        // rounded to either side of a boundary gives the same scale. At 0.35 s the last piece
        // gives 0.99 + 0.01 = 1.
        if (t < 0.22f) return 1 + 0.02f * Easing::OutQuart((t - 0.1f) / 0.12f);
        if (t < 0.30f) return 1.02f - 0.03f * Easing::OutQuart((t - 0.22f) / 0.08f);
        return 0.99f + 0.01f * Easing::OutQuad((t - 0.30f) / 0.05f);
    };
    for (int frame = 1; frame <= 21; ++frame) {
        Frames(1);
        const float t = static_cast<float>(frame) / 60;
        // The fade lasts 0.1 s, or 6 frames. Up to frame 5 only the veil changes; at frame 3, for
        // example, its alpha is 0.5 * 0.75 = 0.375. The content is switched on in frame 6.
        if (frame < 6) {
            EXPECT_NEAR(bg->color.a, kVeil.a * Easing::OutQuad(t / 0.1f), 1e-4f) << "frame " << frame;
            EXPECT_FALSE(Child("PopPopup", "content")->activeSelf()) << "frame " << frame;
            continue;
        }
        EXPECT_FLOAT_EQ(bg->color.a, kVeil.a) << "frame " << frame;
        EXPECT_TRUE(Child("PopPopup", "content")->activeSelf()) << "frame " << frame;
        const Vector3 s = ContentScale("PopPopup");
        EXPECT_NEAR(s.x, expectedScale(t), 1e-3f) << "frame " << frame;
        EXPECT_NEAR(s.y, expectedScale(t), 1e-3f) << "frame " << frame;
        EXPECT_EQ(s.z, 1) << "depth is never scaled";
        // The screen manager stays busy until the last frame of the timeline, 0.35 s * 60 = 21,
        // and is free in that same frame.
        EXPECT_EQ(Scene::IsPopupShowing(), frame < 21) << "frame " << frame;
    }
    ExpectVector(ContentScale("PopPopup"), {1, 1, 1}, "at rest");
    ExpectVector(ContentAt("PopPopup"), kRest, "in place");
}

TEST_F(PopupAnimationTest, PopWithoutBackgroundShowsTheContentAtOnceAndEndsAfterAQuarterSecond) {
    ASSERT_TRUE(Scene::ShowPopup("QuickPopPopup"));
    Frames(1);
    EXPECT_TRUE(Child("QuickPopPopup", "content")->activeSelf());
    // The pop starts without a background phase, so the first frame already shows growth.
    EXPECT_GT(ContentScale("QuickPopPopup").x, 1);
    // 1 + 13 = 14 frames, one short of 0.25 s * 60 = 15; the single step that follows has to end
    // the show.
    Frames(13);
    EXPECT_TRUE(Scene::IsPopupShowing());
    Frames(1);
    EXPECT_FALSE(Scene::IsPopupShowing());
    ExpectVector(ContentScale("QuickPopPopup"), {1, 1, 1}, "at rest");
}

TEST_F(PopupAnimationTest, PopHideEndsOnTheNextUpdateLeavingTheContentAsItIs) {
    ASSERT_TRUE(Scene::ShowPopup("PopPopup"));
    Frames(21);
    ASSERT_FALSE(Scene::IsPopupShowing());
    // An unusual scale serves as a marker: a close that animated or reset the content would change
    // it.
    Child("PopPopup", "content")->transform()->SetLocalScale({0.9f, 0.9f, 1});
    trace().clear();
    ASSERT_TRUE(Scene::ClosePopup("PopPopup", Value(3)));
    // The popup must not be switched off inside the call; that happens in the update that follows,
    // together with the leave event.
    EXPECT_TRUE(Member("PopPopup")->activeSelf());
    Frames(1);
    EXPECT_FALSE(Member("PopPopup")->activeSelf());
    EXPECT_TRUE(Traced("PopPopup:OnLeavePopup"));
    ExpectVector(ContentScale("PopPopup"), {0.9f, 0.9f, 1}, "nothing moves on close");
    ExpectVector(ContentAt("PopPopup"), kRest, "nothing moves on close");
}

TEST_F(PopupAnimationTest, CloseIsRefusedWhileTheShowAnimationRuns) {
    ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
    Frames(10);
    // Drops earlier messages, so the one found below can come only from the refused close.
    log.Clear();
    EXPECT_FALSE(Scene::ClosePopup("SlidePopup"));
    EXPECT_TRUE(log.Contains("Scene.ClosePopup : Another popup is showing."));
    EXPECT_TRUE(Member("SlidePopup")->activeSelf());
    EXPECT_EQ(Scene::CurrentPopup(), Member("SlidePopup"));
    // The refusal must not disturb the running show: with the 10 frames above, the remaining 32
    // bring it to its normal end.
    Frames(kShowFrames - 10);
    ExpectVector(ContentAt("SlidePopup"), kRest, "the show went on to its end");
    EXPECT_TRUE(Scene::ClosePopup("SlidePopup"));
}

TEST_F(PopupAnimationTest, PopupDeactivatedMidwayEndsItsAnimationAndShowsCleanlyNextTime) {
    struct Case {
        const char* popup;
        int stopAt;
    };
    // The stops fall in different phases: the slide under way at frame 10, the pop at frame 3
    // while its background is still fading and the content is hidden, and the pop at frame 10
    // while the content is growing.
    for (const Case c : {Case{"SlidePopup", 10}, Case{"PopPopup", 3}, Case{"PopPopup", 10}}) {
        SCOPED_TRACE(std::string(c.popup) + " at frame " + std::to_string(c.stopAt));
        auto* handler = Member(c.popup)->GetComponent<IAnimationHandler>();
        // The running tweens are looked up by an id made from the `Behaviour`, while the component
        // was found through its animation interface, so it has to be cast across.
        auto* behaviour = dynamic_cast<Behaviour*>(handler);
        Activate(c.popup);
        // Run on the task runner, which outlives the popup: only the animation can end it.
        Coroutine running = TaskManager::StartRoutine(handler->CoShowAnimation());
        Frames(c.stopAt);
        ASSERT_TRUE(running->IsRunning());
        Member(c.popup)->SetActive(false);
        EXPECT_EQ(FramesUntilDone(running), 1) << "released at its next check";
        // Ending the routine is not enough: a tween left behind would go on moving the content of
        // a popup that is off.
        EXPECT_FALSE(Tween::IsTweening(TweenId(behaviour)));
        const Vector3 stoppedAt = ContentAt(c.popup);
        Frames(5);
        ExpectVector(ContentAt(c.popup), stoppedAt, "nothing moves while the popup is off");

        // The content was left half way, or hidden in the case of the early pop, so the new show
        // has to set position, scale and active state again itself.
        ASSERT_TRUE(Scene::ShowPopup(c.popup));
        // The 42 frames are enough for both kinds, since the pop needs only 21.
        Frames(kShowFrames);
        EXPECT_FALSE(Scene::IsPopupShowing());
        ExpectVector(ContentAt(c.popup), kRest, "a later show runs in full");
        ExpectVector(ContentScale(c.popup), {1, 1, 1}, "a later show runs in full");
        EXPECT_TRUE(Child(c.popup, "content")->activeSelf());
        ASSERT_TRUE(Scene::ClosePopup(c.popup));
        Frames(kCloseFrames);
    }
}

TEST_F(PopupAnimationTest, ScreenManagerGoesOnWhenItsPopupIsSwitchedOffDuringTheShow) {
    ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
    Frames(10);
    // This time the show was started by the screen manager, which waits for it; if the wait were
    // never released, it would count as showing for good and turn away later calls.
    Member("SlidePopup")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Scene::IsPopupShowing());
    EXPECT_FALSE(Tween::IsTweening(TweenId(slide)));
}

TEST_F(PopupAnimationTest, ANewShowReleasesWhoeverWaitedForTheOneItReplaces) {
    Activate("SlidePopup");
    Coroutine first = TaskManager::StartRoutine(slide->CoShowAnimation());
    Frames(5);
    // The second show starts on the same component while the first is 5 frames in, and it takes
    // over the content at once.
    Coroutine second = TaskManager::StartRoutine(slide->CoShowAnimation());
    ExpectVector(ContentAt("SlidePopup"), {0, -slide->screenSize.y, 0}, "the new show starts over");
    EXPECT_EQ(FramesUntilDone(first), 1) << "released at its next check";
    // The line above already stepped one frame while waiting for the first routine, so 41 of the
    // 42 frames remain.
    EXPECT_EQ(FramesUntilDone(second), kShowFrames - 1);
    ExpectVector(ContentAt("SlidePopup"), kRest, "at rest");
}

TEST_F(PopupAnimationTest, ShowEndingFarFromRestReportsTwoFramesLate) {
    Activate("QuickPopPopup");
    struct Case {
        const char* label;
        Vector3 pushedTo;  // where something else puts the content during the show
        int reportedAt;
        bool logged;
    };
    // A tenth of the view's diagonal is about 1.15 units.
    const std::vector<Case> cases{{"left alone", kRest, 15, false},
                                  {"half a unit off", {0, 1, 0}, 15, false},
                                  {"pushed far off", {0, 3, 0}, 17, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        int reported = -1;
        int frame = 0;
        // The callback reads `frame` by reference while the loop below is running, so `reported`
        // holds the number of the step in which it was called, or -1 if it never was.
        quickPop->AnimateShow([&] { reported = frame; });
        for (frame = 1; frame <= 25; ++frame) {
            // The pop changes only the scale, so a position set in the middle of it is still there
            // when the show ends and the distance is checked.
            if (frame == 5) Child("QuickPopPopup", "content")->transform()->SetLocalPosition(c.pushedTo);
            Frames(1);
        }
        EXPECT_EQ(reported, c.reportedAt);
        EXPECT_EQ(log.Contains("FIXME : PopupAnimation Wait 2 frame"), c.logged);
    }
}

}  // namespace
