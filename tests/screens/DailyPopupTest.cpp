// The seven-day daily reward on the real main scene file, with the clock moved by the
// test: the first day, the same day again, the next day, a missed day and the seventh,
// with the wallet and the keys stored; the claim's coin flight and the Back key; and
// stored days or dates that do not read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "OutcomeFixture.h"
#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"
#include "framework/DateTimeHelper.h"
#include "screens/DailyItem.h"
#include "screens/DailyPopupHandler.h"

using namespace engine;
using namespace std::chrono;
using Zorvane::DateTime;
using Zorvane::DateTimeHelper;

namespace {

// Moves a test-owned clock from day to day and checks what the daily popup pays, stores and shows.
// The fixture hands DateTimeHelper a clock that reads its own field, so time stands still until
// SetDay changes it. VisitAndClaim follows the player's path: ask whether a reward is due, open
// the popup, claim, wait for it to close. Wallet, flags and date carry over between visits within
// a test, so the order of visits matters.
DateTime At(int y, unsigned m, unsigned d, int hour) {
    return time_point_cast<Zorvane::TimeSpan>(sys_days(year_month_day{year(y), month(m), day(d)}) + hours(hour));
}

class DailyPopupTest : public screens_test::OutcomeTest {
protected:
    // The base set-up comes first, since the level record written below belongs to the data it
    // prepares. Index 4 is the fifth level.
    void SetUp() override {
        OutcomeTest::SetUp();
        SetDay(1);
        // The fifth level is what makes the calendar come.
        Root::Data()->packages.front()->levels[4]->record().isClear = true;
    }
    void TearDown() override {
        // The installed clock captures this fixture; left in place, it would read a destroyed
        // object in later tests.
        DateTimeHelper::SetUtcClock(nullptr);
        OutcomeTest::TearDown();
    }
    // Midday of the given day of June 2026, local time, whatever the zone.
    void SetDay(int dayOfMonth) {
        // Takes noon as if it were UTC, measures how far local time is from it, and shifts back by
        // that much. In a zone two hours ahead, 12:00 becomes 14:00, the offset is two hours, and
        // now is 10:00 UTC, which reads as noon locally.
        const DateTime localNoon = At(2026, 6, static_cast<unsigned>(dayOfMonth), 12);
        const auto offset = DateTimeHelper::ToLocalTime(localNoon) - localNoon;
        now = localNoon - offset;
        // The lambda reads now at the time of the call, so it returns the latest day set.
        DateTimeHelper::SetUtcClock([this] { return now; });
    }
    // The level map's visit: the popup when it is due, claimed as the player does.
    bool VisitAndClaim() {
        // Returns whether a reward was due; when none is, no popup is opened. The checks are
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        if (!DailyPopupHandler::IsRewardDue()) return false;
        EXPECT_TRUE(Scene::ShowPopup(DailyPopupHandler::kName));
        EXPECT_TRUE(WaitOpen(DailyPopupHandler::kName));
        Click(DailyPopupHandler::kName, "content/claim");
        EXPECT_TRUE(WaitClosed(DailyPopupHandler::kName, 400));
        return true;
    }
    static std::string Stored(const char* key) { return PlayerPrefs::GetString(key, "<none>"); }
    std::string StoredWallet() const { return PlayerPrefs::GetString(Zorvane::Wallet::kInventoryKey); }
    DailyPopupHandler* Popup() { return HandlerOf<DailyPopupHandler>(DailyPopupHandler::kName); }

