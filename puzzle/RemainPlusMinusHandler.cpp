/*
 * Fills a label with a signed, coloured count and plays it as a fading, rising text; the object is
 * destroyed once it is disabled.
 */
#include "puzzle/RemainPlusMinusHandler.h"

#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "puzzle/FloatingText.h"

ENGINE_REGISTER(RemainPlusMinusHandler, ZVRecycler, "RemainPlusMinusHandler")

std::string RemainPlusMinusHandler::TextFor(int count) {
    // Through 64 bits: the absolute value of the smallest int does not fit in an int.
    return (count < 0 ? "- " : "+ ") + std::to_string(std::llabs(static_cast<long long>(count)));
}

// Zero counts as a gain, so it shows as "+ 0" in green.
engine::Color RemainPlusMinusHandler::ColorFor(int count) {
    return count < 0 ? engine::Color{1, 41 / 255.0f, 32 / 255.0f, 1} : engine::Color{0, 1, 69 / 255.0f, 1};
}

// Text and colour are set before the animation starts.
void RemainPlusMinusHandler::SetData(int count) {
    if (text) {
        text->text = TextFor(count);
        text->color = ColorFor(count);
    }
    DoDataExchange();
}

void RemainPlusMinusHandler::DoDataExchange() {
    FloatingText::Play(*this, FloatingText::FadeOut(text.get()), {0, 0.5f, 0}, "RemainPlusMinusHandler  == null");
}

// Destruction can itself disable the object, so the check avoids asking for it twice.
void RemainPlusMinusHandler::OnDisable() {
    if (!gameObject()->IsDestroying()) engine::Destroy(gameObject());
}

void RemainPlusMinusHandler::Reflect(engine::TypeBuilder<RemainPlusMinusHandler>& t) {
    t.Field("text", &RemainPlusMinusHandler::text);
}
