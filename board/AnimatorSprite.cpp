/*
 * Looks up the animator's current state name in a map on each late update and gives the target
 * renderer the matching sprite only when it differs.
 */
#include "board/AnimatorSprite.h"

ENGINE_REGISTER(AnimatorSprite, engine::Behaviour, "AnimatorSprite")

void AnimatorSprite::Reflect(engine::TypeBuilder<AnimatorSprite>& t) {
    t.Field("animator", &AnimatorSprite::animator)
        .Field("target", &AnimatorSprite::target)
        .Field("stateSprites", &AnimatorSprite::stateSprites);
}

void AnimatorSprite::Apply() {
    if (!animator || !target) return;
    auto it = stateSprites.find(animator->currentStateName());
    if (it != stateSprites.end() && target->sprite != it->second) target->SetSprite(it->second);
}
