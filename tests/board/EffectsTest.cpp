// The effect objects of pops, hits and specials: how long each lives, which burst a
// pooled effect shows, and the motion parts of their templates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/AnimatorFlight.h"
#include "board/AnimatorSprite.h"
#include "board/CrashEffects.h"
#include "board/EffectMotion.h"
#include "board/PooledEffects.h"
#include "board/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/ZVPool.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The tests fix the clock's step and advance time with Frames, so a wait becomes a countable
// number of frames and nothing depends on real time.
class EffectsTest : public testing_support::EngineTest {
protected:
    // Frames of a quarter second: every wait of the effects ends on a frame boundary or just after.
    void Quarters() { clock().SetDelta(0.25); }
    // Rounds up to whole frames: 1.2 s at 0.25 s is 4.8, so 5 frames. The small subtraction keeps
    // float noise on an exact multiple from adding a frame; 0.3f / 0.1, for instance, is slightly
    // above 3 and would otherwise become 4.
    static int FramesToCover(float seconds, double delta) { return static_cast<int>(std::ceil(seconds / delta - 1e-6)); }
};

TEST_F(EffectsTest, TimedEffectsDestroyThemselvesWhenTheirWaitEnds) {
    Quarters();
    struct Case {
        const char* name;
        float wait;
    };
    const Case cases[] = {
        {"HoneyCrash", 2},        {"LadybugBubbleCrash", 2}, {"LadybugBubble", 0.5f}, {"WoodCrash", 1.2f},
        {"IronCrash", 1.2f},      {"CopyCracker", 2},        {"PinataBubbleCrash", 2}, {"BallCrash", 2},
        {"LoverDuckCrash", 2},    {"LightningFull", 2},      {"WaterBombPang", 1},     {"BurningBig", 2},
        {"BurningSmall", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = ZVPool::GetItem(c.name);
        ASSERT_NE(g, nullptr);
        // The lookup goes through the common type CrashEffectHandler, which lets one loop cover
        // effects with different handlers.
        auto* effect = g->GetComponent<CrashEffectHandler>();
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->WaitSeconds(), c.wait);
        // The Ref turns false once the object is destroyed. The plain pointer g gives no such sign
        // and must not be used after that.
        Ref<GameObject> alive(g);
        effect->Play();
        // HoneyCrash waits 2 s, which is 8 frames: present after 7, gone after 8. WoodCrash needs
        // 5, as its 1.2 s end between the fourth frame and the fifth.
        const int frames = FramesToCover(c.wait, 0.25);
        Frames(frames - 1);
        EXPECT_TRUE(alive) << "still showing a frame before its wait ends";
        Frames(1);
        EXPECT_FALSE(alive) << "destroyed, not given back";
    }
}

TEST_F(EffectsTest, ATimedEffectDeactivatedEarlyGoesAtOnce) {
    Quarters();
    engine::LogCapture log;
    GameObject* g = ZVPool::GetItem("HoneyCrash");
    Ref<GameObject> alive(g);
    g->GetComponent<HoneyCrashHandler>()->Play();
    Frames(2);
    // Half a second into a wait of two seconds, so the destruction seen one frame later comes from
    // the deactivation and not from the wait.
    g->SetActive(false);
    Frames(1);
    EXPECT_FALSE(alive);
    // Another 2 s carry the clock past the end of the original wait. If that wait were still
    // pending, it would act on a destroyed object, and the log check below would show the error.
    Frames(8);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
    EXPECT_NE(ZVPool::GetItem("HoneyCrash"), nullptr) << "the pool forgets the destroyed effect and makes another";
}

TEST_F(EffectsTest, EffectsThatAnimateBeforeTheirWaitStartTheirParts) {
    // No frame runs between Play and the checks in this test, so the parts have to be started
    // within Play itself.
    auto* ladybug = ZVPool::GetItem<LadybugBubbleHandler>("LadybugBubble");
    ladybug->Play();
    EXPECT_EQ(ladybug->animator->currentStateName(), "play");

    auto* wood = ZVPool::GetItem<WoodCrashHandler>("WoodCrash");
    wood->Play(false);
    EXPECT_TRUE(wood->death->isPlaying()) << "the splinters fly whether or not the crate breaks";
}

TEST_F(EffectsTest, AMatchBurstShowsOnlyTheLastStartedEffectAndGoesBackAfterASecond) {
    Quarters();
    auto* burst = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation");
    // Both starts happen within the same frame, so the second must switch off what the first
    // switched on.
    burst->StartAnimation(2);
    EXPECT_TRUE(burst->matchEffect->activeSelf());
    EXPECT_FALSE(burst->rainbowEffect->activeSelf());
    EXPECT_EQ(burst->particle2->color, burst->matchColors[2]) << "tinted with the popped colour";
    burst->StartRainbowAnimation();
    EXPECT_FALSE(burst->matchEffect->activeSelf());
    EXPECT_TRUE(burst->rainbowEffect->activeSelf());

    // Three frames make 0.75 s and the fourth completes the second. Unlike the timed effects, the
    // burst is then inactive and free in the pool but not destroyed, which is why its pointer can
    // still be used below.
    Frames(3);
    EXPECT_TRUE(ZVPool::IsOccupied(burst->gameObject()));
    Frames(1);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    EXPECT_FALSE(ZVPool::IsOccupied(burst->gameObject()));
}

