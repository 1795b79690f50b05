// Turned sprites of mostly clear pictures on the software canvas: drawn as fans over
// their picture they put down the very pixels the whole quad does, walking far fewer.
// Pictures that look the same at every angle (rings, dots) are drawn upright instead.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/render/SpriteRecipes.h"

using namespace engine;
using namespace render_test;

namespace {

struct SparseCase {
    const char* recipe;  // a sprite recipe, as a collection file writes it
    float angle;
    float scale;
    bool sparse;  // whether most of the quad is clear, so that the fan walks less
    int size = 64;  // the picture's side in pixels
    bool turnsIntoItself = false;  // the same at every angle: drawn upright, walking nothing
};

class RenderSparseQuadTest : public RenderTest, public testing::WithParamInterface<SparseCase> {
protected:
    // The sprite drawn turned at the middle of a fresh canvas, over a grey backdrop.
    std::shared_ptr<Image> Drawn(bool fans, long long& walked, bool upright = false) {
        render::Graphics::Shutdown();
        for (const char* name : {"cam", "backdrop", "turned"})
            if (auto* g = GameObject::Find(name)) DestroyImmediate(g);
        auto& canvas = Offscreen(320, 320);
        canvas.SetSparseQuadFans(fans);
        MakeCamera("cam", 0, {0.3f, 0.3f, 0.3f, 1});
        auto* sr = MakeSquare("turned", {0.4f, -0.3f, 0}, {1, 0.95f, 0.7f, 0.8f});
        sr->SetSprite("sparse", "picture");
        sr->transform()->SetLocalScale({GetParam().scale, GetParam().scale, 1});
        sr->transform()->SetLocalEulerAngles({0, 0, upright ? 0 : GetParam().angle});
        const long long before = canvas.trianglePixelsWalked();
        Draw();
        walked = canvas.trianglePixelsWalked() - before;
        return frame;
    }
};

TEST_P(RenderSparseQuadTest, ATurnedSpriteLooksTheSameDrawnAsAFanAndWalksLessWhenMostlyClear) {
    auto* c = SpriteCollection::Create("sparse");
    c->pixelsPerUnit = 1;
    std::string error;
    c->Add("picture", GetParam().size, GetParam().size, render::SpriteRecipes::Compile(nlohmann::json::parse(GetParam().recipe), error));
    ASSERT_TRUE(error.empty()) << error;

    long long wholeWalked = 0, fanWalked = 0;
    if (GetParam().turnsIntoItself) {
        long long uprightWalked = 0;
        const auto turned = Drawn(true, fanWalked);
        const auto upright = Drawn(true, uprightWalked, true);
        EXPECT_EQ(fanWalked, 0) << "drawn upright, as a blit";
        for (int y = 0; y < turned->height(); ++y)
            for (int x = 0; x < turned->width(); ++x)
                ASSERT_TRUE(Near(turned->GetPixel(x, y), upright->GetPixel(x, y), 0.5f / 255)) << "pixel " << x << ", " << y;
        return;
    }
    const auto whole = Drawn(false, wholeWalked);
    const auto fanned = Drawn(true, fanWalked);
    ASSERT_GT(wholeWalked, 0) << "the turned quad goes through the triangle path";
    for (int y = 0; y < whole->height(); ++y)
        for (int x = 0; x < whole->width(); ++x)
            // Texture points found another way round may round a last bit apart.
            ASSERT_TRUE(Near(whole->GetPixel(x, y), fanned->GetPixel(x, y), 1.5f / 255))
                << "pixel " << x << ", " << y << ": " << Describe(whole->GetPixel(x, y)) << " as the quad, "
                << Describe(fanned->GetPixel(x, y)) << " as the fan";
    if (GetParam().sparse) EXPECT_LT(fanWalked, wholeWalked * 0.6) << "the fan walks over the picture only";
    else EXPECT_EQ(fanWalked, wholeWalked) << "a picture that fills its quad is drawn as the quad";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RenderSparseQuadTest,
    testing::Values(
        // The launcher's shine: a thin four-pointed star, turned by odd angles and grown.
        SparseCase{R"({"recipe": "star", "points": 4, "inner": 0.25})", 17, 1, true},
        SparseCase{R"({"recipe": "star", "points": 4, "inner": 0.25})", 45, 1.6f, true},
        SparseCase{R"({"recipe": "star", "points": 4, "inner": 0.25})", 101.5f, 0.7f, true},
        SparseCase{R"({"recipe": "star", "points": 5, "inner": 0.3, "rotation": 10})", 200, 1.2f, true},
        // A ring with a mark on it is clear inside as well as outside, drawn as a band.
        SparseCase{R"({"recipe": "layers", "layers": [{"recipe": "ring", "width": 10},
                                                       {"recipe": "circle", "rect": [56, 0, 16, 16]}]})",
                   23, 1, true, 128},
        // Pop rings and soft dots look the same turned: drawn upright.
        SparseCase{R"({"recipe": "ring", "width": 10})", 23, 1, true, 128, true},
        SparseCase{R"({"recipe": "ring", "width": 6})", 140, 1.7f, true, 64, true},
        SparseCase{R"({"recipe": "dot", "hardness": 0.2})", 33, 1.3f, false, 64, true},
        // Pictures that fill most of their square are drawn as the quad.
        SparseCase{R"({"recipe": "arrow", "direction": "up"})", 100, 1, false},
        SparseCase{R"({"recipe": "ball"})", 30, 1, false}));

}  // namespace

