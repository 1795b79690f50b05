#include "puzzle/RemainPlusMinusHandler.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"

ENGINE_REGISTER(RemainPlusMinusHandler, ZVRecycler, "RemainPlusMinusHandler")

std::string RemainPlusMinusHandler::TextFor(int count) {
    return (count < 0 ? "- " : "+ ") + std::to_string(std::abs(count));
}

engine::Color RemainPlusMinusHandler::ColorFor(int count) {
    return count < 0 ? engine::Color{1, 41 / 255.0f, 32 / 255.0f, 1} : engine::Color{0, 1, 69 / 255.0f, 1};
}

void RemainPlusMinusHandler::SetData(int count) {
    if (text) {
        text->text = TextFor(count);
        text->color = ColorFor(count);
    }
    DoDataExchange();
}

void RemainPlusMinusHandler::DoDataExchange() {
    engine::Transform* t = transform();
    t->SetLocalScale({0.5f, 0.5f, 0.5f});
    const engine::Vector3 risen = t->position() + engine::Vector3{0, 0.5f, 0};
    auto sequence = engine::Tween::Sequence();
    sequence.Insert(0, engine::Tween::Scale(t, {1.2f, 1.2f, 1.2f}, 0.15f).SetEase(engine::Ease::OutBack))
        .Insert(0.15f, engine::Tween::Scale(t, {1, 1, 1}, 0.15f))
        .Insert(0.3f, engine::Tween::Move(t, risen, 0.3f));
    if (text) {
        sequence.Insert(0.3f, engine::Tween::Fade(text.get(), 0.0f, 0.3f));
    }
    engine::Ref<engine::GameObject> self(gameObject());
    sequence.OnComplete([self] {
        Zorvane::Diagnostics::Debugger::Assert(static_cast<bool>(self), "RemainPlusMinusHandler  == null");
        if (self) engine::Destroy(self.get());
    }).Play();
}

void RemainPlusMinusHandler::Reflect(engine::TypeBuilder<RemainPlusMinusHandler>& t) {
    t.Field("text", &RemainPlusMinusHandler::text);
}
