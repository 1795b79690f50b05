/*
 * Drives tween sequences frame by frame and checks when their steps run, where their tweens start
 * from, and what looping, completing, killing or destroying a part does to the rest. Frames(n)
 * advances the engine at 60 frames a second, so 0.5 s is 30 frames. Callbacks made by Mark() write
 * their name and the current frame into the fixture's trace, which lets one comparison check both
 * order and timing. Sequences are built up between frames, because once one has started it takes
 * no more steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

class TweenSequenceTest : public testing_support::EngineTest {
protected:
    Transform* MakeObject(const std::string& name = "obj") { return (new GameObject(name))->transform(); }
    // Gives a callback that appends for example "tick@6" to trace when it runs in frame 6; the
    // frame is read at the call, not when the callback is made.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { trace.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
    Trace trace;
};

TEST_F(TweenSequenceTest, CallbacksAndPlacedTweensRunInTheFramesTheTimelineReachesThem) {
    Transform* a = MakeObject("a");
    Transform* b = MakeObject("b");
    // Before the prepend, the callback and both moves sit at 0.1 s, because Join places b where a
    // starts rather than where it ends. Once shifted, b runs from 0.2 s to 0.45 s and so ends in
    // frame 27. The sequence's own OnStart does not wait for the leading intervals and fires in
    // frame 1.
    Tween::Sequence()
        .AppendInterval(0.1f)
        .AppendCallback(Mark("callback"))
        .Append(Tween::LocalMoveX(a, 1, 0.5f).OnStart(Mark("a-start")).OnComplete(Mark("a-done")))
        .Join(Tween::LocalMoveX(b, 1, 0.25f).OnComplete(Mark("b-done")))
        .InsertCallback(0.25f, Mark("inserted"))
        .PrependInterval(0.1f)
        .OnStart(Mark("start"))
        .OnComplete(Mark("done"));
    Frames(60);
    // Everything moved 0.1 s later: callback at 0.2 s (frame 12), the joined moves
    // from 0.2 s, the inserted callback at 0.35 s, the end at 0.7 s.
    EXPECT_EQ(trace, (Trace{"start@1", "callback@12", "a-start@12", "inserted@21", "b-done@27", "a-done@42",
                            "done@42"}));
    EXPECT_EQ(a->localPosition().x, 1);
    EXPECT_EQ(b->localPosition().x, 1);
}

TEST_F(TweenSequenceTest, TweensTakeTheirStartValuesWhenTheSequenceStarts) {
    // A fade-in after a step that sets the volume still fades from the volume the
    // source had when the sequence started.
    float volume = 0;
    Tween::Sequence()
        .AppendInterval(0.5f)
        .AppendCallback([&] { volume = 1; })
        .Append(Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1, 0.5f).SetEase(Ease::Linear));
    // Frame 30 is 0.5 s: the callback sets 1, then the tween begins and writes its start value 0
    // over it. Had the tween read the volume only now, it would run from 1 to 1 and still show 1
    // in frame 45.
    Frames(30);
    EXPECT_NEAR(volume, 0, 1e-4f) << "the step's volume was overwritten by the tween's start value";
    Frames(15);
    EXPECT_NEAR(volume, 0.5f, 1e-4f);
}

TEST_F(TweenSequenceTest, ChainedMovesOfOneObjectRunOnFromEachOther) {
    Transform* t = MakeObject();
    Tween::Sequence()
        .Append(Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(t, 0, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(t, 0.5f, 0.5f).SetEase(Ease::Linear).SetRelative());
    // Building the sequence writes nothing to the target; the first change comes with the first
    // frame.
    EXPECT_EQ(t->localPosition().x, 0);
    Frames(15);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    // Frame 45 is halfway through the second move. From the first move's end it runs 1 to 0 and
    // shows 0.5; from the position at the sequence's start it would run 0 to 0 and show 0.
    Frames(30);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f) << "the second move starts from the first one's end";
    Frames(45);
    EXPECT_EQ(t->localPosition().x, 0.5f) << "relative to the second move's end";
}

TEST_F(TweenSequenceTest, LoopingSequenceRepeatsItsStepsEveryCycle) {
    Transform* t = MakeObject();
    int completions = 0;
    Tween::Sequence()
        .Append(Tween::LocalMoveX(t, 1, 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, Mark("tick"))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // One cycle is 0.2 s, or 12 frames, so frame 18 is the middle of the second cycle. The
    // callback 0.1 s into each cycle falls in frames 6, 18 and 30, and the whole ends in frame 36
    // with a single completion.
    Frames(18);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f) << "the second cycle starts again from the start";
    Frames(18);
    EXPECT_EQ(trace, (Trace{"tick@6", "tick@18", "tick@30"}));
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, CompleteRunsThePendingStepsKillRunsNone) {
    // The complete case has to come first: its expected stamps say frame 15, and the frame count
    // runs on into the second pass.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        trace.clear();
        Transform* t = MakeObject();
        Tween::Sequence()
            .Append(Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("move-done")))
            .AppendCallback(Mark("step"))
            .Append(Tween::LocalMoveY(t, 2, 0.5f))
            .SetId("intro")
            .OnComplete(Mark("done"));
        Frames(15);
        // Called between frames, so everything still pending runs within this call and is stamped
        // 15, in timeline order and with the sequence's own OnComplete last. The count is 1, for
        // the sequence and not for its parts.
        EXPECT_EQ(Tween::Kill("intro", complete), 1);
        Frames(60);
        if (complete) {
            EXPECT_EQ(trace, (Trace{"move-done@15", "step@15", "done@15"}));
            EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
        } else {
            EXPECT_TRUE(trace.empty());
            EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
            EXPECT_EQ(t->localPosition().y, 0);
        }
    }
}

TEST_F(TweenSequenceTest, DestroyedPartStopsWritingWhileTheSequenceRunsOn) {
    auto* doomed = new GameObject("doomed");
    Transform* kept = MakeObject("kept");
    int writes = 0;
    // Passing doomed as the first argument ties the tween to that object's life; the getter and
    // setter alone would not reveal what they belong to.
    Tween::Sequence()
        .Append(Tween::To(
            doomed, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 0.5f))
        .Join(Tween::LocalMoveX(kept, 1, 1))
        .AppendCallback(Mark("end"));
    Frames(10);
    const int writesBefore = writes;
    DestroyImmediate(doomed);
    // 10 + 50 frames make up the full second, so losing a part neither shortens the sequence nor
    // holds back its last callback.
    Frames(50);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(kept->localPosition().x, 1);
    EXPECT_EQ(trace, (Trace{"end@60"}));
}

TEST_F(TweenSequenceTest, KillingATargetSilencesItsPartOfASequence) {
    Transform* pooled = MakeObject("pooled");
    Transform* other = MakeObject("other");
    Tween::Sequence().Append(Tween::LocalMoveX(pooled, 1, 1)).Join(Tween::LocalMoveX(other, 1, 1));
    Frames(30);
    const float x = pooled->localPosition().x;
    EXPECT_EQ(Tween::KillTarget(pooled), 1);
    // Any later write by the silenced part would pull x away from -5, towards 1.
    pooled->SetLocalPosition({-5, 0, 0});  // handed back to a pool and reused
    Frames(30);
    EXPECT_EQ(pooled->localPosition().x, -5) << "was at " << x << " when killed";
    EXPECT_EQ(other->localPosition().x, 1);
}

TEST_F(TweenSequenceTest, RunningSequencesAndStartedTweensCannotBeJoined) {
    LogCapture log;
    Transform* t = MakeObject();
    auto running = Tween::LocalMoveX(t, 1, 1);
    auto seq = Tween::Sequence().Append(Tween::LocalMoveY(t, 1, 1));
    Frames(1);
    // Frame 1 has started seq, so both calls here are refused; the third refusal comes from
    // appending the running tween to a new sequence. The callback is dropped, while the z move
    // goes on alone and needs all of the 60 frames below.
    seq.Append(Tween::LocalMoveZ(t, 1, 1)).AppendCallback(Mark("late"));
    Tween::Sequence().Append(running);
    EXPECT_EQ(log.CountContaining("already started"), 3);
    EXPECT_EQ(seq.Duration(), 1);
    Frames(60);
    // A refused tween stays what it was made as: a tween of its own.
    EXPECT_EQ(t->localPosition(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenSequenceTest, CallbackThatCompletesItsOwnSequenceRunsOnce) {
    Transform* t = MakeObject();
    int runs = 0;
    auto seq = Tween::Sequence();
    seq.AppendInterval(0.1f)
        .AppendCallback([&] {
            ++runs;
            // Re-enters the sequence from inside one of its steps. The step must already count as
            // run at this point, or completing would run it again.
            Tween::Complete("self");
        })
        .Append(Tween::LocalMoveX(t, 3, 1))
        .SetId("self");
    // The callback is due in frame 6 and the move would last until frame 66, so x = 3 by frame 10
    // can only come from the Complete call.
    Frames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(t->localPosition().x, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, DelayedCallRunsOnceAfterItsSeconds) {
    Tween::DelayedCall(0.5f, Mark("called"));
    // Three times the delay, which would expose a call that repeats.
    Frames(90);
    EXPECT_EQ(trace, (Trace{"called@30"}));
}

}  // namespace

namespace {

class TweenYoyoSequenceTest : public testing_support::EngineTest {};

TEST_F(TweenYoyoSequenceTest, AYoyoSequenceRunsBackThroughTheSameValues) {
    auto* g = new engine::GameObject("mover");
    auto seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::MoveY(g->transform(), 1, 0.5f).SetEase(engine::Ease::Linear));
    seq.Append(engine::Tween::MoveY(g->transform(), 2, 0.5f).SetEase(engine::Ease::Linear));
    seq.SetLoops(2, engine::LoopType::Yoyo);
    // forward[i] is y after frame i + 1, so frame 59 - k of the way out is at index 58 - k. For k
    // = 0 both sides are 59/60 of the height 2, about 1.967.
    std::vector<float> forward, back;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        forward.push_back(g->transform()->position().y);
    }
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        back.push_back(g->transform()->position().y);
    }
    // Frame k of the way back shows what frame 59 - k showed on the way out.
    for (int k : {0, 10, 20, 29, 35, 50}) EXPECT_NEAR(back[k], forward[58 - k], 1e-4) << "frame " << k;
    // The last frame has no partner in forward, as its index would be -1; it must be back at the
    // starting height 0.
    EXPECT_NEAR(back.back(), 0, 1e-4);
}

}  // namespace
