#pragma once
// The mission counter: the level's goal (mother duck, rubber ducks or pop all), its
// target, the icons that fly from freed ducks to the counter and count on arrival,
// and the text or check mark shown. The rules work without a view; the play screen
// hands over the counter's objects, which then mirror them.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BubbleType.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "puzzle/MissionIconHandler.h"

namespace Data {
class Level;
}
class BubbleHandler;

class Mission {
public:
    enum class Goal { MotherDuck, RubberDucks, PopAll };

    static const std::array<std::string, 5> bubbleRubberDuckName;

    // The counter's view, each part optional. The icons fly under `counter` to
    // `missionSprite`.
    engine::Ref<engine::GameObject> counter;
    engine::Ref<engine::SpriteRenderer> missionSprite;
    engine::Ref<engine::TextMesh> missionText;
    engine::Ref<engine::GameObject> checkIcon;
    engine::Ref<engine::ParticleSystem> starParticle;

    std::vector<engine::Ref<MissionIconHandler>> missionIcons;  // the icons created in this level
    int targetCount = 0;
    int count = 0;

    Mission();

    // Ducks come before the rotating board, the order the clear test uses, so a rotating
    // level with ducks waits for all of them. remainCount serves pop-all levels.
    void Init(const Data::Level& level, int remainCount);
    // Destroys the icons still flying and forgets them.
    void InitClearMissionIcons();
    // Flies an icon from the bubble to the counter after the bubble's effect delay; it
    // counts on arrival, then callback runs. Flights of an earlier level never count.
    void SetMission(BubbleHandler* bubble, std::function<void()> callback);
    engine::Routine CoAnimationMission(BubbleHandler* bubble, std::function<void()> callback);
    // An icon arrived: counts it; answers whether the goal is now reached.
    bool Arrive();
    void SetAllBurstMission(int remainNormalBubble);
    void MissionClear();
    // "{targetCount}_{count}"
    std::string RemainMissionInfo() const;

    Goal GetGoal() const { return goal; }
    const std::string& GoalSprite() const { return goalSprite; }
    const std::string& Text() const { return text; }
    bool IsChecked() const { return isChecked; }

    // The flying icon: its sprite, and its start and peak scales (times the cell width) by
    // the kind of bubble it leaves.
    static std::string IconSprite(BubbleType kind, int colorCode);
    static float IconStartScale(BubbleType kind);
    static float IconPeakScale(BubbleType kind);

private:
    void StartFlight(BubbleType kind, int colorCode, engine::Vector3 from, std::function<void()> callback);
    void OnArrive(const engine::Ref<MissionIconHandler>& icon, const std::function<void()>& callback);
    void ShowText();
    void ShowCheck();

    Goal goal = Goal::PopAll;
    std::string goalSprite;
    std::string text;
    bool isChecked = false;
    // A flight started for one level must not count for the next one, nor outlive the counter.
    int generation = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
