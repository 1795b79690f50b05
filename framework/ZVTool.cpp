/*
 * Gathers stateless helpers, apart from the seed and its switch, which Rand and Seed share. The
 * largest part turns grid blocks into outline meshes: the blocks are drawn into a ByteGrid,
 * connected cells are labelled, each label's border is traced as a closed corner path, the path's
 * corners are rounded, and a textured strip is laid along it. Holes take the same path from an
 * inverted grid. The rest converts between pixels, millimetres and world units, tiles and
 * recolours images, and shows a texture over the screen through an overlay callback. Most bad
 * arguments are reported through an assertion and then answered with a fallback value.
 */
#include "framework/ZVTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "framework/Debugger.h"
#include "framework/SceneObjectExt.h"
#include "services/Profile.h"

using engine::Vector3;
using Zorvane::Diagnostics::Debugger;

namespace ZVCommon {

ENGINE_REGISTER_FULL(ScreenSpaceTexture, engine::Behaviour, "ScreenSpaceTexture", "ZVCommon.ScreenSpaceTexture")

ByteGrid::ByteGrid(int width, int height, std::uint8_t fill)
    : w(std::max(width, 0)), h(std::max(height, 0)), cells(static_cast<std::size_t>(w) * h, fill) {}

void ScreenSpaceTexture::Reflect(engine::TypeBuilder<ScreenSpaceTexture>& t) { t.Field("color", &ScreenSpaceTexture::color); }

// The position is the centre, so half the size is taken off before scaling to pixels. Centre
// (0.25, 0.5) and size (0.5, 1) on an 800 x 600 screen give x 0, y 0, width 400, height 600.
engine::Rect ScreenSpaceTexture::PixelRect(int screenWidth, int screenHeight) const {
    const Vector3 centre = transform()->localPosition();
    const Vector3 size = transform()->localScale();
    return {(centre.x - size.x / 2) * screenWidth, (centre.y - size.y / 2) * screenHeight, size.x * screenWidth,
            size.y * screenHeight};
}

// The callback looks at texture, colour and transform at each draw, so they may be set after the
// object is enabled, as MakeScreenTexture does. It holds a bare this pointer, so OnDisable has to
// remove it before the object goes away.
void ScreenSpaceTexture::OnEnable() {
    overlayId = engine::Overlay::Add(
        0,
        [this](engine::OverlayCanvas& canvas) {
            if (texture) canvas.DrawImage(*texture, PixelRect(canvas.width(), canvas.height()), color);
        },
        this);
}

void ScreenSpaceTexture::OnDisable() {
    if (overlayId) engine::Overlay::Remove(overlayId);
    // 0 stands for no overlay, so a second disable removes nothing.
    overlayId = 0;
}

// ---- Unique index and random numbers ----

int ZVTool::GetUniqueIndex(int max) {
    // The identifier as ASCII bytes: every character outside ASCII counts as '?'.
    const std::string id = Zorvane::Profile::ADID();
    std::int64_t sum = 0;
    for (unsigned char c : id) {
        // In UTF-8 the lead byte of a character adds one '?' and its continuation bytes (10xxxxxx)
        // add nothing, so a character of several bytes counts once. "AB" sums to 65 + 66 = 131,
        // which gives index 1 for max 10.
        if (c < 0x80)
            sum += c;
        else if ((c & 0xC0) != 0x80)
            sum += '?';
    }
    // Handled apart because a remainder by 0 is undefined.
    if (max == 0) return static_cast<int>(sum);
    return static_cast<int>(sum % max);
}

void ZVTool::Seed(int value) {
    seed = value;
    useSeed = true;
}

// A linear congruential step: the whole 32-bit result is kept as the next state, and bits 16 to 30
// are returned. State 1 becomes 214013 + 2531011 = 2745024, which returns 41.
int ZVTool::MS_Rand(int& seedState) {
    // Unsigned, so the 32-bit wrap is defined.
    const std::uint32_t next = static_cast<std::uint32_t>(seedState) * 214013u + 2531011u;
    seedState = static_cast<int>(next);
    return static_cast<int>((next >> 16) & 0x7FFF);
}

int ZVTool::Rand(int min, int max) {
    // The unseeded source is left to handle its own range; the checks below serve the seeded
    // sequence.
    if (!useSeed) return engine::Random::Range(min, max);
    Debugger::Assert(max >= min, "ZVTool.Rand - Min can not be larger than the Max.");
    // An inverted range has nothing to draw from; the sequence stays where it is.
    if (max < min) return min;
    // Taken in 64 bits, since the distance between two ints can exceed an int.
    const std::int64_t diff = static_cast<std::int64_t>(max) - min;
    // An empty range returns its bound without a draw, so the seeded sequence does not advance.
    if (diff == 0) return max;
    // The remainder folds the draw into the range: with seed 1, Rand(10, 20) draws 41 and returns
    // 10 + 41 % 10 = 11. A draw is at most 32767, so a seeded result is never more than that above
    // min.
    const int value = MS_Rand(seed);
    return static_cast<int>(min + value % diff);
}

// Draws come from the engine's random source, not from Rand, so setting a seed does not fix the
// order. An inverted range makes no calls.
void ZVTool::ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& action) {
    Debugger::Assert(endIndex >= beginIndex && beginIndex >= 0,
                     "ExecuteOfEachRandomIndex - Index bigger than zero. Begin index bigger than end index.");
    if (!action) return;
    std::vector<int> indices;
    // The 64-bit counter lets the loop end even when endIndex is the largest int.
    for (std::int64_t i = beginIndex; i <= endIndex; ++i) indices.push_back(static_cast<int>(i));
    while (!indices.empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(indices.size()));
        const int index = indices[at];
        // The index leaves the list before the action runs, which is what keeps it from being
        // drawn twice. Erasing shifts the tail, so a full visit takes quadratic time in the number
        // of indices.
        indices.erase(indices.begin() + at);
        if (!action(index)) return;
    }
}

