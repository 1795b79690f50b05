#include "engine/render/RenderTextureCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct Drawn {
    Renderer* renderer;
    float depth;
    int order;
};

// The camera's view as the frame draws it, but onto a target of the given size.
void DrawInto(render::RenderBackend& target, const Camera& camera, int cullingMask) {
    const float tw = static_cast<float>(target.width()), th = static_cast<float>(target.height());
    const Rect r = camera.rect;
    const float x0 = Clamp01(r.x) * tw, y0 = Clamp01(r.y) * th;
    const Rect view{x0, y0, std::max(0.0f, Clamp01(r.x + r.width) * tw - x0), std::max(0.0f, Clamp01(r.y + r.height) * th - y0)};
    if (view.width <= 0 || view.height <= 0 || camera.orthographicSize == 0) return;
    target.SetClip(&view);
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
        target.Clear(camera.backgroundColor);
    World* world = World::Current();
    if (!world || cullingMask == 0) return;

    const Matrix4 toCamera = camera.worldToCameraMatrix();
    std::vector<Drawn> drawn;
    int order = 0;
    for (Renderer* renderer : world->FindObjectsOfType<Renderer>()) {
        const int layer = renderer->gameObject()->layer();
        if (!renderer->enabled() || layer < 0 || layer >= 32 || !((static_cast<unsigned>(cullingMask) >> layer) & 1u))
            continue;
        const float depth = toCamera.MultiplyPoint(renderer->transform()->position()).z;
        if (depth < camera.nearClipPlane || depth > camera.farClipPlane) continue;
        drawn.push_back({renderer, depth, order++});
    }
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.order < b.order;
    });
    const float ppu = view.height / (2 * camera.orthographicSize);
    const Matrix4 toPixels = Matrix4::TRS({view.x + view.width / 2, view.y + view.height / 2, 0}, {}, {ppu, ppu, 1});
    render::DrawContext context(camera, target, toPixels * toCamera, view);
    for (const Drawn& d : drawn) d.renderer->Render(context);
}

}  // namespace

void RenderTextureCamera::Awake() {
    if (useFullScreen) {
        width = Screen::width();
        height = Screen::height();
    }
    if (Camera* camera = GetComponent<Camera>()) camera->SetEnabled(false);
}

std::shared_ptr<Image> RenderTextureCamera::Render(int cullingMask) const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("RenderTextureCamera on '" + name() + "' has no camera to draw");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("RenderTextureCamera on '" + name() + "' has no size to draw at");
        return nullptr;
    }
    render::OffscreenBackend target(width, height);
    target.BeginFrame();
    DrawInto(target, *camera, cullingMask);
    target.SetClip(nullptr);
    return target.Capture();
}

std::shared_ptr<Image> RenderTextureCamera::BuildTexture2D() {
    const Camera* camera = GetComponent<Camera>();
    return Render(camera ? camera->cullingMask : 0);
}

void RenderTextureCamera::BuildTexture2D(std::shared_ptr<Image>& texture) {
    auto drawn = BuildTexture2D();
    if (!drawn) return;
    if (!texture || texture->width() != drawn->width() || texture->height() != drawn->height()) {
        texture = std::move(drawn);
        return;
    }
    std::copy(drawn->data(), drawn->data() + static_cast<std::size_t>(drawn->width()) * drawn->height() * 4,
              texture->MutableData());
}

void RenderTextureCamera::Clear() { Render(0); }

void RenderTextureCamera::Reflect(TypeBuilder<RenderTextureCamera>& t) {
    t.Field("useFullScreen", &RenderTextureCamera::useFullScreen)
        .Field("width", &RenderTextureCamera::width)
        .Field("height", &RenderTextureCamera::height)
        .Field("useMipMap", &RenderTextureCamera::useMipMap);
}

ENGINE_REGISTER(RenderTextureCamera, Behaviour, "RenderTextureCamera")

}  // namespace engine
