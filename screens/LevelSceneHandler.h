#pragma once
// "LevelScene", the level map: one vertical scroller over every level of every
// package, a winding path of level buttons over a background that changes every 40
// levels. Only thirty buttons exist; as the player scrolls, those that leave a window
// of thirty levels around the view move to the levels that come into it. A tap on an
// unlocked level opens "ReadyPopup", whose Play changes to "PlayScene".
//
// The path climbs up the screen while a scroll area's content runs down from its
// origin, so the area stands at the bottom of the window turned half a turn, and the
// levels inside it are turned back.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"

namespace Data {
class Package;
class Level;
}  // namespace Data
namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine
class LevelHandler;
class UIScrollableArea;

class LevelSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kName = "LevelScene";
    static constexpr int countForCycle = 18;
    static constexpr float padY = 20.0f;
    static constexpr int kWindow = 30;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<UIScrollableArea> scroll;
    engine::Ref<engine::GameObject> levelCurtain;
    engine::Ref<engine::GameObject> comingsoon;
    std::vector<engine::Ref<engine::GameObject>> objLevels;
    std::vector<engine::Ref<engine::GameObject>> levelLines;
    engine::Ref<engine::SpriteRenderer> bg1, bg2;

    std::vector<std::shared_ptr<Data::Level>> levels;
    // The package of each entry of levels, as the walk over the packages found it.
    std::vector<std::shared_ptr<Data::Package>> levelPackages;
    // Running level index -> its button; negative keys mark free buttons.
    std::map<int, engine::Ref<LevelHandler>> levelItems;
    std::array<engine::Vector3, countForCycle> levelPositions;
    float prevScrollValue = 0;
    int prevPackIndex = -1;
    bool isEnter = true;

    LevelSceneHandler();

    void OnEnterScene(const engine::Value& param) override;
    void OnLeaveScene() override;
    void DoDataExchange() override {}
    void OnEscape();
    void OnScroll();
    void Refresh();
    void OnClickLevel(const std::shared_ptr<Data::Package>& package, const std::shared_ptr<Data::Level>& level);
    void ReadyPopup(const std::shared_ptr<Data::Level>& level);

    void SetLevels();
    void SetCurrentPackage();
    void SetCurrentLevel();
    void ChangeBG(int viewLevel);
    engine::Routine CoUpdateLevel(int viewLevel, bool isRefresh);
    // Takes every button showing a level outside [s, e) off it; the free buttons.
    std::vector<engine::Ref<LevelHandler>> Recycle(int s, int e);
    void ShowDailyPopup();

    // Where level i stands on the path.
    engine::Vector3 LevelPosition(int i) const;
    // The scroll value that puts level i in the middle of the window.
    float CenterValue(int i) const;
    // The first and one-past-last level of the window of buttons around viewLevel.
    static std::pair<int, int> Window(int viewLevel, int levelCount);
    // The daily reward is due: level 5 cleared, a day still open, none opened today.
    static bool IsDailyRewardDue(bool fifthLevelCleared, const std::string& reward, const std::string& rewardTime,
                                 const std::string& today);
    int LevelCount() const { return static_cast<int>(levels.size()); }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<LevelSceneHandler>& t);

private:
    void PlaceWindow(int viewLevel, bool isRefresh);
    void CheckCurrent();
    void CenterOn(int viewLevel);
    void StartUpdate(int viewLevel, bool isRefresh);
};