TEST_F(EffectsTest, AMatchBurstTintsWithTheLowerColourOfATwoColourCodeAndLeavesOthersWhite) {
    struct Case {
        int code;
        int tint;  // -1: white
    };
    // 31 takes tint 1, the lower of its digits 3 and 1. Codes 6, 77 and 99 name no colour from 0
    // to 5, and neither does -1, so they leave the particles white.
    const Case cases[] = {{0, 0}, {5, 5}, {31, 1}, {99, -1}, {-1, -1}, {6, -1}, {77, -1}};
    // One burst serves all the codes in turn, so white has to be set anew: the tint of 31 would
    // otherwise still show at 99.
    auto* burst = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation");
    for (const auto& c : cases) {
        burst->StartAnimation(c.code);
        // The conditional evaluates just the chosen branch, so a tint of -1 is never turned into
        // an index.
        const engine::Color want = c.tint < 0 ? engine::Color::white() : burst->matchColors[static_cast<std::size_t>(c.tint)];
        EXPECT_EQ(burst->particle2->color, want) << c.code;
    }
}

TEST_F(EffectsTest, AReusedMatchBurstIsNotTakenBackByItsEarlierStart) {
    Quarters();
    Frames(1);
    auto* burst = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation");
    burst->StartAnimation(0);
    Frames(2);
    ZVPool::Abandon(burst->gameObject());  // given back early, at 0.5 s
    Frames(1);
    auto* again = ZVPool::GetItem<MatchAnimationHandler>("MatchAnimation");
    ASSERT_EQ(again, burst) << "the pool hands out the same object";
    // This start comes 0.75 s after the first, so the first would end at 1 s and this one ends at
    // 1.75 s. The checks below look at both moments: an old timer that survived the early return
    // would take the object away at the first.
    again->StartRainbowAnimation();
    EXPECT_FALSE(again->matchEffect->activeSelf()) << "shows only what its new start selects";
    Frames(1);  // 1 s after the first start
    EXPECT_TRUE(ZVPool::IsOccupied(again->gameObject()));
    Frames(3);  // 1 s after its own start
    EXPECT_FALSE(ZVPool::IsOccupied(again->gameObject()));
}

TEST_F(EffectsTest, ADropSparkleRestartsAndGoesBackAfterASecond) {
    Quarters();
    auto* sparkle = ZVPool::GetItem<DropAnimationHandler>("DropAnimation");
    auto* burst = sparkle->drop->GetComponent<BurstAnimation>();
    ASSERT_NE(burst, nullptr);
    // Gives an animation that is already running a frame to move on, so that the starting scale
    // checked below has to come from the restart.
    Frames(1);
    sparkle->StartAnimation();
    EXPECT_FLOAT_EQ(burst->target->transform()->localScale().x, burst->fromScale) << "restarted from its first look";
    Frames(3);
    EXPECT_TRUE(ZVPool::IsOccupied(sparkle->gameObject()));
    Frames(1);
    EXPECT_FALSE(ZVPool::IsOccupied(sparkle->gameObject()));
}

TEST_F(EffectsTest, APaintChangeEndsTwoSecondsAfterItsStartOrWhenDeactivated) {
    Quarters();
    auto* paint = ZVPool::GetItem<PaintChangeHandler>("PaintChange");
    Ref<GameObject> alive(paint->gameObject());
    paint->StartAnimation();
    // Seven frames are 1.75 s and the eighth reaches the full 2 s.
    Frames(7);
    EXPECT_TRUE(alive);
    Frames(1);
    EXPECT_FALSE(alive);

    auto* early = ZVPool::GetItem<PaintChangeHandler>("PaintChange");
    Ref<GameObject> second(early->gameObject());
    early->StartAnimation();
    // Deactivated in the frame of its start, so nearly the whole wait is still outstanding when
    // the object disappears.
    early->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(second);
}

