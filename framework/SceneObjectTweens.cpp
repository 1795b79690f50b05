/*
 * Builds tweens on an object's transform or on its renderer's colour and returns their handles; a
 * null object or a missing colour target gives an empty handle. The two kinds are tracked under
 * different targets, so a slide and a fade can run side by side. Earlier tweens are completed or
 * killed before any start value is read or set. Showing and hiding is left to tween callbacks,
 * which end in Activate and Deactivate. PopRotate and the recursive fades group their tweens in a
 * sequence whose id is the object's name, so objects of one name share it.
 */
#include "framework/SceneObjectTweens.h"

#include <cmath>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/ObjectExt.h"

namespace ZVCommon {

using engine::Color;
using engine::GameObject;
using engine::Renderer;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

namespace {

// Transforms whose running tweens a new animation lets finish first.
Transform* SettledTransform(GameObject* go) {
    if (!go) return nullptr;
    // Completing comes before callers read the pose, so relative moves add up. If a SlideX of 5
    // from x 0 is interrupted at x 2, it first jumps to 5, and a following SlideX of 3 ends at 8.
    Tween::CompleteTarget(go->transform());
    return go->transform();
}

// The colour target, or a warning that go has none.
Renderer* ColorTargetOf(GameObject* go) {
    // A null go stays silent; the warning is for an existing object without a colour target.
    if (!go) return nullptr;
    Renderer* target = SceneObjectTweens::FindColoredObject(go);
    if (!target) engine::Log::Warning("[" + go->name() + "] Has no color property");
    return target;
}

TweenHandle ColorTween(Renderer* target, Color to, float duration) {
    // The first argument is the key by which CompleteTarget and KillTarget find this tween later.
    // The setter writes the whole colour, alpha included.
    return Tween::To(
        target, [target] { return target->color; }, [target](Color c) { target->color = c; }, to, duration);
}

TweenHandle AlphaTween(Renderer* target, float alpha, float duration) {
    // Only alpha is read and written, so a tint changed while this runs is kept.
    return Tween::To(
        target, [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, alpha, duration);
}

SceneObjectTweens::Callback ActivateLater(GameObject* go) {
    // The object is looked up through its Ref when the tween starts, not when it is built;
    // Activate ignores a null.
    return [ref = engine::Ref<GameObject>(go)] { SceneObjectTweens::Activate(ref.get()); };
}

SceneObjectTweens::Callback DeactivateLater(GameObject* go, bool deactivate, SceneObjectTweens::Callback onComplete) {
    return [ref = engine::Ref<GameObject>(go), deactivate, onComplete = std::move(onComplete)] {
        SceneObjectTweens::Deactivate(ref.get(), deactivate, onComplete);
    };
}

// A negative duration asks for repeats: its whole part is the cycle count
// (negative: endless) and its size the length of a cycle.
TweenHandle WithRepeats(TweenHandle tween, float dur) {
    // The cast drops the fraction: a dur of -2.5 sets -2 loops, while the callers pass 2.5 as the
    // cycle length.
    if (dur < 0) tween.SetLoops(static_cast<int>(dur), engine::LoopType::Restart);
    return tween;
}

TweenHandle Turn(Transform* t, int count, float dur, bool clockwise) {
    // Two clockwise turns give a z of -720. The linear ease keeps one speed, so repeated cycles do
    // not slow down where they meet.
    const Vector3 to{0, 0, (clockwise ? -360.0f : 360.0f) * static_cast<float>(count)};
    return WithRepeats(Tween::LocalRotate(t, to, std::fabs(dur)).SetEase(engine::Ease::Linear), dur);
}

// Every object in go's tree (go first) that has a renderer, inactive ones too.
std::vector<GameObject*> RenderedObjects(GameObject* go) {
    std::vector<GameObject*> objects;
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) {
        GameObject* owner = r->gameObject();
        // An object with several renderers would otherwise be faded more than once, each fade
        // completing the one before. Only the last entry is compared, which relies on one object's
        // renderers being listed next to each other.
        if (objects.empty() || objects.back() != owner) objects.push_back(owner);
    }
    return objects;
}

}  // namespace

// ---- Turns, shakes and rotations ----

TweenHandle SceneObjectTweens::Round(GameObject* go, int count, float dur, bool clockwise) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    return Turn(t, count, dur, clockwise);
}

TweenHandle SceneObjectTweens::RoundX(GameObject* go, float angle, float dur, bool /*clockwise*/) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // The angle is added to the current rotation, and its sign gives the direction.
    return WithRepeats(
        Tween::LocalRotate(t, {angle, 0, 0}, std::fabs(dur)).SetRelative().SetEase(engine::Ease::Linear), dur);
}

