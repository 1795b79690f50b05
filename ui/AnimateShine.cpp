/*
 * A named coroutine plays one turn after another; it must be stopped by the name it was started
 * with.
 */
#include "ui/AnimateShine.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(AnimateShine, engine::Behaviour, "AnimateShine")

void AnimateShine::OnEnable() { StartCoroutine(CoAnimateShine(), kRoutineName); }

void AnimateShine::OnDisable() { StopCoroutine(kRoutineName); }

engine::Routine AnimateShine::CoAnimateShine() {
    while (gameObject()->activeInHierarchy()) {
        // Relative, so each turn adds 90 degrees to the last: at 8 s a turn, a full circle takes
        // 32 s.
        auto turn = engine::Tween::LocalRotate(transform(), {0, 0, 90}, animateSec)
                        .SetRelative()
                        .SetEase(engine::Ease::Linear);
        co_yield turn.WaitForCompletion();
    }
}
