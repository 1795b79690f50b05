#pragma once
// "ClearPopup", shown after a level is cleared: the level, the score and the stars won,
// the level-clear gift box (a bar that fills with every newly cleared level and opens
// into coins, which a rewarded video can triple), the star box indicator and, on the
// first clear of level 1, the star box hint. Closes with the player's ClearType.
//
// param: [the Data::Level, the ScoreInfo, first clear (bool), play-tested from the editor (bool)].
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"
#include "screens/RewardedOffer.h"
#include "screens/StarBoxIndicator.h"

namespace Data {
class Level;
}
namespace engine {
class Animator;
class Camera;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class AnimateScaleUpAndDown;
class Progress;
class ScoreInfo;

enum class ClearType { Next = 0, Close = 1 };

class ClearPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "ClearPopup";
    static constexpr const char* kBoxTag = "LevelClearBox";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    std::vector<engine::Ref<engine::SpriteRenderer>> stars;
    std::vector<engine::Ref<engine::ParticleSystem>> particle1, particle2;
    engine::Ref<engine::TextMesh> score;
    engine::Ref<engine::TextMesh> levelNumber;
    engine::Ref<Progress> progress;
    engine::Ref<engine::TextMesh> coinText;
    engine::Ref<engine::TextMesh> starText;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> topCoinIcon;
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Ref<engine::Animator> rewardbox;
    engine::Ref<AnimateScaleUpAndDown> aniStarBox;
    engine::Ref<engine::GameObject> rewardCoinRoot;
    engine::Ref<engine::TextMesh> rewardCoinText;
    engine::Ref<engine::GameObject> btnDoubleReward, btnClaim, btnClaim2;
    engine::Ref<engine::GameObject> starBox, starBoxProgress, starBoxOpen;
    engine::Ref<engine::SpriteRenderer> mask;
    engine::Ref<engine::GameObject> starBoxOpenTutorial;
    engine::Ref<engine::GameObject> arrow, arrowImg;

    std::shared_ptr<Data::Level> level;
    std::shared_ptr<ScoreInfo> scoreInfo;
    bool isFirstClear = false;
    bool isEdit = false;
    bool isCloseable = false;
    bool isClaim = false;
    bool isShowStarBoxOpenTutorial = false;
    float progressPercent = 0;
    int clearLevelCount = 0;
    std::array<int, 5> levelClearCoin{};
    int rewardCoin = 0;
    int starCount = 0;
    int coinCount = 0;

    ClearPopupHandler();

    // Cleared levels of the packages in order, up to the first locked one.
    static int GetClearLevelCount();
    // The gift box's fill at a cleared-level count: 25 % steps up to the first box at
    // 4, then 12.5 % steps to a box every 8 (12, 20, 28 ...); 100 means it opens.
    static float Percent(int clearLevelCount);
    // The coins of the box that opens at the count: 10, 10, 20, 20, then 30.
    int BoxCoins(int clearLevelCount) const;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}

    void OnClickNext();
    void OnClickClose();
    void OnClickClaim();
    void OnClickDoubleReward();
    void OnClickStarBox();
    void OnEscape();

    void SetStarBox();
    // The star box as shown, with its shake (shakeSeq).
    const StarBoxIndicator& starBoxIndicator() const { return indicator; }
    void ShowStarBoxTutorial();
    void ShowStarBoxTutorial2();

    engine::Routine CoStarAnimation();
    engine::Routine CoRewardAnimation();
    engine::Routine CoTresureAnimation();
    engine::Routine CoCoinAnimation();
    engine::Routine CoCoinText();

    static void Reflect(engine::TypeBuilder<ClearPopupHandler>& t);

private:
    bool ReadParam(const engine::Value& param);
    void HideRewards();
    void GrantBox(int coins);
    StarBoxIndicator& Indicator();

    StarBoxIndicator indicator;
    RewardedOffer offer{kBoxTag};
};
