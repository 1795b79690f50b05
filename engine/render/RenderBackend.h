#pragma once
// What a drawing backend must do. Everything above it speaks in screen pixels with
// the origin at the bottom-left; only the backend knows which way its rows go.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {
class Engine;
}

namespace engine::render {

struct Vertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Color color;
    Vector2 uv;  // texture coordinates, origin bottom-left
    bool operator==(const Vertex&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False for a backend that only keeps the state (nothing to look at).
    virtual bool drawsPixels() const { return true; }

    // Platform events, once a frame before anything else.
    virtual void Poll(Engine&) {}
    // A frame's drawing begins; what it does not cover keeps the last frame's pixels.
    virtual void BeginFrame() {}
    // Later drawing stays inside clip (screen pixels); null for the whole screen.
    virtual void SetClip(const Rect* clip) = 0;
    // Overwrites the clip area (or the screen) with colour, alpha included.
    virtual void Clear(Color color) = 0;
    // Triangles, blended over what is there; texture null for plain colours.
    virtual void DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    // Limits the drawing that follows to damage (screen pixels; null: everything), for a
    // backend that keeps its pixels between frames; a frame may be drawn in several such
    // parts, each set before it is drawn. False when the backend does not keep them.
    virtual bool SetDamage(const Rect* damage) { return damage == nullptr; }
    // Covers the clip area with fill except where the triangles lie: a veil with holes.
    virtual void DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) = 0;
    virtual void Present() {}

    // The last finished frame, rows from the top; null when the backend keeps no pixels.
    virtual std::shared_ptr<Image> Capture() = 0;
};

// Draws nothing; the rest of the engine runs as with any other backend.
class NullBackend : public RenderBackend {
public:
    explicit NullBackend(int width = 540, int height = 960) : w(width), h(height) {}
    const char* name() const override { return "null"; }
    int width() const override { return w; }
    int height() const override { return h; }
    bool drawsPixels() const override { return false; }
    void SetClip(const Rect*) override {}
    void Clear(Color) override {}
    void DrawGeometry(const Image*, const Vertex*, int, const int*, int) override {}
    void DrawMask(Color, const Vertex*, int, const int*, int) override {}
    std::shared_ptr<Image> Capture() override { return nullptr; }

private:
    int w, h;
};

}  // namespace engine::render