TweenHandle SceneObjectTweens::RoundY(GameObject* go, float angle, float dur, bool /*clockwise*/) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    return WithRepeats(
        Tween::LocalRotate(t, {0, angle, 0}, std::fabs(dur)).SetRelative().SetEase(engine::Ease::Linear), dur);
}

TweenHandle SceneObjectTweens::ShakeRot(GameObject* go, float dur, float angle) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // From makes the given angle the start and the present rotation the end, so the object springs
    // back to how it was.
    return Tween::LocalRotate(t, {0, 0, angle}, dur).From().SetEase(engine::Ease::OutElastic, 0.1f, 0.15f);
}

TweenHandle SceneObjectTweens::Shake(GameObject* go, float dur, engine::Vector2 offset) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // The start is the current position plus offset: at x 3 with an offset of 1 the object jumps
    // to 4 and settles back at 3.
    return Tween::LocalMove(t, Vector3(offset), dur).SetRelative().From().SetEase(engine::Ease::OutElastic, 0.1f, 0.15f);
}

TweenHandle SceneObjectTweens::Rotate(GameObject* go, float eulerZ, float dur) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    return Tween::LocalRotate(t, {0, 0, eulerZ}, dur).SetRelative();
}

TweenHandle SceneObjectTweens::RotateY(GameObject* go, float eulerY, float dur) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    return Tween::LocalRotate(t, {0, eulerY, 0}, dur).SetRelative();
}

TweenHandle SceneObjectTweens::PopRotate(GameObject* go) {
    if (!go) return {};
    // This must come before the scale is read. Otherwise a second call during the growth would
    // take the half-grown size as the size to return to.
    Tween::Complete(engine::TweenId(go->name()));
    Transform* t = go->transform();
    const Vector3 scale = t->localScale();
    // The turn joins without completing the transform's tweens: the growth just
    // appended is one of them.
    auto sequence = Tween::Sequence().SetId(go->name());
    sequence.Append(Tween::Scale(t, scale * 1.2f, 0.2f));
    sequence.Append(Turn(t, 1, 1, true));
    // The growth fills 0 to 0.2 s and the turn 0.2 to 1.2 s, so this absolute time leaves a pause
    // of 0.1 s before shrinking. Changing either earlier duration means moving it.
    sequence.Insert(1.3f, Tween::Scale(t, scale, 0.2f));
    return sequence;
}

// ---- Colours ----

TweenHandle SceneObjectTweens::FadeIn(GameObject* go, float duration, float targetAlpha, Callback onComplete) {
    Renderer* target = ColorTargetOf(go);
    if (!target) return {};
    // The old tween has to finish first, or its end value would overwrite the zero alpha set next.
    Tween::CompleteTarget(target);
    target->color.a = 0;
    // Copied after settling, so the tween keeps the current tint and changes alpha alone.
    Color to = target->color;
    to.a = targetAlpha;
    auto tween = ColorTween(target, to, duration).OnStart(ActivateLater(go));
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

TweenHandle SceneObjectTweens::ChangeColor(GameObject* go, float duration, Color targetColor, Callback onComplete) {
    Renderer* target = ColorTargetOf(go);
    if (!target) return {};
    // Fades use the same renderer as target, so a running fade is finished here too. The alpha of
    // targetColor then replaces the one it left.
    Tween::CompleteTarget(target);
    auto tween = ColorTween(target, targetColor, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

TweenHandle SceneObjectTweens::FadeOut(GameObject* go, float duration, bool deActivate, Callback onComplete) {
    Renderer* target = ColorTargetOf(go);
    if (!target) return {};
    Tween::CompleteTarget(target);
    // The fade starts from the current alpha, not from 1. An empty onComplete may be passed on,
    // since Deactivate tests it.
    return AlphaTween(target, 0, duration).OnComplete(DeactivateLater(go, deActivate, std::move(onComplete)));
}

TweenHandle SceneObjectTweens::FadeInRecursively(GameObject* go, float duration, float targetAlpha,
                                                 Callback onComplete) {
    if (!go) return {};
    Tween::Complete(engine::TweenId(go->name()));
    auto sequence = Tween::Sequence().SetId(go->name());
    for (GameObject* object : RenderedObjects(go)) {
        // Tested here so that FadeIn does not add its own warning for each renderer without a
        // colour.
        if (!FindColoredObject(object)) continue;
        // Inserting at time 0 makes all fades run together, so the sequence lasts one duration
        // however many objects there are.
        if (auto fade = FadeIn(object, duration, targetAlpha)) sequence.Insert(0, fade);
    }
    if (onComplete) sequence.OnComplete(std::move(onComplete));
    return sequence;
}

TweenHandle SceneObjectTweens::FadeOutRecursively(GameObject* go, float duration, bool deActivate,
                                                  Callback onComplete) {
    if (!go) return {};
    Tween::Complete(engine::TweenId(go->name()));
    auto sequence = Tween::Sequence().SetId(go->name());
    for (GameObject* object : RenderedObjects(go)) {
        if (!FindColoredObject(object)) continue;
        if (auto fade = FadeOut(object, duration, deActivate)) sequence.Insert(0, fade);
    }
    // The single fades carry no callback, so onComplete runs once, after all of them. It also
    // covers a go that has nothing to fade itself: with deActivate set it is still deactivated,
    // otherwise Deactivate logs a warning.
    sequence.OnComplete(DeactivateLater(go, deActivate, std::move(onComplete)));
    return sequence;
}

// ---- Scale ----

TweenHandle SceneObjectTweens::Popup(GameObject* go, float dur) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // Growth starts from the scale the object has now, which is zero after a Popout; the scale is
    // not reset here.
    return Tween::Scale(t, Vector3::one(), dur).SetEase(engine::Ease::OutBack).OnStart(ActivateLater(go));
}

TweenHandle SceneObjectTweens::Popout(GameObject* go, float dur, bool autoDestruct) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // Despite its name, autoDestruct destroys nothing: it is the deactivate flag, so true
    // deactivates go and false only disables its renderer.
    return Tween::Scale(t, Vector3::zero(), dur)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(DeactivateLater(go, autoDestruct, {}));
}

TweenHandle SceneObjectTweens::PopupFadeOut(GameObject* go, float dur, bool autoDestruct) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // The fade is a separate tween on the renderer. The returned handle controls the scaling
    // alone, and the scaling runs even when there is no colour to fade.
    FadeOut(go, dur, autoDestruct);
    return Tween::Scale(t, Vector3{2, 2, 2}, dur);
}

