#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/render/SpriteRecipes.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderSpriteTest : public RenderTest {};

TEST_F(RenderSpriteTest, ARecipeIsPaintedOnceAndPreparedOnceForTheSizeItIsDrawnAt) {
    auto& backend = Offscreen();
    MakeCamera("cam", 0);
    auto* c = SpriteCollection::Create("recipes");
    c->pixelsPerUnit = 1;
    std::string error;
    c->Add("disc", 16, 16, render::SpriteRecipes::Compile({{"recipe", "circle"}}, error));
    ASSERT_TRUE(error.empty()) << error;
    auto* a = MakeSquare("a", {-10, 0, 0}, kRed);
    auto* b = MakeSquare("b", {10, 0, 0}, kGreen);
    a->SetSprite("recipes", "disc");
    b->SetSprite("recipes", "disc");
    Sprite* disc = c->Find("disc");
    EXPECT_FALSE(disc->isPainted()) << "nothing is painted before it is drawn";
    int preparedBefore = backend.texturesPrepared();

    Draw();
    Draw();
    Draw();
    EXPECT_EQ(disc->timesPainted(), 1);
    EXPECT_EQ(backend.texturesPrepared() - preparedBefore, 1) << "both discs are drawn at one size";
    EXPECT_TRUE(Near(PixelAtWorld(-10, 0), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(10, 0), kGreen));
}

TEST_F(RenderSpriteTest, ASlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
    Offscreen();
    MakeCamera("cam", 0);
    auto* c = SpriteCollection::Create("frames");
    c->pixelsPerUnit = 0.5f;  // a sprite pixel is two world units: two screen pixels here
    // 16 x 16 with 4-pixel borders: red corners, green edges, blue middle.
    Sprite* frame = c->Add("frame", 16, 16, [](Image& i) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool edgeX = x < 4 || x >= 12, edgeY = y < 4 || y >= 12;
                i.SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue));
            }
    });
    frame->border = {4, 4, 4, 4};
    auto* r = MakeSquare("panel", {0, 0, 0}, Color::white());
    r->SetSprite("frames", "frame");
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {40, 24};
    Draw();
    // The rectangle spans x -20..20 and y -12..12; its corners are 8 units square.
    EXPECT_TRUE(Near(PixelAtWorld(-19.5f, -11.5f), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(-12.5f, -4.5f), kRed)) << "the corner keeps its size";
    EXPECT_TRUE(Near(PixelAtWorld(-11.5f, -11.5f), kGreen)) << Describe(PixelAtWorld(-11.5f, -11.5f));
    EXPECT_TRUE(Near(PixelAtWorld(-19.5f, -3.5f), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(18.5f, 10.5f), kRed));
    EXPECT_TRUE(Near(PixelAtWorld(0, 11), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(-18, 0), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld(0, 0), kBlue));
    EXPECT_TRUE(Near(PixelAtWorld(21, 0), kBlack));
    Bounds b = r->bounds();
    EXPECT_EQ(b.size(), Vector3(40, 24, 0));
}

TEST_F(RenderSpriteTest, ASlicedSpriteSmallerThanItsBordersShrinksThemEvenly) {
    Sprite s("s", "c", 16, 16, nullptr);
    s.pixelsPerUnit = 1;
    s.border = {4, 4, 12, 4};
    SlicedGeometry g = SlicedGeometry::Build({0, 0, 8, 20}, s, false, false);
    // Left and right borders (4 + 12) scaled into 8 units: 2 and 6.
    EXPECT_FLOAT_EQ(g.positions[1].x, 2);
    EXPECT_FLOAT_EQ(g.positions[2].x, 2);
    EXPECT_FLOAT_EQ(g.positions[4 * 1].y, 4);
    EXPECT_FLOAT_EQ(g.positions[4 * 2].y, 16);
    EXPECT_FLOAT_EQ(g.uvs[2].x, 0.25f) << "the texture is cut where the border is, whatever the size";
}

struct CoverageCase {
    const char* recipe;
    int x, y;  // pixel of a 32 x 32 picture, from the top-left
    bool opaque;
};

