/*
 * Draws a UI element through its canvas. Render turns away cameras the canvas does not draw with,
 * brings the layout up to date, narrows the clip to the scroll views above and passes the final
 * colour to the subclass's Draw. Colour, bounds and pixel scale are worked out afresh on each call
 * from the components around the object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Color Graphic::DrawColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

Bounds Graphic::bounds() const {
    RectTransform* rect = rectTransform();
    // Without a layout rectangle the bounds shrink to a point at the object's position.
    if (!rect) return Bounds(transform()->position(), {0, 0, 0});
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return Bounds::Around(corners, corners + 4);
}

void Graphic::Render(const render::DrawContext& context) {
    Canvas* c = canvas();
    if (!c || !rectTransform() || !c->DrawsWith(context.camera()) || !context.backend().drawsPixels()) return;
    Color drawn = DrawColor();
    if (drawn.a <= 0) return;
    rectTransform()->Refresh();
    Rect clip = context.viewport();
    if (!ScrollRect::ClipOf(gameObject(), context.worldToScreen(), clip)) return;
    const bool clipped = !(clip == context.viewport());
    // The clip is set on the backend, outside this element, so the full viewport goes back after
    // Draw.
    if (clipped) context.backend().SetClip(&clip);
    Draw(context, drawn);
    if (clipped) {
        Rect view = context.viewport();
        context.backend().SetClip(&view);
    }
}

float Graphic::PixelsPerUnit(const render::DrawContext& context) const {
    Matrix4 m = context.worldToScreen() * transform()->localToWorldMatrix();
    // A direction is transformed, not a point, so the element's position has no part in the scale.
    Vector3 up = m.MultiplyVector({0, 1, 0});
    return Vector2{up.x, up.y}.Magnitude();
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::Reflect(TypeBuilder<Graphic>& t) { t.Field("raycastTarget", &Graphic::raycastTarget); }

ENGINE_REGISTER_FULL(Graphic, Renderer, "Graphic", "engine.ui.Graphic")

}  // namespace engine::ui
