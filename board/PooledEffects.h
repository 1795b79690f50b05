#pragma once
// The effects that go back to the pool instead of ending themselves: the pop burst,
// the falling sparkle, the copy shine, the shot's trail and the rubber-duck figure.
#include <array>
#include <string>

#include "board/TrailRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "framework/ZVRecycler.h"

// The burst of an ordinary pop (tinted with the popped colour) or of a rainbow pop.
class MatchAnimationHandler : public ZVRecycler {
public:
    engine::Ref<engine::GameObject> matchEffect;
    engine::Ref<engine::GameObject> rainbowEffect;
    engine::Ref<engine::ParticleSystem> particle1;
    engine::Ref<engine::ParticleSystem> particle2;
    std::array<engine::Color, 6> matchColors{{
        {228 / 255.0f, 0 / 255.0f, 12 / 255.0f, 1},
        {85 / 255.0f, 229 / 255.0f, 55 / 255.0f, 1},
        {20 / 255.0f, 55 / 255.0f, 227 / 255.0f, 1},
        {254 / 255.0f, 150 / 255.0f, 34 / 255.0f, 1},
        {250 / 255.0f, 0 / 255.0f, 172 / 255.0f, 1},
        {0 / 255.0f, 185 / 255.0f, 207 / 255.0f, 1},
    }};

    // color: the popped colour, or any colour code (two-colour codes tint with their
    // lower colour, codes without a colour leave the burst untinted). Back to the pool 1 s later.
    void StartAnimation(int color);
    void StartRainbowAnimation();
    // Hides both bursts. (Not named Reset: that is the pool's activation step.)
    void ResetEffects();
    void Destroy();

    static void Reflect(engine::TypeBuilder<MatchAnimationHandler>& t);

private:
    void ReturnLater();
    engine::Routine CoDestroyAfter(float seconds);
};

// The sparkle under falling bubbles.
class DropAnimationHandler : public ZVRecycler {
public:
    engine::Ref<engine::GameObject> drop;

    // Restarts the sparkle; back to the pool 1 s later.
    void StartAnimation();
    void Destroy();

    static void Reflect(engine::TypeBuilder<DropAnimationHandler>& t);

private:
    engine::Routine CoDestroyAfter(float seconds);
};

// The shine mark on copy bubbles; its piece owns and removes it.
class CopyShineHandler : public ZVRecycler {
public:
    static void Reflect(engine::TypeBuilder<CopyShineHandler>&) {}
};

// The trail of a flying shot.
class TailParticleHandler : public ZVRecycler {
public:
    engine::Ref<TrailRenderer> tr;

    void Clear();
    static void Reflect(engine::TypeBuilder<TailParticleHandler>& t);
};

// The rubber-duck figure on a duck bubble; the piece picks its sprite and colour.
class BabyLoverDuckHandler : public ZVRecycler {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

    void SetSprite(const std::string& spriteName, engine::Color color);
    static void Reflect(engine::TypeBuilder<BabyLoverDuckHandler>& t);
};
