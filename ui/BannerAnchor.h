#pragma once
// Keeps its object offsetMilli millimetres above the ad banner strip at the bottom
// of its camera's view: placed one frame after activation and again after every
// confirmed orientation change. The strip is 0 pixels high on this platform.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "ui/OrientationObserver.h"

class BannerAnchor : public engine::Behaviour {
public:
    static constexpr float kBannerHeightPixels = 0;

    float offsetMilli = 0;

    static bool BannerActive() { return bannerActive; }
    // A new value places every active anchor at once.
    static void BannerActive(bool value);
    static const std::vector<BannerAnchor*>& Anchors() { return bannerAnchors; }

    // Places the object one frame from now.
    void UpdatePosition();
    void UpdatePosition(ScreenOrientation orientation);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BannerAnchor>& t) { t.Field("offsetMilli", &BannerAnchor::offsetMilli); }

private:
    void Place();
    engine::Routine CoPlace();

    static inline bool bannerActive = true;
    static inline std::vector<BannerAnchor*> bannerAnchors;
    int changeSubscription = 0;
};
