// The level map and its lobby bar drawn off-screen on the shipped scene file, with the
// popups opened over it, compared on screenshots as a player looks at them: each
// popup's coin counter stands exactly on the bar's and is the only count shown, and it
// counts up from the total before a grant; the star box covers no level button and no
// sign wherever the map is scrolled; the level start popup has its title ribbon and its
// round close button inside the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelMapFixture.h"
#include "ScreenRect.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/BubbleItems.h"
#include "screens/CoinLabel.h"
#include "screens/DailyPopupHandler.h"
#include "screens/ReadyPopupHandler.h"
#include "services/Wallet.h"
#include "ui/TextMeshEx.h"
#include "ui/UIItem.h"

using namespace engine;
using screens_test::Capture;
using screens_test::Find;
using screens_test::OnScreen;
using screens_test::ScreenRect;

namespace {

constexpr const char* kBar = "UIOverlay/SettingOverlay";

class LobbyScreenshotTest : public screens_test::LevelMapTest {
protected:
    void SetUp() override {
        LevelMapTest::SetUp();
        render::Graphics::Install(*engine, std::make_unique<render::OffscreenBackend>(render::kScreenWidth, render::kScreenHeight));
    }
    void TearDown() override {
        render::Graphics::Shutdown();
        LevelMapTest::TearDown();
        // The wallet outlives the engine; the next case starts from an empty one.
        Zorvane::Wallet::current(nullptr);
    }
    // The map with levels 1..cleared cleared, the daily calendar used up so that it
    // stays away unless a case opens it, and the given coins in the wallet.
    void OpenMap(int cleared, int coins) {
        PlayerPrefs::SetString("REWARD", "1,1,1,1,1,1,1");
        ASSERT_NO_FATAL_FAILURE(Open(cleared));
        ASSERT_EQ(CoinLabel::Held(), 0);
        if (coins > 0) Zorvane::Wallet::Gain("coin", coins);
        Frames(2);
    }
    bool ShowPopup(const std::string& name, const Value& param = {}) {
        if (!Scene::ShowPopup(name, param)) return false;
        return RunUntil([&] { return Scene::IsPopupOpen(name) && !Scene::IsPopupShowing(); }, 120);
    }
    bool ClosePopup(const std::string& name) {
        if (!Scene::ClosePopup(name)) return false;
        return RunUntil([&] { return !Scene::IsPopupOpen(name) && !Scene::IsPopupClosing(); }, 120);
    }
    static GameObject* BarCounter() { return Find(std::string(kBar) + "/coins"); }
    static TextMesh* BarCount() { return Find(std::string(kBar) + "/coins/count")->GetComponent<TextMesh>(); }
    static GameObject* PopupCounter(const std::string& popup) {
        auto* handler = Find("PopupWnd/" + popup);
        for (const char* name : {"top", "coinBar"})
            if (Transform* t = handler->transform()->Find(name)) return t->gameObject();
        return nullptr;
    }
    static TextMesh* PopupCount(const std::string& popup) {
        return PopupCounter(popup)->transform()->Find("coinText")->gameObject()->GetComponent<TextMesh>();
    }
    // The counters drawn: their plates shown on the screen.
    static std::vector<GameObject*> ShownCounters(const std::vector<std::string>& popups) {
        std::vector<GameObject*> shown;
        if (BarCounter()->activeInHierarchy()) shown.push_back(BarCounter());
        for (const auto& p : popups)
            if (GameObject* c = PopupCounter(p); c && c->activeInHierarchy()) shown.push_back(c);
        return shown;
    }
    static ScreenRect StarBoxIndicator() { return OnScreen(Find(std::string(kBar) + "/starBox"), true); }
    static ScreenRect Band() { return OnScreen(Find(std::string(kBar) + "/bar")); }
};

TEST_F(LobbyScreenshotTest, EachPopupsCoinCounterLiesExactlyOnTheBarsAndIsTheOnlyOneShown) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(7, 40));  // 21 stars: the star box can be opened
    Frames(1);
    const auto lobby = Capture("lobby-bar");
    const ScreenRect bar = OnScreen(Find(std::string(kBar) + "/coins/plate"));
    ASSERT_FALSE(bar.IsEmpty());
    EXPECT_EQ(BarCount()->text, "40");
    // The icon and the number; the bar's own "+" sits at the plate's right end.
    const ScreenRect iconAndNumber{bar.left + 6, bar.top + 6, bar.right - 44, bar.bottom - 6};

    for (const std::string popup : {"StorePopup", "DailyPopup", "RewardPopup"}) {
        SCOPED_TRACE(popup);
        ASSERT_TRUE(ShowPopup(popup));
        Frames(1);
        const auto shot = Capture("lobby-counter-" + popup);
        EXPECT_TRUE(screens_test::SameRect(OnScreen(PopupCounter(popup)), bar))
            << OnScreen(PopupCounter(popup)) << " against the bar's " << bar;
        EXPECT_EQ(ShownCounters({popup}), std::vector<GameObject*>{PopupCounter(popup)}) << "one counter";
        EXPECT_EQ(PopupCount(popup)->text, "40") << "one total";
        EXPECT_LT(screens_test::Differing(*lobby, *shot, iconAndNumber), 20)
            << "the popup's counter looks as the bar's does, drawn in its place";
        ASSERT_TRUE(ClosePopup(popup));
        EXPECT_EQ(ShownCounters({popup}), std::vector<GameObject*>{BarCounter()}) << "the bar's counter is back";
    }
}