// ---- Screen units ----

namespace {

constexpr float kMillimetersPerInch = 25.4f;

// Reports a missing or perspective camera; false when there is none to compute with.
bool CheckCamera(const engine::Camera* camera) {
    // A perspective camera is reported but still passes, and the conversions go on with its
    // orthographicSize.
    Debugger::Assert(camera != nullptr, "Camera is null");
    if (!camera) return false;
    Debugger::Assert(camera->orthographic, "Camera is not orthographic");
    return true;
}

// The world height of the view over the camera's height in pixels; 0 for a view
// with no pixels.
float WorldLengthOfPixel(const engine::Camera& camera) {
    const int pixelHeight = camera.pixelHeight();
    if (pixelHeight <= 0) return 0;
    // orthographicSize is half the view's height, hence the doubling: size 5 over 1000 pixels
    // gives 0.01 world units per pixel.
    return camera.orthographicSize * 2 / static_cast<float>(pixelHeight);
}

}  // namespace

float ZVTool::GetScreenDPI() {
    const float dpi = engine::Screen::dpi();
    if (dpi <= 0) {
        engine::Log::Info("This device is not supported. Default DPI Return.");
        return engine::Screen::kDefaultDpi;
    }
    return dpi;
}

// The camera is only checked; the result depends on the DPI alone. At 160 DPI a millimetre is
// about 6.3 pixels, so 63 pixels are about 10 mm.
float ZVTool::ConvertPixelToMillimeter(const engine::Camera* camera, float pixel) {
    if (!CheckCamera(camera)) return -1;
    return pixel / (GetScreenDPI() / kMillimetersPerInch);
}

float ZVTool::ConvertPixelToWorldLength(const engine::Camera* camera, float pixel) {
    if (!CheckCamera(camera)) return -1;
    return WorldLengthOfPixel(*camera) * pixel;
}

float ZVTool::ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter) {
    if (!CheckCamera(camera)) return -1;
    // World units per pixel times pixels per millimetre gives world units per millimetre. At 0.01
    // units per pixel and 160 DPI, 10 mm is about 0.63 units.
    return WorldLengthOfPixel(*camera) * (GetScreenDPI() / kMillimetersPerInch) * millimeter;
}

