// Which plans are active, and gift plans delivered once, across a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/PlatformContext.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/PromotionPlanner.h"
#include "services/Wallet.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using ZVCommon::PromotionPlanner;
using Plan = PromotionPlanner::Plan;
using namespace std::chrono;

// A wall-clock time with no zone attached, the type in which a plan keeps its begin and end. Utc
// below gives a real point in time, as used for the clock and the install date.
PromotionPlanner::DateTime At(int y, unsigned mo, unsigned d, int h, int mi) {
    return PromotionPlanner::DateTime{local_days{year{y} / mo / d}} + hours{h} + minutes{mi};
}
sys_seconds Utc(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi};
}

class PromotionPlannerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        // Reads now at each call, so a test moves time by assigning the member. TearDown takes the
        // clock away because it captures this fixture.
        PromotionPlanner::SetClock([this] { return now; });
        PromotionPlanner::schedules.reset();
        Plan::countryCode.clear();
        auto* module = new engine::GameObject("ModuleContext");
        context = module->AddComponent<PlatformContext>();
        // Set by hand to 10 March, inside the March window that the cases for new and existing
        // players use.
        context->installed = Utc(2026, 3, 10, 8, 0);
        Zorvane::Context::ZVPlatform = context;
        // The catalogue makes and loads the wallet from its templates when it wakes.
        Zorvane::InventoryItem coin, bomb;
        coin.id = "coin";
        bomb.id = "bomb";
        coin.consumable = bomb.consumable = true;
        Zorvane::ShopItem gift;
        gift.id = "gift_pack";
        // These amounts are what the delivery test later looks for in the wallet: 100 coins and 2
        // bombs.
        gift.rewards = {{"coin", 100}, {"bomb", 2}};
        auto* shop = new engine::GameObject("Catalogue");
        // Kept inactive while the component is added and its lists are filled, because it wakes on
        // activation; on an active object it would wake with empty lists and the wallet would lack
        // its templates.
        shop->SetActive(false);
        auto* catalogue = shop->AddComponent<CofferyContext>();
        catalogue->inventoryItems = {coin, bomb};
        catalogue->shopItems = {gift};
        shop->SetActive(true);
    }
    void TearDown() override {
        PromotionPlanner::SetClock(nullptr);
        PromotionPlanner::schedules.reset();
        Zorvane::Wallet::current(nullptr);
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
    static Plan Make(const std::string& name, const std::string& type) {
        Plan p;
        p.name = name;
        p.type = type;
        // Makes the window compare against UTC, so the results do not depend on the time zone of
        // the machine. Begin and end are left unset, which means no window at all.
        p.useUTC = true;
        return p;
    }

    sys_seconds now = Utc(2026, 6, 1, 11, 0);
    PlatformContext* context = nullptr;
};

TEST_F(PromotionPlannerTest, WithoutAScheduleThereIsNothing) {
    EXPECT_EQ(PromotionPlanner::CurrentPlan(), nullptr);
    EXPECT_EQ(PromotionPlanner::CurrentGift(), nullptr);
    EXPECT_FALSE(PromotionPlanner::CurrentEvent());
    // Starts at the opposite of the expected answer, so the check also proves that the callback
    // ran before LoadSchedules returned.
    bool answer = true;
    PromotionPlanner::LoadSchedules([&](bool present) { answer = present; });
    EXPECT_FALSE(answer);
}

TEST_F(PromotionPlannerTest, WhetherAPlanIsActive) {
    struct Case {
        std::string what;
        std::function<void(Plan&)> shape;
        sys_seconds at;
        bool active;
    };
    const auto daily = [](int fromH, int toH) {
        // Captures the hours by value because the returned function is called after this one has
        // ended.
        return [=](Plan& p) {
            p.repeat = Plan::Repeat::Daily;
            p.begin = At(2020, 1, 1, fromH, 0);
            p.end = At(2020, 1, 1, toH, 0);
        };
    };
    // A daily plan compares only the time of day, so its begin and end dates do not matter. The
    // end minute still counts: 12:00 is active, 12:01 is not. When the end lies before the begin,
    // as in 22 to 02, the window runs over midnight, so 23:30 and 01:00 are inside and 12:00 is
    // outside.
    const std::vector<Case> cases = {
        {"no window", [](Plan&) {}, Utc(2026, 6, 1, 11, 0), true},
        {"daily 10-12 at 11:00 on another date", daily(10, 12), Utc(2031, 2, 3, 11, 0), true},
        {"daily 10-12 at 12:00", daily(10, 12), Utc(2026, 6, 1, 12, 0), true},
        {"daily 10-12 at 12:01", daily(10, 12), Utc(2026, 6, 1, 12, 1), false},
        {"daily 22-02 at 23:30", daily(22, 2), Utc(2026, 6, 1, 23, 30), true},
        {"daily 22-02 at 01:00", daily(22, 2), Utc(2026, 6, 1, 1, 0), true},
        {"daily 22-02 at 12:00", daily(22, 2), Utc(2026, 6, 1, 12, 0), false},
        {"window", [](Plan& p) { p.begin = At(2026, 5, 1, 0, 0); p.end = At(2026, 6, 30, 0, 0); },
         Utc(2026, 6, 1, 11, 0), true},
        {"after the window", [](Plan& p) { p.begin = At(2026, 5, 1, 0, 0); p.end = At(2026, 5, 31, 0, 0); },
         Utc(2026, 6, 1, 11, 0), false},
        {"another region", [](Plan& p) { p.regions = {"FR"}; }, Utc(2026, 6, 1, 11, 0), false},
        {"a device list on Google", [](Plan& p) { p.devices = {Plan::TargetDevice::Amazon}; },
         Utc(2026, 6, 1, 11, 0), false},
        {"new players installed in the window",
         [](Plan& p) { p.user = Plan::TargetUser::New; p.begin = At(2026, 3, 1, 0, 0); p.end = At(2026, 3, 31, 0, 0); },
         Utc(2026, 3, 20, 0, 0), true},
        {"existing players installed in the window",
         [](Plan& p) { p.user = Plan::TargetUser::Existing; p.begin = At(2026, 3, 1, 0, 0); p.end = At(2026, 3, 31, 0, 0); },
         Utc(2026, 3, 20, 0, 0), false},
    };
    for (const auto& c : cases) {
        Plan p = Make("p", "discount");
        c.shape(p);
        // Has to come before IsActive, which asks the clock at the moment of the call.
        now = c.at;
        EXPECT_EQ(p.IsActive(), c.active) << c.what;
    }
    // The same device list that made a plan inactive on Google in the cases above; now only the
    // store differs.
    Plan p = Make("p", "discount");
    p.devices = {Plan::TargetDevice::Amazon};
    context->storeType = PlatformContext::StoreType::AppleStore;
    EXPECT_TRUE(p.IsActive()) << "a device kind of none skips the list";
}

