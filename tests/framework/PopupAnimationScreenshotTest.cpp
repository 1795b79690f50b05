// Popups drawn off-screen in the middle of their show animation and after it,
// written as PNG and checked by pixels: the panel covers its resting place only once
// it is fully shown, and the background veil darkens the scene behind it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "framework/CustomPopupAnimation.h"
#include "framework/PopupAnimation.h"
#include "framework/Scene.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 270, kHeight = 480;
// The scene's and the popups' cameras all show 10 world units of height.
constexpr float kPixelsPerUnit = kHeight / 10.0f;
constexpr Color kSceneBackground{0.19f, 0.3f, 0.47f, 1};
constexpr Color kBoardOrange{0.95f, 0.6f, 0.15f, 1};
constexpr Color kPanelGreen{0.2f, 0.8f, 0.3f, 1};
constexpr float kVeilAlpha = 0.5f;
constexpr float kPanelHalfHeight = 1.5f;
constexpr float kRestY = 0.5f;

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return buf;
}

Color UnderVeil(Color c, float veil) { return {c.r * (1 - veil), c.g * (1 - veil), c.b * (1 - veil), 1}; }

fs::path ShotDir() {
    const char* env = std::getenv("PELLOQUIN_SHOT_DIR");
    fs::path d = env && *env ? fs::path(env) : fs::temp_directory_path() / "pelloquin-shots";
    fs::create_directories(d);
    return d;
}

using scene_test::PopupTemplate;

class PopupAnimationScreenshotTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        render::Graphics::Install(*engine, std::make_unique<render::OffscreenBackend>(kWidth, kHeight));
        SpriteCollection::UnloadAll();
        auto* sprites = SpriteCollection::Create("popup-shot");
        sprites->pixelsPerUnit = 8;
        sprites->Add("white", 8, 8, [](Image& i) { i.Fill(Color::white()); });

        fs::create_directories(fs::path(dir) / "popups");
        std::ofstream(fs::path(dir) / "popups/SlidePopup.json")
            << PopupTemplate("SlidePopup", R"({ "type": "PopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                                "bg": "@bg", "showDirection": "UP", "closeDirection": "DOWN" })");
        std::ofstream(fs::path(dir) / "popups/PopPopup.json")
            << PopupTemplate("PopPopup", R"({ "type": "CustomPopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                              "bg": "@bg:SpriteRenderer", "isWaitBgAni": true })");
        Resources::Rescan();
        Transform* popupRoot = GameObject::Find("PopupWnd")->transform();
        for (const char* name : {"SlidePopup", "PopPopup"}) {
            GameObject* popup = Instantiate(Resources::LoadTemplate(std::string("popups/") + name), popupRoot);
            ASSERT_NE(popup, nullptr) << name;
            popup->SetName(name);
        }

        // The scene behind: a 4 x 6 board in the middle of SceneA's view.
        auto* board = new GameObject("board");
        board->transform()->SetParent(Member("SceneA")->transform(), false);
        board->transform()->SetLocalPosition({0, 0, 10});
        board->transform()->SetLocalScale({4, 6, 1});
        auto* sprite = board->AddComponent<SpriteRenderer>();
        sprite->SetSprite("popup-shot", "white");
        sprite->color = kBoardOrange;
        EnterFirstScene();
    }
    void TearDown() override {
        render::Graphics::Shutdown();
        SpriteCollection::UnloadAll();
        SceneFixture::TearDown();
    }

    void Shoot(const std::string& name) {
        frame = render::Graphics::CaptureFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(render::Graphics::SaveScreenshot((ShotDir() / (name + ".png")).string()));
    }
    // (x, y) world units from the middle of the view.
    Color PixelAt(float x, float y) const {
        const int px = static_cast<int>(kWidth / 2 + x * kPixelsPerUnit);
        const int py = static_cast<int>(kHeight / 2 + y * kPixelsPerUnit);
        return frame->GetPixel(px, frame->height() - 1 - py);
    }
    void ExpectPixel(const char* label, float x, float y, Color expected) const {
        const Color seen = PixelAt(x, y);
        EXPECT_TRUE(Near(seen, expected)) << label << ": " << Describe(seen) << " instead of " << Describe(expected);
    }
    float ContentY(const std::string& popup) const {
        return Member(popup)->transform()->Find("content")->localPosition().y;
    }

    std::shared_ptr<Image> frame;
};

TEST_F(PopupAnimationScreenshotTest, SlidingPanelCoversItsRestingPlaceOnlyOnceItHasArrived) {
    ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
    Frames(4);
    Shoot("popup-slide-midway");
    const float y = ContentY("SlidePopup");
    ASSERT_LT(y + kPanelHalfHeight, kRestY - kPanelHalfHeight + 0.2f) << "still below its resting place";
    ASSERT_GT(y, -5 + kPanelHalfHeight) << "already inside the view";
    ExpectPixel("resting place, on the board", 0, kRestY + 1, UnderVeil(kBoardOrange, kVeilAlpha));
    ExpectPixel("the panel on its way", 0, y, kPanelGreen);
    ExpectPixel("beside the board", -2.5f, kRestY + 1, UnderVeil(kSceneBackground, kVeilAlpha));

    Frames(38);
    ASSERT_FALSE(Scene::IsPopupShowing());
    Shoot("popup-slide-shown");
    ExpectPixel("resting place", 0, kRestY + 1, kPanelGreen);
    ExpectPixel("panel corner", 1.9f, kRestY - 1.4f, kPanelGreen);
    ExpectPixel("below the panel, on the board", 0, -2, UnderVeil(kBoardOrange, kVeilAlpha));
    ExpectPixel("beside the board", -2.5f, 4, UnderVeil(kSceneBackground, kVeilAlpha));

    ASSERT_TRUE(Scene::ClosePopup("SlidePopup"));
    Frames(18);
    Shoot("popup-slide-closed");
    ExpectPixel("the board again", 0, kRestY + 1, kBoardOrange);
    ExpectPixel("the background again", -2.5f, 4, kSceneBackground);
}

TEST_F(PopupAnimationScreenshotTest, PoppingPanelStaysHiddenWhileTheVeilFadesInThenShows) {
    auto* pop = Member("PopPopup")->GetComponent<CustomPopupAnimation>();
    ASSERT_TRUE(Scene::ShowPopup("PopPopup"));
    Frames(3);
    Shoot("popup-pop-midway");
    const float veil = pop->BG()->color.a;
    ASSERT_GT(veil, 0.1f);
    ASSERT_LT(veil, kVeilAlpha - 0.05f);
    ExpectPixel("resting place, on the board", 0, kRestY + 1, UnderVeil(kBoardOrange, veil));
    ExpectPixel("beside the board", -2.5f, 4, UnderVeil(kSceneBackground, veil));

    Frames(18);
    ASSERT_FALSE(Scene::IsPopupShowing());
    Shoot("popup-pop-shown");
    ExpectPixel("resting place", 0, kRestY + 1, kPanelGreen);
    ExpectPixel("below the panel, on the board", 0, -2, UnderVeil(kBoardOrange, kVeilAlpha));
    ExpectPixel("beside the board", -2.5f, 4, UnderVeil(kSceneBackground, kVeilAlpha));
}

}  // namespace
