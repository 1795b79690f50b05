/*
 * Pays the first untaken day of a seven-day calendar as soon as the popup opens, then lets the
 * claim button play the payment. The taken days are stored as comma-separated flags, which are
 * read on entry and written back once a day is marked. The claim itself changes no stored data: it
 * marks the cell, flies the coins, counts the label up and closes the popup.
 */
#include "screens/DailyPopupHandler.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/DateTimeHelper.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinFlight.h"
#include "screens/CoinLabel.h"
#include "screens/DailyItem.h"
#include "screens/LevelSceneHandler.h"
#include "services/Wallet.h"

ENGINE_REGISTER(DailyPopupHandler, engine::Behaviour, "DailyPopupHandler")

using engine::PlayerPrefs;
using Zorvane::Diagnostics::Debugger;

namespace {
constexpr const char* kWhere = "daily";
constexpr float kTodayScale = 1.1f;
}  // namespace

std::vector<DailyPopupHandler::Grant> DailyPopupHandler::RewardsOf(int dayIndex) {
    switch (dayIndex) {
        case 0: return {{"coin", 20}};
        case 1: return {{"coin", 30}, {"bomb", 1}};
        case 2: return {{"coin", 40}, {"rocket", 1}};
        case 3: return {{"coin", 60}};
        case 4: return {{"coin", 70}};
        case 5: return {{"coin", 80}};
        case 6: return {{"coin", 100}, {"bomb", 1}, {"rocket", 1}};
        // An index outside 0 to 6 pays nothing.
        default: return {};
    }
}

// The result has kDays entries, each "0" or "1", whatever the text holds; ok only tells whether it
// was well formed. "1,x,1" becomes 1,0,1,0,0,0,0 with ok false, and flags past the last day are
// dropped.
std::vector<std::string> DailyPopupHandler::ParseFlags(const std::string& text, bool& ok) {
    std::vector<std::string> flags;
    std::stringstream in(text);
    std::string flag;
    ok = true;
    while (std::getline(in, flag, ',')) {
        if (flag != "0" && flag != "1") ok = false;
        if (flags.size() < kDays) flags.push_back(flag == "1" ? "1" : "0");
        else ok = false;
    }
    if (flags.size() < kDays) ok = false;
    flags.resize(kDays, "0");
    return flags;
}

bool DailyPopupHandler::IsRewardDue() {
    auto root = Root::Data();
    const auto first = root && !root->packages.empty() ? root->packages.front() : nullptr;
    // Index 4 is the fifth level, so the size must be checked before it is read.
    const bool isFifthCleared = first && first->levels.size() > 4 && first->levels[4] && first->levels[4]->record().isClear;
    // The stored times are "yyyy/MM/dd HH:mm:ss"; the day is their first ten characters.
    const std::string today = Zorvane::DateTimeHelper::ToText(Zorvane::DateTimeHelper::Now()).substr(0, 10);
    // When nothing has been stored yet, the defaults stand for a calendar with its days open and a
    // last time that is no date.
    return LevelSceneHandler::IsDailyRewardDue(isFifthCleared, PlayerPrefs::GetString(kRewardKey, kAllOpen),
                                               PlayerPrefs::GetString(kRewardTimeKey, "NONE"), today);
}

void DailyPopupHandler::OnEnterPopup(const engine::Value&) {
    ZVSoundHelper::Play("popup_in");
    const std::string stored = PlayerPrefs::GetString(kRewardKey, kAllOpen);
    // The time is stamped on opening, not on the claim, and even when no day is left to take.
    PlayerPrefs::SetString(kRewardTimeKey, Zorvane::DateTimeHelper::ToText(Zorvane::DateTimeHelper::Now()));
    PlayerPrefs::Save();
    bool ok = true;
    dailyRewardInfo = ParseFlags(stored, ok);
    if (!ok) Debugger::LogError(std::string(kRewardKey) + " '" + stored + "' is not seven flags; unreadable days count as open");

    // Must be read before the loop below pays the day, so the label shows the old total. With 200
    // coins held and 20 paid, it shows 200 and the claim counts it up to 220.
    coinCount = CoinLabel::Held();
    CoinLabel::Show(coinText.get(), coinCount);
    CoinLabel::Raise(CoinLabel::CounterOf(coinText.get()));

    today = -1;
    for (int i = 0; i < kDays; ++i) {
        // A day without a cell is still marked and paid; it just has nothing to show.
        DailyItem* cell = i < static_cast<int>(daily.size()) ? daily[static_cast<std::size_t>(i)].get() : nullptr;
        const bool isOpen = dailyRewardInfo[static_cast<std::size_t>(i)] == "0";
        float scale = 1;
        // Only the first open day passes, since today is set from then on. Flags 1,1,0,0,0,0,0
        // make index 2 today; indexes 0 and 1 get -1, index 3 gets 1, and 4 to 6 get 2 to 4.
        if (today < 0 && isOpen) {
            today = i;
            dailyRewardInfo[static_cast<std::size_t>(i)] = "1";
            // The mark is saved before the payment, so an interruption between the two cannot lead
            // to the same day being paid again.
            StoreFlags();
            // Paid together with the mark, so that leaving before the claim loses nothing.
            RewardItem(i);
            if (cell) cell->SetUI(0);
            scale = kTodayScale;
        } else if (cell) {
            cell->SetUI(isOpen ? i - today : -1);
        }
        // Set on each cell, so that a cell enlarged at an earlier opening goes back to normal
        // size.
        if (cell) cell->transform()->SetLocalScale({scale, scale, 1});
    }
    if (today < 0) Debugger::LogWarning("DailyPopup : every day is taken already");
    if (claimButton) claimButton->SetActive(true);
    for (auto& coin : coins)
        if (coin) coin->SetActive(false);
}

