#pragma once
// The framework's stock animations of scene objects: spins, shakes, rotations,
// fades (also over a whole object tree), pop-in and pop-out, a bounce, slides and
// blinking. Animations show their object when they start and may hide it when
// they end. Each returns the tween or sequence it started, or an empty handle.
//
// Unless said otherwise, a member first completes the running tweens of the
// object's transform, so a new animation starts from where the last one ends.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/SceneObjectExt.h"

namespace ZVCommon {

class SceneObjectTweens {
public:
    using Callback = std::function<void()>;

    // Turns count whole times about z (clockwise: towards negative angles). A
    // negative dur loops: -dur a turn, (int)dur cycles, endless when negative.
    static engine::TweenHandle Round(engine::GameObject* go, int count, float dur, bool clockwise = true);
    // Turns by angle about x (or y), relative; negative dur as in Round.
    static engine::TweenHandle RoundX(engine::GameObject* go, float angle, float dur, bool clockwise = true);
    static engine::TweenHandle RoundY(engine::GameObject* go, float angle, float dur, bool clockwise = true);
    static engine::TweenHandle ShakeRot(engine::GameObject* go, float dur, float angle);
    static engine::TweenHandle Shake(engine::GameObject* go, float dur, engine::Vector2 offset);
    static engine::TweenHandle Rotate(engine::GameObject* go, float eulerZ, float dur);
    static engine::TweenHandle RotateY(engine::GameObject* go, float eulerY, float dur);
    // Grows, spins once and shrinks back: 1.5 s under go's name as id.
    static engine::TweenHandle PopRotate(engine::GameObject* go);

    static engine::TweenHandle FadeIn(engine::GameObject* go, float duration = 0.5f, float targetAlpha = 1,
                                      Callback onComplete = {});
    static engine::TweenHandle ChangeColor(engine::GameObject* go, float duration, engine::Color targetColor,
                                           Callback onComplete = {});
    static engine::TweenHandle FadeOut(engine::GameObject* go, float duration = 0.5f, bool deActivate = false,
                                       Callback onComplete = {});
    // FadeIn and FadeOut of every object with a renderer in go's tree, together,
    // as one sequence under go's name as id.
    static engine::TweenHandle FadeInRecursively(engine::GameObject* go, float duration = 0.5f,
                                                 float targetAlpha = 1, Callback onComplete = {});
    static engine::TweenHandle FadeOutRecursively(engine::GameObject* go, float duration = 0.5f,
                                                  bool deActivate = false, Callback onComplete = {});

    static engine::TweenHandle Popup(engine::GameObject* go, float dur);
    static engine::TweenHandle Popout(engine::GameObject* go, float dur, bool autoDestruct);
    static engine::TweenHandle PopupFadeOut(engine::GameObject* go, float dur, bool autoDestruct = false);
    static engine::TweenHandle PopupFadeIn(engine::GameObject* go, float dur = 1);
    // Up by offsetY and back, count times, period seconds each.
    static engine::TweenHandle Bounce(engine::GameObject* go, float offsetY, int count, float period = 0.2f,
                                      std::optional<std::string> tweenId = std::nullopt);

    static engine::TweenHandle Slide(engine::GameObject* go, engine::Vector3 offset, float dur,
                                     engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle Slide2(engine::GameObject* go, engine::Vector2 offset, float dur,
                                      engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideLocal(engine::GameObject* go, engine::Vector3 offset, float dur,
                                          engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideLocal2(engine::GameObject* go, engine::Vector2 offset, float dur,
                                           engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideLocalAbs(engine::GameObject* go, engine::Vector3 offset, float dur,
                                             engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    // To (xPos, go's world y, go's world z) as a local position; SlideYAbs alike.
    static engine::TweenHandle SlideXAbs(engine::GameObject* go, float xPos, float dur,
                                         engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideYAbs(engine::GameObject* go, float yPos, float dur,
                                         engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideX(engine::GameObject* go, float xPos, float dur,
                                      engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideY(engine::GameObject* go, float yPos, float dur,
                                      engine::Ease ease = engine::Ease::OutQuad, float easeParam = 1.7f);
    static engine::TweenHandle SlideXYElastic(engine::GameObject* go, float xPos, float yPos, float dur,
                                              float amplitude, float period);

    // Endless: alpha 0 to 1 and back, freq times a second. freq 0 or below only
    // stops a running blink.
    static engine::TweenHandle Blink(engine::GameObject* go, float freq);
    // count blinks of period seconds, ending invisible.
    static engine::TweenHandle Blink2(engine::GameObject* go, int count, float period = 0.6f, float alphaMax = 1);
    // Stops blinking and leaves the colour opaque white; false without a colour target.
    static bool StopBlink(engine::GameObject* go);

    // Shows go: enables its renderer, activates it.
    static void Activate(engine::GameObject* go);
    // Deactivates go when deactivate is set, else disables its renderer; then calls onComplete.
    static void Deactivate(engine::GameObject* go, bool deactivate, const Callback& onComplete = {});
    // Puts go's lower edge pixelOffset screen pixels above the bottom of the main camera's view.
    static void PositionFromBottom(engine::GameObject* go, float pixelOffset);
    // The renderer whose colour the colour animations change: a sprite, else a text
    // mesh, else another renderer with a colour; null when there is none.
    static engine::Renderer* FindColoredObject(engine::GameObject* go);

    template <typename T>
    static T GetPropValue(const engine::Object* target, const std::string& name) {
        return Zorvane::SceneObjectExt::GetPropValue<T>(target, name);
    }
    template <typename T>
    static void SetPropValue(engine::Object* target, const std::string& name, const T& val) {
        Zorvane::SceneObjectExt::SetPropValue<T>(target, name, val);
    }
};

}  // namespace ZVCommon
