/*
 * Switches the parts of one calendar cell by its distance in days from today, skipping parts that
 * are not assigned.
 */
#include "screens/DailyItem.h"

ENGINE_REGISTER(DailyItem, engine::Behaviour, "DailyItem")

namespace {
void Shown(const engine::Ref<engine::GameObject>& go, bool isOn) {
    if (go) go->SetActive(isOn);
}
}  // namespace

void DailyItem::SetUI(int offset) {
    // An offset of 1 sets none of these: the next day shows its rewards under the day caption.
    const bool isTaken = offset < 0, isToday = offset == 0, isLater = offset >= 2;
    Shown(item, !isLater);
    Shown(day, !isToday);
    Shown(today, isToday);
    Shown(checkIcon, isTaken);
    Shown(curtain, isTaken);
    Shown(rewardBox, isLater);
    Shown(rewardList, !isLater);
}

void DailyItem::GetReward() {
    // The captions are left alone, so a claimed cell keeps its "today" caption, which SetUI(-1)
    // would replace.
    Shown(curtain, true);
    Shown(checkIcon, true);
}

void DailyItem::Reflect(engine::TypeBuilder<DailyItem>& t) {
    t.Field("item", &DailyItem::item)
        .Field("day", &DailyItem::day)
        .Field("today", &DailyItem::today)
        .Field("checkIcon", &DailyItem::checkIcon)
        .Field("curtain", &DailyItem::curtain)
        .Field("rewardBox", &DailyItem::rewardBox)
        .Field("rewardList", &DailyItem::rewardList);
}
