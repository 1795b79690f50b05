#pragma once
// The overlay pass: screen-space drawing callbacks run after every camera, for veils,
// masks and debug text. Lower depth draws later, so it lies on top; equal depths
// draw in the order they were added. Coordinates are screen pixels from the
// bottom-left corner.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Sprite;

class OverlayCanvas {
public:
    explicit OverlayCanvas(render::RenderBackend& backend) : target(backend) {}
    int width() const { return target.width(); }
    int height() const { return target.height(); }

    void FillRect(Rect pixels, Color color);
    // A texture stretched over the rectangle; uv picks a region of it (0..1, bottom-left origin).
    void DrawImage(const Image& image, Rect pixels, Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
    void DrawSprite(const Sprite& sprite, Rect pixels, Color tint = Color::white());
    // A textured quad through four corners: bottom-left, bottom-right, top-right, top-left.
    void DrawQuad(const Image* texture, const Vector2 (&corners)[4], Color tint = Color::white());
    void DrawGeometry(const Image* texture, const std::vector<render::Vertex>& vertices, const std::vector<int>& indices);
    // The whole screen (or the clip) in fill, except inside the triangles.
    void DrawMask(Color fill, const std::vector<Vector2>& hole, const std::vector<int>& indices);
    void DrawText(const std::string& text, Vector2 position, float pixelSize, Color color,
                  TextAnchor anchor = TextAnchor::UpperLeft, TextAlignment alignment = TextAlignment::Left);
    // Later drawing stays inside the rectangle; null for the whole screen.
    void SetClip(const Rect* pixels) { target.SetClip(pixels); }
    // What the pass draws into (the frame being recorded), for drawing of one's own.
    render::RenderBackend& backend() { return target; }

private:
    render::RenderBackend& target;
};

class Overlay {
public:
    using DrawFunction = std::function<void(OverlayCanvas&)>;
    // Returns an id for Remove. With an owner, the entry goes when the owner is destroyed.
    static int Add(float depth, DrawFunction draw, Object* owner = nullptr);
    static void Remove(int id);
    static void SetDepth(int id, float depth);
    static bool Contains(int id);
    static void Clear();

    // Engine only: runs every live entry once, in drawing order.
    static void DrawAll(render::RenderBackend& backend);
};

}  // namespace engine
