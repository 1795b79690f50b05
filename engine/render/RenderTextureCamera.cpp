/*
 * Draws a camera on demand into an off-screen target and returns the pixels as an image. Awake
 * fixes the size and switches off the sibling camera. Both BuildTexture2D forms and Clear go
 * through Render, which makes a new target for each call, so drawings share no pixels.
 */
#include "engine/render/RenderTextureCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"

namespace engine {

// The screen's size is read once here, so a later change of screen size does not reach width and
// height.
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
    render::Graphics::DrawCamera(target, *camera, cullingMask);
    return target.Capture();
}

// Without a camera the mask is a mere placeholder: Render logs the error and returns null.
std::shared_ptr<Image> RenderTextureCamera::BuildTexture2D() {
    const Camera* camera = GetComponent<Camera>();
    return Render(camera ? camera->cullingMask : 0);
}

void RenderTextureCamera::BuildTexture2D(std::shared_ptr<Image>& texture) {
    auto drawn = BuildTexture2D();
    // A failed drawing leaves the caller's picture as it was.
    if (!drawn) return;
    if (!texture || texture->width() != drawn->width() || texture->height() != drawn->height()) {
        texture = std::move(drawn);
        return;
    }
    // Same size, so the pixels are overwritten in place and other holders of this picture see the
    // new drawing. Four bytes a pixel: 64 x 32 copies 8192 bytes.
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
