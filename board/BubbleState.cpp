/*
 * Turns a state into text by using its number as an index, so the names must stand in the enum's
 * order.
 */
#include "board/BubbleState.h"

#include <array>

namespace {

// Indexed by the state's value.
constexpr std::array<const char*, bubbleStateCount> stateNames{
    "Stay",      "Match",     "Lightning",      "Bomb",   "Rainbow",     "Drop",   "Spike",     "LightningMatch",
    "BombMatch", "RainbowMatch", "Copy",        "Cloud",  "Wood",        "Link",   "Unlink",    "Rocket",
    "RocketMatch", "WaterBomb", "WaterBombMatch", "Beachball", "Pinata", "Fly",
};

}  // namespace

std::string ToString(BubbleState state) {
    const auto v = static_cast<std::int32_t>(state);
    // Keeps a stray number from reading outside the table: 25 comes back as "25".
    if (v < 0 || v >= bubbleStateCount) return std::to_string(v);
    return stateNames[static_cast<std::size_t>(v)];
}

std::ostream& operator<<(std::ostream& os, BubbleState state) { return os << ToString(state); }