namespace {

struct TurnCase {
    const char* recipe;
    bool upright;  // the same at every angle, so drawn upright
};

class RenderUprightQuadTest : public RenderTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(RenderUprightQuadTest, OnlyPicturesThatLookTheSameAtEveryAngleAreDrawnUprightWhenTurned) {
    auto* c = SpriteCollection::Create("turning");
    c->pixelsPerUnit = 1;
    std::string error;
    c->Add("picture", 96, 96, render::SpriteRecipes::Compile(nlohmann::json::parse(GetParam().recipe), error));
    ASSERT_TRUE(error.empty()) << error;
    auto& canvas = Offscreen(320, 320);
    MakeCamera("cam", 0, {0.3f, 0.3f, 0.3f, 1});
    auto* sr = MakeSquare("turned", {0, 0, 0}, {1, 1, 1, 1});
    sr->SetSprite("turning", "picture");
    sr->transform()->SetLocalScale({1.5f, 1.5f, 1});
    sr->transform()->SetLocalEulerAngles({0, 0, 37});
    const long long before = canvas.trianglePixelsWalked();
    Draw();
    EXPECT_EQ(canvas.trianglePixelsWalked() == before, GetParam().upright) << GetParam().recipe;
    // Squashed, turning shows: never upright.
    sr->transform()->SetLocalScale({1.5f, 1.0f, 1});
    const long long squashed = canvas.trianglePixelsWalked();
    Draw();
    EXPECT_GT(canvas.trianglePixelsWalked(), squashed) << GetParam().recipe;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RenderUprightQuadTest,
    testing::Values(TurnCase{R"({"recipe": "ring", "width": 10})", true}, TurnCase{R"({"recipe": "circle"})", true},
                    TurnCase{R"({"recipe": "dot", "hardness": 0.1})", true},
                    TurnCase{R"({"recipe": "star", "points": 4, "inner": 0.25})", false},
                    TurnCase{R"({"recipe": "star", "points": 12, "inner": 0.55})", false},
                    TurnCase{R"({"recipe": "polygon", "sides": 6})", false}, TurnCase{R"({"recipe": "ball"})", false},
                    TurnCase{R"({"recipe": "layers", "layers": [{"recipe": "ring", "width": 10},
                                                                {"recipe": "circle", "rect": [40, 0, 16, 16]}]})",
                             false}));

}  // namespace
