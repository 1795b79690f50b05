/*
 * Runs one star box claim as a chain of coroutines. Entering resets the display, fixes the reward
 * from the stars spent so far and, when a full box is available, starts the box animation, which
 * ends by revealing the claim button. The claim records the spent stars, credits the wallet, then
 * counts up and flies the coins and closes the popup. isClaim is cleared on entry and set by the
 * claim; while set, it turns away both a second claim and OnEscape.
 */
#include "screens/RewardPopupHandler.h"

#include <algorithm>
#include <string>

#include "data/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinFlight.h"
#include "screens/CoinLabel.h"
#include "screens/StarBoxIndicator.h"
#include "services/Wallet.h"

ENGINE_REGISTER(RewardPopupHandler, engine::Behaviour, "RewardPopupHandler")

int RewardPopupHandler::RewardFor(int useStarCount) {
    // Integer division gives the number of boxes already paid for, and the clamp keeps it a valid
    // index: at 20 stars a box, 45 spent gives 2 and so 10 coins, while 100 gives 5, held at 4,
    // and so 15.
    const int tier = std::clamp(useStarCount / StarBoxIndicator::kStarsPerBox, 0, static_cast<int>(starBoxReward.size()) - 1);
    return starBoxReward[static_cast<std::size_t>(tier)];
}

void RewardPopupHandler::OnEnterPopup(const engine::Value&) {
    if (btnClaim) btnClaim->SetActive(false);
    isClaim = false;
    for (auto& coin : coins)
        if (coin) coin->SetActive(false);
    coinCount = CoinLabel::Held();
    CoinLabel::Show(coinText.get(), coinCount);
    CoinLabel::Raise(CoinLabel::CounterOf(coinText.get()));
    auto root = Root::Data();
    rewardCoin = RewardFor(root ? root->userdata->record().useStarCount : 0);
    if (rewardCoinText) rewardCoinText->text = std::to_string(rewardCoin);
    // Opened by name without a full box, there is nothing to claim.
    if (StarBoxIndicator::Available() < StarBoxIndicator::kStarsPerBox) {
        Zorvane::Diagnostics::Debugger::LogError("RewardPopup : fewer than " +
                                                 std::to_string(StarBoxIndicator::kStarsPerBox) + " stars to spend");
        // The claim button stays hidden, because CoStarBoxAnimation is what shows it; OnEscape can
        // still close the popup, as isClaim is false.
        return;
    }
    StartCoroutine(CoStarBoxAnimation(), "CoStarBoxAnimation");
}

engine::Routine RewardPopupHandler::CoStarBoxAnimation() {
    if (starRewardbox) starRewardbox->Play("play");
    ZVSoundHelper::Play("clear_gift");
    co_yield engine::WaitForSeconds{1.0f};
    if (btnClaim) btnClaim->SetActive(true);
}

void RewardPopupHandler::OnClickClaim() {
    if (isClaim) return;
    ZVSoundHelper::Play("common_button");
    StartCoroutine(CoCoinAnimation(), "CoCoinAnimation");
}

engine::Routine RewardPopupHandler::CoCoinAnimation() {
    isClaim = true;
    if (auto root = Root::Data()) {
        // rewardCoin was worked out on entry, before this addition, so the coins paid are those
        // shown and not the next tier's.
        root->userdata->record().useStarCount += StarBoxIndicator::kStarsPerBox;
        root->userdata->SaveContext();
    }
    Zorvane::Wallet::Gain(CoinLabel::kCoin, rewardCoin, "StarBox");
    Zorvane::Wallet::Save();
    co_yield engine::WaitForSeconds{0.1f};
    // Started without being awaited, so the number climbs while the coins fly; the popup's closing
    // waits for the flight alone.
    StartCoroutine(CoCoinText(), "CoCoinText");
    co_yield CoinFlight::CoFly(coins, topCoinIcon);
    co_yield engine::WaitForSeconds{0.6f};
    Scene::ClosePopup(kName);
}

engine::Routine RewardPopupHandler::CoCoinText() {
    coinCount = CoinLabel::Held();
    co_yield CoinFlight::CoCountUp(coinText);
}

void RewardPopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    CoinLabel::Lower(CoinLabel::CounterOf(coinText.get()));
}

void RewardPopupHandler::OnEscape() {
    if (!isClaim) Scene::ClosePopup(kName);
}

void RewardPopupHandler::Reflect(engine::TypeBuilder<RewardPopupHandler>& t) {
    t.Field("cam", &RewardPopupHandler::cam)
        .Field("curtain", &RewardPopupHandler::curtain)
        .Field("topCoinIcon", &RewardPopupHandler::topCoinIcon)
        .Field("coins", &RewardPopupHandler::coins)
        .Field("starRewardbox", &RewardPopupHandler::starRewardbox)
        .Field("btnClaim", &RewardPopupHandler::btnClaim)
        .Field("coinText", &RewardPopupHandler::coinText)
        .Field("rewardCoinText", &RewardPopupHandler::rewardCoinText)
        .Message("DoDataExchange", &RewardPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &RewardPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &RewardPopupHandler::OnLeavePopup)
        .Message("OnClickClaim", &RewardPopupHandler::OnClickClaim)
        .Message("OnEscape", &RewardPopupHandler::OnEscape);
}
