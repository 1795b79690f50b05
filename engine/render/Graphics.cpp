#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine::render {

namespace {

struct GraphicsState {
    std::unique_ptr<RenderBackend> backend;
    DrawMode mode = DrawMode::OnRequest;
    // Hooks of earlier installs compare against this and stay silent.
    int installation = 0;
    std::string pendingScreenshot;
    bool drawRequested = false;
    // Frames run since the install, and the last one whose drawing the backend shows.
    int frameSerial = 0;
    int shownSerial = -1;
    int drawn = 0;
    CommandList recording, shown;
    std::vector<Rect> damage;  // the parts of the screen the frame changed
    // The screen size before the first backend, given back when the last one goes.
    bool screenSaved = false;
    int savedWidth = 0, savedHeight = 0;
};

GraphicsState& State() {
    static auto* s = new GraphicsState();
    return *s;
}

struct DrawItem {
    Renderer* renderer;
    float depth;
    int treeIndex;
};

bool ClearsWholeScreen(const Camera& camera) {
    const bool clears = camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
    const Rect r = camera.pixelRect();
    return clears && camera.orthographicSize != 0 && r.x <= 0 && r.y <= 0 && r.x + r.width >= Graphics::width() &&
           r.y + r.height >= Graphics::height();
}

// The live renderers with their places in the tree, the order that breaks ties.
void LiveRenderers(std::vector<std::pair<Renderer*, int>>& renderers) {
    renderers.clear();
    if (World* w = World::Current()) {
        renderers.reserve(w->Renderers().size());
        w->Renderers().ForEach([&](Behaviour* b) {
            if (!b->IsDestroying() && !b->gameObject()->IsDestroying())
                renderers.emplace_back(static_cast<Renderer*>(b), w->TreeIndex(b->transform()));
        });
    }
}

// Kept from frame to frame: a window records every frame, and these lists are long.
std::vector<std::pair<Renderer*, int>>& FrameRenderers() {
    static auto* list = new std::vector<std::pair<Renderer*, int>>();
    return *list;
}

std::vector<DrawItem>& CameraItems() {
    static auto* items = new std::vector<DrawItem>();
    return *items;
}

// The camera's view onto view (target pixels): cleared as the camera clears, then the
// renderers of the layers in cullingMask, far to near.
void DrawCamera(RenderBackend& target, const Camera& camera, const std::vector<std::pair<Renderer*, int>>& renderers,
                Rect view, int cullingMask) {
    if (view.width <= 0 || view.height <= 0 || camera.orthographicSize == 0) return;
    target.SetClip(&view);
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
        target.Clear(camera.backgroundColor);
    if (cullingMask == 0) return;

    const Matrix4 toCamera = camera.worldToCameraMatrix();
    // A render-texture camera may draw while a frame's list is in use: it takes its own.
    std::vector<DrawItem> own;
    static int nesting = 0;
    std::vector<DrawItem>& items = nesting == 0 ? CameraItems() : own;
    ++nesting;
    items.clear();
    for (const auto& [r, treeIndex] : renderers) {
        if (!Camera::Sees(r->gameObject()->layer(), cullingMask)) continue;
        const float depth = toCamera.MultiplyPoint(r->transform()->position()).z;
        if (depth < camera.nearClipPlane || depth > camera.farClipPlane) continue;
        items.push_back({r, depth, treeIndex});
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.treeIndex < b.treeIndex;
    });
    DrawContext context(camera, target, camera.WorldToPixelsMatrix(view), view);
    for (auto& item : items) item.renderer->Render(context);
    --nesting;
}

// Every camera and the overlay pass into the list.
void Record(CommandList& list, int width, int height) {
    list.Reset(width, height);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // What the first camera clears needs no clearing before it.
    if (cameras.empty() || !ClearsWholeScreen(*cameras.front())) {
        list.SetClip(nullptr);
        list.Clear(Color::black());
    }
    auto& renderers = FrameRenderers();
    LiveRenderers(renderers);
    for (Camera* camera : cameras) DrawCamera(list, *camera, renderers, camera->pixelRect(), camera->cullingMask);
    list.SetClip(nullptr);
    Overlay::DrawAll(list);
}