float ZVTool::GetRateCanvasPixel(const CanvasScaler* scaler) {
    Debugger::Assert(scaler != nullptr, "ZVTool::GetRateCanvasPixel : canvas scaler value is null");
    if (!scaler) return -1;
    Debugger::Assert(scaler->matchWidthOrHeight == 1, "ZVTool::GetRateCanvasPixel : canvas.matchWidthOrHeight is not 1f.");
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The longer side of the screen decides, with a square screen going by height. A 1080 x 1920
    // screen with a 720 x 1280 reference gives 1920 / 1280 = 1.5.
    if (height >= width) return height / scaler->referenceResolution.y;
    return width / scaler->referenceResolution.x;
}

engine::Vector2 ZVTool::GetScreenPixelSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// ---- Textures and colours ----

namespace {

// Textures are addressed with y up from the bottom row; Image keeps rows from the top.
engine::Color PixelUp(const engine::Image& image, int x, int y) { return image.GetPixel(x, image.height() - 1 - y); }
// Both helpers flip y against the image height, so in an image 4 rows high y 0 is stored row 3.
void SetPixelUp(engine::Image& image, int x, int y, engine::Color c) { image.SetPixel(x, image.height() - 1 - y, c); }

}  // namespace

std::shared_ptr<engine::Image> ZVTool::CreateDummyTexture(int width, int height, engine::Color color) {
    auto texture = std::make_shared<engine::Image>(width, height, color);
    texture->MarkChanged();
    return texture;
}

ScreenSpaceTexture* ZVTool::MakeScreenTexture(const std::shared_ptr<engine::Image>& tex, float screenScaleHeight) {
    auto* element = Zorvane::SceneObjectExt::CreateTemporaryObjectWithComponent<ScreenSpaceTexture>();
    // Viewport units differ in length across and up, so the width is corrected by the screen's
    // height over its width. A square texture at 0.5 on a 1000 x 500 screen gets width 0.5 * 1 *
    // 0.5 = 0.25, which is 250 pixels, the same as its height. Without a texture the shape is
    // taken as square.
    const float screenRatio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    const float texRatio = tex ? static_cast<float>(tex->width()) / static_cast<float>(tex->height()) : 1.0f;
    const Vector3 scale{screenRatio * texRatio * screenScaleHeight, screenScaleHeight, 1};
    element->transform()->SetLocalScale(scale);
    // The position is the centre, so half the scale puts the lower-left corner at the screen's
    // origin.
    element->transform()->SetLocalPosition(scale * 0.5f);
    element->texture = tex;
    return element;
}

void ZVTool::MergeTexture2D(engine::Image* _this, const std::vector<const engine::Image*>& textures, int xCount,
                            int yCount) {
    Debugger::Assert(_this != nullptr);
    Debugger::Assert(!textures.empty());
    if (!_this) return;
    Debugger::Assert(xCount > 0 && yCount > 0, "ZVTool.MergeTexture2D cell counts must be above 0");
    if (xCount <= 0 || yCount <= 0) return;
    // Whole-number division: 100 pixels over 3 columns gives cells 33 wide, and the last pixel
    // column stays clear. With more columns than pixels the cell width is 0 and nothing is copied.
    const int cellWidth = _this->width() / xCount;
    const int cellHeight = _this->height() / yCount;
    _this->Fill(engine::Color::clear());
    const std::size_t cells = static_cast<std::size_t>(xCount) * static_cast<std::size_t>(yCount);
    // Textures beyond the last cell are ignored. A null entry leaves its cell clear and still uses
    // up the place, so the later ones do not move.
    for (std::size_t index = 0; index < textures.size() && index < cells; ++index) {
        const engine::Image* source = textures[index];
        if (!source) continue;
        const int column = static_cast<int>(index % xCount);
        const int row = static_cast<int>(index / xCount);
        const int left = cellWidth * column;
        // Rows are counted from the top but pixels from the bottom, so row 0 gets the highest
        // offset.
        const int bottom = cellHeight * (yCount - 1 - row);
        for (int i = 0; i < cellHeight; ++i) {
            // Nearest-pixel scaling: a source 64 high in a cell 32 high reads row 10 for i 5.
            // Since i stays below cellHeight, the result stays below the source height; the 64-bit
            // product cannot overflow.
            const int sy = static_cast<int>(static_cast<std::int64_t>(source->height()) * i / cellHeight);
            for (int j = 0; j < cellWidth; ++j) {
                const int sx = static_cast<int>(static_cast<std::int64_t>(j) * source->width() / cellWidth);
                SetPixelUp(*_this, left + j, bottom + i, PixelUp(*source, sx, sy));
            }
        }
    }
    _this->MarkChanged();
}

