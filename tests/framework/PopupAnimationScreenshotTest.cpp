// Popups drawn off-screen in the middle of their show animation and after it,
// written as PNG and checked by pixels: the panel covers its resting place only once
// it is fully shown, and the background veil darkens the scene behind it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DrawnSceneFixture.h"
#include "engine/res/Resources.h"
#include "framework/CustomPopupAnimation.h"
#include "framework/PopupAnimation.h"
#include "framework/Scene.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr Color kPanelGreen{0.2f, 0.8f, 0.3f, 1};
// Opacity of the background once fully faded in; `Veiled` uses it to work out the expected colour
// behind the popup.
constexpr float kVeilAlpha = 0.5f;
constexpr float kPanelHalfHeight = 1.5f;
constexpr float kRestY = 0.5f;

using namespace scene_test;

class PopupAnimationScreenshotTest : public DrawnSceneFixture {
protected:
    void SetUp() override {
        DrawnSceneFixture::SetUp();

        fs::create_directories(fs::path(dir) / "popups");
        std::ofstream(fs::path(dir) / "popups/SlidePopup.json")
            << PopupTemplate("SlidePopup", R"({ "type": "PopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                                "bg": "@bg", "showDirection": "UP", "closeDirection": "DOWN" })");
        std::ofstream(fs::path(dir) / "popups/PopPopup.json")
            << PopupTemplate("PopPopup", R"({ "type": "CustomPopupAnimation", "cam": "@cam:Camera", "target": "@content",
                                              "bg": "@bg:SpriteRenderer", "isWaitBgAni": true })");
        // The templates were written after the resources folder was set up, so they have to be
        // picked up before `LoadTemplate` is called.
        Resources::Rescan();
        Transform* popupRoot = GameObject::Find("PopupWnd")->transform();
        for (const char* name : {"SlidePopup", "PopPopup"}) {
            GameObject* popup = Instantiate(Resources::LoadTemplate(std::string("popups/") + name), popupRoot);
            ASSERT_NE(popup, nullptr) << name;
            // The tests and `Scene` address popups by object name, so the copy must carry exactly
            // the template's name.
            popup->SetName(name);
        }

        AddBoard();  // the scene behind
        EnterFirstScene();
    }
    float ContentY(const std::string& popup) const {
        return Member(popup)->transform()->Find("content")->localPosition().y;
    }
};

TEST_F(PopupAnimationScreenshotTest, SlidingPanelCoversItsRestingPlaceOnlyOnceItHasArrived) {
    ASSERT_TRUE(Scene::ShowPopup("SlidePopup"));
    // Four of the 42 frames: enough for the panel to be in view, too few for it to reach its
    // place.
    Frames(4);
    Shoot("popup-slide-midway");
    const float y = ContentY("SlidePopup");
    // These two bounds guard the pixel checks: the panel's top is below -0.8, so the probe at 1.5
    // is clear of it, and its bottom is above the view's lower edge at -5. If the curve changed,
    // the test would stop here instead of reporting a puzzling colour.
    ASSERT_LT(y + kPanelHalfHeight, kRestY - kPanelHalfHeight + 0.2f) << "still below its resting place";
    ASSERT_GT(y, -5 + kPanelHalfHeight) << "already inside the view";
    ExpectPixel("resting place, on the board", 0, kRestY + 1, Veiled(kBoardOrange, kVeilAlpha));
    ExpectPixel("the panel on its way", 0, y, kPanelGreen);
    ExpectPixel("beside the board", -2.5f, kRestY + 1, Veiled(kSceneBackground, kVeilAlpha));

    // Completes the show: 4 + 38 = 42 frames, or 0.7 s at 60 frames a second.
    Frames(38);
    ASSERT_FALSE(Scene::IsPopupShowing());
    Shoot("popup-slide-shown");
    ExpectPixel("resting place", 0, kRestY + 1, kPanelGreen);
    // Just inside the lower edge, at -0.9 against -1, so a panel that stopped too high or was
    // drawn too small would miss this point.
    ExpectPixel("panel corner", 1.9f, kRestY - 1.4f, kPanelGreen);
    ExpectPixel("below the panel, on the board", 0, -2, Veiled(kBoardOrange, kVeilAlpha));
    ExpectPixel("beside the board", -2.5f, 4, Veiled(kSceneBackground, kVeilAlpha));

    ASSERT_TRUE(Scene::ClosePopup("SlidePopup"));
    // The close takes 0.3 s, which is 18 frames; afterwards neither panel nor veil may be left in
    // the picture.
    Frames(18);
    Shoot("popup-slide-closed");
    ExpectPixel("the board again", 0, kRestY + 1, kBoardOrange);
    ExpectPixel("the background again", -2.5f, 4, kSceneBackground);
}

TEST_F(PopupAnimationScreenshotTest, PoppingPanelStaysHiddenWhileTheVeilFadesInThenShows) {
    auto* pop = Member("PopPopup")->GetComponent<CustomPopupAnimation>();
    ASSERT_TRUE(Scene::ShowPopup("PopPopup"));
    // Half of the 0.1 s fade, where the quadratic ease gives 0.75 of the full veil, or an alpha of
    // about 0.375.
    Frames(3);
    Shoot("popup-pop-midway");
    // The alpha is read from the component, so the pixels are compared with the veil as it is at
    // this frame, not with a rounded estimate.
    const float veil = pop->BG()->color.a;
    ASSERT_GT(veil, 0.1f);
    ASSERT_LT(veil, kVeilAlpha - 0.05f);
    // The board must show through the veil here, because the content stays switched off until the
    // fade has ended.
    ExpectPixel("resting place, on the board", 0, kRestY + 1, Veiled(kBoardOrange, veil));
    ExpectPixel("beside the board", -2.5f, 4, Veiled(kSceneBackground, veil));

    // With the 3 frames above this makes 21, or 0.35 s: 0.1 s of fade and 0.25 s of pop.
    Frames(18);
    ASSERT_FALSE(Scene::IsPopupShowing());
    Shoot("popup-pop-shown");
    ExpectPixel("resting place", 0, kRestY + 1, kPanelGreen);
    ExpectPixel("below the panel, on the board", 0, -2, Veiled(kBoardOrange, kVeilAlpha));
    ExpectPixel("beside the board", -2.5f, 4, Veiled(kSceneBackground, kVeilAlpha));
}

}  // namespace