TEST_F(PromotionPlannerTest, TheCurrentPlansByKind) {
    // With two discounts in the list the first one wins, while CurrentEvent collects every active
    // event, here e1 and e2.
    PromotionPlanner::schedules = std::vector<Plan>{Make("e1", "event"), Make("d1", "discount"), Make("g1", "gift"),
                                                    Make("e2", "event"), Make("d2", "discount")};
    EXPECT_EQ(PromotionPlanner::CurrentPlan()->name, "d1");
    EXPECT_EQ(PromotionPlanner::CurrentGift()->name, "g1");
    ASSERT_TRUE(PromotionPlanner::CurrentEvent());
    EXPECT_EQ(PromotionPlanner::CurrentEvent()->size(), 2u);
    bool answer = false;
    PromotionPlanner::LoadSchedules([&](bool present) { answer = present; });
    EXPECT_TRUE(answer);
}

TEST_F(PromotionPlannerTest, AGiftIsDeliveredOnceAcrossARestart) {
    // This test needs a store on disk that survives Close. The process number in the name keeps
    // test runs at the same time out of each other's directory.
    const std::string dir = std::filesystem::temp_directory_path() / ("promotion-" + std::to_string(getpid()));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    Plan gift = Make("welcome", "gift");
    gift.items = {{"gift_pack", 0.5f, Plan::ItemTag::Super}};
    // Shares its name with the gift, and so would share the delivery key, to show that the type
    // decides whether the key is looked at.
    Plan discount = Make("welcome", "discount");
    ASSERT_TRUE(gift.IsActive());
    gift.DeliverGift();
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 100);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), 2);
    gift.DeliverGift();
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 100) << "a delivered gift is not delivered again";

    // Closing and opening the same directory stands for a restart: the mark and the coins checked
    // below must have been read back from disk.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("PromotionPlanner.welcome"), 1);
    EXPECT_TRUE(gift.GiftDelivered());
    EXPECT_FALSE(gift.IsActive());
    EXPECT_FALSE(discount.GiftDelivered());
    EXPECT_TRUE(discount.IsActive()) << "a discount ignores the delivery key";
    EXPECT_NE(PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey).find("\"coin\", 100"), std::string::npos)
        << "the grant was saved with the mark";
    EXPECT_FLOAT_EQ(gift.GetSaveForItem("gift_pack"), 0.5f);
    EXPECT_FLOAT_EQ(gift.GetSaveForItem("other"), 0);
    EXPECT_TRUE(gift.items[0].IsSuper());
    // The store is closed before its directory is deleted, so nothing is still open in it.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(PromotionPlannerTest, TimeLeftInAPlan) {
    Plan p = Make("p", "discount");
    // A plan without a window has no end to count down to, and the answer is zero.
    EXPECT_EQ(p.EndsAfter(), seconds::zero());
    p.begin = At(2026, 5, 1, 0, 0);
    // The clock stands at 11:00 on 1 June, so exactly 24 hours are left.
    p.end = At(2026, 6, 2, 11, 0);
    EXPECT_EQ(p.EndsAfter(), hours{24});
    p.repeat = Plan::Repeat::Daily;
    p.begin = At(2020, 1, 1, 22, 0);
    p.end = At(2020, 1, 1, 2, 0);
    // Inside a window that runs over midnight the end belongs to the next day: from 23:00 to 02:00
    // is 3 hours, not a negative time.
    now = Utc(2026, 6, 1, 23, 0);
    EXPECT_EQ(p.EndsAfter(), hours{3});
}

}  // namespace