    DateTime now;
};

// The rows run in order on one store, and the amounts are running totals: the coin steps are 20,
// 30, 40, 60, 70, 80 and 100, which add up to 400. Flags fill from the left whatever the date, so
// June 5 takes the third day.
TEST_F(DailyPopupTest, TheCalendarPaysOnceADayAndMissedDaysDoNotResetIt) {
    struct Visit {
        int dayOfMonth;
        bool isDue;
        const char* reward;  // "REWARD" afterwards
        int coins, bombs, rockets;
    };
    const Visit visits[] = {
        {1, true, "1,0,0,0,0,0,0", 20, 0, 0},   // day 1
        {1, false, "1,0,0,0,0,0,0", 20, 0, 0},  // the same day again: nothing
        {2, true, "1,1,0,0,0,0,0", 50, 1, 0},   // the next day
        {5, true, "1,1,1,0,0,0,0", 90, 1, 1},   // two days missed: day 3 still
        {6, true, "1,1,1,1,0,0,0", 150, 1, 1},
        {7, true, "1,1,1,1,1,0,0", 220, 1, 1},
        {8, true, "1,1,1,1,1,1,0", 300, 1, 1},
        {9, true, "1,1,1,1,1,1,1", 400, 2, 2},  // the seventh day
        {10, false, "1,1,1,1,1,1,1", 400, 2, 2},  // used up
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE("June " + std::to_string(v.dayOfMonth));
        SetDay(v.dayOfMonth);
        EXPECT_EQ(VisitAndClaim(), v.isDue);
        EXPECT_EQ(Stored(DailyPopupHandler::kRewardKey), v.reward);
        // The date is compared on paid visits alone. On June 10 nothing is paid, and the stored
        // date is still that of June 9.
        if (v.isDue) EXPECT_EQ(Stored(DailyPopupHandler::kRewardTimeKey), DateTimeHelper::ToText(DateTimeHelper::Now()));
        EXPECT_EQ(Coins(), v.coins);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("bomb"), v.bombs);
        EXPECT_EQ(Zorvane::Wallet::GetItemCount("rocket"), v.rockets);
        EXPECT_NE(StoredWallet().find("\"coin\", " + std::to_string(v.coins)), std::string::npos) << StoredWallet();
    }
    std::vector<std::string> grants;
    // The length check guards the read of the fifth value, which holds the tag.
    for (const auto& e : Named("Coffery.Earn"))
        if (e.values.size() > 4 && e.values[4] == "daily") grants.push_back(e.values[0] + " " + e.values[1]);
    // Seven coin grants, a bomb on day 2, a rocket on day 3 and one of both on day 7 make 11.
    EXPECT_EQ(grants.size(), 11u) << "every grant is tagged daily";
}

// The store and wallet are checked right after ShowPopup, before a frame has run, so the payment
// cannot depend on the opening animation or on the claim.
TEST_F(DailyPopupTest, TheFirstOpeningTakesDayOneAtOnceAndShowsTheComingDays) {
    ASSERT_TRUE(DailyPopupHandler::IsRewardDue());
    ASSERT_TRUE(Scene::ShowPopup(DailyPopupHandler::kName));
    EXPECT_EQ(Stored(DailyPopupHandler::kRewardKey), "1,0,0,0,0,0,0") << "stored before the claim";
    EXPECT_EQ(Coins(), 20) << "and paid with it, so that leaving now loses nothing";
    EXPECT_EQ(Popup()->coinText->text, "0") << "the counter counts up at the claim";
    ASSERT_TRUE(WaitOpen(DailyPopupHandler::kName));
    const auto& days = Popup()->daily;
    ASSERT_EQ(days.size(), 7u);
    // today is an index from zero into the seven days; day 1 shows its own marker in place of the
    // plain day and is slightly enlarged.
    EXPECT_EQ(Popup()->today, 0);
    EXPECT_TRUE(days[0]->today->activeSelf());
    EXPECT_FALSE(days[0]->day->activeSelf());
    EXPECT_EQ(days[0]->transform()->localScale().x, 1.1f);
    EXPECT_TRUE(days[1]->item->activeSelf()) << "the next day shows what it brings";
    EXPECT_FALSE(days[1]->rewardBox->activeSelf());
    for (int i = 2; i < 7; ++i) {
        EXPECT_TRUE(days[static_cast<std::size_t>(i)]->rewardBox->activeSelf()) << "day " << i + 1 << " is a closed box";
        EXPECT_FALSE(days[static_cast<std::size_t>(i)]->rewardList->activeSelf());
    }

    Back();
    EXPECT_FALSE(Shown(DailyPopupHandler::kName, "content/claim")) << "the Back key claims";
    EXPECT_TRUE(days[0]->checkIcon->activeSelf());
    EXPECT_TRUE(days[0]->curtain->activeSelf());
    // The fifth coin on screen shows that the flight is under way, which is the state the second
    // Back press is meant to meet.
    ASSERT_TRUE(RunUntil([this] { return Shown(DailyPopupHandler::kName, "content/coins/coin4"); }, 120));
    Back();
    EXPECT_TRUE(Scene::IsPopupOpen(DailyPopupHandler::kName)) << "the Back key does nothing during the flight";
    ASSERT_TRUE(WaitClosed(DailyPopupHandler::kName, 300));
    EXPECT_EQ(Popup()->coinText->text, "20");
    EXPECT_EQ(Coins(), 20) << "paid once";
}