TEST_F(EffectsTest, StreaksStartATenthOfASecondApartAndRunAgainWithANewLook) {
    clock().SetDelta(0.05);
    GameObject* line = ZVPool::GetItem("LightningFull");
    auto* streaks = line->GetComponent<LineParticle>();
    ASSERT_EQ(streaks->particleList.size(), 3u);
    // Reads the position anew on each call, so the checks see the streak as it is after the latest
    // frame.
    auto x = [&](int i) { return streaks->particleList[static_cast<std::size_t>(i)]->transform()->localPosition().x; };
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(x(i), streaks->rightX);

    // The starts lie at 0, 0.1 and 0.2 s. The checks fall at 0.05, 0.15 and 0.25 s, halfway
    // between, so that rounding on a boundary cannot decide the result.
    Frames(1);  // 0.05 s
    EXPECT_LT(x(0), streaks->rightX);
    EXPECT_FLOAT_EQ(x(1), streaks->rightX);
    Frames(2);  // 0.15 s
    EXPECT_LT(x(1), streaks->rightX);
    EXPECT_FLOAT_EQ(x(2), streaks->rightX);
    Frames(2);  // 0.25 s
    EXPECT_LT(x(2), streaks->rightX);

    // Within the effect's life the first streak reaches the left end and starts again from the right.
    bool restarted = false;
    float previous = x(0);
    // Thirty frames add 1.5 s to the 0.25 s already run, which stays within the 2 s that this
    // effect lasts.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        const float now = x(0);
        EXPECT_GE(now, streaks->leftX - 1e-4f);
        // A streak moves left, so x shrinks from frame to frame; a jump of more than 1 to the
        // right can only be a new run.
        if (now > previous + 1) restarted = true;
        previous = now;
        const auto& s = streaks->particleList[0];
        // The prefix has 14 characters, which leaves index 14 for the final digit: particle_line01
        // to particle_line04 are accepted.
        EXPECT_TRUE(s->sprite.rfind("particle_line0", 0) == 0 && s->sprite.size() == 15 && s->sprite[14] >= '1' &&
                    s->sprite[14] <= '4')
            << s->sprite;
        const float length = s->transform()->localScale().x;
        EXPECT_TRUE(length >= 5 && length <= 15) << length;
    }
    EXPECT_TRUE(restarted);

    // The tweens are keyed by the instance id of the streak's own object, not of the line, so
    // deactivating the line has to reach each streak separately.
    line->SetActive(false);
    for (const auto& streak : streaks->particleList)
        EXPECT_FALSE(engine::Tween::IsTweening(std::to_string(streak->gameObject()->GetInstanceID())))
            << "deactivated, every streak's run is killed by its id";
}

TEST_F(EffectsTest, TheBabyDuckDropsInOnEveryActivationWithoutStackingItsMotion) {
    clock().SetDelta(0.05);
    auto* duck = ZVPool::GetItem<BabyLoverDuckHandler>("BabyLoverDuck");
    GameObject* root = duck->gameObject();
    auto* motion = root->GetComponentInChildren<BabyUpAndDown>();
    ASSERT_NE(motion, nullptr);
    // Notes the height before advancing, so index n holds the height after n frames: index 30 is
    // 30 x 0.05 = 1.5 s, and the 80 entries cover 4 s.
    auto record = [&] {
        std::vector<float> heights;
        for (int f = 0; f < 80; ++f) {
            heights.push_back(motion->transform()->localPosition().y);
            Frames(1);
        }
        return heights;
    };
    EXPECT_FLOAT_EQ(motion->transform()->localPosition().y, motion->orgPos.y + 8.5f);
    const auto first = record();
    EXPECT_NEAR(first[30], motion->orgPos.y, 1e-4) << "down on its place 1.5 s after activation";

    // Switched off and on with no frame between. A motion left over from the first activation
    // would run beside the new one and make the second curve differ from the first.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(motion->transform()->localPosition().y, motion->orgPos.y + 8.5f);
    const auto second = record();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(second[i], first[i], 1e-4) << "frame " << i;
}

TEST_F(EffectsTest, ParticleObjectsRemoveThemselvesWhenTheirParticlesAreDone) {
    clock().SetDelta(0.1);
    // Builds two equal particle systems that differ in the component that removes them:
    // DestroyParticles for true, ParticleAutoDestroy for false.
    auto make = [](bool afterDuration) {
        auto* g = new GameObject(afterDuration ? "timed" : "watched");
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        // A looping system would keep emitting, and the watched object would never run out of
        // particles.
        ps->loop = false;
        ps->duration = 0.5f;
        ps->lifetime = 0.3f;
        ps->burst = true;
        ps->Play();
        if (afterDuration) g->AddComponent<DestroyParticles>();
        else g->AddComponent<ParticleAutoDestroy>();
        return Ref<GameObject>(g);
    };
    Ref<GameObject> timed = make(true);
    Ref<GameObject> watched = make(false);
    // At 0.4 s both remain. At 0.6 s the duration of 0.5 s has passed and the timed object is
    // gone. At 1.1 s the watched one must be gone too, well after 0.5 + 0.3 = 0.8 s, the latest
    // that a particle of this cycle can live.
    Frames(4);
    EXPECT_TRUE(timed);
    EXPECT_TRUE(watched);
    Frames(2);
    EXPECT_FALSE(timed) << "gone one cycle after it started";
    Frames(5);
    EXPECT_FALSE(watched) << "gone once no particle is left";
}