TEST_F(RenderSpriteTest, RecipesCoverTheirShapes) {
    const CoverageCase cases[] = {
        {R"({"recipe": "circle"})", 16, 16, true},
        {R"({"recipe": "circle"})", 1, 1, false},
        {R"({"recipe": "ball"})", 16, 16, true},
        {R"({"recipe": "ball"})", 31, 0, false},
        {R"({"recipe": "ring", "width": 4})", 16, 16, false},
        {R"({"recipe": "ring", "width": 4})", 16, 1, true},
        {R"({"recipe": "panel", "radius": 8})", 0, 0, false},
        {R"({"recipe": "panel", "radius": 8})", 16, 0, true},
        {R"({"recipe": "rect"})", 0, 0, true},
        {R"({"recipe": "star"})", 16, 2, true},
        {R"({"recipe": "star"})", 16, 31, false},
        {R"({"recipe": "polygon", "sides": 4, "rotation": 45})", 6, 6, true},
        {R"({"recipe": "polygon", "sides": 4, "rotation": 45})", 2, 2, false},
        {R"({"recipe": "arrow", "direction": "up"})", 16, 1, true},
        {R"({"recipe": "arrow", "direction": "up"})", 1, 28, false},
        {R"({"recipe": "arrow", "direction": "down"})", 16, 30, true},
        {R"({"recipe": "dot"})", 16, 16, true},
        {R"({"recipe": "gradient", "from": "#ff0000", "to": "#ff000000"})", 16, 1, true},
        {R"({"recipe": "gradient", "from": "#ff0000", "to": "#ff000000"})", 16, 31, false},
        {R"({"recipe": "glyph", "text": "I"})", 16, 16, true},
        {R"({"recipe": "glyph", "text": "I"})", 2, 16, false},
        {R"({"recipe": "layers", "layers": [{"recipe": "rect", "rect": [0, 0, 8, 8]}]})", 4, 4, true},
        {R"({"recipe": "layers", "layers": [{"recipe": "rect", "rect": [0, 0, 8, 8]}]})", 20, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.recipe) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        std::string error;
        auto paint = render::SpriteRecipes::Compile(nlohmann::json::parse(c.recipe), error);
        ASSERT_TRUE(paint) << error;
        Image image(32, 32);
        paint(image);
        float alpha = image.GetPixel(c.x, c.y).a;
        if (c.opaque) EXPECT_GT(alpha, 0.5f);
        else EXPECT_LT(alpha, 0.5f);
    }
}

TEST_F(RenderSpriteTest, ColoursAreReadInEveryWrittenForm) {
    const std::pair<const char*, Color> cases[] = {
        {R"("#fff")", {1, 1, 1, 1}},
        {R"("#ff0000")", {1, 0, 0, 1}},
        {R"("#00ff0080")", {0, 1, 0, 128 / 255.0f}},
        {R"([0, 0, 1])", {0, 0, 1, 1}},
        {R"([0.5, 0.5, 0.5, 0.25])", {0.5f, 0.5f, 0.5f, 0.25f}},
    };
    for (auto& [text, expected] : cases) {
        Color c;
        ASSERT_TRUE(render::SpriteRecipes::ParseColor(nlohmann::json::parse(text), c)) << text;
        EXPECT_TRUE(Near(c, expected, 1e-3f)) << text << " read as " << Describe(c);
    }
    Color c;
    for (const char* bad : {R"("red")", R"("#12345")", R"("#gg0000")", R"([1, 0])", R"(7)"})
        EXPECT_FALSE(render::SpriteRecipes::ParseColor(nlohmann::json::parse(bad), c)) << bad;
}

TEST_F(RenderSpriteTest, ABrokenSpriteIsReportedAndTheRestOfItsCollectionLoads) {
    const char* file = R"({
        "pixelsPerUnit": 50,
        "sprites": {
            "good": { "recipe": "circle", "size": [20, 10], "pivot": [0, 1], "border": [1, 2, 3, 4] },
            "unknown": { "recipe": "teapot" },
            "badColour": { "recipe": "circle", "color": "blue" },
            "badSize": { "recipe": "circle", "size": -3 }
        }
    })";
    std::vector<std::string> errors;
    auto c = SpriteCollection::Parse("things", file, errors);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->SpriteNames(), (std::vector<std::string>{"good"}));
    Sprite* good = c->Find("good");
    EXPECT_EQ(good->width(), 20);
    EXPECT_EQ(good->height(), 10);
    EXPECT_FLOAT_EQ(good->pixelsPerUnit, 50);
    EXPECT_EQ(good->pivot, Vector2(0, 1));
    EXPECT_FLOAT_EQ(good->border.top, 4);
    EXPECT_EQ(errors, (std::vector<std::string>{"things: badColour: 'color' is not a colour",
                                                "things: badSize: 'size' is a positive number or [width, height]",
                                                "things: unknown: unknown recipe 'teapot'"}));
}

TEST_F(RenderSpriteTest, EveryCollectionFileLoadsCleanlyAndPaintsEverySprite) {
    LogCapture log;
    SpriteCollection* common = SpriteCollection::Get("common");
    ASSERT_NE(common, nullptr);
    for (const char* name : {"white", "circle", "panel", "dot", "arrow"}) EXPECT_NE(common->Find(name), nullptr) << name;
    for (const auto& file : Resources::List("sprites")) {
        std::string collection = file.substr(8, file.size() - 8 - 5);  // "sprites/NAME.json"
        SpriteCollection* c = SpriteCollection::Get(collection);
        ASSERT_NE(c, nullptr) << file;
        for (const auto& name : c->SpriteNames()) {
            const Image& image = *c->Find(name)->texture();
            float alpha = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) alpha = std::max(alpha, image.GetPixel(x, y).a);
            EXPECT_GT(alpha, 0.9f) << collection << "/" << name << " paints something";
        }
    }
    for (const auto& e : log.Entries())
        if (e.type == LogType::Error || e.type == LogType::Warning) ADD_FAILURE() << e.message;
}

TEST_F(RenderSpriteTest, ASpriteIsFoundByNameAcrossCollectionsAndAMissingOneIsReportedOnce) {
    LogCapture log;
    EXPECT_NE(SpriteCollection::FindSprite("panel"), nullptr) << "from the common collection";
    EXPECT_NE(SpriteCollection::FindSprite("square"), nullptr) << "from a collection made by code";
    EXPECT_EQ(SpriteCollection::FindSprite("panel", "render-test"), nullptr);
    EXPECT_EQ(SpriteCollection::FindSprite("nothing-like-it"), nullptr);
    EXPECT_EQ(SpriteCollection::FindSprite("nothing-like-it"), nullptr);
    EXPECT_EQ(log.CountContaining("Can't find sprite - nothing-like-it"), 1);
}

// A veil behind a popup: a small picture scaled far past the screen's edges. It is
// blitted from a copy of the part on the screen, prepared once while it fades.
TEST_F(RenderSpriteTest, AVeilFarLargerThanTheScreenIsBlittedFromTheVisiblePartOnce) {
    auto& backend = Offscreen(64, 64);
    MakeCamera("cam", 0, kRed);
    auto* c = SpriteCollection::Create("veil");
    c->pixelsPerUnit = 1;
    // Left half black, right half white: the screen shows a band of each around the middle.
    c->Add("halves", 8, 8, [](Image& i) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) i.SetPixel(x, y, x < 4 ? Color{0, 0, 0, 1} : Color::white());
    });
    auto* veil = MakeSquare("veil", {0, 0, 0}, {1, 1, 1, 0.5f});
    veil->SetSprite("veil", "halves");
    veil->transform()->SetLocalScale({20, 20, 1});  // 160 pixels across on a 64-pixel screen
    Draw();
    const int prepared = backend.texturesPrepared();
    EXPECT_TRUE(Near(PixelAtWorld(-20, 0), {0.5f, 0, 0, 1}, 0.02f)) << Describe(PixelAtWorld(-20, 0));
    EXPECT_TRUE(Near(PixelAtWorld(20, 0), {1, 0.5f, 0.5f, 1}, 0.02f)) << Describe(PixelAtWorld(20, 0));
    for (float alpha : {0.4f, 0.3f, 0.2f}) {
        veil->color.a = alpha;
        Draw();
    }
    EXPECT_EQ(backend.texturesPrepared(), prepared) << "a fading veil draws from the same copy";
    EXPECT_EQ(backend.trianglePixelsWalked(), 0) << "blitted, not walked triangle by triangle";
    EXPECT_TRUE(Near(PixelAtWorld(-20, 0), {0.8f, 0, 0, 1}, 0.02f)) << Describe(PixelAtWorld(-20, 0));
}

// Blitting copies the opaque middle of each row and blends only the edges; a quarter
// turn of the same picture goes through the triangle path texel for texel. Both give
// the same pixels, untinted and tinted.
TEST_F(RenderSpriteTest, APictureWithAnOpaqueMiddleBlitsAsTheTrianglePathDrawsIt) {
    Offscreen(64, 64);
    MakeCamera("cam", 0, {0.2f, 0.4f, 0.6f, 1});
    auto* c = SpriteCollection::Create("halfclear");
    c->pixelsPerUnit = 1;
    std::string error;
    auto paint = render::SpriteRecipes::Compile({{"recipe", "ball"}, {"color", "#e8383d"}}, error);
    ASSERT_TRUE(error.empty()) << error;
    c->Add("upright", 32, 32, paint);
    // The same picture turned a quarter clockwise, to be drawn turned back.
    c->Add("turned", 32, 32, [paint](Image& out) {
        Image upright(32, 32);
        paint(upright);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) out.SetPixel(31 - y, x, upright.GetPixel(x, y));
    });
    for (const Color tint : {Color::white(), Color{0.5f, 0.9f, 0.3f, 1}}) {
        auto* sprite = MakeSquare("picture", {0, 0, 0}, tint);
        sprite->SetSprite("halfclear", "upright");
        Draw();
        const auto blitted = frame;
        sprite->SetSprite("halfclear", "turned");
        sprite->transform()->SetLocalEulerAngles({0, 0, 90});
        Draw();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_TRUE(Near(blitted->GetPixel(x, y), frame->GetPixel(x, y), 1.5f / 255))
                    << x << ", " << y << ": " << Describe(blitted->GetPixel(x, y)) << " blitted, "
                    << Describe(frame->GetPixel(x, y)) << " turned";
        DestroyImmediate(sprite->gameObject());
    }
}

}  // namespace
