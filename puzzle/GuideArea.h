#pragma once
// A pooled mark on a cell that an item shot will hit: filled over a bubble, hollow
// over an empty cell.
#include "engine/core/GameObject.h"
#include "framework/ZVRecycler.h"

class GuideArea : public ZVRecycler {
public:
    engine::Ref<engine::GameObject> guideArea;
    engine::Ref<engine::GameObject> guideAreaEmpty;

    void ShowGuideArea();
    void ShowGuideAreaEmpty();
    void TurnOff();
    void DoDataExchange() {}

    static void Reflect(engine::TypeBuilder<GuideArea>& t);
};
