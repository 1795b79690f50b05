#pragma once
// The four items of the item bar. The play screen names an item by this number (the item
// store is told which one to offer); the puzzle knows an armed item by its bubble kind.
#include <cstdint>
#include <optional>
#include <string>

#include "board/BubbleType.h"

enum class BubbleItems : std::int32_t { None = 0, Rainbow = 1, Bomb = 2, Lightning = 3, Rocket = 5 };

namespace bubble_items {

// The bubble kind of an item; none for None or a number that names no item.
inline std::optional<BubbleType> KindOf(BubbleItems item) {
    switch (item) {
        case BubbleItems::Rainbow: return BubbleType::Rainbow;
        case BubbleItems::Bomb: return BubbleType::Bomb;
        case BubbleItems::Lightning: return BubbleType::Lightning;
        case BubbleItems::Rocket: return BubbleType::Rocket;
        default: return std::nullopt;
    }
}

// The item a bubble kind stands for; None for kinds that are no item.
inline BubbleItems ItemOf(BubbleType kind) {
    switch (kind) {
        case BubbleType::Rainbow: return BubbleItems::Rainbow;
        case BubbleType::Bomb: return BubbleItems::Bomb;
        case BubbleType::Lightning: return BubbleItems::Lightning;
        case BubbleType::Rocket: return BubbleItems::Rocket;
        default: return BubbleItems::None;
    }
}

// The wallet's id of an item; empty for None.
inline std::string WalletId(BubbleItems item) {
    switch (item) {
        case BubbleItems::Rainbow: return "rainbow";
        case BubbleItems::Bomb: return "bomb";
        case BubbleItems::Lightning: return "lightning";
        case BubbleItems::Rocket: return "rocket";
        default: return "";
    }
}

}  // namespace bubble_items
