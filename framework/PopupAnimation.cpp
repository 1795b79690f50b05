/*
 * Builds one tween sequence per show or hide and reports its end through a shared
 * PopupAnimationEnd. The sequence carries the component as its id, so a new show, a new hide or
 * OnDisable can kill the running one by that id. Its last step reports a normal end and its kill
 * handler an early one, so the coroutines that wait on the done flag go on in both cases.
 */
#include "framework/PopupAnimation.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "framework/TaskRunner.h"

using namespace engine;

ENGINE_REGISTER(PopupAnimation, engine::Behaviour, "PopupAnimation")

namespace {

// The order has to follow the numbers of DIRECTION, because the codec at the end uses the index as
// the enum value.
constexpr std::array<const char*, 6> kDirectionNames{"NONE", "UP", "DOWN", "LEFT", "RIGHT", "RANDOM"};

TweenHandle Slide(Transform* content, Vector3 to, float duration, Ease ease, float period) {
    TweenHandle tween = Tween::LocalMove(content, to, duration);
    tween.SetEase(ease, 0.8f, period);
    // A back ease reads the same 0.8 as its overshoot.
    if (tween.Core()) tween.Core()->easeParams.overshoot = 0.8f;
    return tween;
}

}  // namespace

void PopupAnimationEnd::ShowReached(const std::shared_ptr<PopupAnimationEnd>& end, const Transform* target,
                                    Vector3 rest, Vector2 screenSize) {
    // Set before the wait, so a kill during the two frames does not report early; the delayed
    // Report does it. For a view of 8 by 6 the diagonal is 10, so content more than 1 unit from
    // rest waits.
    end->reached = true;
    if (target && Vector3::Distance(target->localPosition(), rest) > 0.1f * screenSize.Magnitude()) {
        Log::Info("FIXME : PopupAnimation Wait 2 frame");
        TaskManager::DoNextFrame([end] { end->Report(); }, 2);
        return;
    }
    end->Report();
}

void PopupAnimationEnd::HideReached(const std::shared_ptr<PopupAnimationEnd>& end) {
    end->reached = true;
    end->Report();
}

void PopupAnimationEnd::CutShort(const std::shared_ptr<PopupAnimationEnd>& end) {
    if (!end->reached) end->Report();
}

void PopupAnimationEnd::Report() {
    if (!onComplete) return;
    // The callback is taken out and cleared before it runs, so a callback that starts another show
    // or hide cannot be reported a second time from here.
    auto call = std::move(onComplete);
    onComplete = nullptr;
    call();
}

Vector2 PopupViewSize(const Camera* cam) {
    if (!cam) return {};
    const Vector3 lowerLeft = cam->ViewportToWorldPoint({0, 0, cam->nearClipPlane});
    const Vector3 upperRight = cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane});
    return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void PopupAnimation::Reflect(TypeBuilder<PopupAnimation>& t) {
    t.Field("cam", &PopupAnimation::cam)
        .Field("target", &PopupAnimation::target)
        .Field("bg", &PopupAnimation::bg)
        .Field("showDirection", &PopupAnimation::showDirection)
        .Field("closeDirection", &PopupAnimation::closeDirection)
        .Field("showDuration", &PopupAnimation::showDuration)
        .Field("closeDuration", &PopupAnimation::closeDuration)
        .Field("showEase", &PopupAnimation::showEase)
        .Field("closeEase", &PopupAnimation::closeEase)
        .Field("directions", &PopupAnimation::directions);
}

void PopupAnimation::Awake() { TakeRestValues(); }

void PopupAnimation::OnDisable() {
    // A popup deactivated mid-way ends its animation, so nothing waits for it.
    Tween::Kill(this);
}

// Has to run while the content is at rest: read in mid-slide, the displaced position would become
// the rest position for good. Without a target nothing is taken and the next show or hide tries
// again.
void PopupAnimation::TakeRestValues() {
    if (hasRestValues || !target) return;
    screenSize = GetScreenSize();
    originalPos = target->transform()->localPosition();
    hasRestValues = true;
}

Routine PopupAnimation::CoShowAnimation() {
    // The flag is shared because the sequence may still report after this routine has been
    // destroyed. If the end is reported at once, the loop is never entered.
    auto done = std::make_shared<bool>(false);
    AnimateShow([done] { *done = true; });
    while (!*done) co_yield nullptr;
}

Routine PopupAnimation::CoHideAnimation() {
    auto done = std::make_shared<bool>(false);
    AnimateClose([done] { *done = true; });
    while (!*done) co_yield nullptr;
}

