#pragma once
// The scene's one quest manager: it hears every registered quest, grants the reward
// of a rewarded one through the wallet, and announces achieved ones one at a time,
// in the order they were achieved, through the routine OnAchievedQuest gives (the
// game sets none, so announcements are dropped).
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "framework/Singleton.h"
#include "services/Quest.h"

namespace Zorvane::Quest {

class QuestManager : public SingletonComponent<QuestManager> {
public:
    std::vector<engine::Ref<Quest>> quests;
    std::deque<engine::Ref<Quest>> displayQueue;
    bool isDisplayingBanner = false;
    engine::Ref<engine::GameObject> questObj;

    // The announcement of an achieved quest; none: announcements are dropped.
    static inline std::function<engine::Routine(Quest*)> OnAchievedQuest;

    // Listens to the quest and starts its tracking while it tracks; a quest listed
    // already is heard again if it was unregistered.
    static void Register(Quest* quest);
    // Stops listening (and tracking); the quest stays listed.
    static void Unregister(Quest* quest);
    static Quest* GetQuestWithID(const std::string& id);
    static std::vector<Quest*> Quests();
    static int AchievedCount();
    static int RewardedCount();

    // A new empty holder object "Quest" for quest objects, in place of the old one.
    void ResetQuest();
    void GainRewardItem(Quest* quest);
    void ShowNotifiactionBanner(Quest* quest);

    static void Reflect(engine::TypeBuilder<QuestManager>&) {}

private:
    void OnQuestStateChanged(Quest* quest, STATE state);
    engine::Routine coShowNotifiactionBanner();
    bool IsListed(const Quest* quest) const;
    // The subscription of each quest being heard.
    std::map<const Quest*, int> subscriptions;
};

}  // namespace Zorvane::Quest