TEST_F(LobbyScreenshotTest, AStoreOverTheBoosterStoreShowsOneCounterAndEachComesBackInTurn) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(3, 40));
    const ScreenRect bar = OnScreen(Find(std::string(kBar) + "/coins/plate"));
    ASSERT_TRUE(ShowPopup("ItemStorePopup", static_cast<int>(BubbleItems::Bomb)));
    ASSERT_TRUE(ShowPopup("StorePopup"));
    Capture("lobby-store-over-booster-store");
    const std::vector<std::string> popups{"ItemStorePopup", "StorePopup"};
    EXPECT_EQ(ShownCounters(popups), std::vector<GameObject*>{PopupCounter("StorePopup")});
    EXPECT_TRUE(screens_test::SameRect(OnScreen(PopupCounter("StorePopup")), bar));
    Zorvane::Wallet::Gain("coin", 1500);
    Frames(1);
    ASSERT_TRUE(ClosePopup("StorePopup"));
    EXPECT_EQ(ShownCounters(popups), std::vector<GameObject*>{PopupCounter("ItemStorePopup")});
    EXPECT_TRUE(screens_test::SameRect(OnScreen(PopupCounter("ItemStorePopup")), bar));
    EXPECT_EQ(PopupCount("ItemStorePopup")->text, "1,540") << "it followed the wallet while covered";
    ASSERT_TRUE(ClosePopup("ItemStorePopup"));
    EXPECT_EQ(ShownCounters(popups), std::vector<GameObject*>{BarCounter()});
    EXPECT_EQ(BarCount()->text, "1,540");
}

TEST_F(LobbyScreenshotTest, TheDailyRewardCountsUpFromTheTotalBeforeItsGrantAndTheBarAgreesAfterwards) {
    // A player with 40 coins and the fifth level cleared comes to the map: the calendar
    // opens with it.
    PlayerPrefs::SetString(Zorvane::Wallet::kInventoryKey, "[\"coin\", 40]");
    ASSERT_NO_FATAL_FAILURE(Open(5));
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen(DailyPopupHandler::kName) && !Scene::IsPopupShowing(); }, 120));
    Frames(1);
    Capture("lobby-daily-before-claim");
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 60) << "the first day's 20 coins are granted at the opening";
    EXPECT_EQ(PopupCount(DailyPopupHandler::kName)->text, "40") << "the count before the grant";
    EXPECT_EQ(ShownCounters({DailyPopupHandler::kName}), std::vector<GameObject*>{PopupCounter(DailyPopupHandler::kName)});

    Find("PopupWnd/DailyPopup/content/claim")->GetComponent<UIItem>()->SimulateClick();
    std::vector<int> seen;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto shown = ShownCounters({DailyPopupHandler::kName});
            EXPECT_EQ(shown.size(), 1u) << "one counter at every frame";
            if (shown.empty()) return false;
            const int n = TextMeshEx::TrimToNumber(shown.front()->transform()->Find(shown.front() == BarCounter() ? "count" : "coinText")
                                                       ->gameObject()
                                                       ->GetComponent<TextMesh>());
            if (seen.empty() || seen.back() != n) seen.push_back(n);
            return !Scene::IsPopupOpen(DailyPopupHandler::kName) && !Scene::IsPopupClosing();
        },
        400));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 40);
    EXPECT_EQ(seen.back(), 60);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the one count shown only goes up";
    Frames(1);
    Capture("lobby-daily-after");
    EXPECT_EQ(BarCount()->text, "60");
}