TweenHandle SceneObjectTweens::PopupFadeIn(GameObject* go, float dur) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    FadeIn(go, dur, 1);
    // Starts at scale 2 and shrinks to the scale the object has now.
    return Tween::Scale(t, Vector3{2, 2, 2}, dur).From();
}

TweenHandle SceneObjectTweens::Bounce(GameObject* go, float offsetY, int count, float period,
                                      std::optional<std::string> tweenId) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    const Vector3 from = t->position();
    // The path ends where it began, so a restart does not jump: from y 1 with an offsetY of 3 each
    // cycle runs 1, 4, 1.
    auto tween = Tween::Path(t, {from, from + Vector3{0, offsetY, 0}, from}, period)
                     .SetEase(engine::Ease::OutBounce, 10)
                     .SetLoops(count, engine::LoopType::Restart);
    if (tweenId) tween.SetId(*tweenId);
    return tween;
}

// ---- Slides ----

TweenHandle SceneObjectTweens::Slide(GameObject* go, Vector3 offset, float dur, engine::Ease ease, float easeParam) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // The offset is in world space; SlideLocal takes it in the parent's space.
    return Tween::Move(t, offset, dur).SetRelative().SetEase(ease, easeParam);
}

TweenHandle SceneObjectTweens::Slide2(GameObject* go, engine::Vector2 offset, float dur, engine::Ease ease,
                                      float easeParam) {
    return Slide(go, Vector3(offset), dur, ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideLocal(GameObject* go, Vector3 offset, float dur, engine::Ease ease,
                                          float easeParam) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    return Tween::LocalMove(t, offset, dur).SetRelative().SetEase(ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideLocal2(GameObject* go, engine::Vector2 offset, float dur, engine::Ease ease,
                                           float easeParam) {
    return SlideLocal(go, Vector3(offset), dur, ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideLocalAbs(GameObject* go, Vector3 offset, float dur, engine::Ease ease,
                                             float easeParam) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // Without SetRelative, offset is the destination itself, not a distance.
    return Tween::LocalMove(t, offset, dur).SetEase(ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideXAbs(GameObject* go, float xPos, float dur, engine::Ease ease, float easeParam) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    const Vector3 world = t->position();
    return Tween::LocalMove(t, {xPos, world.y, world.z}, dur).SetEase(ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideYAbs(GameObject* go, float yPos, float dur, engine::Ease ease, float easeParam) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    const Vector3 world = t->position();
    return Tween::LocalMove(t, {world.x, yPos, world.z}, dur).SetEase(ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideX(GameObject* go, float xPos, float dur, engine::Ease ease, float easeParam) {
    // Here xPos is a distance: from local x 10, a value of 5 ends at 15. SlideXAbs takes a
    // destination instead.
    return SlideLocal(go, {xPos, 0, 0}, dur, ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideY(GameObject* go, float yPos, float dur, engine::Ease ease, float easeParam) {
    return SlideLocal(go, {0, yPos, 0}, dur, ease, easeParam);
}

TweenHandle SceneObjectTweens::SlideXYElastic(GameObject* go, float xPos, float yPos, float dur, float amplitude,
                                              float period) {
    Transform* t = SettledTransform(go);
    if (!t) return {};
    // Both values are distances from the current local position, and z stays as it is.
    return Tween::LocalMove(t, {xPos, yPos, 0}, dur).SetRelative().SetEase(engine::Ease::OutElastic, amplitude, period);
}

// ---- Blinking ----

TweenHandle SceneObjectTweens::Blink(GameObject* go, float freq) {
    Renderer* target = ColorTargetOf(go);
    if (!target) return {};
    // Killed rather than completed, since an endless blink has no end to jump to. It comes before
    // the freq test so that a freq of 0 still stops a running blink.
    Tween::KillTarget(target);
    // No frequency, no blink (and no division by it).
    if (freq <= 0) return {};
    target->color.a = 0;
    // One loop is half a blink and Yoyo plays the next one backwards: a freq of 2 gives 0.25 s up
    // and 0.25 s down.
    return AlphaTween(target, 1, 1 / (2 * freq))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnStart(ActivateLater(go));
}

TweenHandle SceneObjectTweens::Blink2(GameObject* go, int count, float period, float alphaMax) {
    Renderer* target = ColorTargetOf(go);
    if (!target) return {};
    Tween::KillTarget(target);
    target->color.a = 0;
    // Yoyo counts each direction as a loop, so 3 blinks need 6, and an even number ends at alpha
    // 0. The cap keeps the doubling within int; zero and negative counts pass through unchanged.
    const int halfCycles = count > 0 ? 2 * std::min(count, 1 << 29) : count;
    return AlphaTween(target, alphaMax, period / 2)
        .SetLoops(halfCycles, engine::LoopType::Yoyo)
        .OnStart(ActivateLater(go));
}

bool SceneObjectTweens::StopBlink(GameObject* go) {
    // Called directly rather than through ColorTargetOf, which would add a warning when there is
    // nothing to stop.
    Renderer* target = FindColoredObject(go);
    if (!target) return false;
    // Killed before the colour is set, or the blink would write its alpha over the white again.
    Tween::KillTarget(target);
    target->color = Color::white();
    return true;
}

// ---- Showing and hiding ----

void SceneObjectTweens::Activate(GameObject* go) {
    if (!go) return;
    // Undoes both ways Deactivate can hide an object, whichever was used: the disabled renderer
    // here, the inactive object next.
    if (auto* renderer = go->GetComponent<Renderer>()) renderer->SetEnabled(true);
    if (!go->activeSelf()) go->SetActive(true);
}

void SceneObjectTweens::Deactivate(GameObject* go, bool deactivate, const Callback& onComplete) {
    if (go) {
        if (deactivate)
            go->SetActive(false);
        else if (auto* renderer = go->GetComponent<Renderer>())
            renderer->SetEnabled(false);
        else
            engine::Log::Warning("[" + go->name() + "] has no renderer to hide");
    }
    // Outside the null test, so the caller's callback runs even if the object is gone when the
    // tween ends.
    if (onComplete) onComplete();
}

void SceneObjectTweens::PositionFromBottom(GameObject* go, float pixelOffset) {
    if (!go) return;
    engine::Camera* camera = engine::Camera::main();
    // The height is a divisor below, so zero must be turned away here.
    if (!camera || engine::Screen::height() <= 0) {
        engine::Log::Warning("PositionFromBottom [" + go->name() + "] needs a main camera and a screen");
        return;
    }
    const float size = camera->orthographicSize;
    const auto* renderer = go->GetComponent<Renderer>();
    // Without a renderer the object's own origin is placed at the offset instead of its lower
    // edge.
    const float halfHeight = renderer ? renderer->bounds().extents.y : 0.0f;
    Vector3 p = go->transform()->localPosition();
    // The orthographic size is half the view's height in world units. With size 5, a screen 1000
    // pixels high, an offset of 100 and a half height of 0.5, y is 1 + 0.5 - 5 = -3.5; the lower
    // edge is then at -4, one unit above the bottom at -5.
    p.y = size / static_cast<float>(engine::Screen::height()) * 2 * pixelOffset + halfHeight - size;
    go->transform()->SetLocalPosition(p);
}

Renderer* SceneObjectTweens::FindColoredObject(GameObject* go) {
    if (!go) return nullptr;
    auto* renderer = go->GetComponent<Renderer>();
    // An object without a renderer is an ordinary case and returns quietly; a renderer without a
    // colour reaches the error below.
    if (!renderer) return nullptr;
    if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) return sprite;
    if (auto* text = go->GetComponent<engine::TextMesh>()) return text;
    // Other renderer types are accepted only if they have a member named "color", looked up by
    // name at run time.
    if (Zorvane::ObjectExt::HasProperty(renderer, "color")) return renderer;
    engine::Log::Error("FindColoredObject Fail : " + go->name());
    return nullptr;
}

}  // namespace ZVCommon
