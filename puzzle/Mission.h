#pragma once
// The mission counter's rules: the level's goal (mother duck, rubber ducks or pop
// all), its target, the icons counted on arrival and the text shown. The play
// screen's widget flies the icons and mirrors the text and the check mark.
#include <array>
#include <string>

#include "board/BubbleType.h"
#include "engine/math/Math.h"

namespace Data {
class Level;
}

class Mission {
public:
    enum class Goal { MotherDuck, RubberDucks, PopAll };

    static const std::array<std::string, 5> bubbleRubberDuckName;

    int targetCount = 0;
    int count = 0;

    // Ducks come before the rotating board, the order the clear test uses, so a rotating
    // level with ducks waits for all of them. remainCount serves pop-all levels.
    void Init(const Data::Level& level, int remainCount);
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
    Goal goal = Goal::PopAll;
    std::string goalSprite;
    std::string text;
    bool isChecked = false;
};
