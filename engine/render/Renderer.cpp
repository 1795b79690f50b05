/*
 * Registers the renderer base as a Behaviour and reflects its tint and sorting order.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("color", &Renderer::color).Field("sortingOrder", &Renderer::sortingOrder);
}

ENGINE_REGISTER(Renderer, Behaviour, "Renderer")

}  // namespace engine
