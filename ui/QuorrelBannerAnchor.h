#pragma once
// The world size of the main camera's view above the banner strip, for the screens
// that lay out their content in it. The view size is taken once and kept.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class QuorrelBannerAnchor {
public:
    static constexpr float kStandardScreenY = 20;

    static inline bool isSet = false;
    static inline engine::Vector2 totalpoint{0, 0};
    static inline float bannerHeightToWorldPointY = 0;
    static inline float standardScreenY = kStandardScreenY;

    // The bottom edge of a view centred on 0; the first call takes the view size.
    static float GetBannerPositionY();
    // The main camera's view from corner to corner at its near plane.
    static engine::Vector2 GetScreenSize2();
    // The width of the view, and its height from the top down to the banner.
    static engine::Vector2 GetScreenSize();
    // The even spacing that fits widgets of at least `interval` apart between two masks.
    static float GetWidgetInterval(const engine::GameObject* topMask, const engine::GameObject* bottomMask,
                                   float interval);
    static void SetTopPosition(engine::GameObject* top);
    static void SetBottomPosition(engine::GameObject* bottom);
    // Forgets the view size taken (tests).
    static void Reset();
};