// Records the frame and, unless it shows what the screen already shows, draws it: where
// the backend keeps its pixels, only over the parts that changed.
void Draw(GraphicsState& s, bool onlyIfChanged) {
    RenderBackend& b = *s.backend;
    Record(s.recording, b.width(), b.height());
    s.shownSerial = s.frameSerial;
    bool partial = false;
    if (onlyIfChanged && s.drawn > 0 && s.recording.Difference(s.shown, s.damage)) {
        if (s.damage.empty()) {
            std::swap(s.recording, s.shown);
            return;
        }
        partial = b.SetDamage(&s.damage.front());
    }
    if (partial) {
        b.BeginFrame();
        for (std::size_t i = 0; i < s.damage.size(); ++i) {
            if (i > 0) b.SetDamage(&s.damage[i]);
            s.recording.ReplayInside(b, s.damage[i]);
        }
    } else {
        b.SetDamage(nullptr);
        b.BeginFrame();
        s.recording.Replay(b);
    }
    b.Present();
    std::swap(s.recording, s.shown);
    ++s.drawn;
}

}  // namespace

void Graphics::Install(Engine& engine, std::unique_ptr<RenderBackend> backend, DrawMode mode) {
    auto& s = State();
    if (!s.screenSaved) {
        s.screenSaved = true;
        s.savedWidth = Screen::width();
        s.savedHeight = Screen::height();
    }
    s.backend = std::move(backend);
    s.mode = mode;
    s.drawRequested = false;
    s.frameSerial = 0;
    s.shownSerial = -1;
    s.drawn = 0;
    s.shown.Reset(0, 0);
    if (s.backend) Screen::SetSize(s.backend->width(), s.backend->height());
    int installation = ++s.installation;
    engine.AddHook(Engine::Phase::Poll, [installation, &engine] {
        auto& st = State();
        if (st.installation == installation && st.backend) st.backend->Poll(engine);
    });
    engine.AddHook(Engine::Phase::Draw, [installation] {
        if (State().installation == installation) DrawFrame();
    });
}

void Graphics::Shutdown() {
    auto& s = State();
    ++s.installation;
    s.backend.reset();
    s.pendingScreenshot.clear();
    s.drawRequested = false;
    s.recording.Reset(0, 0);
    s.shown.Reset(0, 0);
    if (s.screenSaved) Screen::SetSize(s.savedWidth, s.savedHeight);
    s.screenSaved = false;
}

RenderBackend* Graphics::backend() { return State().backend.get(); }
DrawMode Graphics::drawMode() { return State().mode; }
void Graphics::SetDrawMode(DrawMode mode) { State().mode = mode; }
void Graphics::RequestDraw() { State().drawRequested = true; }
int Graphics::framesDrawn() { return State().drawn; }

int Graphics::width() {
    auto* b = backend();
    return b ? b->width() : Screen::width();
}

int Graphics::height() {
    auto* b = backend();
    return b ? b->height() : Screen::height();
}

void Graphics::DrawCamera(RenderBackend& target, const Camera& camera, int cullingMask) {
    std::vector<std::pair<Renderer*, int>> renderers;
    LiveRenderers(renderers);
    render::DrawCamera(target, camera, renderers, camera.PixelRectOn(target.width(), target.height()), cullingMask);
    target.SetClip(nullptr);
}

void Graphics::DrawFrame() {
    auto& s = State();
    ++s.frameSerial;
    RenderBackend* b = s.backend.get();
    if (!b) return;
    const bool asked = s.drawRequested || !s.pendingScreenshot.empty();
    s.drawRequested = false;
    // A backend without pixels has nothing to draw into.
    if (b->drawsPixels()) {
        if (asked || s.mode == DrawMode::EveryFrame) Draw(s, false);
        else if (s.mode == DrawMode::WhenChanged) Draw(s, true);
    }
    if (!s.pendingScreenshot.empty()) {
        std::string path;
        path.swap(s.pendingScreenshot);
        SaveScreenshot(path);
    }
}

void Graphics::RequestScreenshot(const std::string& path) { State().pendingScreenshot = path; }

std::shared_ptr<Image> Graphics::CaptureFrame() {
    auto& s = State();
    RenderBackend* b = s.backend.get();
    if (!b || !b->drawsPixels()) return nullptr;
    if (s.shownSerial != s.frameSerial) Draw(s, s.mode == DrawMode::WhenChanged);
    if (auto image = b->Capture()) return image;
    // A window keeps no copy of what it shows: its last frame is drawn again off-screen.
    SoftwareCanvas canvas(b->width(), b->height());
    s.shown.Replay(canvas, true);
    return canvas.Capture();
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto image = CaptureFrame();
    if (!image) {
        Log::Error("No frame to write to " + path + " - the " + std::string(backend() ? backend()->name() : "missing") +
                   " backend keeps no pixels");
        return false;
    }
    return image->SavePng(path);
}

}  // namespace engine::render