// Below 20 stars the gauge, from 20 on the opened box that pulses and shakes.
class StarBoxOverTheMapTest : public LobbyScreenshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(StarBoxOverTheMapTest, CoversNoLevelButtonAndNoSignWhereverTheMapIsScrolled) {
    const int cleared = GetParam();
    const bool isOpen = cleared * 3 >= 20;
    const std::string look = isOpen ? "open" : "gauge";
    ASSERT_NO_FATAL_FAILURE(OpenMap(cleared, 0));
    const ScreenRect band = Band();
    ASSERT_FALSE(band.IsEmpty());
    const ScreenRect below{band.left, band.bottom, band.right, static_cast<float>(render::kScreenHeight)};
    const ScreenRect screen{0, 0, static_cast<float>(render::kScreenWidth), static_cast<float>(render::kScreenHeight)};
    std::shared_ptr<Image> first;
    for (int step = 0; step <= 10; ++step) {
        const float value = static_cast<float>(step) / 10;
        scroll->SetValue(value);
        Frames(60);  // the bar slides out while the map moves and back once it rests
        const auto shot = Capture("lobby-starbox-" + look + "-" + std::to_string(step));
        ScreenRect box;
        for (int f = 0; f < 3; ++f, Frames(10)) box = box.Union(StarBoxIndicator());
        EXPECT_TRUE(band.Contains(box)) << "at " << value << ": the box " << box << " within the bar " << band;
        EXPECT_TRUE(screen.Contains(box)) << "at " << value << ": the box " << box << " on the screen";
        for (const auto& [i, button] : map->levelItems) {
            if (i < 0 || !button->gameObject()->activeInHierarchy()) continue;
            const ScreenRect drawn = OnScreen(button->gameObject(), true);
            const ScreenRect seen{drawn.left, std::max(drawn.top, below.top), drawn.right, drawn.bottom};
            EXPECT_FALSE(seen.Overlaps(box)) << "at " << value << ": level " << i + 1 << " " << seen << ", box " << box;
        }
        const ScreenRect sign = OnScreen(map->comingsoon.get(), true);
        EXPECT_FALSE(sign.Overlaps(box)) << "at " << value << ": the sign " << sign;
        if (step == 10) EXPECT_TRUE(below.Contains(sign)) << "at the top the whole sign shows below the bar " << sign;
        // Nothing of the map ever shows through the bar: around a gauge that does not
        // move, the bar looks the same at every scroll position.
        if (!first) first = shot;
        else if (!isOpen) EXPECT_EQ(screens_test::Differing(*first, *shot, band), 0) << "at " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(StarsAvailable, StarBoxOverTheMapTest, ::testing::Values(3, 10));

TEST_F(LobbyScreenshotTest, ALevelButtonUnderTheBarCannotBeTappedThroughIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(14, 0));
    const ScreenRect band = Band();
    LevelHandler* hidden = nullptr;
    Vector2 at;
    for (int step = 0; step <= 20 && !hidden; ++step) {
        scroll->SetValue(static_cast<float>(step) / 20);
        Frames(60);
        for (const auto& [i, button] : map->levelItems) {
            if (i < 0) continue;
            const Vector2 p = ScreenOf(button->gameObject());
            const float top = static_cast<float>(render::kScreenHeight) - p.y;
            if (top > band.top + 10 && top < band.bottom - 10 && !button->level->record().locked) {
                hidden = button.get();
                at = p;
            }
        }
    }
    ASSERT_NE(hidden, nullptr) << "an open level scrolled under the bar";
    ScriptedInput().Tap(at);
    Frames(10);
    EXPECT_FALSE(Scene::IsPopupOpen("ReadyPopup")) << "the bar takes the tap";
}

TEST_F(LobbyScreenshotTest, TheLevelStartPopupHasItsTitleRibbonAndItsRoundCloseButtonInsideThePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(3, 0));
    Frames(1);
    const auto before = Capture("lobby-before-ready");
    ASSERT_TRUE(ShowPopup("ReadyPopup", Value::Payload(LevelAt(3))));
    Frames(1);
    const auto shot = Capture("lobby-ready");
    const std::string ready = "PopupWnd/ReadyPopup/content";
    const ScreenRect panel = OnScreen(Find(ready));
    const ScreenRect close = OnScreen(Find(ready + "/close"));
    const ScreenRect ribbon = OnScreen(Find(ready + "/titleBar"));
    EXPECT_TRUE(panel.Contains(close)) << "the close button " << close << " inside the panel " << panel;
    EXPECT_FALSE(close.Overlaps(ribbon));
    EXPECT_TRUE(Find(ready + "/titleBar")->activeInHierarchy());
    EXPECT_EQ(Find(ready + "/titleBar/text")->GetComponent<TextMesh>()->text, "Level 4") << "the level on the ribbon";
    // The same round button and ribbon as the coin store's.
    EXPECT_EQ(Find(ready + "/close")->GetComponent<SpriteRenderer>()->sprite,
              Find("PopupWnd/StorePopup/content/close")->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_EQ(Find(ready + "/titleBar")->GetComponent<SpriteRenderer>()->sprite,
              Find("PopupWnd/StorePopup/content/titleBar")->GetComponent<SpriteRenderer>()->sprite);
    // Right of the panel at the button's height only the veiled map shows.
    const int x = static_cast<int>(panel.right) + 4, y = static_cast<int>((close.top + close.bottom) / 2);
    const Color was = before->GetPixel(x, y), now = shot->GetPixel(x, y);
    EXPECT_LT(now.r + now.g + now.b, 0.6f * (was.r + was.g + was.b)) << "the veil darkens what lies beside the panel";
}

}  // namespace
