#include "engine/render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <mutex>
#include <unordered_set>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct ReleaseList {
    std::mutex mutex;
    std::vector<std::uint64_t> ids;
    std::unordered_set<std::uint64_t> alive;
};

// Leaked on purpose: images held by statics die after any static list would.
ReleaseList& Released() {
    static auto* list = new ReleaseList();
    return *list;
}

std::uint64_t NextImageId() {
    static std::uint64_t next = 1;
    return next++;
}

void EnsureImageLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG);
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : w(std::max(width, 1)), h(std::max(height, 1)), pixels(static_cast<std::size_t>(w) * h * 4) {
    {
        auto& r = Released();
        std::lock_guard lock(r.mutex);
        imageId = NextImageId();
        r.alive.insert(imageId);
    }
    Fill(fill);
}

Image::~Image() {
    auto& r = Released();
    std::lock_guard lock(r.mutex);
    r.ids.push_back(imageId);
    r.alive.erase(imageId);
}

bool Image::IsAlive(std::uint64_t id) {
    auto& r = Released();
    std::lock_guard lock(r.mutex);
    return r.alive.count(id) != 0;
}

std::vector<std::uint64_t> Image::TakeReleased() {
    auto& r = Released();
    std::lock_guard lock(r.mutex);
    std::vector<std::uint64_t> out;
    out.swap(r.ids);
    return out;
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::clear();
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++changes;
}

void Image::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int k = 0; k < 4; ++k) pixels[i + k] = px[k];
    ++changes;
}

bool Image::SavePng(const std::string& path) const {
    EnsureImageLibrary();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Can't make a surface for the PNG - ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Can't write PNG " + path + " - " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::shared_ptr<Image> Image::LoadPng(const std::string& path) {
    EnsureImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Can't read image " + path + " - " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    std::uint8_t* dst = image->MutableData();
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(dst + static_cast<std::size_t>(y) * rgba->w * 4, static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
