#pragma once
// Pops a group's buttons in one after another each time the group is activated: row
// by row from the top (or the bottom), each growing from nothing and settling with a
// small bounce. The buttons are the UI items below the component's object, gathered
// once when it is created; buttons at exactly the same height form one row.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

class ChainPopBuilder : public engine::Behaviour {
public:
    enum class Y_DIRECTION { UP = 0, DOWN = 1 };

    Y_DIRECTION direction = Y_DIRECTION::DOWN;
    float delaySecOnStart = 0;
    float popIntervalSec = 0.03f;
    // Items named like one of these take no part.
    std::vector<engine::Ref<engine::GameObject>> ignoreList;
    std::vector<engine::Ref<engine::GameObject>> items;

    void Init();
    bool IsAscending() const { return direction != Y_DIRECTION::DOWN; }
    // By world height; items at the same height keep the order they were found in.
    void ArrangeItems(bool isAscending);
    void CollectUIItems(engine::GameObject* object);
    void RemoveItemsByIgnoreList();
    bool IsSamePositionWithPrevItem(std::size_t index) const;
    engine::TweenHandle MakeTweener(engine::GameObject* item);
    static void AnimateLikePudding(engine::GameObject* item);
    engine::Routine AnimateChainPop();

    void Awake() override { Init(); }
    void OnEnable() override { StartCoroutine(AnimateChainPop()); }

    static void Reflect(engine::TypeBuilder<ChainPopBuilder>& t);
};
