/*
 * Plays a popup's opening as one tween sequence and closes it without motion, reporting the end
 * through a PopupAnimationEnd shared by the sequence's last callback and its kill handler. Showing
 * and closing both take the rest values first and then kill what runs under this component's id,
 * so an earlier animation is cut short before the new sequence exists. The coroutine forms wrap
 * the callback forms and check a shared flag once per frame.
 */
#include "framework/CustomPopupAnimation.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

ENGINE_REGISTER(CustomPopupAnimation, engine::Behaviour, "CustomPopupAnimation")

void CustomPopupAnimation::Reflect(TypeBuilder<CustomPopupAnimation>& t) {
    t.Field("cam", &CustomPopupAnimation::cam)
        .Field("target", &CustomPopupAnimation::target)
        .Field("bg", &CustomPopupAnimation::bg)
        .Field("isWaitBgAni", &CustomPopupAnimation::isWaitBgAni)
        .Field("bgAniTime", &CustomPopupAnimation::bgAniTime);
}

void CustomPopupAnimation::Awake() { TakeRestValues(); }

void CustomPopupAnimation::OnDisable() {
    // A popup deactivated mid-way ends its animation, so nothing waits for it.
    Tween::Kill(this);
}

void CustomPopupAnimation::TakeRestValues() {
    // Without a target the flag stays false, so a later show or hide tries again. Once taken, the
    // values are kept, so a scale read in mid-animation can't become the rest scale.
    if (hasRestValues || !target) return;
    screenSize = GetScreenSize();
    originalPos = target->transform()->localPosition();
    originalScale = target->transform()->localScale();
    if (bg) originalBGColor = bg->color;
    hasRestValues = true;
}

Routine CustomPopupAnimation::CoShowAnimation() {
    // Held by the callback as well, so it stays valid if this routine is dropped first. If it is
    // already set when the loop is reached, the routine ends without a yield.
    auto done = std::make_shared<bool>(false);
    AnimateShow([done] { *done = true; });
    while (!*done) co_yield nullptr;
}

Routine CustomPopupAnimation::CoHideAnimation() {
    auto done = std::make_shared<bool>(false);
    AnimateClose([done] { *done = true; });
    while (!*done) co_yield nullptr;
}

void CustomPopupAnimation::AnimateShow(std::function<void()> onComplete) {
    TakeRestValues();
    Tween::Kill(this);
    Transform* content = target ? target->transform() : nullptr;
    if (content) {
        // Hidden before the sequence is built, so an OnDisable set off by this finds no new
        // sequence to kill.
        target->SetActive(false);
        content->SetLocalPosition(originalPos);
    }
    auto end = std::make_shared<PopupAnimationEnd>(std::move(onComplete));
    engine::Sequence sequence = Tween::Sequence();
    sequence.SetId(this).SetTarget(this);
    if (SpriteRenderer* background = bg.get()) {
        background->gameObject()->SetActive(true);
        Color clear = originalBGColor;
        clear.a = 0;
        background->color = clear;
        // Left running by the next show or hide: it always ends at the rest colour.
        Tween::Color(background, originalBGColor, bgAniTime);
        if (isWaitBgAni) sequence.AppendInterval(bgAniTime);
    }
    if (content) {
        const Vector3 rest = originalScale;
        // A rest scale of 2 goes to 2.04, 1.98 and back to 2, with z untouched. The three steps
        // take 0.25 s, or 0.35 s with the default background wait in front.
        sequence.Append(Tween::Scale(content, {rest.x * 1.02f, rest.y * 1.02f, rest.z}, kGrowTime)
                            .SetEase(Ease::OutQuart)
                            .OnStart([this] {
                                if (target) target->SetActive(true);
                            }));
        sequence.Append(Tween::Scale(content, {rest.x * 0.99f, rest.y * 0.99f, rest.z}, kSettleTime).SetEase(Ease::OutQuart));
        sequence.Append(Tween::Scale(content, rest, kRestTime));
    }
    sequence.AppendCallback([this, end] {
        PopupAnimationEnd::ShowReached(end, target ? target->transform() : nullptr, originalPos, screenSize);
    });
    // Covers the endings that never get as far as the callback above.
    sequence.OnKill([end] { PopupAnimationEnd::CutShort(end); });
}

void CustomPopupAnimation::AnimateClose(std::function<void()> onComplete) {
    TakeRestValues();
    Tween::Kill(this);
    auto end = std::make_shared<PopupAnimationEnd>(std::move(onComplete));
    engine::Sequence sequence = Tween::Sequence();
    sequence.SetId(this).SetTarget(this);
    // The only step of the sequence, so there is no duration to wait out.
    sequence.AppendCallback([end] { PopupAnimationEnd::HideReached(end); });
    sequence.OnKill([end] { PopupAnimationEnd::CutShort(end); });
}
