/*
 * Builds the combo label's text, places the label and starts its float. The coroutine waits first,
 * then takes a label from the pool and hands the text to SetData, which starts the animation
 * through DoDataExchange. When the pool gives no label, nothing is shown.
 */
#include "puzzle/BubbleComboScoreHandler.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/ZVPool.h"
#include "puzzle/FloatingText.h"
#include "puzzle/ScoreInfo.h"

ENGINE_REGISTER(BubbleComboScoreHandler, ZVRecycler, "BubbleComboScoreHandler")

const std::array<std::string, 6> BubbleComboScoreHandler::praiseWords{"GOOD!",   "GREAT!",   "COOL!",
                                                                      "NICE!",   "AWESOME!", "AMAZING!"};

std::string BubbleComboScoreHandler::ComboText(int bonus) {
    // The index relies on Range leaving out its upper bound: with six words it runs from 0 to 5.
    const int word = engine::Random::Range(0, static_cast<int>(praiseWords.size()));
    return fmt::format("{0}\n{1}", bonus, praiseWords[static_cast<std::size_t>(word)]);
}

engine::Routine BubbleComboScoreHandler::CoComboAnimation(float returnTime, engine::Transform* parent,
                                                          std::vector<engine::Vector3> positions, int bonus) {
    // Held as a reference because the parent may be gone when the wait ends; the label then keeps
    // the parent it has.
    engine::Ref<engine::Transform> under(parent);
    if (returnTime > 0) co_yield engine::WaitForSeconds{returnTime};
    else co_yield nullptr;
    const engine::Vector3 at = ScoreInfo::GetComboPosition(positions) + engine::Vector3{0, 0, -55};
    if (auto* label = ZVPool::GetItem<BubbleComboScoreHandler>("BubbleComboScore")) {
        // Parenting comes before the world position is set, so the label ends at the computed
        // point whatever parent it gets.
        if (under) label->transform()->SetParent(under.get(), true);
        label->transform()->SetPosition(at);
        label->SetData(ComboText(bonus));
    }
}

void BubbleComboScoreHandler::SetData(const std::string& message) {
    if (text) text->text = message;
    DoDataExchange();
}

void BubbleComboScoreHandler::DoDataExchange() {
    if (text) text->color = {1, 1, 1, 1};
    FloatingText::Play(*this, FloatingText::FadeOut(text.get()), {0, 0.5f, -3}, "BubbleComboScoreHandler == null");
}

void BubbleComboScoreHandler::Reflect(engine::TypeBuilder<BubbleComboScoreHandler>& t) {
    t.Field("text", &BubbleComboScoreHandler::text);
}
