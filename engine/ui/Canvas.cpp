/*
 * Places root canvases and draws the overlay ones on top of the scene. A nested canvas takes its
 * mode and camera from the outermost canvas above it, so the mode tests go through rootCanvas and
 * EffectiveMode rather than its own fields. Enabling a canvas ensures the hook that lays out the
 * root canvases after the late updates and adds an overlay pass; disabling removes the pass. In
 * overlay mode a world unit is a screen pixel, which the shared overlay camera is set up to show.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineHook.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Overlay.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Overlay canvases lie above every camera and veil; sortingOrder orders them among themselves.
constexpr float kOverlayDepth = -900;
// A higher order gets a lower depth: order 5 gives -900.05. The limit of 9999 below keeps the
// depths between -999.99 and -800.01.
constexpr float kOverlayDepthPerOrder = 0.01f;
constexpr int kOrderLimit = 9999;

const char* const kModeNames[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};

Ref<Camera>& OverlayCameraSlot() {
    static Ref<Camera> camera;
    return camera;
}

EngineHook& LayoutHook() {
    static auto* hook = new EngineHook(Engine::Phase::AfterLateUpdate, [] { Canvas::LayOutAll(); });
    return *hook;
}

// The setter is called only when the value differs, so a canvas already in place is left alone.
void SetIfChanged(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 v) {
    if (!((t->*get)() == v)) (t->*set)(v);
}

}  // namespace

bool Canvas::isRootCanvas() const {
    Transform* parent = transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    // The walk goes on past the first canvas found, so the last one stored is the outermost.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RenderMode Canvas::EffectiveMode() const {
    const Canvas* root = rootCanvas();
    // Camera mode without a camera falls back to overlay; code that gets ScreenSpaceCamera from
    // here can use the root's worldCamera without a null test.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

// Null means the canvas is in screen pixels, and WorldToScreenPoint then returns its input
// unchanged.
Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    switch (EffectiveMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vector3 Canvas::WorldToScreenPoint(Vector3 world) const {
    Camera* cam = EventCamera();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

bool Canvas::DrawsWith(const Camera& camera) const {
    switch (EffectiveMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return &camera == &OverlayCamera();
        case RenderMode::ScreenSpaceCamera:
            return &camera == rootCanvas()->worldCamera.get();
        case RenderMode::WorldSpace:
            return true;
    }
    return false;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const { return gameObject()->GetComponentsInChildren<Graphic>(); }

bool Canvas::DrivesItsRect() const { return isRootCanvas() && EffectiveMode() != RenderMode::WorldSpace; }

void Canvas::PlaceRoot(RectTransform& rect) const {
    Transform* t = transform();
    Vector2 size{static_cast<float>(render::Graphics::width()), static_cast<float>(render::Graphics::height())};
    Vector3 position{size.x * 0.5f, size.y * 0.5f, 0};
    Vector3 euler{0, 0, 0};
    float scale = 1;
    if (EffectiveMode() == RenderMode::ScreenSpaceCamera) {
        // Reads this canvas's own camera while EffectiveMode looks at the root's, so the method
        // must be called on a root canvas.
        const Camera* cam = worldCamera.get();
        Rect view = cam->pixelRect();
        size = {view.width, view.height};
        // World units per pixel: an orthographicSize of 5 and a view 1000 pixels high give 0.01,
        // so the canvas just fills the view.
        if (view.height > 0) scale = 2 * cam->orthographicSize / view.height;
        position = cam->transform()->position() + cam->forward() * planeDistance;
        euler = cam->transform()->eulerAngles();
    }
    Vector3 worldScale{scale, scale, scale};
    if (Transform* parent = t->parent()) {
        Vector3 ps = parent->lossyScale();
        // Cancels the parent's scale: under a parent scaled by 2, a wanted scale of 1 becomes 0.5.
        // If an axis is 0 the division is skipped.
        if (ps.x != 0 && ps.y != 0 && ps.z != 0) worldScale = {scale / ps.x, scale / ps.y, scale / ps.z};
        if (!(t->position() == position)) t->SetPosition(position);
        if (!(t->eulerAngles() == euler)) t->SetEulerAngles(euler);
        SetIfChanged(t, &Transform::localScale, &Transform::SetLocalScale, worldScale);
    } else {
        SetIfChanged(t, &Transform::localPosition, &Transform::SetLocalPosition, position);
        SetIfChanged(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, euler);
        SetIfChanged(t, &Transform::localScale, &Transform::SetLocalScale, worldScale);
    }
    rect.DriveAsRoot(size);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    World* w = World::Current();
    if (!w) return out;
    // The world lists the enabled canvases on active objects; ties between canvases
    // (hits, layout) follow the tree's order, as a search of the tree would give them.
    std::vector<std::pair<int, Canvas*>> ordered;
    w->Canvases().ForEach([&](Behaviour* b) {
        auto* c = static_cast<Canvas*>(b);
        if (c->gameObject()->IsDestroying() || !c->isRootCanvas()) return;
        ordered.emplace_back(w->TreeIndex(c->transform()), c);
    });
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(ordered.size());
    for (const auto& entry : ordered) out.push_back(entry.second);
    return out;
}

const Camera& Canvas::OverlayCamera() {
    Ref<Camera>& slot = OverlayCameraSlot();
    // Made on first use, and again if the camera has been destroyed.
    if (!slot) {
        auto* holder = new GameObject("__UIOverlayCamera__", World::Assets());
        slot = holder->AddComponent<Camera>();
        slot->clearFlags = CameraClearFlags::Nothing;
    }
    // World units of an overlay canvas are screen pixels.
    float w = static_cast<float>(render::Graphics::width()), h = static_cast<float>(render::Graphics::height());
    // Half the height: at 1080 pixels the size is 540, so one unit covers one pixel, and the
    // centred position puts world (0, 0) in a corner of the screen. Set on every call to follow
    // changes of the screen size.
    slot->orthographicSize = h * 0.5f;
    slot->transform()->SetPosition({w * 0.5f, h * 0.5f, -1000});
    return *slot;
}

void Canvas::LayOutAll() {
    for (Canvas* c : RootCanvases())
        if (auto* rect = c->GetComponent<RectTransform>()) rect->RefreshTree();
}

void Canvas::OnEnable() {
    LayoutHook().Ensure();
    int order = std::clamp(sortingOrder, -kOrderLimit, kOrderLimit);
    // The pass captures this, so OnDisable has to remove it before the canvas goes away.
    overlayId = Overlay::Add(
        kOverlayDepth - order * kOverlayDepthPerOrder, [this](OverlayCanvas& pass) { DrawOverlay(pass.backend()); }, this);
}

void Canvas::OnDisable() {
    Overlay::Remove(overlayId);
    overlayId = 0;
}

void Canvas::DrawOverlay(render::RenderBackend& target) {
    // Every enabled canvas has a pass, but only an overlay root draws; its search covers the
    // graphics of nested canvases, which would otherwise be drawn twice.
    if (!isRootCanvas() || EffectiveMode() != RenderMode::ScreenSpaceOverlay) return;
    const Camera& camera = OverlayCamera();
    Rect screen{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
    render::DrawContext context(camera, target, Matrix4::Identity(), screen);
    for (Graphic* g : GraphicsInDrawOrder())
        if (g->enabled()) g->Render(context);
}

std::string Canvas::renderModeName() const { return NameOf(kModeNames, renderMode); }

void Canvas::SetRenderModeName(const std::string& name) {
    SetByName(kModeNames, name, renderMode, "canvas render mode");
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Property("renderMode", &Canvas::renderModeName, &Canvas::SetRenderModeName)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

ENGINE_REGISTER_FULL(Canvas, Behaviour, "Canvas", "engine.ui.Canvas")

}  // namespace engine::ui
