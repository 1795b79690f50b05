#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

struct GraphicsState {
    std::unique_ptr<RenderBackend> backend;
    // Hooks of earlier installs compare against this and stay silent.
    int installation = 0;
    std::string pendingScreenshot;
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
    int index;
};

void DrawCamera(RenderBackend& backend, const Camera& camera, const std::vector<Renderer*>& renderers) {
    Rect view = camera.pixelRect();
    if (view.width <= 0 || view.height <= 0 || camera.orthographicSize == 0) return;
    backend.SetClip(&view);
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
        backend.Clear(camera.backgroundColor);

    Matrix4 toCamera = camera.worldToCameraMatrix();
    std::vector<DrawItem> items;
    for (int i = 0; i < static_cast<int>(renderers.size()); ++i) {
        Renderer* r = renderers[i];
        if (!camera.Sees(r->gameObject()->layer())) continue;
        float depth = toCamera.MultiplyPoint(r->transform()->position()).z;
        if (depth < camera.nearClipPlane || depth > camera.farClipPlane) continue;
        items.push_back({r, depth, i});
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.index < b.index;
    });
    DrawContext context(camera, backend, camera.worldToScreenMatrix(), view);
    for (auto& item : items) item.renderer->Render(context);
}

}  // namespace

void Graphics::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    auto& s = State();
    if (!s.screenSaved) {
        s.screenSaved = true;
        s.savedWidth = Screen::width();
        s.savedHeight = Screen::height();
    }
    s.backend = std::move(backend);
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
    if (s.screenSaved) Screen::SetSize(s.savedWidth, s.savedHeight);
    s.screenSaved = false;
}

RenderBackend* Graphics::backend() { return State().backend.get(); }

int Graphics::width() {
    auto* b = backend();
    return b ? b->width() : Screen::width();
}

int Graphics::height() {
    auto* b = backend();
    return b ? b->height() : Screen::height();
}

void Graphics::DrawFrame() {
    auto& s = State();
    RenderBackend* b = s.backend.get();
    if (!b) return;
    b->BeginFrame();
    std::vector<Renderer*> renderers;
    if (World* w = World::Current())
        for (Renderer* r : w->FindObjectsOfType<Renderer>())
            if (r->enabled()) renderers.push_back(r);
    for (Camera* camera : Camera::allCameras()) DrawCamera(*b, *camera, renderers);
    b->SetClip(nullptr);
    Overlay::DrawAll(*b);
    if (!s.pendingScreenshot.empty()) {
        std::string path;
        path.swap(s.pendingScreenshot);
        SaveScreenshot(path);
    }
    b->Present();
}

void Graphics::RequestScreenshot(const std::string& path) { State().pendingScreenshot = path; }

std::shared_ptr<Image> Graphics::CaptureFrame() {
    auto* b = backend();
    return b ? b->Capture() : nullptr;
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
