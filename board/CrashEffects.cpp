/*
 * Ends effect objects by a timed routine. Play on a CrashEffectHandler starts a routine that runs
 * the subclass's BeforeWait, waits the seconds given to its constructor and destroys the object.
 * The two paint handlers keep their own named routine instead, so a new start replaces a running
 * countdown. In both families OnDisable destroys the object too, so an effect switched off in
 * mid-play does not linger.
 */
#include "board/CrashEffects.h"

#include "engine/core/GameObject.h"

// The PLAIN form goes with the types that declare no Reflect of their own; the other form with
// those that do.
ENGINE_REGISTER_PLAIN(CrashEffectHandler, ZVRecycler, "CrashEffectHandler")
ENGINE_REGISTER_PLAIN(HoneyCrashHandler, CrashEffectHandler, "HoneyCrashHandler")
ENGINE_REGISTER_PLAIN(LadybugBubbleCrashHandler, CrashEffectHandler, "LadybugBubbleCrashHandler")
ENGINE_REGISTER(LadybugBubbleHandler, CrashEffectHandler, "LadybugBubbleHandler")
ENGINE_REGISTER(WoodCrashHandler, CrashEffectHandler, "WoodCrashHandler")
ENGINE_REGISTER_PLAIN(IronCrashHandler, CrashEffectHandler, "IronCrashHandler")
ENGINE_REGISTER_PLAIN(CopyCrackerHandler, CrashEffectHandler, "CopyCrackerHandler")
ENGINE_REGISTER_PLAIN(PinataBubbleCrashHandler, CrashEffectHandler, "PinataBubbleCrashHandler")
ENGINE_REGISTER_PLAIN(BallCrashHandler, CrashEffectHandler, "BallCrashHandler")
ENGINE_REGISTER_PLAIN(LoverDuckCrashHandler, CrashEffectHandler, "LoverDuckCrashHandler")
ENGINE_REGISTER_PLAIN(LightningFullHandler, CrashEffectHandler, "LightningFullHandler")
ENGINE_REGISTER_PLAIN(WaterBombPangHandler, CrashEffectHandler, "WaterBombPangHandler")
ENGINE_REGISTER_PLAIN(BurningBigHandler, CrashEffectHandler, "BurningBigHandler")
ENGINE_REGISTER_PLAIN(BurningSmallHandler, CrashEffectHandler, "BurningSmallHandler")
ENGINE_REGISTER_PLAIN(FrozenCrackerHandler, CrashEffectHandler, "FrozenCrackerHandler")
ENGINE_REGISTER(PaintChangeHandler, ZVRecycler, "PaintChangeHandler")
ENGINE_REGISTER(PaintMatchEffectHandler, ZVRecycler, "PaintMatchEffectHandler")

void CrashEffectHandler::Play() { StartCoroutine(StartAnimation(), "StartAnimation"); }

engine::Routine CrashEffectHandler::StartAnimation() {
    BeforeWait();
    // The wait runs from the moment BeforeWait returns and does not ask whether the animation has
    // finished: a wood effect goes after 1.2 s even if its particles would last longer.
    co_yield engine::WaitForSeconds{waitSeconds};
    engine::Destroy(gameObject());
}

// Routines on the effect stop with the deactivation, so nothing more happens later.
void CrashEffectHandler::OnDisable() { engine::Destroy(gameObject()); }

void LadybugBubbleHandler::Reflect(engine::TypeBuilder<LadybugBubbleHandler>& t) {
    t.Field("animator", &LadybugBubbleHandler::animator);
}

void LadybugBubbleHandler::BeforeWait() {
    // Without an animator the effect shows nothing here but still waits its 0.5 s and is
    // destroyed.
    if (animator) animator->Play("play");
}

void WoodCrashHandler::Reflect(engine::TypeBuilder<WoodCrashHandler>& t) { t.Field("death", &WoodCrashHandler::death); }

// The flag is ignored, so both values lead to the same routine; the particles start in BeforeWait.
void WoodCrashHandler::Play(bool /*isDeath*/) { CrashEffectHandler::Play(); }

void WoodCrashHandler::BeforeWait() {
    if (death) death->Play();
}

void PaintChangeHandler::StartAnimation() {
    // Stopping by name drops the countdown of an earlier start. Without it, a second start at 1.5
    // s would still be cut off at 2 s instead of lasting until 3.5 s.
    StopCoroutine("Destroy");
    StartCoroutine(CoDestroyAfter(2), "Destroy");
}

void PaintChangeHandler::Destroy() { engine::Destroy(gameObject()); }

void PaintChangeHandler::OnDisable() { Destroy(); }

engine::Routine PaintChangeHandler::CoDestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    Destroy();
}

void PaintMatchEffectHandler::StartAnimation() {
    // The name must match the one given to StartCoroutine below, or the older countdown would keep
    // running and end the restarted effect early.
    StopCoroutine("Destroy");
    StartCoroutine(CoDestroyAfter(2), "Destroy");
}

void PaintMatchEffectHandler::Destroy() { engine::Destroy(gameObject()); }

void PaintMatchEffectHandler::OnDisable() { Destroy(); }

engine::Routine PaintMatchEffectHandler::CoDestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    Destroy();
}