// A pixel takes four bytes with alpha last, so this sets the fourth byte and leaves the colour
// bytes alone.
void ZVTool::ConvertToNonTransparent(engine::Image* _this) {
    if (!_this) return;
    std::uint8_t* pixels = _this->MutableData();
    const std::size_t count = static_cast<std::size_t>(_this->width()) * _this->height();
    for (std::size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
}

// Each cast keeps the low byte of the shifted value: 0x80FF4020 gives a 128, r 255, g 64, b 32.
// ColorToUInt packs these back into the same number.
Color32 ZVTool::UIntToColor(std::uint32_t color) {
    return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
}

// The bytes are widened before the shift because a plain byte is promoted to signed int, where an
// alpha of 128 or more would reach the sign bit.
std::uint32_t ZVTool::ColorToUInt(Color32 color) {
    return static_cast<std::uint32_t>(color.a) << 24 | static_cast<std::uint32_t>(color.r) << 16 |
           static_cast<std::uint32_t>(color.g) << 8 | color.b;
}

// ---- Line meshes ----

namespace {

// The segment's direction turned a quarter turn anticlockwise: the left of travel.
Vector3 SegmentNormal(Vector3 from, Vector3 to) { return Vector3::Cross(to - from, Vector3{0, 0, -1}).Normalized(); }

// The part's indices count from its own first vertex, so they are raised by the number of vertices
// present before the insert; base must be read first.
void Append(engine::Mesh& into, const engine::Mesh& part) {
    const int base = static_cast<int>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    into.uv.insert(into.uv.end(), part.uv.begin(), part.uv.end());
    for (int index : part.triangles) into.triangles.push_back(base + index);
}

}  // namespace

// Places two vertices at each point, offset along a sideways direction, and joins neighbouring
// pairs into quads. Texture u follows the distance travelled and v runs across the strip.
std::shared_ptr<engine::Mesh> ZVTool::CreateLineMesh(const std::vector<Vector3>& pos, float lineWidth, float uvScale,
                                                     bool flipY, bool closed, LineOffset Loffset) {
    auto mesh = std::make_shared<engine::Mesh>();
    const int n = static_cast<int>(pos.size());
    Debugger::Assert(n > 1, "ZVTool.CreateLineMesh pos lenth fail : " + std::to_string(n));
    if (n < 2) return mesh;

    // Point k owns vertices 2k (right of travel) and 2k + 1 (left), so this index pattern relies
    // on the order in which the loop below pushes them. With a positive width both triangles wind
    // clockwise when x runs right and y runs up.
    for (int k = 0; k < n - 1; ++k) {
        mesh->triangles.insert(mesh->triangles.end(), {2 * k, 2 * k + 3, 2 * k + 2, 2 * k, 2 * k + 1, 2 * k + 3});
    }

    std::vector<float> distance(n, 0.0f);
    for (int k = 1; k < n; ++k) distance[k] = distance[k - 1] + Vector3::Distance(pos[k - 1], pos[k]);
    const float total = distance[n - 1];
    // Rounding the length makes the texture repeat a whole number of times when uvScale is 1: a
    // path 9.6 long ends at u 10, and its middle has u 5. A length below 0.5 rounds to 0, so u is
    // 0 throughout.
    const float roundedTotal = std::floor(total + 0.5f);

    Vector3 incoming = closed ? SegmentNormal(pos[n - 2], pos[n - 1]) : Vector3{};
    for (int k = 0; k < n; ++k) {
        Vector3 dir;
        if (k < n - 1) {
            const Vector3 normal = SegmentNormal(pos[k], pos[k + 1]);
            // The sum of two unit normals, normalized, points along the bisector of the bend. On
            // an open path incoming starts as zero, so the first point takes its own segment's
            // normal.
            dir = (incoming + normal).Normalized();
            incoming = normal;
        } else {
            // No segment leaves the last point, so it takes the normal of the segment that reaches
            // it.
            dir = incoming;
        }
        const Vector3 p = pos[k];
        Vector3 first, second;
        switch (Loffset) {
            case LineOffset::Inner:
                first = p - dir * lineWidth;
                second = p;
                break;
            case LineOffset::Outer:
                first = p;
                second = p + dir * lineWidth;
                break;
            case LineOffset::Centered:
            default:
                first = p - dir * (lineWidth / 2);
                second = p + dir * (lineWidth / 2);
                break;
        }
        mesh->vertices.push_back(first);
        mesh->vertices.push_back(second);
        // A path of no length has nothing to spread the texture along.
        const float u = total > 0 ? roundedTotal * uvScale * distance[k] / total : 0.0f;
        // flipY exchanges the two edges of the texture across the strip and leaves the triangles
        // as they are.
        mesh->uv.push_back({u, flipY ? 1.0f : 0.0f});
        mesh->uv.push_back({u, flipY ? 0.0f : 1.0f});
    }
    return mesh;
}

// Replaces each corner that is nearly square by three points: one radius back along the incoming
// edge, one near the corner, and one radius along the outgoing edge. The radius is not checked
// against the edges, so it should be at most half the shortest one, or neighbouring cuts overlap.
std::vector<Vector3> ZVTool::MakeRound(const std::vector<Vector3>& vec, float radius) {
    const int n = static_cast<int>(vec.size());
    // A closed path needs at least two distinct corners besides the repeat.
    if (n < 3) return vec;
    std::vector<Vector3> result;
    result.reserve(vec.size() * 3);
    for (int i = 0; i < n; ++i) {
        // The last point repeats the first, so the neighbour before index 0 is n - 2 and the one
        // after n - 1 is 1. Taking the repeat itself would give a direction of zero length.
        const int previous = i == 0 ? n - 2 : i - 1;
        const int next = i == n - 1 ? 1 : i + 1;
        const Vector3 a = (vec[previous] - vec[i]).Normalized();
        const Vector3 b = (vec[next] - vec[i]).Normalized();
        // Both directions have unit length, so the dot product is the cosine of the angle; below
        // 0.1 in size means within about 6 degrees of a right angle. Straight runs give -1 and
        // keep their single point.
        if (std::fabs(Vector3::Dot(a, b)) < 0.1f) {
            result.push_back(vec[i] + a * radius);
            // For edges along +x and +y and radius 1 this lands at (0.3, 0.3) from the corner,
            // close to the 0.293 of a true quarter circle.
            result.push_back(vec[i] + (a + b) * radius * 0.3f);
            result.push_back(vec[i] + b * radius);
        } else {
            result.push_back(vec[i]);
        }
    }
    return result;
}

std::shared_ptr<engine::Mesh> ZVTool::CreateBoundMeshFromRect(engine::Rect rc, float lineWidth, float radius,
                                                              float uvScale, LineOffset Loffset) {
    const float xMin = rc.x, yMin = rc.y, xMax = rc.x + rc.width, yMax = rc.y + rc.height;
    // Runs up the left side and on clockwise (y up), so for this path the left of travel is
    // outside the rectangle. The first corner is repeated at the end, as MakeRound expects.
    const std::vector<Vector3> path{{xMin, yMin, 0}, {xMin, yMax, 0}, {xMax, yMax, 0}, {xMax, yMin, 0}, {xMin, yMin, 0}};
    return CreateLineMesh(MakeRound(path, radius), lineWidth, uvScale, false, true, Loffset);
}

std::shared_ptr<engine::Mesh> ZVTool::CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize,
                                                                float /*border*/, float round, float lineWidth,
                                                                float lineUVScale, LineOffset outsideLineOffset,
                                                                LineOffset insideLineOffset) {
    auto combined = std::make_shared<engine::Mesh>();
    if (blks.empty()) return combined;
    int width = 0, height = 0;
    for (const Point& p : blks) {
        // The grid starts at 0 and reaches the largest coordinates, so a single block at (2, 0)
        // makes a 3 x 1 grid. Blocks with a negative coordinate fall outside and are not outlined.
        width = std::max(width, p.x + 1);
        height = std::max(height, p.y + 1);
    }

    // The traced path keeps the labelled cells on its left, so Outer lays the strip over those
    // cells and Inner lays it beyond them. For a hole the labelled cells are the empty ones, and
    // flipY then keeps the v 1 edge facing the blocks in both cases.
    auto outline = [&](const ByteGrid& labels, int label, bool flipY, LineOffset offset) {
        auto corners = CreateEdgePointsForLabel(labels, label);
        // Merging can leave unused numbers among the labels; these have no cells and are skipped
        // here.
        if (!corners) return;
        std::vector<Vector3> path;
        path.reserve(corners->size());
        for (const Point& c : *corners)
            path.push_back({c.x * blockSize + blockSize / 2, c.y * blockSize + blockSize / 2, 0});
        Append(*combined, *CreateLineMesh(MakeRound(path, round), lineWidth, lineUVScale, flipY, true, offset));
    };

    const ByteGrid blocks = CreateBitMapFromBlocks(blks, 1, 0, width, height);
    ByteGrid blockLabels;
    // Blocks that touch only at a corner count as one group, while empty cells below are joined by
    // sides alone. The two rules must stay opposite, or a diagonal pair of blocks and the gap
    // between them could both count as connected across the same corner.
    const int groups = ConnectedComponentLabeling(blocks, blockLabels, width, height, true);
    for (int label = 1; label <= groups; ++label) outline(blockLabels, label, false, outsideLineOffset);

    const ByteGrid empty = CreateBitMapFromBlocks(blks, 0, 1, width, height);
    ByteGrid emptyLabels;
    const int regions = ConnectedComponentLabeling(empty, emptyLabels, width, height, false);
    std::set<int> holes;
    // Starts from every label and strikes out those found on the edge. Label 0 may be struck too,
    // which has no effect.
    for (int label = 1; label <= regions; ++label) holes.insert(label);
    // Empty regions that touch the grid's edge are the outside, not holes.
    for (int x = 0; x < width; ++x) {
        holes.erase(emptyLabels.Get(x, 0));
        holes.erase(emptyLabels.Get(x, height - 1));
    }
    for (int y = 0; y < height; ++y) {
        holes.erase(emptyLabels.Get(0, y));
        holes.erase(emptyLabels.Get(width - 1, y));
    }
    for (int label : holes) outline(emptyLabels, label, true, insideLineOffset);
    return combined;
}

