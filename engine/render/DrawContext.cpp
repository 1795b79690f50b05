/*
 * Turns local triangles into screen vertices and hands them to the backend within the same call.
 * Both helpers join the two transforms into one matrix, fill the shared scratch buffer and pass on
 * its pointer, so a backend must use or copy the vertices before it returns.
 */
#include "engine/render/DrawContext.h"

namespace engine::render {

namespace {

// One buffer for every context: a frame makes a context per camera, and a drawing call
// hands its vertices on before the next one begins.
std::vector<Vertex>& Scratch() {
    static auto* vertices = new std::vector<Vertex>();
    return *vertices;
}

}  // namespace

void DrawContext::DrawMesh(const Image* texture, const Matrix4& localToWorld, const Vector3* positions,
                           const Vector2* uvs, int vertexCount, const int* indices, int indexCount, const Color* colors,
                           int colorCount, Color tint) const {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Matrix4 m = toScreen * localToWorld;
    std::vector<Vertex>& scratch = Scratch();
    scratch.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        Vector3 p = m.MultiplyPoint(positions[i]);
        // With 4 vertices, 4 colours go one to one; any other positive count gives colors[0] to
        // all, and 0 gives white, which leaves just the tint.
        Color c = colorCount == vertexCount ? colors[i] : (colorCount > 0 ? colors[0] : Color::white());
        scratch[i] = Vertex{{p.x, p.y}, c * tint, uvs ? uvs[i] : Vector2{}};
    }
    target.DrawGeometry(texture, scratch.data(), vertexCount, indices, indexCount);
}

void DrawContext::DrawMask(Color fill, const Matrix4& localToWorld, const Vector3* positions, int vertexCount,
                           const int* indices, int indexCount) const {
    Matrix4 m = toScreen * localToWorld;
    std::vector<Vertex>& scratch = Scratch();
    scratch.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        Vector3 p = m.MultiplyPoint(positions[i]);
        // The vertices carry no colour of their own: fill travels as a separate argument.
        scratch[i] = Vertex{{p.x, p.y}, Color::clear(), {}};
    }
    target.DrawMask(fill, scratch.data(), vertexCount, indices, indexCount);
}

}  // namespace engine::render
