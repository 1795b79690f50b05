/*
 * Stores pictures as tightly packed RGBA bytes, reads and writes them as PNG, and keeps a
 * process-wide record of which images exist. The constructor takes an id and enters it as alive;
 * the destructor strikes it out and queues it for TakeReleased. That record is shared by all
 * images behind one mutex, while the pixels of an image have no lock of their own. Painting raises
 * the change count, which is how a cached texture is known to be stale.
 */
#include "engine/render/Image.h"

#include <png.h>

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

// The counter is a plain static, so the caller must hold the list's mutex. Ids start at 1, so 0 is
// never given out.
std::uint64_t NextImageId() {
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

// Sizes below 1 are raised to 1, so 0 x -5 gives a 1 x 1 picture of 4 bytes and the buffer is
// never empty.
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

// Both changes happen under one lock, so no thread sees an id that is released and still alive.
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
    // The swap empties the queue, so each id is handed out once; a second caller would not see it
    // again.
    out.swap(r.ids);
    return out;
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::clear();
    // Four bytes a pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    // A write outside is dropped and leaves the version as it was.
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
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without padding.
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
    if (!ok) Log::Error("Can't write PNG " + path + " - " + png.message);
    png_image_free(&png);
    return ok;
}

std::shared_ptr<Image> Image::LoadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("Can't read image " + path + " - " + png.message);
        png_image_free(&png);
        return nullptr;
    }
    // Set after the header is read, which fills in the file's own format; libpng then converts to
    // the four bytes a pixel that the buffer holds.
    png.format = PNG_FORMAT_RGBA;
    // The size comes from the file, so it is checked before the buffer is allocated.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        Log::Error("Can't read image " + path + " - " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                   " is no size for a picture");
        png_image_free(&png);
        return nullptr;
    }
    auto image = std::make_shared<Image>(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image->MutableData(), 0, nullptr)) {
        Log::Error("Can't read image " + path + " - " + png.message);
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

}  // namespace engine
