#pragma once
// One day of the daily reward calendar: its reward picture and list, the day caption or
// the "today" caption, and the marks of a taken day (a check and a shade); a day two or
// more ahead shows a closed box instead of its rewards.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

class DailyItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> day;
    engine::Ref<engine::GameObject> today;
    engine::Ref<engine::GameObject> checkIcon;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> rewardBox;
    engine::Ref<engine::GameObject> rewardList;

    // offset: -1 taken, 0 today, 1 the next day, 2 or more later.
    void SetUI(int offset);
    // The marks of a taken day.
    void GetReward();

    static void Reflect(engine::TypeBuilder<DailyItem>& t);
};
