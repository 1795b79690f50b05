/*
 * Exercises billing, ads, notifications and multiplayer, both as the desktop provides them and as
 * scripted fakes. Code reaches a service through Current(); SetCurrent takes ownership of a
 * replacement, and the fixture passes null after each test to drop it. Requests answer through
 * callbacks while frames run, not inside the call, so a test makes its requests, advances with
 * Frames and then looks at what arrived. The multiplayer fakes are used directly, without being
 * installed, and report to listeners that write down each event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/Billing.h"
#include "engine/platform/FakeAds.h"
#include "engine/platform/FakeBilling.h"
#include "engine/platform/Multiplayer.h"
#include "engine/platform/Notifications.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class PlatformServicesTest : public testing_support::EngineTest {
protected:
    // The current services outlive a test, so a fake left installed would be found by the next
    // one. The base TearDown has to be called explicitly because this override replaces it.
    void TearDown() override {
        BillingService::SetCurrent(nullptr);
        AdsService::SetCurrent(nullptr);
        NotificationService::SetCurrent(nullptr);
        MultiplayerService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(PlatformServicesTest, TheDesktopStoreSellsNothingAndSaysWhy) {
    BillingService& store = BillingService::Current();
    EXPECT_EQ(store.name(), "desktop");
    // Optionals tell "no answer yet" apart from an answer of false or an empty list.
    std::optional<bool> ready;
    std::optional<std::vector<Product>> products;
    std::optional<PurchaseResult> bought;
    std::optional<std::vector<std::string>> restored;
    store.Initialize([&](bool ok) { ready = ok; });
    store.QueryProducts({"coin_100"}, [&](std::vector<Product> p) { products = p; });
    store.Purchase("coin_100", true, [&](PurchaseResult r) { bought = r; });
    store.RestorePurchases([&](std::vector<std::string> ids) { restored = ids; });
    // In this condition an optional counts as true once it holds a value, even if that value is
    // false.
    EXPECT_FALSE(ready || products || bought || restored) << "answers never come inside the call";
    Frames(1);
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(ready, false);
    EXPECT_TRUE(products && products->empty());
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->success);
    EXPECT_EQ(bought->productId, "coin_100");
    EXPECT_EQ(bought->reason, DesktopBilling::kUnavailable);
    EXPECT_TRUE(restored && restored->empty());
}

TEST_F(PlatformServicesTest, TheFakeStoreAnswersAsScripted) {
    auto fake = std::make_unique<FakeBilling>();
    // The reference is taken before the move and stays valid afterwards, because moving the
    // unique_ptr does not move the object it points to.
    FakeBilling& store = *fake;
    BillingService::SetCurrent(std::move(fake));
    store.AddProduct({"coin_100", "100 coins", "$0.99", true});
    store.AddProduct({"adfree", "No ads", "$2.99", false});

    std::vector<std::string> answers;
    auto note = [&](PurchaseResult r) { answers.push_back(r.productId + (r.success ? " ok" : " failed: " + r.reason)); };
    // Without a script the outcome depends on the catalogue: coin_100 was added and succeeds, gems
    // was not and fails with a reason.
    BillingService::Current().Purchase("coin_100", true, note);
    BillingService::Current().Purchase("gems", true, note);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"coin_100 ok", "gems failed: Unknown product gems"}));

    answers.clear();
    // Scripts are used up in order, one for each purchase. The first coin_100 fails on the third
    // frame, so two frames show nothing and one more brings the answer; the second stays open for
    // good.
    store.ScriptPurchase(false, "User canceled", 3);
    store.ScriptPurchase(true, "", FakeBilling::kNever);
    store.Purchase("coin_100", true, note);
    store.Purchase("coin_100", true, note);
    Frames(2);
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"coin_100 failed: User canceled"});
    Frames(10);
    EXPECT_EQ(answers.size(), 1u) << "a purchase scripted never to answer stays open";

    std::vector<Product> found;
    store.QueryProducts({"adfree", "gems"}, [&](std::vector<Product> p) { found = p; });
    // The null callback shows that a purchase can be made without waiting for its result.
    store.Purchase("adfree", false, nullptr);
    std::vector<std::string> owned;
    store.RestorePurchases([&](std::vector<std::string> ids) { owned = ids; });
    Frames(1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, "adfree");
    // coin_100 was bought successfully earlier but is not restored; only adfree, bought with false
    // as the second argument, is.
    EXPECT_EQ(owned, std::vector<std::string>{"adfree"});
    // Every request counts, whatever its outcome: coin_100, gems, the two scripted ones and
    // adfree.
    EXPECT_EQ(store.purchaseRequests().size(), 5u);
}

TEST_F(PlatformServicesTest, TheDesktopHasNoAdToShow) {
    AdsService& ads = AdsService::Current();
    EXPECT_FALSE(ads.IsReady(AdKind::RewardedVideo));
    EXPECT_FALSE(ads.IsReady(AdKind::Interstitial));
    std::optional<AdResult> result;
    // Showing an ad that is not ready still answers, with Failed one frame later, so a caller
    // waiting for the callback is not left hanging.
    ads.Show(AdKind::RewardedVideo, "rvzone", [&](AdResult r) { result = r; });
    EXPECT_FALSE(result);
    Frames(1);
    EXPECT_EQ(result, AdResult::Failed);
    ads.ShowBanner("bottom");
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(PlatformServicesTest, TheFakeAdNetworkShowsWhatIsReadyAndRecordsEveryShow) {
    auto fake = std::make_unique<FakeAds>();
    FakeAds& ads = *fake;
    AdsService::SetCurrent(std::move(fake));
    std::vector<AdResult> results;
    auto note = [&](AdResult r) { results.push_back(r); };
    ads.Show(AdKind::RewardedVideo, "ContinuePopup", note);
    ads.SetReady(AdKind::RewardedVideo, true);
    ads.Show(AdKind::RewardedVideo, "FailPopup", note);
    // The script applies to the next show and delays it to the second frame. After one frame there
    // are two results: Failed from the show made before SetReady, and Completed from the
    // unscripted one.
    ads.ScriptShow(AdResult::Skipped, 2);
    ads.Show(AdKind::RewardedVideo, "LevelClearBox", note);
    Frames(1);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed, AdResult::Completed}));
    Frames(1);
    EXPECT_EQ(results.back(), AdResult::Skipped);
    // The show that failed for lack of an ad is recorded too, which makes three.
    ASSERT_EQ(ads.shows().size(), 3u);
    EXPECT_EQ(ads.shows()[2].placement, "LevelClearBox");
    ads.SetReady(AdKind::Banner, true);
    ads.ShowBanner("bottom");
    EXPECT_TRUE(ads.bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerVisible());
}

TEST_F(PlatformServicesTest, ScheduledNotificationsAreKeptAndListedByTime) {
    NotificationService& n = NotificationService::Current();
    EXPECT_EQ(n.name(), "desktop");
    // A fixed base time keeps the test independent of the clock; only the offsets decide the
    // order.
    auto at = std::chrono::system_clock::from_time_t(1800000000);
    n.Schedule({2, "Come back", "Your bubbles miss you", at + 48h, true});
    n.Schedule({0, "Daily", "A reward waits", at + 24h, true});
    n.Schedule({1, "Later", "x", at + 72h, false});
    n.Schedule({2, "Come back!", "changed", at + 1h, true});  // replaces index 2
    auto list = n.Scheduled();
    // After the replacement the offsets are 1h for index 2, 24h for index 0 and 72h for index 1,
    // which gives the order 2, 0, 1.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].index, 2);
    EXPECT_EQ(list[0].title, "Come back!");
    EXPECT_EQ(list[1].index, 0);
    EXPECT_EQ(list[2].index, 1);
    n.Cancel(0);
    // Cancelling an index that was never scheduled changes nothing, so two entries remain.
    n.Cancel(42);
    EXPECT_EQ(n.Scheduled().size(), 2u);
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
}

TEST_F(PlatformServicesTest, TheFakeNotificationServiceRecordsItsCalls) {
    auto fake = std::make_unique<FakeNotifications>();
    FakeNotifications& n = *fake;
    NotificationService::SetCurrent(std::move(fake));
    NotificationService::Current().Schedule({3, "t", "m", std::chrono::system_clock::now(), true});
    NotificationService::Current().Cancel(3);
    NotificationService::Current().CancelAll();
    EXPECT_EQ(n.calls(), (std::vector<std::string>{"Schedule 3", "Cancel 3", "CancelAll"}));
    NotificationService::SetCurrent(nullptr);
    EXPECT_EQ(NotificationService::Current().name(), "desktop");
}

// Turns each callback into a short text in one list, so a test can compare both the events and
// their order.
class RecordingRoom : public RoomListener {
public:
    std::vector<std::string> events;
    void OnRoomConnected(bool ok) override { events.push_back(ok ? "connected" : "not connected"); }
    void OnLeftRoom() override { events.push_back("left"); }
    // Only the first id is noted, and at() throws if the list is empty.
    void OnPeersConnected(const std::vector<std::string>& ids) override { events.push_back("peer+" + ids.at(0)); }
    void OnPeersDisconnected(const std::vector<std::string>& ids) override { events.push_back("peer-" + ids.at(0)); }
    // Keeps the sender and the byte count, not the content: {1, 2, 3} from alice becomes "from
    // alice:3".
    void OnMessageReceived(bool, const std::string& sender, const std::vector<std::uint8_t>& data) override {
        events.push_back("from " + sender + ":" + std::to_string(data.size()));
    }
};

TEST_F(PlatformServicesTest, TheDesktopNeverSignsInAndNoRoomOpens) {
    MultiplayerService& mp = MultiplayerService::Current();
    std::optional<bool> signedIn;
    mp.SignIn([&](bool ok) { signedIn = ok; });
    auto room = std::make_shared<RecordingRoom>();
    mp.CreateQuickGame(1, 1, 0, room);
    Frames(1);
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(mp.isSignedIn());
    // The refusal arrives as an event, so a listener learns that no room opened.
    EXPECT_EQ(room->events, std::vector<std::string>{"not connected"});
}

TEST_F(PlatformServicesTest, TwoLinkedFakesPlayThroughARoom) {
    FakeMultiplayer alice("alice"), bob("bob");
    FakeMultiplayer::Link(alice, bob);
    auto aliceRoom = std::make_shared<RecordingRoom>();
    auto bobRoom = std::make_shared<RecordingRoom>();
    for (auto [mp, room] : {std::pair{&alice, aliceRoom}, std::pair{&bob, bobRoom}}) {
        mp->SignIn(nullptr);
        mp->CreateQuickGame(1, 1, 7, room);
        mp->ConnectRoom(true);
    }
    // Only alice is told about a peer, which is why bob's list below has no "peer+" entry.
    alice.ConnectPeers({"bob"});
    Frames(1);
    alice.SendMessageToAll(true, {1, 2, 3});
    Frames(1);
    EXPECT_EQ(bobRoom->events, (std::vector<std::string>{"connected", "from alice:3"}));
    // One call produces events on both sides: "left" for alice and "peer-alice" for bob.
    alice.LeaveRoom();
    Frames(1);
    EXPECT_EQ(aliceRoom->events, (std::vector<std::string>{"connected", "peer+bob", "left"}));
    EXPECT_EQ(bobRoom->events.back(), "peer-alice");
    EXPECT_EQ(alice.variant(), 7);
    alice.SendMessageToAll(true, {9});
    // The three-byte message is the one counted; the {9} came after alice had left.
    EXPECT_EQ(alice.sent().size(), 1u) << "nothing is sent outside a room";
}

TEST_F(PlatformServicesTest, AListenerThatIsGoneHearsNothing) {
    FakeMultiplayer mp;
    mp.SignIn(nullptr);
    auto room = std::make_shared<RecordingRoom>();
    mp.CreateQuickGame(1, 1, 0, room);
    mp.ConnectRoom(true);
    // Dropped after ConnectRoom but before the frame that would deliver the event, so the service
    // must cope with a listener that vanished in between.
    room.reset();
    Frames(1);  // must not touch the destroyed listener
    SUCCEED();
}

}  // namespace
