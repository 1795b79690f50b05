#pragma once
// The base of the drawn UI elements (images, texts): a renderer that fills its layout
// rectangle, drawn only through its canvas (an overlay canvas in the overlay pass, a
// camera canvas by its camera, a world canvas by any camera that sees it). Its colour
// is multiplied by the controls' tint and the alpha of the canvas groups above it.
#include "engine/render/Renderer.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Renderer {
public:
    // The pointer finds this element (and what it belongs to).
    bool raycastTarget = true;
    // Set by the controls' transitions on top of color; not stored with the scene.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    // The nearest canvas on the object or above it; none outside a canvas.
    Canvas* canvas() const;
    // color × tint, with the canvas groups' alpha.
    Color DrawColor() const;
    // Sizes the rectangle to the element's own content (an image's sprite).
    virtual void SetNativeSize() {}

    Bounds bounds() const override;
    void Render(const render::DrawContext& context) final;

    void Awake() override;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    virtual void Draw(const render::DrawContext& context, Color color) = 0;
    // Screen pixels per local unit, measured up the local y axis.
    float PixelsPerUnit(const render::DrawContext& context) const;
};

}  // namespace engine::ui
