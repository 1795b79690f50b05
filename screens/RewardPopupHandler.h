#pragma once
// "RewardPopup": the opened star box. Every 20 stars earned and not yet spent buy one
// box of coins; claiming spends the 20 stars, pays the box and flies its coins to the
// counter before the popup closes itself.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Animator;
class Camera;
class TextMesh;
}  // namespace engine

class RewardPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "RewardPopup";
    // Coins of a box by how many boxes were opened before, the last tier for ever after.
    static constexpr std::array<int, 5> starBoxReward{5, 5, 10, 10, 15};

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> topCoinIcon;
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Ref<engine::Animator> starRewardbox;
    engine::Ref<engine::GameObject> btnClaim;
    engine::Ref<engine::TextMesh> coinText;
    engine::Ref<engine::TextMesh> rewardCoinText;

    bool isClaim = false;
    int coinCount = 0;
    int rewardCoin = 0;

    // The coins of the next box after `useStarCount` stars were spent on boxes.
    static int RewardFor(int useStarCount);

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void OnClickClaim();
    void OnEscape();

    static void Reflect(engine::TypeBuilder<RewardPopupHandler>& t);

private:
    engine::Routine CoStarBoxAnimation();
    engine::Routine CoCoinAnimation();
    engine::Routine CoCoinText();
};