// ---- Grids of blocks ----

ByteGrid ZVTool::CreateBitMapFromBlocks(const std::vector<Point>& blks, std::uint8_t posVal, std::uint8_t negVal,
                                        int xmax, int ymax) {
    ByteGrid grid(xmax, ymax, negVal);
    for (const Point& p : blks) grid.Set(p.x, p.y, posVal);  // blocks outside the grid are left out
    return grid;
}

namespace {

// The already-scanned neighbours of a cell in a scan from the top row down.
template <typename Read>
std::set<int> ScannedNeighbors(Read read, int x, int y, bool use8Way) {
    // Being sorted, the set gives the smallest label first, which the labelling takes as the
    // cell's own. Zeros are left out, so an empty set means that a new group may begin.
    std::set<int> found;
    auto add = [&](int cx, int cy) {
        if (int v = read(cx, cy)) found.insert(v);
    };
    add(x - 1, y);
    if (use8Way) add(x - 1, y + 1);
    add(x, y + 1);
    if (use8Way) add(x + 1, y + 1);
    return found;
}

std::set<std::uint8_t> ToBytes(const std::set<int>& values) {
    std::set<std::uint8_t> out;
    for (int v : values) out.insert(static_cast<std::uint8_t>(v));
    return out;
}

}  // namespace

