#pragma once
// An RGBA picture in memory (8 bits a channel, straight alpha, rows from the top):
// what sprite recipes and text paint into, and what backends upload as textures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Image {
public:
    Image(int width, int height, Color fill = Color::clear());
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    // Never reused while the program runs; backends key their textures by it.
    std::uint64_t id() const { return imageId; }
    // Bumped by every change, so a backend knows when to upload again.
    std::uint32_t version() const { return changes; }

    // (x, y) from the top-left corner; reads outside give clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    const std::uint8_t* data() const { return pixels.data(); }
    std::uint8_t* MutableData() {
        ++changes;
        return pixels.data();
    }
    void MarkChanged() { ++changes; }

    // PNG files through libpng; false (logged) on failure.
    bool SavePng(const std::string& path) const;
    static std::shared_ptr<Image> LoadPng(const std::string& path);

    // Ids of images destroyed since the last call (backends free their textures).
    static std::vector<std::uint64_t> TakeReleased();
    // Whether the image with this id still exists (a kept list of drawing may outlive one).
    static bool IsAlive(std::uint64_t id);

private:
    int w, h;
    std::uint64_t imageId;
    std::uint32_t changes = 0;
    std::vector<std::uint8_t> pixels;
};

// 0..1 channel to a byte, rounded.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace engine
