#include "ui/SpriteExpand.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Debugger.h"

ENGINE_REGISTER(SpriteExpand, engine::Behaviour, "SpriteExpand")

using engine::Vector2;
using engine::Vector3;

namespace {

// The texture quad cut to rate in its own directions: along the bottom and top edges,
// then along the left and right ones from the cut points (the other way round for a
// sprite stored rotated).
std::array<Vector2, 4> CropUvs(std::array<Vector2, 4> u, engine::Rect rate, bool rotated) {
    // The opposite edges a-b and c-d cut to [start, start + length] of their run.
    auto cut = [&u](int a, int b, int c, int d, float start, float length) {
        const Vector2 ab = u[b] - u[a], cd = u[d] - u[c];
        u[a] = u[a] + ab * start;
        u[b] = u[a] + ab * length;
        u[c] = u[c] + cd * start;
        u[d] = u[c] + cd * length;
    };
    auto horizontal = [&] { cut(0, 1, 2, 3, rate.x, rate.width); };
    auto vertical = [&] { cut(0, 2, 1, 3, rate.y, rate.height); };
    if (rotated) {
        vertical();
        horizontal();
    } else {
        horizontal();
        vertical();
    }
    return u;
}

// Two border fractions of one axis that together pass the whole length meet where
// they would cross, in proportion.
void MeetIfCrossing(float& a, float& b) {
    if (a + b > 1 && a + b > 0) {
        const float k = 1 / (a + b);
        a *= k;
        b *= k;
    }
}

template <typename V>
V Toward(V from, V to, float t) {
    return from + (to - from) * t;
}

// The 4 x 4 grid's corners and border points from a quad's corners (lower-left,
// lower-right, upper-left, upper-right) and the border fractions; the four inner
// points are left to the caller.
template <typename V>
std::array<V, 16> BorderGrid(const std::array<V, 4>& c, float l, float r, float b, float t) {
    std::array<V, 16> g{};
    g[0] = c[0];
    g[3] = c[1];
    g[12] = c[2];
    g[15] = c[3];
    g[1] = Toward(c[0], c[1], l);
    g[2] = Toward(c[1], c[0], r);
    g[13] = Toward(c[2], c[3], l);
    g[14] = Toward(c[3], c[2], r);
    g[4] = Toward(c[0], c[2], b);
    g[8] = Toward(c[2], c[0], t);
    g[7] = Toward(c[1], c[3], b);
    g[11] = Toward(c[3], c[1], t);
    return g;
}

}  // namespace

engine::Mesh SpriteExpand::Expand(const std::array<Vector3, 4>& v, const std::array<Vector2, 4>& sourceUvs,
                                  engine::Rect marginRate, engine::Rect uvRate, Vector2 scale, bool flipTextureY,
                                  engine::Color color) {
    const std::array<Vector2, 4> u = CropUvs(sourceUvs, uvRate, flipTextureY);
    const float l = marginRate.x, r = 1 - (marginRate.x + marginRate.width);
    const float b = marginRate.y, t = 1 - (marginRate.y + marginRate.height);
    // A mirrored object keeps the same borders.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    float pl = l / sx, pr = r / sx, pb = b / sy, pt = t / sy;
    MeetIfCrossing(pl, pr);
    MeetIfCrossing(pb, pt);

    engine::Mesh mesh;
    std::array<Vector3, 16> p = BorderGrid(v, pl, pr, pb, pt);
    p[5] = {p[1].x, p[4].y, 0};
    p[6] = {p[2].x, p[4].y, 0};
    p[9] = {p[1].x, p[8].y, 0};
    p[10] = {p[2].x, p[8].y, 0};

    // The texture keeps the border's share whatever the scale.
    float ql = l, qr = r, qb = b, qt = t;
    MeetIfCrossing(ql, qr);
    MeetIfCrossing(qb, qt);
    std::array<Vector2, 16> q = BorderGrid(u, ql, qr, qb, qt);
    if (flipTextureY) {
        q[5] = {q[4].x, q[1].y};
        q[6] = {q[4].x, q[2].y};
        q[9] = {q[8].x, q[1].y};
        q[10] = {q[8].x, q[2].y};
    } else {
        q[5] = {q[1].x, q[4].y};
        q[6] = {q[2].x, q[4].y};
        q[9] = {q[1].x, q[8].y};
        q[10] = {q[2].x, q[8].y};
    }

    mesh.vertices.assign(p.begin(), p.end());
    mesh.uv.assign(q.begin(), q.end());
    mesh.colors.assign(16, color);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int c = 4 * row + col;
            mesh.triangles.insert(mesh.triangles.end(), {c, c + 4, c + 5, c, c + 5, c + 1});
        }
    return mesh;
}

void SpriteExpand::Awake() {
    if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
}

void SpriteExpand::Start() {
    const Vector3 scale = transform()->localScale();
    if (scale.x == 0 || scale.y == 0) {
        Zorvane::Diagnostics::Debugger::LogWarning("SpriteExpand : '" + name() + "' has a scale of 0 and is left as it is");
        return;
    }
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    engine::SpriteRenderer* s = sprite.get();
    if (filter && filter->mesh && filter->mesh->vertices.size() == 4) {
        for (int i = 0; i < 4; ++i) sourceVertices[i] = filter->mesh->vertices[i];
        for (int i = 0; i < 4; ++i) sourceUvs[i] = i < static_cast<int>(filter->mesh->uv.size()) ? filter->mesh->uv[i] : Vector2{};
    } else if (s && s->ResolveSprite()) {
        // Our sprites draw their own quad: it becomes the mesh, drawn in its place.
        const engine::Rect r = s->localRect();
        float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
        if (s->flipX) x0 = -x0, x1 = -x1;
        if (s->flipY) y0 = -y0, y1 = -y1;
        sourceVertices = {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}};
        sourceUvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}};
        if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
        auto* drawn = GetComponent<engine::MeshRenderer>();
        if (!drawn) drawn = gameObject()->AddComponent<engine::MeshRenderer>();
        drawn->sprite = s->sprite;
        drawn->collection = s->collection;
        drawn->sortingOrder = s->sortingOrder;
        s->SetEnabled(false);
    } else {
        return;
    }
    flipTextureY = false;  // our collections never store a sprite rotated
    const engine::Color color = s ? s->color : engine::Color::clear();
    filter->mesh = std::make_shared<engine::Mesh>(
        Expand(sourceVertices, sourceUvs, marginRate, uvRate, Vector2{scale.x, scale.y}, flipTextureY, color));
}

void SpriteExpand::Reflect(engine::TypeBuilder<SpriteExpand>& t) {
    t.Field("marginRate", &SpriteExpand::marginRate).Field("uvRate", &SpriteExpand::uvRate).Field("sprite", &SpriteExpand::sprite);
}
