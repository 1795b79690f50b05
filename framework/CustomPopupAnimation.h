#pragma once
// A popup's content pops: hidden, then grown to 102 % of its size and settled
// through 99 % back to 100 %, while an optional background sprite fades in.
// Closing completes at once with nothing moving.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/IHandlerBase.h"
#include "framework/PopupAnimation.h"

class CustomPopupAnimation : public engine::Behaviour, public IAnimationHandler {
public:
    // The three steps of the pop, in seconds.
    static constexpr float kGrowTime = 0.12f;
    static constexpr float kSettleTime = 0.08f;
    static constexpr float kRestTime = 0.05f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::SpriteRenderer> bg;
    // Let the background fade in before the content is shown.
    bool isWaitBgAni = false;
    float bgAniTime = 0.1f;
    // Taken on creation: the view's size and the target's and background's rest values.
    engine::Vector2 screenSize;
    engine::Vector3 originalPos;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Color originalBGColor = engine::Color::white();

    engine::Camera* Cam() const { return cam.get(); }
    void Cam(engine::Camera* value) { cam = value; }
    engine::GameObject* Target() const { return target.get(); }
    void Target(engine::GameObject* value) { target = value; }
    engine::SpriteRenderer* BG() const { return bg.get(); }
    void BG(engine::SpriteRenderer* value) { bg = value; }

    engine::Routine CoShowAnimation() override;
    engine::Routine CoHideAnimation() override;
    void AnimateShow(std::function<void()> onComplete);
    void AnimateClose(std::function<void()> onComplete);
    engine::Vector2 GetScreenSize() const { return PopupViewSize(cam.get()); }

    void Awake() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<CustomPopupAnimation>& t);

private:
    // As in PopupAnimation: on creation, or on the first show or hide of a component
    // put together by code.
    void TakeRestValues();
    bool hasRestValues = false;
};