TEST_F(EffectsTest, AFrogShowsTheFaceOfItsAnimatorState) {
    GameObject* frog = ZVPool::GetItem("Frog");
    auto* animator = frog->GetComponent<engine::Animator>();
    auto* face = frog->GetComponent<AnimatorSprite>();
    animator->Play("idleClose");
    // The face follows the animator during a frame, so the sprite is checked after one has run and
    // not directly after Play.
    Frames(1);
    EXPECT_EQ(face->target->sprite, "bbl_frog_close");
    animator->Play("open");
    Frames(1);
    EXPECT_EQ(face->target->sprite, "bbl_frog_open");
}

// The rocket template's launch: each "play" flies from where the rocket then stands, along
// its own up, and the idle rocket stays put.
TEST_F(EffectsTest, ARocketsLaunchFliesAlongItsUpFromWhereEachLaunchStarts) {
    Quarters();
    GameObject* rocket = ZVPool::GetItem("Rocket");
    auto* animator = rocket->GetComponent<engine::Animator>();
    auto* flight = rocket->GetComponent<AnimatorFlight>();
    // Both components are used without further checks, so the test stops here if either is
    // missing.
    ASSERT_TRUE(animator && flight);
    animator->Play("idle");
    rocket->transform()->SetPosition({1, 2, -5});
    Frames(3);
    EXPECT_EQ(rocket->transform()->position(), (engine::Vector3{1, 2, -5})) << "idle, it waits in the launcher";

    struct Launch {
        engine::Vector3 at;
        float angle;               // about z; 0 points up the screen
        engine::Vector3 direction;
        float startTime;           // seconds of the state already run when it is entered
    };
    // Turning up, (0, 1), by 45 degrees about z gives (-h, h), with h about 0.707, so the
    // direction has length 1 and distances along it need no scaling.
    const float h = std::sqrt(0.5f);
    for (const Launch& l : {Launch{{1, 2, -5}, 0, {0, 1, 0}, 0}, Launch{{-3, 0, -5}, 45, {-h, h, 0}, 0},
                            Launch{{2, -1, -5}, -90, {1, 0, 0}, 0.15f}}) {
        SCOPED_TRACE(l.angle);
        // A frame in idle separates the launches, so the following play is entered afresh and must
        // take its start from the new position instead of the previous one.
        animator->Play("idle");
        Frames(1);
        rocket->transform()->SetPosition(l.at);
        rocket->transform()->SetLocalEulerAngles({0, 0, l.angle});
        animator->Play("play", l.startTime / animator->currentStateLength());
        // The normalized time is a fraction of the state, and the length turns it into seconds,
        // the unit in which Distance is asked below.
        const auto stateTime = [&] { return animator->currentStateNormalizedTime() * animator->currentStateLength(); };
        Frames(1);
        EXPECT_NEAR(engine::Vector3::Distance(rocket->transform()->position(), l.at), 0, 1e-4f) << "it starts where it stands";
        // The first frame fixes the launch point. Its state time is kept as the origin, because
        // the flight is measured from there and not from time zero of the state.
        const float t1 = stateTime();
        Frames(1);
        const float t2 = stateTime();
        ASSERT_GT(t2, t1);
        // The difference of two distances leaves out the stretch before t1, so a launch entered
        // partway, like the third one, must not jump ahead.
        const engine::Vector3 expected = l.at + l.direction * (flight->Distance(t2) - flight->Distance(t1));
        EXPECT_NEAR(engine::Vector3::Distance(rocket->transform()->position(), expected), 0, 1e-3f);
        // Makes sure that the comparison above was about real movement: a rocket and a curve that
        // both stood still would pass it.
        EXPECT_GT(flight->Distance(t2) - flight->Distance(t1), 1) << "a rocket's pace";
    }
}

TEST_F(EffectsTest, ATrailKeepsOnlyItsRecentPath) {
    clock().SetDelta(0.05);
    auto* tail = ZVPool::GetItem<TailParticleHandler>("Tail");
    for (int f = 0; f < 4; ++f) {
        // The tail moves before each frame, so the four frames see x = 0, 1, 2 and 3 and leave one
        // point each.
        tail->transform()->SetPosition({static_cast<float>(f), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(tail->tr->positionCount(), 4);
    Frames(10);  // standing still: the old points run out
    // Points expire with age: after half a second at rest a single one is left. Clear then removes
    // that one as well, without waiting for a frame.
    EXPECT_EQ(tail->tr->positionCount(), 1);
    tail->Clear();
    EXPECT_EQ(tail->tr->positionCount(), 0);
}

}  // namespace
