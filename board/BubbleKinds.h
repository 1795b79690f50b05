#pragma once
// The kind classes the puzzle tests: pure functions of a stored kind value, true
// only for the members of their class and false for every other value.
#include "board/BubbleType.h"

class BubbleKinds {
public:
    // Carries a colour.
    static bool IsColorType(int type);
    // A match or a special bubble's area removes it.
    static bool IsDestroyType(int type);
    // A shot resting beside it sets it off whatever its colour.
    static bool IsMatchableWithoutColor(int type);
    // A shot resting beside it without making a match bursts.
    static bool IsAroundMatchBubble(int type);
    static bool IsSpecialBubble(int type);
    static bool IsCoverType(int type);
    static bool IsCreatorType(int type);
    // The kinds the charged boosters fire.
    static bool IsChargingBubble(int type);
    static bool IsItemBubble(int type);
    static bool IsRainbowBubble(int type) { return type == static_cast<int>(BubbleType::Rainbow); }
    static bool IsLightningBubble(int type) { return type == static_cast<int>(BubbleType::Lightning); }
    static bool IsBombBubble(int type) { return type == static_cast<int>(BubbleType::Bomb); }
    static bool IsRocketBubble(int type) { return type == static_cast<int>(BubbleType::Rocket); }

    static bool IsColorType(BubbleType type) { return IsColorType(static_cast<int>(type)); }
    static bool IsDestroyType(BubbleType type) { return IsDestroyType(static_cast<int>(type)); }
    static bool IsMatchableWithoutColor(BubbleType type) { return IsMatchableWithoutColor(static_cast<int>(type)); }
    static bool IsAroundMatchBubble(BubbleType type) { return IsAroundMatchBubble(static_cast<int>(type)); }
    static bool IsSpecialBubble(BubbleType type) { return IsSpecialBubble(static_cast<int>(type)); }
    static bool IsCoverType(BubbleType type) { return IsCoverType(static_cast<int>(type)); }
    static bool IsCreatorType(BubbleType type) { return IsCreatorType(static_cast<int>(type)); }
    static bool IsChargingBubble(BubbleType type) { return IsChargingBubble(static_cast<int>(type)); }
    static bool IsItemBubble(BubbleType type) { return IsItemBubble(static_cast<int>(type)); }
};
