/*
 * Keeps a sorted list of UI items and plays one sequence over it on each enable. Init fills the
 * list in a fixed order: collect, drop the ignored, sort by height. AnimateChainPop then gives
 * each row a start time and inserts one growing tween per item, whose completion starts the
 * settling tween. The sequence's id is the object's name, which is how a new run finds and
 * completes the one before.
 */
#include "ui/ChainPopBuilder.h"

#include <algorithm>

#include "engine/routine/Routine.h"
#include "ui/UIItem.h"

ENGINE_REGISTER(ChainPopBuilder, engine::Behaviour, "ChainPopBuilder")

namespace {
constexpr float kPopSec = 0.2f;
constexpr float kSettleSec = 0.2f;
constexpr float kSettleFrom = 0.95f;
}  // namespace

void ChainPopBuilder::Init() {
    CollectUIItems(gameObject());
    RemoveItemsByIgnoreList();
    ArrangeItems(IsAscending());
}

// Walks the whole tree below the object, the object itself included. Items already listed are
// skipped, so running Init again adds no duplicates.
void ChainPopBuilder::CollectUIItems(engine::GameObject* object) {
    if (!object) return;
    if (object->GetComponent<UIItem>() &&
        std::none_of(items.begin(), items.end(), [object](const auto& item) { return item.get() == object; }))
        items.emplace_back(object);
    for (engine::Transform* child : object->transform()->Children()) CollectUIItems(child->gameObject());
}

// Matches by name, not by object, so one ignored entry removes all items that share its name.
void ChainPopBuilder::RemoveItemsByIgnoreList() {
    if (ignoreList.empty()) return;
    std::erase_if(items, [this](const engine::Ref<engine::GameObject>& item) {
        return !item || std::any_of(ignoreList.begin(), ignoreList.end(), [&item](const auto& ignored) {
                   return ignored && ignored->name() == item->name();
               });
    });
}

void ChainPopBuilder::ArrangeItems(bool isAscending) {
    // The sort below dereferences each item, so empty references have to go first.
    std::erase_if(items, [](const engine::Ref<engine::GameObject>& item) { return !item; });
    std::stable_sort(items.begin(), items.end(), [isAscending](const auto& a, const auto& b) {
        const float ya = a->transform()->position().y, yb = b->transform()->position().y;
        return isAscending ? ya < yb : ya > yb;
    });
}

// Compares with the direct neighbour, which is enough because sorting puts equal heights side by
// side. The heights must match exactly.
bool ChainPopBuilder::IsSamePositionWithPrevItem(std::size_t index) const {
    if (index == 0 || index >= items.size() || !items[index] || !items[index - 1]) return false;
    return items[index]->transform()->position().y == items[index - 1]->transform()->position().y;
}

engine::TweenHandle ChainPopBuilder::MakeTweener(engine::GameObject* item) {
    engine::Transform* t = item->transform();
    // A settle still running from an earlier chain ends first, so the rest scale is read back.
    engine::Tween::CompleteTarget(t);
    // The scale has to be read before it is set to zero, since it is the size the tween grows back
    // to.
    const engine::Vector3 rest = t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> target(item);
    return engine::Tween::Scale(t, rest, kPopSec)
        .SetEase(engine::Ease::InQuad)
        .OnStart([target] {
            if (target && !target->activeSelf()) target->SetActive(true);
        })
        .OnComplete([target] {
            if (target) AnimateLikePudding(target.get());
        });
}

void ChainPopBuilder::AnimateLikePudding(engine::GameObject* item) {
    engine::Transform* t = item->transform();
    const engine::Vector3 rest = t->localScale();
    t->SetLocalScale({kSettleFrom, kSettleFrom, kSettleFrom});
    engine::Tween::Scale(t, rest, kSettleSec).SetEase(engine::Ease::InOutBack);
}

engine::Routine ChainPopBuilder::AnimateChainPop() {
    engine::Tween::Complete(engine::TweenId(name()));
    // An empty list is gathered once more after a short wait, for items that were not there when
    // Init first ran.
    if (items.empty()) {
        co_yield engine::WaitForSeconds{0.01f};
        Init();
    }
    engine::Sequence chain = engine::Tween::Sequence();
    chain.SetId(engine::TweenId(name()));
    int row = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const bool sameRow = IsSamePositionWithPrevItem(i);
        // By now row counts the rows already begun, so an item that shares its neighbour's height
        // takes row - 1. With heights 5, 5, 3, an interval of 0.03 and no delay, the items start
        // at 0, 0 and 0.03 s.
        const float at = popIntervalSec * (sameRow ? row - 1 : row) + delaySecOnStart;
        chain.Insert(at, MakeTweener(items[i].get()));
        if (!sameRow) ++row;
    }
    chain.Play();
}

void ChainPopBuilder::Reflect(engine::TypeBuilder<ChainPopBuilder>& t) {
    t.Field("direction", &ChainPopBuilder::direction)
        .Field("delaySecOnStart", &ChainPopBuilder::delaySecOnStart)
        .Field("popIntervalSec", &ChainPopBuilder::popIntervalSec)
        .Field("ignoreList", &ChainPopBuilder::ignoreList);
}
