/*
 * Runs a squash and stretch on an object's scale with two tweens started by a coroutine. Do is the
 * entry point: it adds the component, whose OnEnable calls Do again and so reaches Begin, or it
 * restarts the one already there. Awake must run first, because it records the transform and the
 * scale to which OnDisable and a single play return.
 */
#include "ui/PuddingAnimation.h"

#include "engine/tween/Tween.h"

ENGINE_REGISTER(PuddingAnimation, engine::Behaviour, "PuddingAnimation")

void PuddingAnimation::Reflect(engine::TypeBuilder<PuddingAnimation>& t) {
    t.Field("targetScale", &PuddingAnimation::targetScale)
        .Field("duration", &PuddingAnimation::duration)
        .Field("playOnce", &PuddingAnimation::playOnce)
        .Field("yDelay", &PuddingAnimation::yDelay)
        .Field("ease", &PuddingAnimation::ease);
}

void PuddingAnimation::Do(engine::GameObject* object) {
    if (!object) return;
    PuddingAnimation* pudding = object->GetComponent<PuddingAnimation>();
    // A new component starts itself when it is enabled.
    if (!pudding) {
        object->AddComponent<PuddingAnimation>();
        return;
    }
    pudding->Begin();
}

void PuddingAnimation::Awake() {
    transformCache = transform();
    originalScale = transformCache->localScale();
}

void PuddingAnimation::OnEnable() { Do(gameObject()); }

void PuddingAnimation::OnDisable() {
    // The tweens go first; one still running would write over the restored scale.
    engine::Tween::KillTarget(transformCache);
    transformCache->SetLocalScale(originalScale);
}

void PuddingAnimation::Begin() {
    // A restart replaces the swing under way instead of running beside it.
    StopCoroutine(kRoutineName);
    StartCoroutine(CoPudding(), kRoutineName);
}

engine::Routine PuddingAnimation::CoPudding() {
    // Endless tweens from an earlier run would otherwise go on changing the same scale beside the
    // new ones.
    engine::Tween::KillTarget(transformCache);
    const float half = duration * 0.5f;
    auto widen = engine::Tween::ScaleX(transformCache, targetScale.x, half).SetEase(ease);
    // Each yoyo leg lasts half the duration, so out and back takes the full duration. Y starts
    // yDelay later and stays that far behind x.
    if (!playOnce) widen.SetLoops(-1, engine::LoopType::Yoyo);
    co_yield engine::WaitForSeconds{yDelay};

    auto flatten = engine::Tween::ScaleY(transformCache, targetScale.y, half).SetEase(ease);
    if (!playOnce) {
        flatten.SetLoops(-1, engine::LoopType::Yoyo);
        co_return;
    }
    engine::Transform* target = transformCache;
    const engine::Vector3 rest = originalScale;
    // Y finishes last, so the return starts from there. With the default times and playOnce set, x
    // ends at 0.6 s, y at 0.7 s and the return at 1.3 s. The lambda copies what it needs and does
    // not use the component.
    flatten.OnComplete([target, rest, half] { engine::Tween::Scale(target, rest, half); });
}