void DailyPopupHandler::StoreFlags() {
    std::string joined;
    // Gives the form ParseFlags reads, such as "1,1,0,0,0,0,0", with no comma at either end.
    for (std::size_t i = 0; i < dailyRewardInfo.size(); ++i) joined += (i ? "," : "") + dailyRewardInfo[i];
    PlayerPrefs::SetString(kRewardKey, joined);
    PlayerPrefs::Save();
}

void DailyPopupHandler::RewardItem(int dayIndex) {
    Debugger::Assert(dayIndex >= 0, "DailyPopupHandler day >= 0");
    for (const Grant& g : RewardsOf(dayIndex)) Zorvane::Wallet::Gain(g.itemId, g.count, kWhere);
    Zorvane::Wallet::Save();
}

void DailyPopupHandler::OnClickClaim() {
    // The hidden button also serves as the lock: a second click or an escape during the flight
    // ends here, so the coroutine is not started twice.
    if (!claimButton || !claimButton->activeSelf()) return;
    ZVSoundHelper::Play("common_button");
    claimButton->SetActive(false);
    StartCoroutine(CoDailyReward(), "CoDailyReward");
}

void DailyPopupHandler::OnEscape() {
    // The popup is left only through the claim.
    OnClickClaim();
}

engine::Routine DailyPopupHandler::CoDailyReward() {
    // Also null when the day was paid but has no cell, in which case the popup closes without the
    // animation.
    DailyItem* cell = today >= 0 && today < static_cast<int>(daily.size()) ? daily[static_cast<std::size_t>(today)].get() : nullptr;
    if (!cell) {
        // Nothing was due: the popup just closes.
        Scene::ClosePopup(kName);
        co_return;
    }
    cell->GetReward();
    engine::GameObject* picture = cell->item ? cell->item.get() : cell->gameObject();
    engine::Vector3 from = picture->transform()->position();
    if (coinsRoot) coinsRoot->transform()->SetPosition(from);
    co_yield engine::WaitForSeconds{0.2f};
    // Started without waiting for it, so it runs beside the flight. Its one-second delay equals a
    // coin's flight time, so the number starts to climb about when the first coin lands.
    StartCoroutine(CoCoinText());
    // Changed only after coinsRoot has been placed, so the shift in depth applies to the flight
    // and not to the root.
    from.z -= 3;
    // Five coins hold the popup for 5 x 0.1 + 1 = 1.5 seconds before it closes.
    co_yield CoinFlight::CoFly(coins, topCoinIcon, from);
    Scene::ClosePopup(kName);
}

engine::Routine DailyPopupHandler::CoCoinText() { co_yield CoinFlight::CoCountUp(coinText); }

void DailyPopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    CoinLabel::Lower(CoinLabel::CounterOf(coinText.get()));
}

// The flags, today and coinCount are not registered here; OnEnterPopup sets them anew at each
// opening.
void DailyPopupHandler::Reflect(engine::TypeBuilder<DailyPopupHandler>& t) {
    t.Field("cam", &DailyPopupHandler::cam)
        .Field("curtain", &DailyPopupHandler::curtain)
        .Field("daily", &DailyPopupHandler::daily)
        .Field("claimButton", &DailyPopupHandler::claimButton)
        .Field("coinsRoot", &DailyPopupHandler::coinsRoot)
        .Field("topCoinIcon", &DailyPopupHandler::topCoinIcon)
        .Field("coins", &DailyPopupHandler::coins)
        .Field("coinText", &DailyPopupHandler::coinText)
        .Message("DoDataExchange", &DailyPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &DailyPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &DailyPopupHandler::OnLeavePopup)
        .Message("OnEscape", &DailyPopupHandler::OnEscape)
        .Message("OnClickClaim", &DailyPopupHandler::OnClickClaim);
}
