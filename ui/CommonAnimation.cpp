/*
 * Runs an endless two-step colour sequence on a sprite, filed under the sprite's instance id so
 * that stopping needs no handle.
 */
#include "ui/CommonAnimation.h"

#include "engine/tween/Tween.h"

std::string CommonAnimation::TweenId(const engine::SpriteRenderer* sprite) {
    return std::to_string(sprite->GetInstanceID());
}

void CommonAnimation::StartFadeInOutAnimation(engine::SpriteRenderer* sprite, float gapTime) {
    if (!sprite) return;
    sprite->color = engine::Color::white();
    // One round lasts twice gapTime: with 0.5 the sprite is faintest at 0.5 s and white again at 1
    // s.
    engine::Tween::Sequence()
        .Insert(0, engine::Tween::Color(sprite, engine::Color{1, 1, 1, 0.3f}, gapTime))
        .Insert(gapTime, engine::Tween::Color(sprite, engine::Color::white(), gapTime))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(TweenId(sprite))
        .SetTarget(sprite);
}

void CommonAnimation::StopFadeInOutAnimation(engine::SpriteRenderer* sprite) {
    if (sprite) engine::Tween::Kill(TweenId(sprite));
}
