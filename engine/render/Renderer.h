#pragma once
// The base of everything a camera draws: tint, sorting order and world bounds.
// Within a camera, renderers farther along z draw first (smaller z is in front);
// equal z goes by sortingOrder, then by tree order.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

template <typename T>
class TypeBuilder;

namespace render {
class DrawContext;
}

class Renderer : public Behaviour {
public:
    Color color = Color::white();
    int sortingOrder = 0;

    Renderer() : Behaviour(Registry::Renderer) {}

    // What the renderer covers in world space (zero size at its position when empty).
    virtual Bounds bounds() const = 0;
    virtual void Render(const render::DrawContext& context) = 0;

    static void Reflect(TypeBuilder<Renderer>& t);
};

}  // namespace engine
