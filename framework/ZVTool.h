#pragma once
// The framework's static toolbox: the device's data-set index, screen units, a
// random source that can run on a seeded sequence, random-order visits, texture
// and colour helpers, and builders of line meshes along paths, around rectangles
// and around groups of grid blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "board/Point.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class Image;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace ZVCommon {

// Where a line mesh lies relative to its path.
enum class LineOffset : int {
    Centered = 0,  // half the width on each side
    Inner = 1,     // the whole width on the right of the direction of travel
    Outer = 2,     // the whole width on the left
};

// A colour of four bytes.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// A byte per cell, x across and y up; reads outside the grid give 0, writes
// outside it are dropped.
class ByteGrid {
public:
    ByteGrid() = default;
    ByteGrid(int width, int height, std::uint8_t fill = 0);

    int width() const { return w; }
    int height() const { return h; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    std::uint8_t Get(int x, int y) const { return Contains(x, y) ? cells[Index(x, y)] : 0; }
    void Set(int x, int y, std::uint8_t value) {
        if (Contains(x, y)) cells[Index(x, y)] = value;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * w + x; }
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> cells;
};

// What a UI canvas scaler tells about its layout: the resolution it was designed
// for and how far it matches the width (0) or the height (1).
struct CanvasScaler {
    engine::Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
};

// A texture drawn over the screen: its object's local position is the centre and
// its local scale the size, both in viewport units (0..1 of the screen).
class ScreenSpaceTexture : public engine::Behaviour {
public:
    std::shared_ptr<engine::Image> texture;
    engine::Color color = engine::Color::white();

    void OnEnable() override;
    void OnDisable() override;
    // The drawn rectangle in screen pixels.
    engine::Rect PixelRect(int screenWidth, int screenHeight) const;

    static void Reflect(engine::TypeBuilder<ScreenSpaceTexture>& t);

private:
    int overlayId = 0;
};

class ZVTool {
public:
    // The advertising identifier's byte sum modulo max (the sum itself for max 0).
    static int GetUniqueIndex(int max);

    static bool UseSeed() { return useSeed; }
    static void UseSeed(bool value) { useSeed = value; }
    static int Seed() { return seed; }
    // Stores the seed and switches Rand to the seeded sequence.
    static void Seed(int value);

    // An integer in [min, max): the engine's random source, or the seeded sequence.
    static int Rand(int min, int max);
    // One step of the seeded sequence on the caller's own seed; 0 to 32767.
    static int MS_Rand(int& seedState);
    // Calls action with every index of [beginIndex, endIndex] once, in random order,
    // until it returns false.
    static void ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& action);

    // Dots per inch; 160 when the device does not say.
    static float GetScreenDPI();
    // The conversions return -1 without a camera.
    static float ConvertPixelToMillimeter(const engine::Camera* camera, float pixel = 1);
    static float ConvertPixelToWorldLength(const engine::Camera* camera, float pixel = 1);
    static float ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter = 1);
    // Screen pixels per canvas unit; -1 without a scaler.
    static float GetRateCanvasPixel(const CanvasScaler* scaler);
    static engine::Vector2 GetScreenPixelSize();

    static std::shared_ptr<engine::Image> CreateDummyTexture(int width, int height, engine::Color color);
    // A temporary object drawing tex over the lower-left part of the screen,
    // screenScaleHeight of the screen high and as wide as tex's proportions ask.
    static ScreenSpaceTexture* MakeScreenTexture(const std::shared_ptr<engine::Image>& tex, float screenScaleHeight);
    // Tiles textures into _this, xCount across and yCount down, the first top-left.
    static void MergeTexture2D(engine::Image* _this, const std::vector<const engine::Image*>& textures, int xCount,
                               int yCount);
    static void ConvertToNonTransparent(engine::Image* _this);
    // Packed as alpha, red, green, blue from the top byte down.
    static Color32 UIntToColor(std::uint32_t color);
    static std::uint32_t ColorToUInt(Color32 color);

    // A strip of quads of lineWidth along pos; empty for fewer than two points.
    static std::shared_ptr<engine::Mesh> CreateLineMesh(const std::vector<engine::Vector3>& pos, float lineWidth,
                                                        float uvScale, bool flipY, bool closed,
                                                        LineOffset Loffset = LineOffset::Centered);
    // Rounds the near-right-angled corners of a closed path (last point = first).
    static std::vector<engine::Vector3> MakeRound(const std::vector<engine::Vector3>& vec, float radius);
    static std::shared_ptr<engine::Mesh> CreateBoundMeshFromRect(engine::Rect rc, float lineWidth, float radius,
                                                                 float uvScale,
                                                                 LineOffset Loffset = LineOffset::Centered);
    // Outlines of the groups of blocks and of the holes inside them; border is unused.
    static std::shared_ptr<engine::Mesh> CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize,
                                                                   float border, float round, float lineWidth,
                                                                   float lineUVScale, LineOffset outsideLineOffset,
                                                                   LineOffset insideLineOffset);

    // A grid of xmax x ymax holding negVal, with posVal in every block's cell.
    static ByteGrid CreateBitMapFromBlocks(const std::vector<Point>& blks, std::uint8_t posVal, std::uint8_t negVal,
                                           int xmax, int ymax);
    // Labels the non-zero cells of data by connected group into labels (made
    // xmax x ymax); returns the largest label, 0 for none.
    static int ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& labels, int xmax, int ymax, bool use8Way);
    static std::set<std::uint8_t> Get5Neighbors(const ByteGrid& grid, Point cur);
    static std::set<std::uint8_t> Get3Neighbors(const ByteGrid& grid, Point cur);
    static std::uint8_t Grid(const ByteGrid& grid, Point p) { return grid.Get(p.x, p.y); }
    static std::uint8_t Grid(const ByteGrid& grid, int x, int y) { return grid.Get(x, y); }
    // The marching-squares value of corner (x, y) for the cells holding v.
    static int MarchingSquareVal(const ByteGrid& data, int x, int y, std::uint8_t v);
    // Scanning rows from y 0 up; (-1, -1) when no cell holds val.
    static Point FindFirstOccurance(const ByteGrid& grid, std::uint8_t val);
    // The closed corner path around one labelled group (last point = first).
    static std::optional<std::vector<Point>> CreateEdgePointsForLabel(const ByteGrid& labels, int labelIndex);
    // The grid as one info line, top row first.
    static void Print(const ByteGrid& board);

private:
    static inline int seed = 0;
    static inline bool useSeed = false;
};

}  // namespace ZVCommon