// Looks at up to four cells: the left one and the three in the row above. The cell itself is not
// included, and equal values appear once.
std::set<std::uint8_t> ZVTool::Get5Neighbors(const ByteGrid& grid, Point cur) {
    return ToBytes(ScannedNeighbors([&grid](int x, int y) { return int{grid.Get(x, y)}; }, cur.x, cur.y, true));
}

// Looks at the left cell and the one directly above.
std::set<std::uint8_t> ZVTool::Get3Neighbors(const ByteGrid& grid, Point cur) {
    return ToBytes(ScannedNeighbors([&grid](int x, int y) { return int{grid.Get(x, y)}; }, cur.x, cur.y, false));
}

// Works in two passes: the scan gives each cell a provisional label and notes which labels meet,
// then every cell takes the smallest label of its merged group. labels is replaced before data is
// read, so the two must be different grids.
int ZVTool::ConnectedComponentLabeling(const ByteGrid& data, ByteGrid& labels, int xmax, int ymax, bool use8Way) {
    labels = ByteGrid(xmax, ymax, 0);
    if (xmax <= 0 || ymax <= 0) return 0;
    // Provisional labels are counted in ints: a busy grid may need more than a byte
    // holds before the equivalences merge them.
    std::vector<int> provisional(static_cast<std::size_t>(xmax) * ymax, 0);
    auto at = [&](int x, int y) -> int& { return provisional[static_cast<std::size_t>(y) * xmax + x]; };
    auto read = [&](int x, int y) { return x >= 0 && y >= 0 && x < xmax && y < ymax ? at(x, y) : 0; };
    std::vector<std::set<int>> same(1);  // same[label]: the labels known to be one group with it

    // The scan must run from the top row down and from left to right, because ScannedNeighbors
    // looks at the left and upper cells only.
    for (int y = ymax - 1; y >= 0; --y) {
        for (int x = 0; x < xmax; ++x) {
            if (data.Get(x, y) == 0) continue;
            const std::set<int> near = ScannedNeighbors(read, x, y, use8Way);
            if (near.empty()) {
                const int label = static_cast<int>(same.size());
                same.push_back({label});
                at(x, y) = label;
            } else {
                // In a U shape the two arms start as 1 and 2; where the bottom row meets both, the
                // cell takes 1 and both sets become {1, 2}.
                at(x, y) = *near.begin();
                for (int label : near) same[label].insert(near.begin(), near.end());
            }
        }
    }

    // Spread every set to its members until nothing grows, so a chain of
    // equivalences found in any order ends in one group.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t label = 1; label < same.size(); ++label) {
            for (int member : same[label]) {
                // Skipping the label itself means that the set being walked is never the one being
                // extended.
                if (member == static_cast<int>(label)) continue;
                const std::size_t before = same[member].size();
                same[member].insert(same[label].begin(), same[label].end());
                grew = grew || same[member].size() != before;
            }
        }
    }

    int largest = 0;
    for (int& cell : provisional) {
        if (cell == 0) continue;
        // The smallest member names the group, so numbers can have gaps: after a U built from 1
        // and 2, the next group may be 3. The result is therefore the largest label in use, not a
        // count of groups.
        cell = *same[cell].begin();
        largest = std::max(largest, cell);
    }
    Debugger::Assert(largest <= 255, "ZVTool.ConnectedComponentLabeling more labels than a byte holds: " +
                                         std::to_string(largest));
    // Checked before the narrowing to bytes, which would fold 256 into 0. The caller gets 0 and a
    // grid of zeros.
    if (largest > 255) return 0;
    for (int y = 0; y < ymax; ++y)
        for (int x = 0; x < xmax; ++x) labels.Set(x, y, static_cast<std::uint8_t>(at(x, y)));
    return largest;
}

