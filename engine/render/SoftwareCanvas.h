#pragma once
// A rasteriser of our own over a 32-bit pixel buffer (0xAARRGGBB words, rows from the
// top): the off-screen surface and the window on a machine without a GPU draw through
// it. Screen-aligned textured quads, which are nearly everything a frame holds, become
// blits from a copy of the texture prepared at the drawn size (premultiplied, so a blit
// is one multiply-add a channel); rotated, sheared or per-vertex coloured triangles go
// through a scanline path that samples the texture bilinearly.
//
// The canvas speaks in logical screen pixels (origin bottom-left) and maps them onto its
// pixels by a scale and an offset: a window smaller than the logical screen shows it
// letterboxed at the drawn size, not scaled afterwards.
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::render {

class SoftwareCanvas : public RenderBackend {
public:
    // A canvas with pixels of its own at the logical size, cleared to black.
    SoftwareCanvas(int logicalWidth, int logicalHeight);
    ~SoftwareCanvas() override;

    const char* name() const override { return "software"; }
    int width() const override { return logicalW; }
    int height() const override { return logicalH; }

    // Draws into pixels the caller owns from now on: viewWidth x viewHeight pixels at
    // (offsetX, offsetY) of a buffer of bufferWidth x bufferHeight words, rows stride
    // words apart. The logical screen is scaled to the view.
    void Target(std::uint32_t* pixels, int bufferWidth, int bufferHeight, int stride, int offsetX, int offsetY,
                int viewWidth, int viewHeight);

    void SetClip(const Rect* clip) override;
    // The canvas keeps its pixels: a frame may redraw only where it changed.
    bool SetDamage(const Rect* damage) override;
    void Clear(Color color) override;
    void DrawGeometry(const Image* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawMask(Color fill, const Vertex* hole, int vertexCount, const int* indices, int indexCount) override;
    // The pixels at the view's size, rows from the top.
    std::shared_ptr<Image> Capture() override;

    // Ends a frame: prepared textures unused for a while are let go.
    void EndFrame();
    // The buffer pixels the frame under way drew over (one rectangle per damage set since
    // the last EndFrame; the view when drawn whole): x, y from the top.
    struct Area {
        int x, y, w, h;
    };
    const std::vector<Area>& DrawnAreas() const { return drawnAreas; }
    const std::uint32_t* pixels() const { return buffer; }
    int stride() const { return rowStride; }
    // Textures prepared since the canvas started (each at a size once per change).
    int texturesPrepared() const { return prepared; }
    // Pixels the triangle path has walked since the canvas started.
    long long trianglePixelsWalked() const { return walked; }
    // Whether turned quads of mostly clear pictures are drawn as fans over their picture
    // (on unless switched off, to compare the two ways).
    void SetSparseQuadFans(bool on) { sparseQuadFans = on; }

private:
    struct Prepared;
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), rows from the top
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct ScreenVertex {
        float x, y;  // buffer pixels, rows from the top
        Color color;
        Vector2 uv;  // 0..1, rows from the top of the texture
    };

    ScreenVertex ToScreen(const Vertex& v) const;
    // The texture as premultiplied words at w x h covering uv [u0, u1] x [v0, v1] (v from
    // the top; reversed ranges flip it).
    const Prepared* Prepare(const Image& image, int w, int h, float u0, float v0, float u1, float v1);
    struct PreparedKey;
    static PreparedKey KeyOf(const Image& image, int w, int h, float u0, float v0, float u1, float v1);
    // The copy kept for key (marked as used this frame), or null.
    Prepared* FindPrepared(const PreparedKey& key);
    // A new copy for key, which has none yet.
    Prepared* MakePrepared(const PreparedKey& key, const Image& image, int w, int h, float u0, float v0, float u1, float v1);
    // Whether the size in key, of a texture part that has no copy at it yet, is one of a run of sizes
    // changing frame by frame (a scale tween): those draw from a copy at the next size up
    // of a fixed ladder, kept from frame to frame, rather than each from a copy of its own.
    bool SizeIsChanging(const PreparedKey& key);
    // A prepared copy scaled onto target by bilinear filtering (the copy is at most a
    // ladder step larger, so nothing is lost to aliasing).
    void ScaledBlit(const Prepared& source, PixelRect target, Color tint);
    bool TryBlit(const Image* texture, const ScreenVertex* quad, const int* corners, const int* diagonal);
    void Blit(const Prepared& source, PixelRect target, Color tint);
    void FillTriangle(const Image* texture, const Prepared* source, const ScreenVertex& a, const ScreenVertex& b,
                      const ScreenVertex& c);
    // A turned or sheared textured quad (a parallelogram on screen) whose picture is
    // mostly clear, drawn as a fan about its middle that covers only where the picture
    // is not clear (with room for filtering): the same pixels, far fewer visited. False
    // when the quad is not such a one, or its picture fills too much of it to gain.
    bool TrySparseQuad(const Image& texture, const Prepared& source, const ScreenVertex* v, const int* corners,
                       const int* diagonal);
    // A quad of two triangles sharing a diagonal: its two other corners, when all four
    // corners have one colour.
    static bool OneColourQuad(const ScreenVertex* v, const int* corners, const int* diagonal,
                              const ScreenVertex* others[2]);
    // A square quad showing all of a picture that looks the same turned by any angle (a
    // ring, a disc, a soft dot), drawn turned: drawn upright instead, as a blit. False
    // when the quad or its picture is not such a one.
    bool TryUprightQuad(const Image& texture, const ScreenVertex* v, const int* corners, const int* diagonal);
    // Whether a picture looks the same turned about its middle by any angle; found once
    // per picture and version.
    bool TurnsIntoItself(const Image& texture);
    // A polygon of one colour over the pixels whose centres lie inside it and outside
    // the hole inside it (none when empty), textured by
    // the affine map that three points (a, b, c) and their texture points give.
    void FillPolygon(const Prepared& source, const std::vector<ScreenVertex>& polygon,
                     const std::vector<ScreenVertex>& hole, Color tint, const ScreenVertex& a, const ScreenVertex& b,
                     const ScreenVertex& c);
    struct Outline;
    const Outline& OutlineOf(const Image& texture, float u0, float v0, float u1, float v1, float room);

    int logicalW, logicalH;
    std::vector<std::uint32_t> own;
    std::uint32_t* buffer = nullptr;
    int bufferW = 0, bufferH = 0, rowStride = 0;
    PixelRect view;
    float scaleX = 1, scaleY = 1;
    PixelRect clip;
    PixelRect damage;  // drawing stays inside it; the view when the whole frame is drawn
    std::vector<Area> drawnAreas;
    // A clear waits for the next drawing: an opaque picture covering it makes it needless.
    bool clearPending = false;
    std::uint32_t clearWord = 0;
    PixelRect clearArea;
    void FlushClear();
    std::vector<ScreenVertex> screen;
    std::vector<std::uint8_t> coverage;

    struct PreparedKey {
        std::uint64_t image;
        std::uint32_t version;
        int w, h;
        std::int32_t u0, v0, u1, v1;  // in 1/4096ths
        bool operator==(const PreparedKey&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    std::unordered_map<PreparedKey, std::unique_ptr<Prepared>, KeyHash> preparedTextures;
    // Per texture part (the key with no size): the last size drawn that had no copy, and
    // for how many frames in a row it was drawn at it.
    struct SizeSeen {
        int frame = 0, same = 0;
    };
    std::unordered_map<PreparedKey, SizeSeen, KeyHash> sizesSeen;
    std::unordered_map<PreparedKey, std::unique_ptr<Outline>, KeyHash> outlines;
    struct Symmetry {
        std::uint32_t version;
        bool turnsIntoItself;
        int lastUsed;
    };
    std::unordered_map<std::uint64_t, Symmetry> symmetries;  // by picture id
    std::vector<Vector2> fan, hole, clipped;
    std::vector<ScreenVertex> screenFan, screenHole;
    std::vector<float> rowCrossings;
    std::vector<int> rowCrossingCount;
    std::vector<int> columnIndex, rowIndex;
    // Prepare's working rows, kept from copy to copy.
    std::vector<float> prepareLine, preparePremultiplied, prepareFiltered;
    std::vector<std::uint8_t> prepareFilteredReady;
    std::vector<std::uint32_t> columnFraction, rowFraction;
    int frame = 0;
    int prepared = 0;
    long long walked = 0;
    bool sparseQuadFans = true;
};

}  // namespace engine::render
