#pragma once
// The mark of a popped plus or minus bubble, floating up from where the bubble was.
#include <string>

#include "board/BubbleType.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ZVRecycler.h"

class PlusMinusHandler : public ZVRecycler {
public:
    engine::Ref<engine::SpriteRenderer> sprite;

    void SetData(BubbleType type);
    void DoDataExchange();
    // A mark taken off the screen is not reused.
    void OnDisable() override;

    static std::string SpriteFor(BubbleType type);

    static void Reflect(engine::TypeBuilder<PlusMinusHandler>& t);
};
