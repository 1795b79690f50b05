#pragma once
// The shooter's colour-change guide: two arrows that blink (fade in for 1 s, stay
// 3 s, fade out for 1 s) after every rest of a little over 1 s, and a shine that
// turns half a turn every 2 s. The puzzle stops the blink while the player aims
// and starts it again after the shot.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

class ChangeShine : public engine::Behaviour {
public:
    static constexpr const char* kRoutineName = "CoAnimateShine";

    engine::Ref<engine::SpriteRenderer> arrow1;
    engine::Ref<engine::SpriteRenderer> arrow2;

    // The next blink begins a little over 1 s from now.
    void StartAnimation();
    // Fades the arrows out; no blink follows until StartAnimation.
    void StopAnimation();

    bool isAnimation() const { return animating; }
    float time() const { return waited; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ChangeShine>& t);

private:
    void Blink();
    void FadeOut();
    std::string TweenId() const;
    engine::Routine CoAnimateShine();

    float waited = 0;
    bool animating = false;
};