// Goes through the level map instead of calling IsRewardDue, so the scene has to open the calendar
// by itself.
TEST_F(DailyPopupTest, TheLevelMapOpensItOnTheFirstVisitOfADayEvenAfterAnUnreadableDate) {
    PlayerPrefs::SetString(DailyPopupHandler::kRewardTimeKey, "not a date");
    const auto visitMap = [this] {
        Scene::ChangeTo("LevelScene", ValueArray{false, false});
        return RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene" &&
                                    !Scene::IsLocked(); },
                        300);
    };
    // Clearing the log first ties the message below to this visit.
    log.Clear();
    ASSERT_TRUE(visitMap());
    ASSERT_TRUE(WaitOpen(DailyPopupHandler::kName)) << "the calendar comes as if never opened";
    EXPECT_TRUE(log.Contains("REWARD_TIME 'not a date' is not a date and time; the reward is due"));
    Click(DailyPopupHandler::kName, "content/claim");
    ASSERT_TRUE(WaitClosed(DailyPopupHandler::kName, 400));
    EXPECT_EQ(Coins(), 20);

    // Leaving for the play screen and returning makes a real second visit on the same date.
    Scene::ChangeTo("PlayScene", ValueMap{{"isEdit", false}});
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "PlayScene"; }, 300));
    ASSERT_TRUE(visitMap());
    // The popup gets 60 frames to appear before its absence counts.
    Frames(60);
    EXPECT_FALSE(Scene::IsPopupOpen(DailyPopupHandler::kName)) << "not twice a day";
}

TEST_F(DailyPopupTest, TheCalendarSurvivesARestart) {
    ASSERT_TRUE(VisitAndClaim());
    SetDay(2);
    // The old engine and the current wallet are dropped before the new engine is made and the data
    // reloaded, so what follows has to come from the store. The test clock belongs to the fixture
    // and stays on day 2.
    engine.reset();
    Zorvane::Wallet::current(nullptr);
    engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    Root::Reload();
    ASSERT_TRUE(SceneFiles::Load("Play"));
    // The fifth level's clear was set by hand on the old record, so it is set again on the
    // reloaded one.
    Root::Data()->packages.front()->levels[4]->record().isClear = true;
    ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() != nullptr; }, 300));
    // Read before the second claim, this shows day 1's coins coming back from the store.
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 20);
    ASSERT_TRUE(VisitAndClaim());
    EXPECT_EQ(Stored(DailyPopupHandler::kRewardKey), "1,1,0,0,0,0,0");
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("coin"), 50);
}

TEST_F(DailyPopupTest, StoredDaysOrDatesThatDoNotReadAreLoggedAndTheCalendarGoesOn) {
    Root::Data()->packages.front()->levels[4]->record().isClear = false;
    EXPECT_FALSE(DailyPopupHandler::IsRewardDue()) << "not before the fifth level";
    Root::Data()->packages.front()->levels[4]->record().isClear = true;

    // An unreadable date counts as due, so a damaged value does not shut the player out of the
    // calendar.
    PlayerPrefs::SetString(DailyPopupHandler::kRewardTimeKey, "yesterday-ish");
    log.Clear();
    EXPECT_TRUE(DailyPopupHandler::IsRewardDue());
    EXPECT_TRUE(log.Contains("REWARD_TIME 'yesterday-ish' is not a date and time; the reward is due"));

    // Two flags read as taken, the third does not read and the other four are absent; those five
    // count as open. The visit therefore takes day 3, worth 40 coins and a rocket, and writes back
    // all seven flags.
    PlayerPrefs::SetString(DailyPopupHandler::kRewardKey, "1,1,x");
    ASSERT_TRUE(VisitAndClaim());
    EXPECT_TRUE(log.Contains("REWARD '1,1,x' is not seven flags"));
    EXPECT_EQ(Stored(DailyPopupHandler::kRewardKey), "1,1,1,0,0,0,0") << "the unreadable day counts as open";
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Zorvane::Wallet::GetItemCount("rocket"), 1);

    // Opened by name with every day taken, it pays nothing and its claim closes it.
    PlayerPrefs::SetString(DailyPopupHandler::kRewardKey, "1,1,1,1,1,1,1");
    // Opened directly, because VisitAndClaim would stop at its due check after today's claim.
    ASSERT_TRUE(Scene::ShowPopup(DailyPopupHandler::kName));
    ASSERT_TRUE(WaitOpen(DailyPopupHandler::kName));
    Click(DailyPopupHandler::kName, "content/claim");
    ASSERT_TRUE(WaitClosed(DailyPopupHandler::kName));
    EXPECT_EQ(Coins(), 40);
}

}  // namespace
