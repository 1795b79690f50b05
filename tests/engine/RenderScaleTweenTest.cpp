// A sprite whose size changes every frame (a scale tween) on the software canvas: it
// draws from a few copies on a ladder of sizes rather than one fresh copy a frame,
// looks as the exact drawing would, and is drawn exactly once its size settles.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/render/SpriteRecipes.h"

using namespace engine;
using namespace render_test;

namespace {

class RenderScaleTweenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto* c = SpriteCollection::Create("tween");
        c->pixelsPerUnit = 1;
        std::string error;
        c->Add("ball", 64, 64, render::SpriteRecipes::Compile(nlohmann::json{{"recipe", "ball"}, {"color", "#3080e0"}}, error));
        ASSERT_TRUE(error.empty()) << error;
    }
    // A ball at the origin of a new off-screen canvas, drawn once at scale.
    SpriteRenderer* Ball(float scale, int angle = 0) {
        backend = &Offscreen(200, 200);
        MakeCamera("cam", 0);
        auto* sr = MakeSquare("ball", {0, 0, 0}, Color::white());
        sr->SetSprite("tween", "ball");
        sr->transform()->SetLocalScale({scale, scale, 1});
        sr->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
        return sr;
    }
    // The largest and the mean difference of any channel between the frame and picture.
    std::pair<float, float> Difference(const Image& picture) const {
        float largest = 0, sum = 0;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x) {
                const Color a = frame->GetPixel(x, y), b = picture.GetPixel(x, y);
                const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                largest = std::max(largest, d);
                sum += d;
            }
        return {largest, sum / (frame->width() * frame->height())};
    }
    // The ball drawn at scale on a canvas of its own, from scratch.
    std::shared_ptr<Image> Exact(float scale, int angle) {
        render::Graphics::Shutdown();
        for (auto* g : {engine::GameObject::Find("cam"), engine::GameObject::Find("ball")})
            if (g) engine::DestroyImmediate(g);
        Ball(scale, angle);
        Draw();
        return frame;
    }

    render::OffscreenBackend* backend = nullptr;
};

struct GrowCase {
    const char* what;
    int angle;  // 0: blits; turned: the triangle path
};

class RenderScaleTweenCases : public RenderScaleTweenTest, public testing::WithParamInterface<GrowCase> {};

TEST_P(RenderScaleTweenCases, AGrowingSpriteDrawsFromAFewLadderCopiesAndSettlesOnTheExactLook) {
    const int angle = GetParam().angle;
    SpriteRenderer* ball = Ball(1, angle);
    Draw();
    const int before = backend->texturesPrepared();
    // From 64 to 128 pixels over 60 frames: a new size nearly every frame.
    const int frames = 60;
    std::shared_ptr<Image> middle;
    for (int f = 1; f <= frames; ++f) {
        ball->transform()->SetLocalScale({1 + f / 60.0f, 1 + f / 60.0f, 1});
        Draw();
        if (f == 31) middle = frame;
    }
    const int prepared = backend->texturesPrepared() - before;
    // An octave holds eight ladder steps; the first changed size and the settled one get their own.
    EXPECT_LE(prepared, 12) << "not one copy a frame";
    Frames(3);  // a few frames at the same size
    Draw();
    const auto settled = frame;

    frame = middle;
    const auto exactMiddle = Exact(1 + 31 / 60.0f, angle);
    frame = middle;
    const auto [largest, mean] = Difference(*exactMiddle);
    EXPECT_LT(largest, 0.12f) << "while growing it looks as drawn exactly";
    EXPECT_LT(mean, 0.004f);

    const auto exactEnd = Exact(2, angle);
    frame = settled;
    EXPECT_EQ(Difference(*exactEnd).first, 0) << "settled, it is drawn exactly";
}

// Two pieces show one picture at sizes of their own on a still screen: each is at rest
// from the first frame drawn, so that frame looks as every later one does.
TEST_F(RenderScaleTweenTest, AStillScreenShowingAPictureAtTwoSizesDrawsItsFirstFrameAsTheLaterOnes) {
    Ball(1);
    auto* second = MakeSquare("ball2", {40, 40, 0}, Color::white());
    second->SetSprite("tween", "ball");
    second->transform()->SetLocalScale({0.37f, 0.37f, 1});
    Draw();
    const auto first = frame;
    for (int f = 0; f < 5; ++f) Draw();
    EXPECT_EQ(Difference(*first).first, 0);
}

INSTANTIATE_TEST_SUITE_P(Upright, RenderScaleTweenCases, testing::Values(GrowCase{"upright", 0}));
INSTANTIATE_TEST_SUITE_P(Turned, RenderScaleTweenCases, testing::Values(GrowCase{"turned", 30}));

}  // namespace
