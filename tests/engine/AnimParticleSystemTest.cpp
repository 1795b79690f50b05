/*
 * Steps particle systems through whole frames, sixty to the second, and checks their clock,
 * particle count and playing state. MakeEffect hands out a configured system that has not started;
 * a test adjusts it, calls Play or activates its object, and advances it with Frames. The expected
 * numbers follow from the duration of one second, the count of 12 and the particle lifetime.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AnimParticleSystemTest : public testing_support::EngineTest {
protected:
    // The object stays inactive while its fields are set, so activation already finds playOnAwake
    // off and nothing starts before the test asks for it.
    ParticleSystem* MakeEffect(bool loop, bool burst, float lifetime) {
        auto* g = new GameObject("effect");
        g->SetActive(false);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->duration = 1;
        ps->loop = loop;
        ps->burst = burst;
        ps->lifetime = lifetime;
        ps->count = 12;
        ps->playOnAwake = false;
        ps->color = Color{1, 0.5f, 0, 1};
        g->SetActive(true);
        return ps;
    }
};

TEST_F(AnimParticleSystemTest, OneShotStopsOnceItsDurationAndItsParticlesAreOver) {
    struct Case {
        const char* name;
        bool burst;
        float lifetime;
        int stopFrame;
    };
    // The emission lasts the duration (1 s); the system plays until the last particle dies.
    const Case cases[] = {{"burst, short lives", true, 0.5f, 60}, {"burst, long lives", true, 2, 120}};
    // Whichever ends later decides the stop: lives of 0.5 s are over at frame 30, but the duration
    // holds the system until 60, while lives of 2 s hold it until 120. The clock stays at the
    // duration of 1 even then.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = MakeEffect(false, c.burst, c.lifetime);
        ps->Play();
        EXPECT_EQ(ps->particleCount(), 12) << "a burst is out in the frame of Play";
        Frames(c.stopFrame - 1);
        EXPECT_TRUE(ps->isPlaying());
        Frames(1);
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_TRUE(ps->isStopped());
        EXPECT_FALSE(ps->IsAlive());
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FLOAT_EQ(ps->time(), 1);
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(AnimParticleSystemTest, LoopingEffectEmitsEveryCycleUntilStopped) {
    ParticleSystem* ps = MakeEffect(true, false, 0.25f);
    ps->Play();
    // 150 frames are 2.5 s, which puts the clock at 0.5 in the third cycle.
    Frames(150);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    // 12 a second spread evenly, each living a quarter second.
    EXPECT_NEAR(ps->particleCount(), 3, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "live particles run out their lives";
    EXPECT_FALSE(ps->isStopped());
    // Fifteen frames are a quarter second, the full life of the last particle emitted before Stop.
    Frames(15);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(AnimParticleSystemTest, ParticlesMoveOutAndFade) {
    ParticleSystem* ps = MakeEffect(false, true, 1);
    ps->startSpeed = 2;
    ps->Play();
    Frames(30);
    ASSERT_EQ(ps->particleCount(), 12);
    for (const Particle& p : ps->particles()) {
        // Half a second at speed 2 is a distance of 1, and half of the one-second life leaves half
        // the alpha. Green stays at 0.5, so the fade touches the alpha alone.
        EXPECT_NEAR(p.position.Magnitude(), 1, 1e-4f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
        EXPECT_EQ(p.color.g, 0.5f);
    }
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(AnimParticleSystemTest, PlayOnAwakeRestartsWithEveryActivation) {
    ParticleSystem* ps = MakeEffect(false, true, 0.5f);
    // Set after the object was activated, so the effect starts with the next activation and not at
    // once.
    ps->playOnAwake = true;
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(30);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "deactivation clears";
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(AnimParticleSystemTest, PauseHoldsTheEffectUntilPlayedAgain) {
    ParticleSystem* ps = MakeEffect(false, true, 2);
    ps->Play();
    Frames(30);
    ps->Pause();
    // The 60 paused frames must not count: the clock stays at 0.5, and 30 more frames after Play
    // bring it to 1.
    Frames(60);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Frames(30);
    EXPECT_NEAR(ps->time(), 1, 1e-4f);
}

}  // namespace
