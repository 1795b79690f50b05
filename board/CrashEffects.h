#pragma once
// The one-shot effects of pops, hits and cover changes that end themselves: each is
// taken from the pool, plays, waits its time and then destroys its object (the pool
// forgets it and makes new ones as needed). Deactivated early, it goes at once.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "framework/ZVRecycler.h"

class CrashEffectHandler : public ZVRecycler {
public:
    // Runs StartAnimation on the effect itself.
    void Play();
    // The effect's own step, then the wait, then the object is destroyed.
    engine::Routine StartAnimation();
    void DoDataExchange() {}
    float WaitSeconds() const { return waitSeconds; }

    void OnDisable() override;

protected:
    explicit CrashEffectHandler(float waitSeconds_) : waitSeconds(waitSeconds_) {}
    virtual void BeforeWait() {}

private:
    float waitSeconds;
};

class HoneyCrashHandler : public CrashEffectHandler {
public:
    HoneyCrashHandler() : CrashEffectHandler(2) {}
};

class LadybugBubbleCrashHandler : public CrashEffectHandler {
public:
    LadybugBubbleCrashHandler() : CrashEffectHandler(2) {}
};

// A ladybird laying a leaves cover.
class LadybugBubbleHandler : public CrashEffectHandler {
public:
    LadybugBubbleHandler() : CrashEffectHandler(0.5f) {}
    engine::Ref<engine::Animator> animator;
    static void Reflect(engine::TypeBuilder<LadybugBubbleHandler>& t);

protected:
    void BeforeWait() override;
};

class WoodCrashHandler : public CrashEffectHandler {
public:
    WoodCrashHandler() : CrashEffectHandler(1.2f) {}
    engine::Ref<engine::ParticleSystem> death;
    using CrashEffectHandler::Play;
    // The splinters play whether or not the crate breaks.
    void Play(bool isDeath);
    static void Reflect(engine::TypeBuilder<WoodCrashHandler>& t);

protected:
    void BeforeWait() override;
};

class IronCrashHandler : public CrashEffectHandler {
public:
    IronCrashHandler() : CrashEffectHandler(1.2f) {}
};

class CopyCrackerHandler : public CrashEffectHandler {
public:
    CopyCrackerHandler() : CrashEffectHandler(2) {}
};

class PinataBubbleCrashHandler : public CrashEffectHandler {
public:
    PinataBubbleCrashHandler() : CrashEffectHandler(2) {}
};

class BallCrashHandler : public CrashEffectHandler {
public:
    BallCrashHandler() : CrashEffectHandler(2) {}
};

class LoverDuckCrashHandler : public CrashEffectHandler {
public:
    LoverDuckCrashHandler() : CrashEffectHandler(2) {}
};

class LightningFullHandler : public CrashEffectHandler {
public:
    LightningFullHandler() : CrashEffectHandler(2) {}
};

class WaterBombPangHandler : public CrashEffectHandler {
public:
    WaterBombPangHandler() : CrashEffectHandler(1) {}
};

class BurningBigHandler : public CrashEffectHandler {
public:
    BurningBigHandler() : CrashEffectHandler(2) {}
};

class BurningSmallHandler : public CrashEffectHandler {
public:
    BurningSmallHandler() : CrashEffectHandler(2) {}
};

class FrozenCrackerHandler : public CrashEffectHandler {
public:
    FrozenCrackerHandler() : CrashEffectHandler(1.2f) {}
};

// A paint bubble or water balloon giving its new colour: gone 2 s after its start.
class PaintChangeHandler : public ZVRecycler {
public:
    void StartAnimation();
    void Destroy();
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<PaintChangeHandler>&) {}

private:
    engine::Routine CoDestroyAfter(float seconds);
};

class PaintMatchEffectHandler : public ZVRecycler {
public:
    void StartAnimation();
    void Destroy();
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<PaintMatchEffectHandler>&) {}

private:
    engine::Routine CoDestroyAfter(float seconds);
};