// Corner (x, y) is the meeting point of cells (x, y) and (x + 1, y + 1), so corners start at -1.
// The weights go round from the lower left: 1, 2 for lower right, 4 for upper right, 8 for upper
// left. A lone cell at (0, 0) gives 4 at corner (-1, -1) and 1 at corner (0, 0).
int ZVTool::MarchingSquareVal(const ByteGrid& data, int x, int y, std::uint8_t v) {
    int value = 0;
    if (data.Get(x, y) == v) value += 1;
    if (data.Get(x + 1, y) == v) value += 2;
    if (data.Get(x + 1, y + 1) == v) value += 4;
    if (data.Get(x, y + 1) == v) value += 8;
    return value;
}

Point ZVTool::FindFirstOccurance(const ByteGrid& grid, std::uint8_t val) {
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.Get(x, y) == val) return {x, y};
    return {-1, -1};
}

// Walks the border anticlockwise with the labelled cells on the left. A lone cell at (0, 0) gives
// (-1, -1), (0, -1), (0, 0), (-1, 0), (-1, -1). Only the border reached from the first cell found
// is traced, so holes in a group need their own labels.
std::optional<std::vector<Point>> ZVTool::CreateEdgePointsForLabel(const ByteGrid& labels, int labelIndex) {
    if (labelIndex < 0 || labelIndex > 255) return std::nullopt;
    const auto label = static_cast<std::uint8_t>(labelIndex);
    const Point first = FindFirstOccurance(labels, label);
    if (first.x < 0) return std::nullopt;

    // The first cell is the leftmost of the lowest row, so the corner at its lower left has that
    // cell alone as a neighbour with this label. For a non-zero label the walk therefore starts
    // with value 4, to the right.
    const Point start{first.x - 1, first.y - 1};
    const int initial = MarchingSquareVal(labels, start.x, start.y, label);
    if (initial == 0 || initial == 15) {
        engine::Log::Error("CreateBoundMeshFromBlocks initialVal(" + std::to_string(initial) + ") is out of range " +
                           start.ToString());
        return std::nullopt;
    }

    enum class Move { None, Left, Down, Right, Up };
    std::vector<Point> path{start};
    Point corner = start;
    Move previous = Move::None;
    // Every corner of the grid is passed at most a few times by a closed trace.
    const long long limit = 4LL * (labels.width() + 2) * (labels.height() + 2);
    for (long long steps = 0; steps < limit; ++steps) {
        const int v = MarchingSquareVal(labels, corner.x, corner.y, label);
        Move move;
        switch (v) {
            case 1: case 3: case 7: move = Move::Left; break;
            case 2: case 6: case 14: move = Move::Down; break;
            case 4: case 12: case 13: move = Move::Right; break;
            case 8: case 9: case 11: move = Move::Up; break;
            // Values 5 and 10 have two labelled cells touching diagonally, so the way on depends
            // on how the corner was reached. Both cases turn right, which crosses to the diagonal
            // cell and keeps the pair in one outline, matching the 8-way grouping of blocks.
            case 5: move = previous == Move::Up ? Move::Right : Move::Left; break;
            case 10: move = previous == Move::Left ? Move::Up : Move::Down; break;
            // Values 0 and 15 have no border through the corner, so there is no direction to
            // follow.
            default:
                engine::Log::Error("CreateBoundMeshFromBlocks MarchingSquareVal for " + corner.ToString() + " is " +
                                   std::to_string(v));
                return std::nullopt;
        }
        switch (move) {
            case Move::Left: --corner.x; break;
            case Move::Down: --corner.y; break;
            case Move::Right: ++corner.x; break;
            case Move::Up: ++corner.y; break;
            case Move::None: break;
        }
        previous = move;
        path.push_back(corner);
        // The start is pushed again before the return, giving the repeated last point that
        // MakeRound relies on.
        if (corner == start) return path;
    }
    engine::Log::Error("CreateBoundMeshFromBlocks trace for label " + std::to_string(labelIndex) + " does not close");
    return std::nullopt;
}

void ZVTool::Print(const ByteGrid& board) {
    std::string text;
    // y runs up in the grid, so rows are written from the highest down. Values have no separators,
    // so columns line up only while the cells stay below 10.
    for (int y = board.height() - 1; y >= 0; --y) {
        for (int x = 0; x < board.width(); ++x) text += std::to_string(board.Get(x, y));
        text += '\n';
    }
    engine::Log::Info(text);
}

}  // namespace ZVCommon
