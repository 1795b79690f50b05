/*
 * Plays short effects on pooled objects and hands the timed ones back. Starting a burst or sparkle
 * hides what the last use left showing, switches the wanted child object on and starts a
 * one-second coroutine that ends in Destroy, which gives the object to ZVPool. The trail and duck
 * handlers only act on their own renderer and start no timer.
 */
#include "board/PooledEffects.h"

#include "board/BubbleColor.h"
#include "framework/ZVPool.h"

ENGINE_REGISTER(MatchAnimationHandler, ZVRecycler, "MatchAnimationHandler")
ENGINE_REGISTER(DropAnimationHandler, ZVRecycler, "DropAnimationHandler")
ENGINE_REGISTER(CopyShineHandler, ZVRecycler, "CopyShineHandler")
ENGINE_REGISTER(TailParticleHandler, ZVRecycler, "TailParticleHandler")
ENGINE_REGISTER(BabyLoverDuckHandler, ZVRecycler, "BabyLoverDuckHandler")

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

// The colour a code tints the burst with: a colour, or the lower colour of a two-colour code.
int TintColor(int code) {
    if (ColorCode::IsColor(code)) return code;
    const ColorCode::Reading reading = ColorCode::Read(code);
    // A code that is neither one colour nor Double gives -1, which StartAnimation turns into
    // white.
    return reading.form == ColorCode::Form::Double ? reading.lower : -1;
}

}  // namespace

void MatchAnimationHandler::Reflect(engine::TypeBuilder<MatchAnimationHandler>& t) {
    t.Field("matchEffect", &MatchAnimationHandler::matchEffect)
        .Field("rainbowEffect", &MatchAnimationHandler::rainbowEffect)
        .Field("particle1", &MatchAnimationHandler::particle1)
        .Field("particle2", &MatchAnimationHandler::particle2);
}

void MatchAnimationHandler::StartAnimation(int color) {
    // A reused object may still show the other burst. Hiding both also makes the later Show a real
    // switch from off to on.
    ResetEffects();
    if (particle2) {
        const int tint = TintColor(color);
        // White is written out rather than skipped, because a reused object still carries the tint
        // of its previous pop. The index is unchecked and matchColors has six entries, so a tint
        // must lie in 0 to 5.
        particle2->color = tint >= 0 ? matchColors[static_cast<std::size_t>(tint)] : engine::Color::white();
    }
    Show(matchEffect, true);
    ReturnLater();
}

void MatchAnimationHandler::StartRainbowAnimation() {
    ResetEffects();
    Show(rainbowEffect, true);
    ReturnLater();
}

void MatchAnimationHandler::ResetEffects() {
    Show(matchEffect, false);
    Show(rainbowEffect, false);
}

void MatchAnimationHandler::Destroy() { ZVPool::Abandon(gameObject()); }

// The wait runs on the effect itself, so giving it back early cancels it: a later
// user of the same object is never handed back by a stale call.
void MatchAnimationHandler::ReturnLater() {
    // Stopping by name first leaves one timer running: starts at 0 s and 0.6 s give the object
    // back at 1.6 s, not at 1 s.
    StopCoroutine("Destroy");
    StartCoroutine(CoDestroyAfter(1), "Destroy");
}

engine::Routine MatchAnimationHandler::CoDestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    Destroy();
}

void DropAnimationHandler::Reflect(engine::TypeBuilder<DropAnimationHandler>& t) {
    t.Field("drop", &DropAnimationHandler::drop);
}

void DropAnimationHandler::StartAnimation() {
    // Off and then on, so a sparkle still active from an earlier start begins afresh.
    Show(drop, false);
    Show(drop, true);
    StopCoroutine("Destroy");
    StartCoroutine(CoDestroyAfter(1), "Destroy");
}

void DropAnimationHandler::Destroy() { ZVPool::Abandon(gameObject()); }

engine::Routine DropAnimationHandler::CoDestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    Destroy();
}

void TailParticleHandler::Reflect(engine::TypeBuilder<TailParticleHandler>& t) {
    t.Field("tr", &TailParticleHandler::tr);
}

void TailParticleHandler::Clear() {
    // Needed when the object moves while it stays enabled: the old points would otherwise join the
    // old place to the new one with a ribbon.
    if (tr) tr->Clear();
}

void BabyLoverDuckHandler::Reflect(engine::TypeBuilder<BabyLoverDuckHandler>& t) {
    t.Field("sprite", &BabyLoverDuckHandler::sprite);
}

void BabyLoverDuckHandler::SetSprite(const std::string& spriteName, engine::Color color) {
    if (!sprite) return;
    sprite->SetSprite(spriteName);
    sprite->color = color;
    sprite->SetEnabled(true);
}
