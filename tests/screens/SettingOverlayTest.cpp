// The lobby bar over the level map: what it counts, its slide while the map scrolls,
// the star box at 20 stars, and the developer's data-set switch with what the map
// holds of the data set afterwards.
#include <string>

#include "LevelMapFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "screens/RewardPopupHandler.h"
#include "services/Profile.h"
#include "services/Wallet.h"
#include "ui/UIItem.h"

using namespace engine;
using screens_test::LevelMapTest;

namespace {

// Drives the lobby bar through the level map's fixture and reads its labels, positions and flags
// back. Every test calls OpenMap before it touches the overlay: that opens the map with a number
// of cleared levels and stores the pointer which the position helpers dereference. Time passes by
// frames, sixty to the second, so a frame count in a test stands for a duration. The store, the
// wallet and the profile are reached through static calls, and the tests change them there and
// then check what the bar makes of it.
class SettingOverlayTest : public LevelMapTest {
protected:
    void OpenMap(int cleared) {
        Open(cleared);
        overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->gameObject()->activeSelf()) << "shown with the map";
    }
    float CoinsX() const { return overlay->leftItem[0]->transform()->localPosition().x; }
    // Reads the resting place the overlay keeps, not where the item is now, so CoinsX() - HomeX()
    // is the slide: 0 at rest, -10 when fully out.
    float HomeX() const { return overlay->orgLeftItemPos[0].x; }
    float SettingsX() const { return overlay->rightItem[0]->transform()->localPosition().x; }

    SettingOverlayHandler* overlay = nullptr;
};

TEST_F(SettingOverlayTest, ShowsTheCoinsTheStarsAndTheBoxGaugeAndFollowsTheWallet) {
    OpenMap(3);
    // Three cleared levels give nine stars here, three for each, and the gauge sets them against
    // the box's 20.
    EXPECT_EQ(overlay->starcount->text, "9");
    EXPECT_EQ(overlay->indicator.starText->text, "9/20");
    EXPECT_FALSE(overlay->dataSet->gameObject()->activeInHierarchy()) << "no developer switch without the cheat bit";
    const int held = Zorvane::Wallet::GetItemCount("coin");
    // Gain adds to what is held, so the difference is passed: with 200 coins held it gains 1300
    // and ends at 1500 all the same.
    Zorvane::Wallet::Gain("coin", 1500 - held);
    Frames(1);
    EXPECT_EQ(overlay->coincount->text, "1,500") << "the label follows the wallet";
    EXPECT_FLOAT_EQ(overlay->coincount->fontSize, 4.7f);
}

TEST_F(SettingOverlayTest, TheBarsSlideOutWhileTheMapScrollsAndBackAfterwards) {
    OpenMap(3);
    const Vector2 from = ScreenOf(map->cam->gameObject());
    ScriptedInput script;
    script.Press(from);
    // Thirty steps of 8 carry the pointer 240 away from the press. It is released only further
    // down, so the hidden state is checked while the drag still holds the map.
    for (int i = 1; i <= 30; ++i) script.MoveTo({from.x, from.y - 8.0f * static_cast<float>(i)});
    Frames(32);
    EXPECT_TRUE(overlay->isHide);
    EXPECT_NEAR(CoinsX(), HomeX() - 10, 1e-3f) << "out to the left";
    EXPECT_GT(SettingsX(), overlay->orgRightItemPos[0].x + 9.9f) << "and to the right";
    script.Release();
    ASSERT_TRUE(RunUntil([&] { return !scroll->IsSwipeScrollingInProgress(); }, 600));
    Frames(40);
    EXPECT_FALSE(overlay->isHide);
    EXPECT_NEAR(CoinsX(), HomeX(), 1e-3f) << "back once the map rests";
}

TEST_F(SettingOverlayTest, HideRequestsCloserThanATenthOfASecondKeepTheBarOut) {
    OpenMap(3);
    // Twenty rounds of five frames last about 1.7 s, far longer than a tenth of a second, so the
    // bar stays out only if each request starts the wait anew.
    for (int i = 0; i < 20; ++i) {
        overlay->HideOverlay();
        Frames(5);  // 0.083 s
        ASSERT_TRUE(overlay->isHide) << "request " << i;
    }
    Frames(6);
    EXPECT_FALSE(overlay->isHide) << "0.1 s after the last request it comes back";
    // Twelve frames catch the bar between its two ends; the strict bounds on both sides show that
    // it is moving and has not jumped home.
    Frames(12);
    const float halfWay = CoinsX();
    EXPECT_GT(halfWay, HomeX() - 10);
    EXPECT_LT(halfWay, HomeX());
    overlay->HideOverlay();
    Frames(1);
    EXPECT_LT(CoinsX(), halfWay) << "a hide during the slide back goes out again from where it is";
}

