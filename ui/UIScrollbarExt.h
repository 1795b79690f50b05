#pragma once
// The thin scrollbar a scrollable area can make for itself at the right screen edge:
// it fades in when a swipe starts and out once the glide has stopped, and its thumb
// squashes against the end the content is pulled past. The bar and its two round
// caps draw with the shared material "autoScrollMat".
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "ui/UIScrollbar.h"

namespace engine {
class Material;
class Camera;
}  // namespace engine

class UIScrollbarExt : public UIScrollbar {
public:
    static constexpr float SCROLLBAR_OFFSET_MULIPLE = 0.05f;
    static constexpr const char* kMaterialName = "autoScrollMat";
    static constexpr const char* kColorProperty = "Main Color";

    engine::Color matColor = engine::Color::clear();
    engine::Material* mat = nullptr;
    engine::Ref<engine::GameObject> thumb, pivot, center, top, bot;
    float rightOffsetX = 0;
    float pivotPosY = 0;
    float thumbImgLength = 0;

    // 0.5 mm in world units of the enclosing screen's camera, measured once.
    float SCROLLBAR_WIDTH();

    void SetBarData(float visibleAreaLength, float contentLength);
    void CreateThumb();
    void UpdateScrollBarAppearance();
    // Shortens the thumb by how far (in scroll values) the content is past an end.
    void ResizeThumb(float flowAmount);
    void AnimateShow();
    void AnimateHide();
    void UpdateScrollBar(float visibleAreaLength, float contentLength);
    void InitScrollBar(float visibleAreaLength, float contentLength);
    void UpdateThumbsPosition();

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIScrollbarExt>& t);

private:
    engine::Camera* BarCamera() const;
    void SetMatColor(engine::Color color);
    void PlaceCaps(float barLength);

    float scrollbarWidth = 0;
};
