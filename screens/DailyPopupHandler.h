#pragma once
// "DailyPopup", the seven-day calendar of daily rewards. Each opening takes the first
// day not yet taken, pays its coins and boosters and stores both at once; the claim then
// shows the coins flying to the counter and closes the popup. After the seventh day the
// calendar is used up. No parameter, no result.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
class DailyItem;

class DailyPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "DailyPopup";
    static constexpr const char* kRewardKey = "REWARD";
    static constexpr const char* kRewardTimeKey = "REWARD_TIME";
    static constexpr const char* kAllOpen = "0,0,0,0,0,0,0";
    static constexpr int kDays = 7;

    // One grant of a day's reward.
    struct Grant {
        const char* itemId;
        int count;
    };
    // The grants of a day, by index 0 to 6; none outside.
    static std::vector<Grant> RewardsOf(int dayIndex);
    // The seven flags of a stored "REWARD" text: "1" taken, anything else open; missing flags
    // count as open. ok is false when the text is not seven flags of "0" or "1".
    static std::vector<std::string> ParseFlags(const std::string& text, bool& ok);
    // The level map opens the popup when this holds: the first package's fifth level is
    // cleared, a day is still open, and the popup was last opened on an earlier local date
    // (or never; a stored date that does not read counts as never, with a logged error).
    static bool IsRewardDue();

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    std::vector<engine::Ref<DailyItem>> daily;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::GameObject> coinsRoot;
    engine::Ref<engine::GameObject> topCoinIcon;
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Ref<engine::TextMesh> coinText;

    std::vector<std::string> dailyRewardInfo;
    int coinCount = 0;
    int today = -1;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void OnEscape();
    void OnClickClaim();
    // Grants the day's rewards (tag "daily") and saves the wallet.
    void RewardItem(int dayIndex);

    static void Reflect(engine::TypeBuilder<DailyPopupHandler>& t);

private:
    engine::Routine CoDailyReward();
    // A second on, the counter counts up to the coins held.
    engine::Routine CoCoinText();
    void StoreFlags();
};
