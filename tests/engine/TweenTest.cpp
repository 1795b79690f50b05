/*
 * Exercises single tweens: start and end values, delays, loops, time scales, lookup by id or
 * target, and what happens when a target or the whole engine goes away. Each test makes its
 * objects, starts tweens through the static Tween functions and steps the engine with Frames(n) at
 * 60 frames a second, so 0.5 s is 30 frames. Values on the way are compared with a tolerance, end
 * values mostly exactly. Tweens are registered in state shared by the running engine, which is why
 * several tests finish by checking that ActiveCount() is back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Things with a colour: through accessors, or a field as renderers have it.
class Tint : public Component {
public:
    Color color() const { return current; }
    void SetColor(Color c) { current = c; }
    Color current = Color::white();
};
// Has no accessors, so a colour tween must read and write the member itself.
class Painted : public Component {
public:
    Color color = Color::white();
};

// Adds nothing of its own; it gives the tests a component to use as a tween's target or as an id.
class Host : public Behaviour {};

class TweenTest : public testing_support::EngineTest {
protected:
    Transform* MakeObject(const std::string& name = "obj", Vector3 local = {}) {
        auto* g = new GameObject(name);
        g->transform()->SetLocalPosition(local);
        return g->transform();
    }
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndValueInTheFrameItsDurationElapses) {
    Transform* t = MakeObject();
    const Vector3 to{0.1f, 0.7f, -3.3f};
    int completions = 0;
    int completedFrame = 0;
    Tween::Move(t, to, 0.5f).OnComplete([&] {
        ++completions;
        completedFrame = Time::frameCount();
    });
    // Covers frames 1 to 29, each against the eased fraction of the way from the origin. In frame
    // 15, OutQuad(0.5) is 0.75, so x should be 0.075. The inequality makes sure the end is not
    // reached a frame early.
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        const float eased = Easing::OutQuad(frame / 30.0f);  // the default ease
        ExpectVec(t->position(), to * eased, 1e-5f);
        ASSERT_NE(t->position(), to) << "frame " << frame;
    }
    Frames(1);
    EXPECT_EQ(t->position(), to) << "bit-exact end value";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedFrame, 30);
    // Running past the end shows that the finished tween has left the active list and does not
    // complete a second time.
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// A behaviour that starts a tween and a wait of the same length in its first Update.
class TweenAndWait : public Behaviour {
public:
    std::vector<std::string> trace;
    void Update() override {
        // Lets exactly one frame through, so one tween and one wait begin at the same moment and
        // their ends can be compared.
        if (Time::frameCount() != 2) return;
        Tween::LocalMoveX(transform(), 1, 0.25f).OnComplete([this] { Note("tween-done"); });
        StartCoroutine(Wait());
    }
    Routine Wait() {
        co_yield WaitForSeconds{0.25f};
        // Puts x in the note to show that the tween's last write came before this routine resumed;
        // std::to_string prints six decimals, hence 1.000000 in the expected text.
        Note("wait-done x=" + std::to_string(transform()->localPosition().x));
    }
    void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

TEST_F(TweenTest, TweenMadeInUpdateEndsInTheFrameAWaitOfItsLengthEnds) {
    auto* host = (new GameObject("host"))->AddComponent<TweenAndWait>();
    Frames(2);
    EXPECT_EQ(host->transform()->localPosition().x, 0) << "a tween does not move in the frame it was made";
    // 15 frames are 0.25 s, counted from the frame after the one that made the tween. The order in
    // the trace matters as well: the tween's callback comes before the waiting routine goes on.
    Frames(15);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"tween-done@17", "wait-done x=1.000000@17"}))
        << "17 = frame 2 + 0.25 s at 60 frames a second; the tween's end is seen by the routine";
}

TEST_F(TweenTest, DelayedStartTakesItsStartValuesAfterTheDelay) {
    Transform* t = MakeObject();
    int started = 0;
    // The delay takes 6 frames. Until it is over the tween neither writes nor reads its target, so
    // the move to 5 in frame 3 stands and becomes the start value: 5 + 2 = 7. A start value read
    // at creation would give 2.
    Tween::LocalMoveX(t, 2, 0.5f).SetRelative().SetDelay(0.1f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    Frames(3);
    t->SetLocalPosition({5, 0, 0});  // moved while the tween waits
    Frames(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t->localPosition().x, 5);
    Frames(1);  // 0.1 s
    EXPECT_EQ(started, 1);
    Frames(30);
    EXPECT_EQ(t->localPosition().x, 7) << "relative to where it was when it started";
}

TEST_F(TweenTest, FromTweensJumpToTheGivenValueAndReturnToTheCurrentOne) {
    struct Case {
        const char* name;
        bool relative;
        Vector3 firstValue;
    };
    // The object stands at 1. Absolute, the tween runs from 3 back to 1; relative, the given 3 is
    // added to the current value and it runs from 4 back to 1.
    const Case cases[] = {{"absolute", false, {3, 0, 0}}, {"relative", true, {4, 0, 0}}};
    for (const auto& c : cases) {
        Transform* t = MakeObject(c.name, {1, 0, 0});
        Tween::LocalMove(t, {3, 0, 0}, 0.5f).From().SetRelative(c.relative);
        Frames(1);
        // One frame of the default ease already covers about 6.6% of the way: 3 has come down to
        // about 2.87 and 4 to about 3.80. That is why the tolerance is as wide as 0.3.
        ExpectVec(t->localPosition(), c.firstValue, 0.3f);
        EXPECT_GT(t->localPosition().x, 2.5f) << c.name;
        Frames(29);
        EXPECT_EQ(t->localPosition(), (Vector3{1, 0, 0})) << c.name;
    }
}

TEST_F(TweenTest, LoopsEndWhereTheirLastCycleEnds) {
    struct Case {
        int loops;
        LoopType type;
        float midSecondCycle;  // x at 0.75 s
        int endFrame;
        float endX;
    };
    // Yoyo turns round on every second cycle, so three cycles end at the far end, x = 1, and two
    // end back at 0. Restart repeats the same way out and ends at 1 for any count.
    const Case cases[] = {
        {3, LoopType::Yoyo, 0.5f, 90, 1},
        {2, LoopType::Yoyo, 0.5f, 60, 0},
        {2, LoopType::Restart, 0.5f, 60, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        Transform* t = MakeObject();
        int completions = 0;
        Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Frames(30);
        // Frame 30 is the boundary between two cycles. Restart already shows the start of the next
        // cycle here, while yoyo shows its turning point.
        EXPECT_NEAR(t->localPosition().x, c.type == LoopType::Yoyo ? 1.0f : 0.0f, 1e-4f);
        Frames(15);
        EXPECT_NEAR(t->localPosition().x, c.midSecondCycle, 1e-4f);
        // 45 frames have passed, so this stops one frame short of the end: 45 + 44 = 89 for the
        // 90-frame case. The next single frame must then bring both the end value and the
        // completion.
        Frames(c.endFrame - 46);
        EXPECT_EQ(completions, 0) << c.loops;
        Frames(1);
        EXPECT_EQ(t->localPosition().x, c.endX) << c.loops;
        EXPECT_EQ(completions, 1);
        t->SetLocalPosition({});
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    Transform* t = MakeObject();
    int completions = 0, kills = 0;
    auto h = Tween::LocalRotate(t, {0, 0, -360}, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; })
                 .OnKill([&] { ++kills; });
    // 615 frames are ten full turns and a quarter, which leaves the angle at a quarter of -360.
    Frames(60 * 10 + 15);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(t->localEulerAngles().z, -90, 1e-2f);
    // Kill without completing keeps the value where it is and calls OnKill but not OnComplete.
    h.Kill();
    Frames(1);
    EXPECT_NEAR(t->localEulerAngles().z, -90, 1e-2f) << "killed where it stood";
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, RotationTurnsBeyondAFullCircle) {
    Transform* absolute = MakeObject("absolute");
    Transform* relative = MakeObject("relative");
    relative->SetLocalEulerAngles({0, 0, 90});
    // Angles are interpolated as plain numbers, neither wrapped to one circle nor sent the shorter
    // way round. Halfway, the absolute turn stands at -360 and the relative one at 90 + 180 = 270;
    // treated as orientations, both turns would have nowhere to go.
    Tween::LocalRotate(absolute, {0, 0, -720}, 1).SetEase(Ease::Linear);
    Tween::LocalRotate(relative, {0, 0, 360}, 1).SetEase(Ease::Linear).SetRelative();
    Frames(30);
    EXPECT_NEAR(absolute->localEulerAngles().z, -360, 1e-2f);
    EXPECT_NEAR(relative->localEulerAngles().z, 270, 1e-2f);
    Frames(30);
    EXPECT_EQ(absolute->localEulerAngles().z, -720);
    EXPECT_EQ(relative->localEulerAngles().z, 450);
}

TEST_F(TweenTest, SingleAxisTweensOfOnePropertyRunSideBySide) {
    Transform* t = MakeObject();
    Tween::ScaleX(t, 2, 0.5f);
    // Ends in frame 15 while the x tween goes on to frame 30. Each may write only its own axis: if
    // ScaleX put back the whole vector it started from, y would drop to 1 again.
    Tween::ScaleY(t, 3, 0.25f);
    Tween::LocalMoveZ(t, -5, 0.5f);
    Frames(30);
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(t->localPosition(), (Vector3{0, 0, -5}));
}

TEST_F(TweenTest, ColourAndAlphaOfAColourTarget) {
    auto* g = new GameObject("sprite");
    auto* tint = g->AddComponent<Tint>();
    Tween::Color(tint, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(tint->current.g, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(tint->current, (Color{1, 0, 0, 1}));
    // Fade changes alpha alone, so the red reached by the first tween has to survive it.
    Tween::Fade(tint, 0, 0.25f);
    auto* painted = g->AddComponent<Painted>();
    Tween::Color(painted, Color{0, 0, 1, 0.5f}, 0.25f);
    Frames(15);
    EXPECT_EQ(tint->current, (Color{1, 0, 0, 0}));
    EXPECT_EQ(painted->color, (Color{0, 0, 1, 0.5f}));
}

TEST_F(TweenTest, PathPassesThroughEveryPointAndEndsOnTheLast) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(type == PathType::Linear ? "linear" : "Catmull-Rom");
        Transform* t = MakeObject("path", {9, 9, 9});
        // The path begins at its own first point and not at the object's position, so the object
        // leaves {9, 9, 9} in the first frame.
        Tween::LocalPath(t, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1, type).SetEase(Ease::Linear);
        Frames(1);
        ExpectVec(t->localPosition(), {0, 0, 0}, 0.1f);
        // Frame 15 is a quarter of the time. With two segments of equal length that is the middle
        // of the first one, {0.5, 0.5, 0} on the straight line, and frame 30 falls on the middle
        // point for both path types.
        Frames(14);
        if (type == PathType::Linear)
            ExpectVec(t->localPosition(), {0.5f, 0.5f, 0}, 1e-3f);
        else
            EXPECT_GT(t->localPosition().y, t->localPosition().x) << "the curve bulges outside the straight line";
        Frames(15);
        ExpectVec(t->localPosition(), {1, 1, 0}, 1e-3f);
        Frames(30);
        EXPECT_EQ(t->localPosition(), (Vector3{2, 0, 0}));
    }
}

TEST_F(TweenTest, UnscaledAndFasterTweensIgnoreOrOutpaceTheTimeScale) {
    Transform* scaled = MakeObject("scaled");
    Transform* unscaled = MakeObject("unscaled");
    Transform* fast = MakeObject("fast");
    Tween::LocalMoveX(scaled, 1, 0.5f);
    Tween::LocalMoveX(unscaled, 1, 0.5f).SetUpdate(true);
    // Takes two tween seconds per real second and disregards the global scale, so its 0.5 s are
    // over in 15 frames.
    Tween::LocalMoveX(fast, 1, 0.5f).SetTimeScale(2).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_EQ(scaled->localPosition().x, 0);
    EXPECT_EQ(fast->localPosition().x, 1);
    Frames(15);
    EXPECT_EQ(unscaled->localPosition().x, 1);
    Time::SetTimeScale(1);
    // The scaled tween gained no time during the 30 frames at scale 0 and still needs its full 0.5
    // s after the scale is back at 1.
    Frames(30);
    EXPECT_EQ(scaled->localPosition().x, 1);
}

TEST_F(TweenTest, KillAndCompleteFindTweensByIdOrTarget) {
    // a.x has the id "slide", a.y none, b.x the owner component's identity; each
    // case acts halfway through, then the tweens run a second more.
    struct Case {
        const char* name;
        // Returns how many tweens the call found, which can differ from the completions: a.y is
        // found too but has no callback to count.
        std::function<int(Transform* a, Component* owner)> act;
        int found;
        Vector3 end;  // a.x, a.y, b.x
        int completions;
    };
    // A killed tween stays at 0.5 and counts no completion, while those left alone run on to 1.
    // Killing by target a stops a.x and a.y, so only b.x completes. Having an id does not hide a
    // tween from a search by target, and an object passed to Kill matches both as an id and as a
    // target.
    const Case cases[] = {
        {"kill by text id", [](Transform*, Component*) { return Tween::Kill("slide"); }, 1, {0.5f, 1, 1}, 1},
        {"complete by text id", [](Transform*, Component*) { return Tween::Complete("slide"); }, 1, {1, 1, 1}, 2},
        {"kill by object id", [](Transform*, Component* o) { return Tween::Kill(o); }, 1, {1, 1, 0.5f}, 1},
        {"kill by target", [](Transform* a, Component*) { return Tween::KillTarget(a); }, 2, {0.5f, 0.5f, 1}, 1},
        {"kill by an object that is a target", [](Transform* a, Component*) { return Tween::Kill(a); }, 2,
         {0.5f, 0.5f, 1}, 1},
        {"complete by target", [](Transform* a, Component*) { return Tween::CompleteTarget(a); }, 2, {1, 1, 1}, 2},
        {"kill all", [](Transform*, Component*) { return Tween::KillAll(); }, 3, {0.5f, 0.5f, 0.5f}, 0},
        {"complete all", [](Transform*, Component*) { return Tween::CompleteAll(); }, 3, {1, 1, 1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* a = MakeObject("a");
        Transform* b = MakeObject("b");
        Component* owner = (new GameObject("owner"))->AddComponent<Host>();
        int completions = 0;
        Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear).SetId("slide").OnComplete([&] { ++completions; });
        Tween::LocalMoveY(a, 1, 1).SetEase(Ease::Linear);
        Tween::LocalMoveX(b, 1, 1).SetEase(Ease::Linear).SetId(owner).OnComplete([&] { ++completions; });
        Frames(30);
        EXPECT_EQ(c.act(a, owner), c.found) << c.name;
        Frames(60);
        ExpectVec({a->localPosition().x, a->localPosition().y, b->localPosition().x}, c.end);
        EXPECT_EQ(completions, c.completions) << c.name;
        // Also a condition for the next case: a leftover tween would add to the counts expected of
        // KillAll and CompleteAll.
        EXPECT_EQ(Tween::ActiveCount(), 0) << c.name;
    }
}

TEST_F(TweenTest, DestroyedTargetSilentlyEndsItsTweensWithoutTouchingIt) {
    auto* g = new GameObject("doomed");
    auto* host = g->AddComponent<Host>();
    int writes = 0, completions = 0;
    float value = 0;
    auto bound = Tween::To(
                     host, [&] { return value; },
                     [&](float v) {
                         ++writes;
                         value = v;
                     },
                     1, 1)
                     .OnComplete([&] { ++completions; });
    // Counts its kill in completions as well, so the single check for 0 below covers both kinds of
    // callback.
    auto moved = Tween::LocalMoveX(g->transform(), 1, 1).OnKill([&] { ++completions; });
    // Taken while the target is alive. The waiter must be released although no callback runs, or a
    // routine waiting on it would never go on.
    auto done = bound.WaitForCompletion();
    Frames(10);
    const int writesBefore = writes;
    DestroyImmediate(g);
    Frames(60);
    EXPECT_EQ(writes, writesBefore) << "no write after the target died";
    EXPECT_EQ(completions, 0) << "neither completion nor kill callbacks";
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(moved.IsActive());
    EXPECT_TRUE(done->isDone()) << "a waiter is released";
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Completing through a handle whose tween has already ended must do nothing, above all not
    // call the setter.
    bound.Complete();
    EXPECT_EQ(writes, writesBefore);
}

TEST_F(TweenTest, DeferredDestroyEndsTheTweenOnceTheFrameIsOver) {
    Transform* t = MakeObject("doomed");
    // Once the object is gone t must not be used again; ref turns false at that point and can
    // still be asked.
    Ref<Transform> ref(t);
    auto h = Tween::LocalMoveX(t, 1, 1);
    Frames(5);
    Destroy(t->gameObject());
    // Destroy only takes effect at the end of this frame. The tween finds its target missing on
    // its next step, which is why one more frame runs before the handle is checked.
    Frames(1);
    EXPECT_FALSE(ref);
    Frames(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::KillTarget(nullptr), 0);
}

class Awaiter : public Behaviour {
public:
    // 0 means not resumed yet, as frames count from 1.
    int resumedFrame = 0;
    // Takes the handle by value so that the coroutine frame holds its own copy; a reference could
    // outlive the caller's handle while the routine is suspended.
    Routine AwaitTween(TweenHandle tween) {
        co_yield tween.WaitForCompletion();
        resumedFrame = Time::frameCount();
    }
};

TEST_F(TweenTest, RoutineAwaitingATweenResumesInTheFrameItCompletes) {
    auto* awaiter = (new GameObject("awaiter"))->AddComponent<Awaiter>();
    int completedFrame = 0;
    // Delay and duration add up to 0.5 s, so the end falls in frame 30. The routine begins to wait
    // while the tween is still in its delay.
    auto tween = Tween::LocalMoveX(awaiter->transform(), 1, 0.3f).SetDelay(0.2f).OnComplete([&] {
        completedFrame = Time::frameCount();
    });
    awaiter->StartCoroutine(awaiter->AwaitTween(tween));
    Frames(29);
    EXPECT_EQ(awaiter->resumedFrame, 0);
    Frames(1);
    EXPECT_EQ(completedFrame, 30);
    EXPECT_EQ(awaiter->resumedFrame, 30);
}

TEST_F(TweenTest, TweenHeldByItsOwnCallbackIsFreedOnceItEnds) {
    for (bool kill : {false, true}) {
        Transform* t = MakeObject();
        auto h = Tween::LocalMoveX(t, 1, 0.1f);
        // The tween's core now holds callbacks that hold handles to that same core. Such a cycle
        // never frees itself, so the callbacks must be dropped when the tween ends, whether it
        // completes or is killed.
        h.OnComplete([h] {}).OnKill([h] {});
        // A weak pointer watches the core without keeping it alive; it has to be taken before h is
        // cleared below.
        std::weak_ptr<detail::TweenCore> watch = h.Core();
        if (kill) h.Kill();
        h = {};
        // More than the 6 frames the tween lasts, so the uncancelled one has ended by then.
        Frames(10);
        EXPECT_TRUE(watch.expired()) << (kill ? "killed" : "completed");
    }
}

TEST_F(TweenTest, ZeroDurationTweenEndsAtItsFirstStep) {
    Transform* t = MakeObject();
    int completions = 0;
    // Endless loops of no length could never use up a frame's time, so the zero duration has to
    // win over SetLoops(-1) and end the tween with one completion.
    Tween::LocalMove(t, {1, 2, 3}, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MissingTargetGivesAHandleThatIgnoresEverything) {
    LogCapture log;
    // A null target gives an empty handle, yet the chained setters must still work on it. FAIL()
    // in the callback makes the test fail if Complete() below reaches it.
    auto h = Tween::Move(nullptr, {1, 1, 1}, 1).SetDelay(1).OnComplete([] { FAIL(); });
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsActive());
    h.Complete();
    EXPECT_TRUE(log.Contains("no target"));
}

}  // namespace

// Outside the fixture: tweens of one engine must not reach into the next one.
TEST(TweenEngineTest, TweensDieWithTheEngineThatRanThem) {
    Log::SetStderr(false);
    int writes = 0;
    {
        // The inner scope destroys this engine with its tween only 2 frames into a 1 s run, so
        // there is unfinished work that could leak into the next engine.
        auto first = std::make_unique<Engine>();
        Tween::To([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1);
        first->RunFrames(2);
    }
    const int before = writes;
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    second->RunFrames(5);
    EXPECT_EQ(writes, before);
    float value = 0;
    // Started only once the second engine exists, as that is the one to drive it; 0.1 s are the 6
    // frames run below.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f);
    second->RunFrames(6);
    EXPECT_EQ(value, 1) << "the next engine drives its own tweens";
    // The setting is global to the process, so it is turned back on for the tests that follow.
    Log::SetStderr(true);
}