TEST_F(SettingOverlayTest, TwentyStarsOpenTheBoxWhichShakesUntilTheRewardSpendsThem) {
    OpenMap(7);  // 21 stars
    auto user = Root::Data()->userdata;
    // Seven levels give 21 stars and one counts as used, which leaves 20. The record is changed
    // directly, so SetStarCount has to be called for the overlay to count again.
    user->record().useStarCount = 1;  // exactly 20 left
    overlay->SetStarCount();
    EXPECT_EQ(overlay->rewardStarCount, 20);
    EXPECT_TRUE(overlay->indicator.starBoxOpen->activeSelf());
    EXPECT_FALSE(overlay->indicator.starBoxProgress->activeSelf());
    EXPECT_FALSE(overlay->indicator.mask->gameObject()->activeSelf());
    Frames(6);
    EXPECT_NE(overlay->indicator.starBox->transform()->localEulerAngles().z, 0) << "it shakes";

    overlay->OnClickStarBox();
    ASSERT_TRUE(RunUntil([] { return Scene::IsPopupOpen(RewardPopupHandler::kName); }, 30));
    auto* reward = Scene::CurrentPopup()->GetComponent<RewardPopupHandler>();
    ASSERT_TRUE(RunUntil([&] { return reward->btnClaim && reward->btnClaim->activeInHierarchy(); }, 300));
    reward->OnClickClaim();
    ASSERT_TRUE(RunUntil([] { return !Scene::IsPopupOpen(RewardPopupHandler::kName); }, 600));
    Frames(60);  // the popup's hide, then its close callback
    EXPECT_EQ(overlay->rewardStarCount, 0);
    EXPECT_EQ(overlay->indicator.starText->text, "0/20");
    EXPECT_TRUE(overlay->indicator.starBoxProgress->activeSelf());
    EXPECT_EQ(overlay->indicator.starBox->transform()->localEulerAngles().z, 0) << "at rest again";
}

TEST_F(SettingOverlayTest, TheDataSetSwitchReloadsAndTheMapHoldsNothingOfTheReplacedSet) {
    const int userLv = Zorvane::Profile::UserLv();
    Zorvane::Profile::AllowTestBits(true);
    Zorvane::Profile::SetUserLv(userLv | Zorvane::Profile::ENABLE_CHEAT);
    OpenMap(3);
    ASSERT_TRUE(overlay->dataSet->gameObject()->activeInHierarchy()) << "the developer's switch is shown";
    EXPECT_EQ(overlay->dataSet->text, "DataSet : MASTER");
    // Taken before the click, so that the root found afterwards can be compared with it.
    const auto replaced = Root::Data();
    overlay->dataSet->GetComponent<UIItem>()->SimulateClick();
    Frames(2);
    Zorvane::Profile::SetUserLv(userLv);
    Zorvane::Profile::AllowTestBits(false);

    const auto root = Root::Data();
    ASSERT_NE(root, replaced) << "a fresh data root";
    EXPECT_EQ(Root::GetPostfix(), "MASTER") << "the one data set comes round again";
    EXPECT_EQ(overlay->dataSet->text, "DataSet : MASTER");
    ASSERT_EQ(map->LevelCount(), 50);
    // Compares pointers, not level numbers: a level of the replaced set may carry the same number
    // and must still count as foreign.
    auto inRoot = [&root](const std::shared_ptr<Data::Level>& level) {
        for (const auto& p : root->packages)
            for (const auto& l : p->levels)
                if (l == level) return true;
        return false;
    };
    EXPECT_TRUE(inRoot(root->currentLevel));
    // Level numbers count from zero: 0, 1 and 2 are cleared, so 3 is the current one.
    EXPECT_EQ(root->currentLevel->levelNumber, 3) << "the records carry over: level 4 is the next";
    for (const auto& level : map->levels) ASSERT_TRUE(inRoot(level));
    for (const auto& b : map->objLevels) {
        auto* h = b->GetComponent<LevelHandler>();
        // An item without a level passes, since it holds nothing of the old set.
        ASSERT_TRUE(!h->level || inRoot(h->level)) << b->transform()->Path();
    }
    EXPECT_EQ(map->levelItems.at(3)->level, root->currentLevel);
}

}  // namespace
