/*
 * Shows points on a pooled label in two ways: a floating score through SetData, or a fading quest
 * number through ShowQuestPoint. Both stop the running sequence before starting another, so seq
 * holds at most one. Completion empties seq again, and disabling the label kills the sequence and
 * destroys the object.
 */
#include "puzzle/BubbleScoreHandler.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/ZVPool.h"
#include "puzzle/FloatingText.h"

ENGINE_REGISTER(BubbleScoreHandler, ZVRecycler, "BubbleScoreHandler")

void BubbleScoreHandler::SetData(const std::string& message) {
    if (text) text->text = message;
    DoDataExchange();
}

void BubbleScoreHandler::DoDataExchange() {
    StopSequence();
    if (text) text->color = {1, 1, 1, 1};
    // The callback can run after the label is gone, so it tests a reference instead of using this.
    engine::Ref<BubbleScoreHandler> self(this);
    seq = FloatingText::Play(*this, FloatingText::FadeOut(text.get()), {0, 0.5f, 0}, "", [self] {
        if (self) self->seq = {};
    });
}

void BubbleScoreHandler::ShowQuestPoint(int point, const std::string& format, engine::Color color) {
    StopSequence();
    if (text) {
        text->color = color;
        try {
            // The format is known only at run time, so fmt checks it here and throws when it does
            // not fit an integer.
            text->text = fmt::format(fmt::runtime(format), point);
        } catch (const fmt::format_error&) {
            text->text = std::to_string(point);
        }
    }
    transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    auto sequence = engine::Tween::Sequence();
    if (text) sequence.Append(engine::Tween::Color(text.get(), engine::Color{color.r, color.g, color.b, 0}, 1.0f));
    else sequence.AppendInterval(1.0f);
    engine::Ref<BubbleScoreHandler> self(this);
    seq = sequence
              .OnComplete([self] {
                  if (!self) return;
                  self->seq = {};
                  ZVPool::Abandon(self->gameObject());
              })
              .Play();
}

void BubbleScoreHandler::StopSequence() {
    // seq is emptied before the kill, so nothing that runs during the kill finds the old sequence
    // there.
    engine::Sequence running = seq;
    seq = {};
    if (running.IsActive()) running.Kill();
}

void BubbleScoreHandler::OnDisable() {
    StopSequence();
    if (!gameObject()->IsDestroying()) engine::Destroy(gameObject());
}

void BubbleScoreHandler::Reflect(engine::TypeBuilder<BubbleScoreHandler>& t) {
    t.Field("text", &BubbleScoreHandler::text);
}
