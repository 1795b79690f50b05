/*
 * Connects quests to their rewards and banners. A registered quest's state event leads here: a
 * reward goes to the wallet, an achievement ends tracking and joins a queue that a single
 * coroutine empties. The quest list and the subscriptions are separate, so a quest can stay listed
 * while it is no longer heard.
 */
#include "services/QuestManager.h"

#include "services/Wallet.h"

ENGINE_REGISTER_FULL(Zorvane::Quest::QuestManager, engine::Behaviour, "QuestManager", "Zorvane.Quest.QuestManager")

namespace Zorvane::Quest {

bool QuestManager::IsListed(const Quest* quest) const {
    for (const auto& q : quests)
        if (q.get() == quest) return true;
    return false;
}

void QuestManager::Register(Quest* quest) {
    if (!quest) return;
    QuestManager* m = Instance();
    // A quest registers at each enable; this check keeps it from being subscribed, and so
    // rewarded, twice.
    if (!m || m->subscriptions.count(quest)) return;
    m->subscriptions[quest] =
        quest->OnChangeState.Add([m = engine::Ref<QuestManager>(m)](Quest* q, STATE s) {
            if (m) m->OnQuestStateChanged(q, s);
        });
    // The subscription is already in place, so a state change raised inside BeginTracking is
    // heard.
    if (quest->State() == STATE::TRACKING) quest->BeginTracking();
    if (!m->IsListed(quest)) m->quests.emplace_back(quest);
}

void QuestManager::Unregister(Quest* quest) {
    QuestManager* m = Instance();
    if (!quest || !m) return;
    auto it = m->subscriptions.find(quest);
    // A quest that isn't being heard is left alone, so its tracking isn't ended a second time.
    if (it == m->subscriptions.end()) return;
    quest->OnChangeState.Remove(it->second);
    m->subscriptions.erase(it);
    if (quest->State() == STATE::TRACKING) quest->EndTracking();
}

Quest* QuestManager::GetQuestWithID(const std::string& id) {
    for (Quest* q : Quests())
        if (q->ID() == id) return q;
    return nullptr;
}

std::vector<Quest*> QuestManager::Quests() {
    std::vector<Quest*> out;
    if (QuestManager* m = Instance())
        for (const auto& q : m->quests)
            if (q) out.push_back(q.get());
    return out;
}

int QuestManager::AchievedCount() {
    int n = 0;
    for (Quest* q : Quests()) n += q->State() == STATE::ACHIEVED;
    return n;
}

int QuestManager::RewardedCount() {
    int n = 0;
    for (Quest* q : Quests()) n += q->State() == STATE::REWARDED;
    return n;
}

void QuestManager::ResetQuest() {
    if (questObj) engine::Destroy(questObj.get());
    auto* holder = new engine::GameObject("Quest");
    holder->transform()->SetParent(transform(), false);
    questObj = holder;
}

void QuestManager::OnQuestStateChanged(Quest* quest, STATE state) {
    if (state == STATE::REWARDED) {
        GainRewardItem(quest);
    } else if (state == STATE::ACHIEVED) {
        quest->EndTracking();
        ShowNotifiactionBanner(quest);
    }
}

void QuestManager::GainRewardItem(Quest* quest) { Wallet::Gain(quest->RewardItemName(), quest->RewardCount()); }

void QuestManager::ShowNotifiactionBanner(Quest* quest) {
    displayQueue.emplace_back(quest);
    // While the coroutine runs, queueing is enough: its loop picks up the new entry after the
    // current banner.
    if (!isDisplayingBanner) StartCoroutine(coShowNotifiactionBanner(), "coShowNotifiactionBanner");
}

engine::Routine QuestManager::coShowNotifiactionBanner() {
    isDisplayingBanner = true;
    while (!displayQueue.empty()) {
        engine::Ref<Quest> quest = displayQueue.front();
        displayQueue.pop_front();
        // A quest destroyed while it waited in the queue is skipped.
        if (quest && OnAchievedQuest) co_yield OnAchievedQuest(quest.get());
    }
    isDisplayingBanner = false;
}

}  // namespace Zorvane::Quest
