// The clear popup's star box hints drawn off-screen on the shipped scene file, as a
// player meets them: the first clear of level 1, played to its end, brings the tutorial
// hint, and a clear with 20 stars to spend the opening hint. Neither hint's message nor
// its bobbing arrow is drawn over the stars just earned, the score, the gift, the star
// box's gauge or the Close and Next buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenRect.h"
#include "app/AutoPlay.h"
#include "data/DataContainer.h"
#include "data/Package.h"
#include "puzzle/ScoreInfo.h"
#include "screens/ClearPopupHandler.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using screens_test::Capture;
using screens_test::Find;
using screens_test::OnScreen;
using screens_test::ScreenRect;

namespace {

constexpr const char* kClear = "PopupWnd/ClearPopup/content/";

class ClearHintScreenshotTest : public testing_support::PlaySceneTest {
protected:
    // The level's own first tutorial is tapped away by a dismisser that the cases
    // stop once the level is cleared, so that the hint stays for them to look at.
    void StopDismissing() {
        if (GameObject* d = GameObject::Find("TutorialDismisser")) d->SetActive(false);
    }
    // What the clear popup shows the player, each by its name.
    static std::vector<std::pair<std::string, ScreenRect>> Shown() {
        std::vector<std::pair<std::string, ScreenRect>> parts;
        for (const char* path : {"titleBar", "stars/slot0", "stars/slot1", "stars/slot2", "scoreCaption", "score", "giftInset",
                                 "starRow/caption", "starRow/aniStarBox/starBox/closed/gauge", "close", "next"}) {
            GameObject* part = Find(std::string(kClear) + path);
            if (part && part->activeInHierarchy()) parts.emplace_back(path, OnScreen(part, true));
        }
        return parts;
    }
    // Frames over a whole bob of the arrow, then one with the hint's moving parts hidden:
    // where they never draw, the frames look like it.
    void ExpectNothingShownIsDrawnOver(const std::string& name, std::vector<GameObject*> hintParts) {
        std::vector<std::shared_ptr<Image>> frames;
        for (int i = 0; i < 7; ++i) {
            Frames(5);
            frames.push_back(Capture(name + "-" + std::to_string(i)));
        }
        for (GameObject* g : hintParts) g->SetActive(false);
        Frames(1);
        const auto clear = Capture(name + "-without-it");
        for (const auto& [part, rect] : Shown())
            for (std::size_t i = 0; i < frames.size(); ++i)
                EXPECT_EQ(screens_test::Differing(*frames[i], *clear, rect), 0) << part << " " << rect << " in frame " << i;
        for (GameObject* g : hintParts) g->SetActive(true);
    }
};

TEST_F(ClearHintScreenshotTest, TheFirstStarBoxHintLeavesTheStarsJustEarnedAndTheButtonsClear) {
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
    ASSERT_TRUE(BotPlaysToTheEnd({"ClearPopup"})) << "level 1 is played to its clear";
    StopDismissing();
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen("TutorialPopup") && !Scene::IsPopupShowing(); }, 600))
        << "the first clear of level 1 brings the star box hint";
    auto* popup = Find("PopupWnd/ClearPopup")->GetComponent<ClearPopupHandler>();
    ASSERT_GT(popup->scoreInfo->star, 0);
    Frames(120);  // the stars' sparkles and the gift bar's fill come to rest
    Capture("clear-hint");

    GameObject* box = Find("PopupWnd/TutorialPopup/content/small/smallBg");
    ASSERT_TRUE(box && box->activeInHierarchy());
    const ScreenRect message = OnScreen(box);
    for (const auto& [part, rect] : Shown()) EXPECT_FALSE(message.Overlaps(rect)) << "the message " << message << " over " << part << " " << rect;
    const ScreenRect screen{0, 0, static_cast<float>(render::kScreenWidth), static_cast<float>(render::kScreenHeight)};
    EXPECT_TRUE(screen.Contains(message)) << message;
    GameObject* arrow = Find("PopupWnd/TutorialPopup/arrow");
    ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "the hint points at the star box";
    ExpectNothingShownIsDrawnOver("clear-hint", {arrow, box});
}

TEST_F(ClearHintScreenshotTest, TheStarBoxOpeningHintPointsAtTheBoxWithoutCoveringTheButtons) {
    ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900));
    StopDismissing();
    while (GameObject* top = Scene::CurrentPopup()) {
        Scene::ClosePopup(top->name());
        ASSERT_TRUE(RunUntil([] { return !Scene::IsPopupClosing(); }, 120));
    }
    // Seven levels cleared with three stars each: 21 stars and no box opened yet.
    auto package = Root::Data()->packages[0];
    for (int i = 0; i < 7; ++i) {
        auto& r = package->levels[static_cast<std::size_t>(i)]->record();
        r.locked = false;
        r.isClear = true;
        r.starCount = 3;
    }
    auto info = std::make_shared<ScoreInfo>();
    info->star = 3;
    info->score = 23456;
    ASSERT_TRUE(Scene::ShowPopup("ClearPopup", ValueArray{Value::Payload(package->levels[6]), Value::Payload(info), true, false}));
    GameObject* hint = Find(std::string(kClear) + "starRow/starBoxOpenTutorial");
    ASSERT_TRUE(RunUntil([&] { return hint->activeInHierarchy(); }, 600)) << "the opening hint shows after the stars";
    Frames(120);
    Capture("clear-open-hint");
    const ScreenRect plate = OnScreen(Find(std::string(kClear) + "starRow/starBoxOpenTutorial/hint"));
    for (const auto& [part, rect] : Shown()) EXPECT_FALSE(plate.Overlaps(rect)) << "the hint " << plate << " over " << part;
    ExpectNothingShownIsDrawnOver("clear-open-hint", {Find(std::string(kClear) + "starRow/starBoxOpenTutorial/arrow")});
}

}  // namespace
