#pragma once
// Whether a bubble piece is drawn as a player would see it: shown, with the sprite of
// the colour its record holds.
#include <gtest/gtest.h>

#include <string>

#include "board/BubbleHandler.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace testing_support {

inline ::testing::AssertionResult ShowsItsColour(const BubbleHandler* piece) {
    if (!piece) return ::testing::AssertionFailure() << "no piece";
    if (!piece->gameObject()->activeInHierarchy()) return ::testing::AssertionFailure() << "hidden";
    if (!piece->sprite || !piece->sprite->enabled()) return ::testing::AssertionFailure() << "drawn without its sprite";
    const std::string expected = BubbleHandler::ColorSprite(piece->ColorCodeOf());
    if (piece->sprite->sprite != expected)
        return ::testing::AssertionFailure() << "shows " << piece->sprite->sprite << ", not " << expected;
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
