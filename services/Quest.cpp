/*
 * Stores a quest's progress as a number in the preference store and saves each rise before
 * listeners hear of it.
 */
#include "services/Quest.h"

#include "engine/prefs/PlayerPrefs.h"
#include "services/QuestManager.h"

ENGINE_REGISTER_FULL(Zorvane::Quest::Quest, engine::Behaviour, "Quest", "Zorvane.Quest.Quest")

namespace Zorvane::Quest {

using engine::PlayerPrefs;

STATE Quest::State() const {
    const int stored = PlayerPrefs::GetInt(Key(), 0);
    // Numbers above 2 also read as rewarded, negative ones as tracking.
    if (stored >= static_cast<int>(STATE::REWARDED)) return STATE::REWARDED;
    return stored == static_cast<int>(STATE::ACHIEVED) ? STATE::ACHIEVED : STATE::TRACKING;
}

void Quest::State(STATE value) {
    if (State() >= value) return;
    PlayerPrefs::SetInt(Key(), static_cast<int>(value));
    PlayerPrefs::Save();
    OnChangeState.Invoke(this, value);
}

void Quest::OnEnable() {
    if (State() == STATE::TRACKING && IsAchieved()) {
        PlayerPrefs::SetInt(Key(), static_cast<int>(STATE::ACHIEVED));
        PlayerPrefs::Save();
    }
    // Registering comes last, so the manager reads the updated state and starts no tracking for an
    // achieved quest.
    QuestManager::Register(this);
}

}  // namespace Zorvane::Quest