void PopupAnimation::AnimateShow(std::function<void()> onComplete) {
    TakeRestValues();
    if (bg) bg->SetActive(true);
    // Killing the old sequence reports its end to whoever waits for it, before the content is
    // moved for the new show.
    Tween::Kill(this);
    Transform* content = target ? target->transform() : nullptr;
    // A close leaves the content displaced, so it is put back even when the direction is NONE and
    // no slide follows.
    if (content) content->SetLocalPosition(originalPos);
    auto end = std::make_shared<PopupAnimationEnd>(std::move(onComplete));
    engine::Sequence sequence = Tween::Sequence();
    sequence.SetId(this).SetTarget(this);
    if (content && showDirection != DIRECTION::NONE) {
        // Placed at once: the frame drawn before the slide's first step must not show it at rest.
        content->SetLocalPosition(ShowStart());
        sequence.Append(Slide(content, originalPos, showDuration, showEase, AdjustedShowTime()));
    }
    // With NONE this is the sequence's one step, so a show without a slide ends by the same path.
    sequence.AppendCallback([this, end] {
        PopupAnimationEnd::ShowReached(end, target ? target->transform() : nullptr, originalPos, screenSize);
    });
    sequence.OnKill([end] { PopupAnimationEnd::CutShort(end); });
}

void PopupAnimation::AnimateClose(std::function<void()> onComplete) {
    TakeRestValues();
    if (bg) bg->SetActive(false);
    Tween::Kill(this);
    Transform* content = target ? target->transform() : nullptr;
    auto end = std::make_shared<PopupAnimationEnd>(std::move(onComplete));
    engine::Sequence sequence = Tween::Sequence();
    sequence.SetId(this).SetTarget(this);
    // The content stays where the close leaves it; the next show puts it back.
    if (content && closeDirection != DIRECTION::NONE)
        sequence.Append(Slide(content, CloseEnd(), closeDuration, closeEase, AdjustedCloseTime()));
    sequence.AppendCallback([end] { PopupAnimationEnd::HideReached(end); });
    sequence.OnKill([end] { PopupAnimationEnd::CutShort(end); });
}

// The direction names the movement, not the edge it starts from: UP with a view 10 high starts at
// y = -10 and rises to rest. The values are local positions, not offsets from originalPos.
Vector3 PopupAnimation::ShowStart() const {
    switch (showDirection) {
        case DIRECTION::UP: return {0, -screenSize.y, 0};
        case DIRECTION::DOWN: return {0, screenSize.y, 0};
        case DIRECTION::LEFT: return {screenSize.x, 0, 0};
        case DIRECTION::RIGHT: return {-screenSize.x, 0, 0};
        case DIRECTION::RANDOM: return GetRandomDestination();
        case DIRECTION::NONE: break;
    }
    return originalPos;
}

// The content goes on in the named direction: UP leaves through the top, where a show with UP had
// come from the bottom.
Vector3 PopupAnimation::CloseEnd() const {
    switch (closeDirection) {
        case DIRECTION::UP: return {0, screenSize.y, 0};
        case DIRECTION::DOWN: return {0, -screenSize.y, 0};
        case DIRECTION::LEFT: return {-screenSize.x, 0, 0};
        case DIRECTION::RIGHT: return {screenSize.x, 0, 0};
        case DIRECTION::RANDOM: return GetRandomDestination();
        case DIRECTION::NONE: break;
    }
    return originalPos;
}

// Entries 0 and 1 are scaled by the view's height and entries 2 and 3 by its width, so the order
// of the list matters. For a view 16 wide, index 2 gives {-16, 0, 0}. Entries past the fourth are
// not used, and an empty list gives the origin.
Vector3 PopupAnimation::GetRandomDestination() const {
    const int count = std::min(4, static_cast<int>(directions.size()));
    if (count == 0) return {};
    const int i = Random::Range(0, count);
    return directions[i] * (i < 2 ? screenSize.y : screenSize.x);
}

namespace engine {

// A value without a name is written as its number.
Value ValueCodec<PopupAnimation::DIRECTION, void>::To(PopupAnimation::DIRECTION d) {
    const auto i = static_cast<std::size_t>(d);
    if (i < kDirectionNames.size()) return std::string(kDirectionNames[i]);
    return static_cast<std::int64_t>(d);
}

// Names have to match exactly, so "Up" is refused, as are numbers below 0 or above 5. On false,
// out is left as it was.
bool ValueCodec<PopupAnimation::DIRECTION, void>::From(const Value& v, PopupAnimation::DIRECTION& out) {
    if (auto s = v.AsString()) {
        for (std::size_t i = 0; i < kDirectionNames.size(); ++i)
            if (*s == kDirectionNames[i]) return out = static_cast<PopupAnimation::DIRECTION>(i), true;
        return false;
    }
    if (auto i = v.AsInt()) {
        if (*i < 0 || *i >= static_cast<std::int64_t>(kDirectionNames.size())) return false;
        return out = static_cast<PopupAnimation::DIRECTION>(*i), true;
    }
    return false;
}

}  // namespace engine
