/*
 * Builds a thumb from a stretched centre sprite and two caps, sizes it by the visible share of the
 * content and fades it by tweening one colour. The measurements must be set before the parts are
 * laid out, so both InitScrollBar and UpdateScrollBar start with SetBarData. The base class slides
 * the thumb object along the bar, while the pivot beneath it carries the squash offset, so neither
 * movement overwrites the other. Update reads the unclamped position kept by the base class to
 * decide when to squash.
 */
#include "ui/UIScrollbarExt.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVTool.h"

ENGINE_REGISTER(UIScrollbarExt, UIScrollbar, "UIScrollbarExt")

using Zorvane::Diagnostics::Debugger;

namespace {

// The thumb draws in front of the content it scrolls.
constexpr float kThumbZ = -4;
constexpr float kRawPercentSlack = 0.0001f;

engine::GameObject* MakeChild(engine::Transform* parent, const std::string& name) {
    auto* child = new engine::GameObject(name);
    child->transform()->SetParent(parent, false);
    child->transform()->SetLocalPosition({0, 0, 0});
    return child;
}

engine::GameObject* MakePart(engine::Transform* parent, const std::string& name, const std::string& sprite) {
    engine::GameObject* part = MakeChild(parent, name);
    part->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    return part;
}

}  // namespace

void UIScrollbarExt::Awake() {
    mat = engine::Resources::Load<engine::Material>(kMaterialName);
    // A missing material is only logged; the sprites still take their colour directly in
    // SetMatColor.
    if (!mat) Debugger::LogError("UIScrollbarExt : the material " + std::string(kMaterialName) + " is missing");
    SetMatColor(engine::Color::clear());
}

engine::Camera* UIScrollbarExt::BarCamera() const {
    if (engine::Camera* cam = Scene::FindCameraForObject(gameObject())) return cam;
    return engine::Camera::main();
}

float UIScrollbarExt::SCROLLBAR_WIDTH() {
    if (scrollbarWidth > 0) return scrollbarWidth;
    engine::Camera* cam = BarCamera();
    const float w = cam ? ZVCommon::ZVTool::ConvertMillimeterToWorldLength(cam, 0.5f) : -1;
    // Only a positive width is kept, so a call made while no camera is found returns 0 and the
    // next one measures again.
    if (w > 0) scrollbarWidth = w;
    return std::max(w, 0.0f);
}

void UIScrollbarExt::SetBarData(float visibleAreaLength, float contentLength) {
    scrollBarLength = visibleAreaLength;
    // With 2 visible of 8, the thumb is 2 / 8 * 2 = 0.5 long; content of no length gives 0 instead
    // of a division by zero.
    thumbLength = contentLength == 0 ? 0 : visibleAreaLength / contentLength * visibleAreaLength;
    engine::Camera* cam = BarCamera();
    if (!cam) {
        Debugger::LogError("UIScrollbarExt : no camera to place the scrollbar '" + name() + "' by");
        return;
    }
    // The depth from the camera to the bar puts the viewport's right edge on the bar's own plane,
    // which matters under a perspective camera.
    const float distance = transform()->position().z - cam->transform()->position().z;
    engine::Vector3 edge = cam->ViewportToWorldPoint({1, 0, distance});
    edge.x -= 2 * SCROLLBAR_WIDTH();
    engine::Transform* parent = transform()->parent();
    // The edge is a world point but the bar is placed by local position, so it goes through the
    // parent's space first; only its x is used.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(edge) : edge;
    rightOffsetX = local.x;
    transform()->SetLocalPosition({rightOffsetX, 0, 0});
    // The drawn length has a floor of a tenth of the bar: for a bar of 2, a thumb of 0.5 draws at
    // 0.475, and one of 0.1 at 0.19.
    thumbImgLength = std::max(0.1f * scrollBarLength, thumbLength) * 0.95f;
}

void UIScrollbarExt::CreateThumb() {
    // Any child counts as a thumb already built, so a repeated InitScrollBar makes no second set
    // of parts.
    if (transform()->childCount() > 0) return;
    thumb = MakeChild(transform(), "Thumb");
    thumbTransform = thumb->transform();
    pivot = MakeChild(thumb->transform(), "Pivot");
    pivot->transform()->SetLocalPosition({0, 0, kThumbZ});
    center = MakePart(pivot->transform(), "center", "scroll_bar");
    top = MakePart(pivot->transform(), "top", "scroll_cap");
    bot = MakePart(pivot->transform(), "bot", "scroll_cap");
    // The new sprites have not seen the colour set in Awake, so it is applied to them again here.
    SetMatColor(matColor);
    UpdateScrollBarAppearance();
}

void UIScrollbarExt::PlaceCaps(float barLength) {
    const float w = SCROLLBAR_WIDTH();
    const float half = barLength * 0.5f;
    if (top) {
        top->transform()->SetLocalScale({w, w, w});
        top->transform()->SetLocalPosition({0, half, 0});
    }
    if (bot) {
        bot->transform()->SetLocalScale({w, w, w});
        const float z = center ? center->transform()->localPosition().z : 0;
        bot->transform()->SetLocalPosition({0, -half, z});
    }
}

