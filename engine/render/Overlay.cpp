/*
 * Keeps a list of drawing callbacks and runs them over the finished camera views, the greatest
 * depth first. Add, Remove and SetDepth edit the shared list, and DrawAll walks a sorted copy of
 * it, giving each callback a canvas that turns rectangles, sprites, text and masks into geometry
 * for the backend. Rasterised text is kept in the same shared state between frames, and DrawAll
 * drops what has gone unused. Positions have y pointing up, while images have their rows from the
 * top.
 */
#include "engine/render/Overlay.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/SpriteCollection.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct Entry {
    int id;
    float depth;
    Overlay::DrawFunction draw;
    // Tells an entry added without an owner from one whose owner is gone; the reference is empty
    // in both cases.
    bool owned;
    Ref<Object> owner;
};

struct OverlayState {
    std::vector<Entry> entries;
    int nextId = 1;
    // Overlay text by content and style; entries unused for a while are dropped.
    struct CachedText {
        std::shared_ptr<Image> image;
        int lastFrame;
    };
    std::map<std::tuple<std::string, int, int>, CachedText> texts;
};

OverlayState& State() {
    static auto* s = new OverlayState();
    return *s;
}

constexpr int kTextKeepFrames = 120;
// Vertices go top-left, top-right, bottom-right, bottom-left: SDL's software renderer
// blits such a rectangle instead of rasterising its triangles.
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

// Corners run from the bottom-left: for a rect at (10, 20) sized 30 x 40 they are (10, 20), (40,
// 20), (40, 60), (10, 60).
void OverlayCanvas::FillRect(Rect r, Color color) {
    Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DrawQuad(nullptr, corners, color);
}

void OverlayCanvas::DrawImage(const Image& image, Rect r, Color tint, Rect uv) {
    // The upper edge takes the larger v, so v = 1 is the picture's top.
    render::Vertex v[4] = {{{r.x, r.y + r.height}, tint, {uv.x, uv.y + uv.height}},
                           {{r.x + r.width, r.y + r.height}, tint, {uv.x + uv.width, uv.y + uv.height}},
                           {{r.x + r.width, r.y}, tint, {uv.x + uv.width, uv.y}},
                           {{r.x, r.y}, tint, {uv.x, uv.y}}};
    target.DrawGeometry(&image, v, 4, kQuad, 6);
}

void OverlayCanvas::DrawSprite(const Sprite& sprite, Rect r, Color tint) {
    // Leaves before asking for the texture, which a backend without pixels has no use for.
    if (!target.drawsPixels()) return;
    DrawImage(*sprite.texture(), r, tint);
}

void OverlayCanvas::DrawQuad(const Image* texture, const Vector2 (&c)[4], Color tint) {
    // The corners come from the bottom-left and are turned round here into the top-left order that
    // kQuad expects.
    render::Vertex v[4] = {{c[3], tint, {0, 1}}, {c[2], tint, {1, 1}}, {c[1], tint, {1, 0}}, {c[0], tint, {0, 0}}};
    target.DrawGeometry(texture, v, 4, kQuad, 6);
}

void OverlayCanvas::DrawGeometry(const Image* texture, const std::vector<render::Vertex>& vertices,
                                 const std::vector<int>& indices) {
    target.DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
}

void OverlayCanvas::DrawMask(Color fill, const std::vector<Vector2>& hole, const std::vector<int>& indices) {
    std::vector<render::Vertex> v;
    v.reserve(hole.size());
    for (auto& p : hole) v.push_back({p, Color::clear(), {}});
    target.DrawMask(fill, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
}

void OverlayCanvas::DrawText(const std::string& text, Vector2 position, float pixelSize, Color color, TextAnchor anchor,
                             TextAlignment alignment) {
    if (text.empty() || !target.drawsPixels()) return;
    render::TextStyle style;
    // Rounded to whole pixels and at least 1: 17.6 becomes 18, 0.3 becomes 1. Close sizes thus
    // share one cached image.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
    style.alignment = alignment;
    auto& cache = State().texts;
    // The colour is not part of the key; it is applied as a tint, so a text that fades or changes
    // colour is not rasterised again.
    auto key = std::make_tuple(text, style.pixelSize, static_cast<int>(alignment));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, OverlayState::CachedText{render::Fonts::Rasterize(text, style), 0}).first;
    it->second.lastFrame = Time::frameCount();
    const auto& image = it->second.image;
    // An empty result stays in the cache too, so it isn't tried again each frame.
    if (!image) return;
    float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    Vector2 topLeft = position + AnchorOffset(anchor, w, h);
    // The offset gives the top-left corner, but a Rect starts at its bottom, hence the height
    // taken off.
    DrawImage(*image, {topLeft.x, topLeft.y - h, w, h}, color);
}

// The id is never given out again, not even after Clear, so an old one can't hit a newer entry.
int Overlay::Add(float depth, DrawFunction draw, Object* owner) {
    auto& s = State();
    int id = s.nextId++;
    s.entries.push_back({id, depth, std::move(draw), owner != nullptr, Ref<Object>(owner)});
    return id;
}

void Overlay::Remove(int id) {
    auto& e = State().entries;
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void Overlay::SetDepth(int id, float depth) {
    for (auto& x : State().entries)
        if (x.id == id) x.depth = depth;
}

bool Overlay::Contains(int id) {
    for (auto& x : State().entries)
        if (x.id == id) return true;
    return false;
}

void Overlay::Clear() {
    State().entries.clear();
    State().texts.clear();
}

void Overlay::DrawAll(render::RenderBackend& backend) {
    auto& s = State();
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), [](const Entry& x) { return x.owned && !x.owner; }),
                    s.entries.end());
    // Callbacks may add or remove entries; draw from a snapshot.
    std::vector<Entry> order = s.entries;
    // Lower depths are drawn later and so lie on top; the stable sort keeps equal depths in the
    // order they were added.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    OverlayCanvas canvas(backend);
    for (auto& entry : order) {
        // An earlier callback may have removed this entry or destroyed its owner, so both are
        // checked again just before the call. Entries added meanwhile wait for the next pass.
        if (!Contains(entry.id)) continue;
        if (entry.owned && !entry.owner) continue;
        entry.draw(canvas);
        // A clip set by one callback must not cut off the next.
        backend.SetClip(nullptr);
    }
    // Runs after the callbacks, when texts drawn in this pass carry the current frame. A text last
    // used in frame 100 is kept through frame 220 and dropped from 221 on.
    int now = Time::frameCount();
    for (auto it = s.texts.begin(); it != s.texts.end();)
        it = now - it->second.lastFrame > kTextKeepFrames ? s.texts.erase(it) : std::next(it);
}

}  // namespace engine
