#pragma once
// A sprite that blinks: its alpha dips to 0.3 and comes back, gapTime seconds each
// way, until stopped. Keyed by the sprite, so a stop finds the blink again.
#include <string>

#include "engine/render/SpriteRenderer.h"

class CommonAnimation {
public:
    static void StartFadeInOutAnimation(engine::SpriteRenderer* sprite, float gapTime);
    // The colour stays where the blink was.
    static void StopFadeInOutAnimation(engine::SpriteRenderer* sprite);

private:
    static std::string TweenId(const engine::SpriteRenderer* sprite);
};
