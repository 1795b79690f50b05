#pragma once
// Shows the sprite that belongs to an animator's current state (an open or a closed
// frog, an awake or a sleeping spike): the animator stand-in moves no pictures itself.
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

class AnimatorSprite : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> target;
    std::map<std::string, std::string> stateSprites;  // state name -> sprite name

    // Applies the current state's sprite now; states without an entry keep the last one.
    void Apply();
    void LateUpdate() override { Apply(); }

    static void Reflect(engine::TypeBuilder<AnimatorSprite>& t);
};
