#pragma once
// What a renderer gets while one camera draws: the backend and the world-to-screen
// transform, with helpers that take local geometry to screen vertices.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Camera;
}

namespace engine::render {

class DrawContext {
public:
    DrawContext(const Camera& camera, RenderBackend& backend, const Matrix4& worldToScreen, Rect viewport)
        : cam(camera), target(backend), toScreen(worldToScreen), view(viewport) {}

    const Camera& camera() const { return cam; }
    RenderBackend& backend() const { return target; }
    const Matrix4& worldToScreen() const { return toScreen; }
    Rect viewport() const { return view; }

    // Local points through localToWorld to the screen; colours one per vertex, or
    // one for all when colorCount is 1, multiplied by tint.
    void DrawMesh(const Image* texture, const Matrix4& localToWorld, const Vector3* positions, const Vector2* uvs,
                  int vertexCount, const int* indices, int indexCount, const Color* colors, int colorCount,
                  Color tint) const;
    // The viewport in fill, except where the local triangles lie.
    void DrawMask(Color fill, const Matrix4& localToWorld, const Vector3* positions, int vertexCount, const int* indices,
                  int indexCount) const;

private:
    const Camera& cam;
    RenderBackend& target;
    Matrix4 toScreen;
    Rect view;
};

}  // namespace engine::render
