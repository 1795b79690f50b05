#include "puzzle/BubbleScoreHandler.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER(BubbleScoreHandler, ZVRecycler, "BubbleScoreHandler")

void BubbleScoreHandler::SetData(const std::string& message) {
    if (text) text->text = message;
    DoDataExchange();
}

void BubbleScoreHandler::DoDataExchange() {
    if (text) text->color = {1, 1, 1, 1};
    engine::Transform* t = transform();
    t->SetLocalScale({0.5f, 0.5f, 0.5f});
    const engine::Vector3 risen = t->position() + engine::Vector3{0, 0.5f, 0};
    seqId = engine::TweenId("BubbleScore" + std::to_string(GetInstanceID()));
    hasSequence = true;
    auto sequence = engine::Tween::Sequence();
    sequence.Insert(0, engine::Tween::Scale(t, {1.2f, 1.2f, 1.2f}, 0.15f).SetEase(engine::Ease::OutBack))
        .Insert(0.15f, engine::Tween::Scale(t, {1, 1, 1}, 0.15f))
        .Insert(0.3f, engine::Tween::Move(t, risen, 0.3f));
    if (text) sequence.Insert(0.3f, engine::Tween::Fade(text.get(), 0.0f, 0.3f));
    engine::Ref<engine::GameObject> self(gameObject());
    sequence.SetId(seqId)
        .OnComplete([this, self] {
            hasSequence = false;
            if (self) engine::Destroy(self.get());
        })
        .Play();
}

void BubbleScoreHandler::OnDisable() {
    if (hasSequence) engine::Tween::Kill(seqId);
    hasSequence = false;
}

void BubbleScoreHandler::Reflect(engine::TypeBuilder<BubbleScoreHandler>& t) {
    t.Field("text", &BubbleScoreHandler::text);
}
