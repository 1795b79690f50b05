#include "puzzle/Mission.h"

#include <fmt/format.h>

#include "data/Level.h"

const std::array<std::string, 5> Mission::bubbleRubberDuckName{"duck_red", "duck_green", "duck_blue", "duck_yellow",
                                                               "duck_purple"};

void Mission::Init(const Data::Level& level, int remainCount) {
    count = 0;
    isChecked = false;
    if (level.rubberDuckCount > 0) {
        goal = Goal::RubberDucks;
        goalSprite = "icon_mission_duck";
        targetCount = level.rubberDuckCount;
        text = fmt::format("{0}/{1}", 0, targetCount);
    } else if (level.isSpinner) {
        goal = Goal::MotherDuck;
        goalSprite = "icon_mission_momduck";
        targetCount = 1;
        text = fmt::format("{0}/{1}", 0, targetCount);
    } else {
        goal = Goal::PopAll;
        goalSprite = "icon_mission_bbl";
        targetCount = remainCount;
        text = fmt::format("{0}", remainCount);
    }
}

bool Mission::Arrive() {
    ++count;
    text = fmt::format("{0}/{1}", count, targetCount);
    if (count >= targetCount) MissionClear();
    return isChecked;
}

void Mission::SetAllBurstMission(int remainNormalBubble) { text = fmt::format("{0}", remainNormalBubble); }

void Mission::MissionClear() { isChecked = true; }

std::string Mission::RemainMissionInfo() const { return fmt::format("{0}_{1}", targetCount, count); }

std::string Mission::IconSprite(BubbleType kind, int colorCode) {
    if (kind == BubbleType::Spinner) return "img_momduck";
    // Orange has no duck of its own: the goal's duck stands in.
    if (colorCode < 0 || colorCode >= static_cast<int>(bubbleRubberDuckName.size())) return "icon_mission_duck";
    return bubbleRubberDuckName[colorCode];
}

float Mission::IconStartScale(BubbleType kind) { return kind == BubbleType::RubberDuck ? 0.5f : 1.5f; }

float Mission::IconPeakScale(BubbleType kind) { return kind == BubbleType::RubberDuck ? 2.0f : 2.5f; }