void UIScrollbarExt::UpdateScrollBarAppearance() {
    if (!center || !pivot) return;
    center->transform()->SetLocalScale({SCROLLBAR_WIDTH(), thumbImgLength, 1});
    center->transform()->SetLocalPosition({0, 0, 0});
    PlaceCaps(thumbImgLength);
    engine::Vector3 p = pivot->transform()->localPosition();
    // Hangs the thumb below its origin, since the centre sprite is placed by its middle: a length
    // of 0.475 gives -(0.2375 + 0.011875) = -0.249375, leaving a small gap at the top.
    p.y = -(thumbImgLength * 0.5f + SCROLLBAR_OFFSET_MULIPLE * 0.5f * thumbImgLength);
    pivot->transform()->SetLocalPosition(p);
    // ResizeThumb measures its shift from this resting height, so it must be refreshed whenever
    // the length changes.
    pivotPosY = p.y;
    PositionThumb();
}

void UIScrollbarExt::UpdateThumbsPosition() {
    // Reads the centre's current scale rather than thumbImgLength, so the caps also fit a squashed
    // thumb.
    if (center) PlaceCaps(center->transform()->localScale().y);
}

void UIScrollbarExt::ResizeThumb(float flowAmount) {
    // A thumb of no length (content of no length) has nothing to squash.
    if (scrollBarLength <= 0 || thumbLength <= 0 || !center || !pivot) return;
    const float s = flowAmount < 0 ? 1.0f : -1.0f;
    // The second term is never positive, whichever end is passed. With bar 2, thumb 0.5 and drawn
    // length 0.475, a flow of -0.05 gives 0.475 - 0.05 / 0.25 = 0.275. Starting from the full
    // length each time keeps the squash from adding up over frames.
    const float length = std::max(0.0f, thumbImgLength + s * flowAmount / (thumbLength / scrollBarLength));
    engine::Vector3 scale = center->transform()->localScale();
    scale.y = length;
    center->transform()->SetLocalScale(scale);
    PlaceCaps(length);
    engine::Vector3 p = pivot->transform()->localPosition();
    // Moves the middle by half the lost length so the edge at the passed end stays put: in that
    // example the pivot rises 0.1 and the top edge does not move.
    p.y = s * (thumbImgLength - length) * 0.5f + pivotPosY;
    pivot->transform()->SetLocalPosition(p);
}

void UIScrollbarExt::Update() {
    if (rawPercent < -kRawPercentSlack)
        ResizeThumb(rawPercent);
    else if (rawPercent > 1 + kRawPercentSlack)
        ResizeThumb(rawPercent - 1);
}

void UIScrollbarExt::SetMatColor(engine::Color color) {
    matColor = color;
    if (mat) mat->SetColor(kColorProperty, color);
    // Parts that do not exist yet are skipped, which lets Awake call this before CreateThumb.
    for (engine::GameObject* part : {center.get(), top.get(), bot.get()})
        if (part)
            if (auto* r = part->GetComponent<engine::SpriteRenderer>()) r->color = color;
}

void UIScrollbarExt::AnimateShow() {
    // Show and hide share one id, so starting either ends the other; the new fade then sets out
    // from the current matColor.
    engine::Tween::Kill(name());
    engine::Tween::To(
        this, [this] { return matColor; }, [this](engine::Color c) { SetMatColor(c); }, {0, 0, 0, 0.5f}, 0.2f)
        .SetEase(engine::Ease::Linear)
        .SetId(name());
}

void UIScrollbarExt::AnimateHide() {
    engine::Tween::Kill(name());
    engine::Tween::To(
        this, [this] { return matColor; }, [this](engine::Color c) { SetMatColor(c); }, {0, 0, 0, 0}, 0.3f)
        .SetDelay(0.35f)
        .SetEase(engine::Ease::Linear)
        .SetId(name());
}

void UIScrollbarExt::UpdateScrollBar(float visibleAreaLength, float contentLength) {
    SetBarData(visibleAreaLength, contentLength);
    UpdateScrollBarAppearance();
}

void UIScrollbarExt::InitScrollBar(float visibleAreaLength, float contentLength) {
    SetBarData(visibleAreaLength, contentLength);
    CreateThumb();
}

void UIScrollbarExt::Reflect(engine::TypeBuilder<UIScrollbarExt>& t) {
    t.Field("matColor", &UIScrollbarExt::matColor)
        .Field("thumb", &UIScrollbarExt::thumb)
        .Field("pivot", &UIScrollbarExt::pivot)
        .Field("center", &UIScrollbarExt::center)
        .Field("top", &UIScrollbarExt::top)
        .Field("bot", &UIScrollbarExt::bot);
}
