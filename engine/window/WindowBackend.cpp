#include "engine/window/WindowBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/MessageBoxAlert.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/window/DisplayGpu.h"

namespace engine::render {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);  // 60 frames a second

class GpuRenderer : public SdlRenderBackend {
public:
    GpuRenderer(SDL_Renderer* renderer, int width, int height) { Attach(renderer, width, height); }
    const char* name() const override { return "gpu"; }
    void BeginFrame() override {
        SdlRenderBackend::BeginFrame();
        // The back buffer holds no frame worth keeping, and the letterbox bars beside
        // the logical screen are drawn by no camera: all of it starts black.
        if (SDL_Renderer* r = renderer()) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
    }
};

// The largest scale, at most 1, at which the screen and the window's frame (borders)
// fit the usable part of the display.
float FitScale(int display, int width, int height, int top, int left, int bottom, int right) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, display), &usable) != 0) return 1.0f;
    const float byHeight = static_cast<float>(usable.h - top - bottom) / height;
    const float byWidth = static_cast<float>(usable.w - left - right) / width;
    return std::clamp(std::min(byHeight, byWidth), 0.1f, 1.0f);
}

}  // namespace

WindowBackend::WindowBackend(int width, int height, const std::string& title) : logicalW(width), logicalH(height) {
    pointer.screenHeight = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Can't start SDL video - ") + SDL_GetError());
        return;
    }
    videoStarted = true;
    // Opened at the size that fits, so that it is centred at that size.
    float fit = FitScale(0, width, height, 0, 0, 0, 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              static_cast<int>(std::lround(width * fit)), static_cast<int>(std::lround(height * fit)),
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Can't open the window - ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window, std::max(1, width / 4), std::max(1, height / 4));
    // A window manager's frame takes room too, known only once the window exists.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
        const float framed = FitScale(SDL_GetWindowDisplayIndex(window), width, height, top, left, bottom, right);
        if (framed < fit) {
            fit = framed;
            SDL_SetWindowSize(window, static_cast<int>(std::lround(width * fit)), static_cast<int>(std::lround(height * fit)));
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (window::HasGpu(window)) {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                    SDL_RENDERER_TARGETTEXTURE);
        if (renderer) {
            // SDL letterboxes the logical screen and maps the pointer back to it.
            SDL_RenderSetLogicalSize(renderer, width, height);
            gpu = std::make_unique<GpuRenderer>(renderer, width, height);
        }
    }
    if (!gpu) {
        // SDL would otherwise put the window's pixels on screen through an OpenGL texture:
        // the software rasteriser this path is there to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        canvas = std::make_unique<SoftwareCanvas>(width, height);
    }
    SDL_ShowWindow(window);
    Layout();
    Log::Info(std::string("The window draws ") + (gpu ? "through the GPU" : "in software") + " at " +
              std::to_string(static_cast<int>(std::lround(width * fit))) + "x" +
              std::to_string(static_cast<int>(std::lround(height * fit))));
    alertBox = std::make_shared<MessageBoxAlert>(window);
    Alert::SetPresenter(alertBox);
}

WindowBackend::~WindowBackend() {
    // Alerts after the window is gone are answered by script again.
    if (alertBox && Alert::presenter() == alertBox) Alert::SetPresenter(nullptr);
    gpu.reset();
    canvas.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowBackend::open() const { return window && (canvas || (gpu && gpu->ready())); }

RenderBackend* WindowBackend::drawer() const {
    if (gpu) return gpu.get();
    return canvas.get();
}

void WindowBackend::Layout() {
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const float scale = std::min(static_cast<float>(w) / logicalW, static_cast<float>(h) / logicalH);
    const int viewW = std::max(1, static_cast<int>(std::lround(logicalW * scale)));
    const int viewH = std::max(1, static_cast<int>(std::lround(logicalH * scale)));
    const int offsetX = (w - viewW) / 2, offsetY = (h - viewH) / 2;
    if (gpu) {
        pointer = {};  // SDL hands pointer events over in logical pixels already
    } else {
        pointer.offsetX = static_cast<float>(offsetX);
        pointer.offsetY = static_cast<float>(offsetY);
        pointer.scale = scale > 0 ? scale : 1;
    }
    pointer.screenHeight = logicalH;
    if (!canvas) return;
    surface = SDL_GetWindowSurface(window);
    if (!surface) {
        Log::Error(std::string("Can't reach the window's pixels - ") + SDL_GetError());
        return;
    }
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        Log::Error(std::string("The window's pixels are ") + SDL_GetPixelFormatName(format) + ", not 32-bit RGB");
        surface = nullptr;
        return;
    }
    // The bars beside the letterboxed screen stay black; the next Present shows them.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    wholeWindowDue = true;
    canvas->Target(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, offsetX,
                   offsetY, viewW, viewH);
}

void WindowBackend::Poll(Engine& engine) {
    // Frames are paced here, whether or not the last one drew anything.
    auto now = std::chrono::steady_clock::now();
    if (now < nextFrame) {
        std::this_thread::sleep_for(nextFrame - now);
        now = nextFrame;
    }
    nextFrame = std::max(nextFrame + kFramePeriod, now);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            const auto what = e.window.event;
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) Layout();
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED ||
                what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) {
                // The display may have kept none of the window, or old pixels where it grew.
                Graphics::RequestDraw();
                wholeWindowDue = true;
            }
        }
        if (engine::window::FeedEvent(e, pointer, engine)) engine.Quit();
    }
}

void WindowBackend::BeginFrame() {
    if (auto* d = drawer()) d->BeginFrame();
}

void WindowBackend::SetClip(const Rect* clip) {
    if (auto* d = drawer(); d && (gpu || surface)) d->SetClip(clip);
}

void WindowBackend::Clear(Color color) {
    if (auto* d = drawer(); d && (gpu || surface)) d->Clear(color);
}

void WindowBackend::DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (auto* d = drawer(); d && (gpu || surface)) d->DrawGeometry(texture, vertices, vertexCount, indices, indexCount);
}

void WindowBackend::DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) {
    if (auto* d = drawer(); d && (gpu || surface)) d->DrawMask(fill, hole, vertexCount, indices, indexCount);
}

bool WindowBackend::SetDamage(const Rect* damage) {
    // A GPU's back buffer is not kept between frames: it redraws whole.
    if (!canvas) return damage == nullptr;
    return canvas->SetDamage(damage);
}

void WindowBackend::Present() {
    if (gpu) {
        gpu->Present();
        return;
    }
    if (!canvas || !surface) return;
    drawnRects.clear();
    for (const auto& a : canvas->DrawnAreas()) drawnRects.push_back({a.x, a.y, a.w, a.h});
    canvas->EndFrame();
    if (wholeWindowDue) {
        // The bars too: the canvas draws only the letterboxed screen between them.
        SDL_UpdateWindowSurface(window);
        wholeWindowDue = false;
    } else if (!drawnRects.empty()) {
        SDL_UpdateWindowSurfaceRects(window, drawnRects.data(), static_cast<int>(drawnRects.size()));
    }
}

}  // namespace engine::render
