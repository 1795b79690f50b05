#pragma once
// A popup's content slides in from one screen length beyond an edge of the view
// with an elastic ease and slides out towards an edge on close; an optional
// background is switched on and off with it. The screen manager runs the show
// routine after the popup's enter message and the hide routine before it is
// deactivated, and waits for each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Transform;
}  // namespace engine

// The end of one show or hide: reported once, when its sequence reaches the end or
// when the sequence is cut short (a new show or hide, the popup deactivated), so
// that whoever waits for it always goes on.
class PopupAnimationEnd {
public:
    explicit PopupAnimationEnd(std::function<void()> onComplete) : onComplete(std::move(onComplete)) {}

    // The completion step of a show: reported two frames late when the content is
    // still more than a tenth of the view's diagonal away from where it rests.
    static void ShowReached(const std::shared_ptr<PopupAnimationEnd>& end, const engine::Transform* target,
                            engine::Vector3 rest, engine::Vector2 screenSize);
    // The completion step of a hide.
    static void HideReached(const std::shared_ptr<PopupAnimationEnd>& end);
    // The sequence left: reports the end unless its completion step already did.
    static void CutShort(const std::shared_ptr<PopupAnimationEnd>& end);

private:
    void Report();
    std::function<void()> onComplete;
    bool reached = false;
};

// The view's width and height in world units, between the viewport corners at the
// camera's near clip distance; zero without a camera.
engine::Vector2 PopupViewSize(const engine::Camera* cam);

class PopupAnimation : public engine::Behaviour, public IAnimationHandler {
public:
    enum class DIRECTION : int { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, RANDOM = 5 };

    static constexpr float timeAdjustment = 0.625f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> bg;
    DIRECTION showDirection = DIRECTION::NONE;
    DIRECTION closeDirection = DIRECTION::NONE;
    float showDuration = 0.7f;
    float closeDuration = 0.3f;
    engine::Ease showEase = engine::Ease::OutElastic;
    engine::Ease closeEase = engine::Ease::InElastic;
    // The candidates of RANDOM: up, down, left, right.
    std::vector<engine::Vector3> directions{{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    // Taken on creation: the target's local position at rest and the view's size.
    engine::Vector3 originalPos;
    engine::Vector2 screenSize;

    engine::Camera* Cam() const { return cam.get(); }
    void Cam(engine::Camera* value) { cam = value; }
    engine::GameObject* Target() const { return target.get(); }
    void Target(engine::GameObject* value) { target = value; }
    engine::GameObject* BG() const { return bg.get(); }
    void BG(engine::GameObject* value) { bg = value; }
    DIRECTION ShowDirection() const { return showDirection; }
    void ShowDirection(DIRECTION value) { showDirection = value; }
    DIRECTION CloseDirection() const { return closeDirection; }
    void CloseDirection(DIRECTION value) { closeDirection = value; }
    float ShowDuration() const { return showDuration; }
    void ShowDuration(float value) { showDuration = value; }
    float CloseDuration() const { return closeDuration; }
    void CloseDuration(float value) { closeDuration = value; }
    engine::Ease ShowEase() const { return showEase; }
    void ShowEase(engine::Ease value) { showEase = value; }
    engine::Ease CloseEase() const { return closeEase; }
    void CloseEase(engine::Ease value) { closeEase = value; }
    // The periods the elastic eases get.
    float AdjustedShowTime() const { return showDuration * timeAdjustment; }
    float AdjustedCloseTime() const { return closeDuration * (1 + timeAdjustment); }

    engine::Routine CoShowAnimation() override;
    engine::Routine CoHideAnimation() override;
    void AnimateShow(std::function<void()> onComplete);
    void AnimateClose(std::function<void()> onComplete);
    engine::Vector2 GetScreenSize() const { return PopupViewSize(cam.get()); }
    // One of the four directions, as far as the view is high (up, down) or wide.
    engine::Vector3 GetRandomDestination() const;

    void Awake() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<PopupAnimation>& t);

private:
    // The rest values, taken on creation; a component put together by code takes
    // them on its first show or hide instead.
    void TakeRestValues();
    engine::Vector3 ShowStart() const;
    engine::Vector3 CloseEnd() const;
    bool hasRestValues = false;
};

// Scene files write a direction by name ("UP") or by its number.
namespace engine {
template <>
struct ValueCodec<PopupAnimation::DIRECTION, void> {
    static constexpr bool isReference = false;
    static Value To(PopupAnimation::DIRECTION d);
    static bool From(const Value& v, PopupAnimation::DIRECTION& out);
};
}  // namespace engine
