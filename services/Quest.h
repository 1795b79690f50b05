#pragma once
// The base of a quest: a component whose progress (tracking, achieved, rewarded)
// is kept in the preference store under "ZV_QUEST_" + its id and only ever rises.
// A concrete quest says what it is, what it rewards and how it tracks; activating
// its object registers it with the quest manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace Zorvane::Quest {

enum class STATE { TRACKING = 0, ACHIEVED = 1, REWARDED = 2 };

class Quest : public engine::Behaviour {
public:
    static constexpr const char* SAVE_KEY_PREFIX = "ZV_QUEST_";

    // (the quest, its new state); raised once per rise.
    engine::Event<Quest*, STATE> OnChangeState;

    std::string Key() const { return SAVE_KEY_PREFIX + ID(); }
    STATE State() const;
    // Stores and announces a higher state; a lower or equal one changes nothing.
    void State(STATE value);

    virtual int GroupIndex() const = 0;
    virtual int Index() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string RewardItemName() const = 0;
    virtual int RewardCount() const = 0;
    virtual std::string ID() const = 0;
    virtual bool IsAchieved() const { return false; }
    virtual void BeginTracking() = 0;
    virtual void EndTracking() = 0;

    // A quest already achieved starts as achieved, unannounced; then it registers.
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<Quest>&) {}
};

}  // namespace Zorvane::Quest
