/*
 * SetData picks the sprite for the bubble type, resets its tint and hands the mark to
 * FloatingText, which plays the rise and fade.
 */
#include "puzzle/PlusMinusHandler.h"

#include "engine/core/GameObject.h"
#include "puzzle/FloatingText.h"

ENGINE_REGISTER(PlusMinusHandler, ZVRecycler, "PlusMinusHandler")

std::string PlusMinusHandler::SpriteFor(BubbleType type) {
    switch (type) {
        case BubbleType::PlusTurn: return "text_plus1";
        case BubbleType::Plus: return "bbl_plus_2";
        case BubbleType::Minus: return "bbl_minus_2";
        // Shared by each type not named above.
        default: return "text_minus1";
    }
}

void PlusMinusHandler::SetData(BubbleType type) {
    if (sprite) {
        sprite->SetSprite(SpriteFor(type));
        sprite->color = {1, 1, 1, 1};
    }
    DoDataExchange();
}

void PlusMinusHandler::DoDataExchange() {
    FloatingText::Play(*this, FloatingText::FadeOut(sprite.get()), {0, 0.5f, 0}, "PlusMinusHandler  == null");
}

void PlusMinusHandler::OnDisable() {
    // Disabling can also be part of a destruction already under way, which must not be asked for
    // twice.
    if (!gameObject()->IsDestroying()) engine::Destroy(gameObject());
}

void PlusMinusHandler::Reflect(engine::TypeBuilder<PlusMinusHandler>& t) {
    t.Field("sprite", &PlusMinusHandler::sprite);
}
