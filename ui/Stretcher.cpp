#include "ui/Stretcher.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/OrientationObserver.h"

ENGINE_REGISTER(Stretcher, engine::Behaviour, "Stretcher")

namespace {

// The sprite's pixels per world unit, for its dimensions in pixels.
float PixelsPerUnit(const engine::SpriteRenderer& sprite) {
    const engine::Sprite* resolved = sprite.ResolveSprite();
    return resolved && resolved->pixelsPerUnit > 0 ? resolved->pixelsPerUnit : 100.0f;
}

}  // namespace

ToolkitCameraView ToolkitCameraView::Of(const engine::Camera* camera) {
    ToolkitCameraView view;
    view.nativeResolution = OrientationObserver::NativeResolution();
    if (!camera) return view;
    const float height = 2 * camera->orthographicSize;
    const float width = height * camera->aspect();
    view.extents = {-width / 2, -height / 2, width, height};
    view.targetResolution = {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    return view;
}

void Stretcher::Reflect(engine::TypeBuilder<Stretcher>& t) {
    t.Field("cam", &Stretcher::cam).Field("side", &Stretcher::side).Field("rateMaintain", &Stretcher::rateMaintain);
}

engine::Vector2 Stretcher::StretchDimensions(engine::Vector2 d, const ToolkitCameraView& view, STRETCH_SIDE side,
                                             bool rateMaintain) {
    const float nw = view.nativeResolution.x, nh = view.nativeResolution.y;
    const float tw = view.targetResolution.x, th = view.targetResolution.y;
    if (d.x <= 0 || tw <= 0 || th <= 0) return d;
    if (view.autoScale == AutoScale::FitHeight) {
        const float a = nh / th * tw;
        switch (side) {
            case STRETCH_SIDE::BOTH: return {a, nh};
            case STRETCH_SIDE::HORIZONTAL: return {a, rateMaintain ? d.y * (a / d.x) : d.y};
            case STRETCH_SIDE::VIRTICAL: return {d.x, nh};
        }
    }
    if (view.autoScale == AutoScale::FitWidth) {
        const float b = nw / tw * th;
        switch (side) {
            case STRETCH_SIDE::BOTH: return {nw, b};
            case STRETCH_SIDE::HORIZONTAL: return {nw, rateMaintain ? d.y * (nw / d.x) : d.y};
            case STRETCH_SIDE::VIRTICAL: return {d.x, rateMaintain ? b : d.y};
        }
    }
    return d;
}

bool Stretcher::ScaleToExtents(engine::Vector2 extentsSize, engine::Vector2 boundsSize, engine::Vector3& scale) {
    if (boundsSize.x <= 0 || boundsSize.y <= 0) return false;
    scale = {extentsSize.x / boundsSize.x, extentsSize.y / boundsSize.y, 1};
    return true;
}

engine::Vector2 Stretcher::SizeAtUnitScale(engine::Transform* transform, const engine::Renderer* renderer) {
    transform->SetLocalScale({1, 1, 1});
    const engine::Vector3 size = renderer->bounds().size();
    return {size.x, size.y};
}

void Stretcher::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    if (!cam) {
        engine::Log::Warning("Stretcher : " + name() + " has no camera to fit");
        return;
    }
    const ToolkitCameraView view = ToolkitCameraView::Of(cam.get());
    auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer);
    if (sprite && sprite->drawMode == engine::SpriteDrawMode::Sliced) {
        const float ppu = PixelsPerUnit(*sprite);
        const engine::Vector2 pixels = StretchDimensions(sprite->size * ppu, view, side, rateMaintain);
        sprite->size = {pixels.x / ppu, pixels.y / ppu};
        return;
    }
    engine::Vector3 scale;
    if (ScaleToExtents({view.extents.width, view.extents.height}, SizeAtUnitScale(transform(), renderer), scale))
        transform()->SetLocalScale(scale);
    else
        engine::Log::Warning("Stretcher : " + name() + " draws nothing to stretch");
}
