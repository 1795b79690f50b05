/*
 * Finds the cameras to draw with and converts points between world, viewport and screen pixels.
 * The conversions meet in the viewport: a screen point is first scaled by the pixel rectangle,
 * then by the orthographic size and aspect, and finally placed by the camera's pose. The matrix
 * route does the same in one step for a rectangle the caller supplies. Nothing is cached, so a
 * change to the transform, the rectangle or the screen size shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {

// Indexed by the value of CameraClearFlags, which starts at 1; slot 0 only keeps the positions
// aligned.
const char* const kClearFlagNames[] = {"", "Skybox", "SolidColor", "Depth", "Nothing"};

// The scale is fixed at one, so a scaled camera object neither zooms nor distorts the view.
Matrix4 CameraPose(const Transform* t) { return Matrix4::TRS(t->position(), t->eulerAngles(), Vector3::one()); }

}  // namespace

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    // The first in tree order, as a search of the tree would find it.
    Camera* found = nullptr;
    int foundAt = 0;
    w->Cameras().ForEach([&](Behaviour* b) {
        if (b->IsDestroying() || b->gameObject()->IsDestroying() || !b->CompareTag("MainCamera")) return;
        const int at = w->TreeIndex(b->transform());
        // Cameras() need not list them in tree order, so the lowest tree index seen so far wins.
        if (!found || at < foundAt) found = static_cast<Camera*>(b), foundAt = at;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::Current();
    if (!w) return out;
    w->Cameras().ForEach([&out](Behaviour* b) {
        if (!b->IsDestroying() && !b->gameObject()->IsDestroying()) out.push_back(static_cast<Camera*>(b));
    });
    // Tree indices are looked up once for each camera here, not again in every comparison of the
    // sort. They settle the order of cameras with equal depth.
    std::vector<std::pair<Camera*, int>> ordered;
    ordered.reserve(out.size());
    for (Camera* c : out) ordered.emplace_back(c, w->TreeIndex(c->transform()));
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.first->depth != b.first->depth) return a.first->depth < b.first->depth;
        return a.second < b.second;
    });
    for (std::size_t i = 0; i < ordered.size(); ++i) out[i] = ordered[i].first;
    return out;
}

Rect Camera::pixelRect() const { return PixelRectOn(render::Graphics::width(), render::Graphics::height()); }

Rect Camera::PixelRectOn(int width, int height) const {
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    // Both corners are clamped separately, so a rectangle hanging over the edge is cut, not
    // shifted: x -0.25 with width 0.5 covers 0 to 0.25, which is 200 pixels of an 800 pixel
    // target.
    float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
    float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
    return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport reports 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    Rect r = pixelRect();
    // The view is twice orthographicSize high: 1080 pixels at size 5 give 108 pixels per unit.
    return orthographicSize != 0 ? r.height / (2.0f * orthographicSize) : 0.0f;
}

Vector3 Camera::forward() const { return Matrix4::TRS({}, transform()->eulerAngles(), Vector3::one()).MultiplyVector({0, 0, 1}); }

Matrix4 Camera::worldToCameraMatrix() const { return CameraPose(transform()).Inverse(); }

Matrix4 Camera::worldToScreenMatrix() const { return WorldToPixelsMatrix(pixelRect()); }

Matrix4 Camera::WorldToPixelsMatrix(Rect r) const {
    const float ppu = orthographicSize != 0 ? r.height / (2.0f * orthographicSize) : 0.0f;
    // The camera's position lands in the middle of r. The scale comes from the height of r, not of
    // the screen, so the same view fits a target of another size; z keeps its world distance.
    const Matrix4 toPixels = Matrix4::TRS({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}, {}, {ppu, ppu, 1});
    return toPixels * worldToCameraMatrix();
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Maps 0..1 to -1..1 around the center: at size 5 and aspect 2, x 0.75 becomes 0.5 * 10, 5
    // units to the right.
    Vector3 local{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
    return CameraPose(transform()).MultiplyPoint(local);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = worldToCameraMatrix().MultiplyPoint(world);
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // A view without size has no viewport position; only the distance is still meaningful.
    if (halfH == 0 || halfW == 0) return {0, 0, local.z};
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The near plane distance replaces the z passed in, so screen.z has no effect on the ray.
    return Ray(ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), forward());
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    return Ray(ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), forward());
}

std::string Camera::clearFlagsName() const {
    int i = static_cast<int>(clearFlags);
    // A value outside 1..4 reads as SolidColor, which also keeps the index inside the table.
    return i >= 1 && i <= 4 ? kClearFlagNames[i] : "SolidColor";
}

void Camera::SetClearFlagsName(const std::string& name) {
    for (int i = 1; i <= 4; ++i)
        if (name == kClearFlagNames[i]) {
            clearFlags = static_cast<CameraClearFlags>(i);
            return;
        }
    // An unknown name is logged and leaves the current flags as they were.
    Log::Error("Unknown camera clear flags - " + name);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Property("clearFlags", &Camera::clearFlagsName, &Camera::SetClearFlagsName)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect);
}

ENGINE_REGISTER(Camera, Behaviour, "Camera")

}  // namespace engine
