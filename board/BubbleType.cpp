/*
 * Gives bubble kinds their names and tells whether a raw number is a kind at all. Both answers
 * rest on one switch: a number without a case yields null, which IsBubbleType reads as no kind and
 * ToString turns into digits. A new kind therefore needs its case here, or it is refused as
 * unknown and prints as a number.
 */
#include "board/BubbleType.h"

namespace {

// The switch has no default, so a compiler that warns about unhandled enum members can point out a
// forgotten one. The names are literals, so the returned pointer stays valid.
const char* MemberName(BubbleType type) {
    switch (type) {
        case BubbleType::Normal: return "Normal";
        case BubbleType::Lego: return "Lego";
        case BubbleType::Copy: return "Copy";
        case BubbleType::Spike: return "Spike";
        case BubbleType::Morph: return "Morph";
        case BubbleType::Lightning: return "Lightning";
        case BubbleType::Bomb: return "Bomb";
        case BubbleType::Rainbow: return "Rainbow";
        case BubbleType::Cloud: return "Cloud";
        case BubbleType::Wood: return "Wood";
        case BubbleType::Fusion: return "Fusion";
        case BubbleType::Rocket: return "Rocket";
        case BubbleType::Honey: return "Honey";
        case BubbleType::Beachball: return "Beachball";
        case BubbleType::Pinata: return "Pinata";
        case BubbleType::Rope: return "Rope";
        case BubbleType::FrogOpen: return "FrogOpen";
        case BubbleType::FrogClose: return "FrogClose";
        case BubbleType::Leaves: return "Leaves";
        case BubbleType::GhostEnable: return "GhostEnable";
        case BubbleType::GhostDisable: return "GhostDisable";
        case BubbleType::WaterBomb: return "WaterBomb";
        case BubbleType::Wing: return "Wing";
        case BubbleType::PlusTurn: return "PlusTurn";
        case BubbleType::MinusTurn: return "MinusTurn";
        case BubbleType::Bee: return "Bee";
        case BubbleType::Ladybird: return "Ladybird";
        case BubbleType::SpikeEnable: return "SpikeEnable";
        case BubbleType::SpikeDisable: return "SpikeDisable";
        case BubbleType::Waterballoon: return "Waterballoon";
        case BubbleType::Event: return "Event";
        case BubbleType::Plus: return "Plus";
        case BubbleType::Minus: return "Minus";
        case BubbleType::Paint: return "Paint";
        case BubbleType::RubberDuck: return "RubberDuck";
        case BubbleType::Wolf: return "Wolf";
        case BubbleType::WolfNeighbor: return "WolfNeighbor";
        case BubbleType::Carrot: return "Carrot";
        case BubbleType::Spinner: return "Spinner";
    }
    return nullptr;
}

}  // namespace

// Asks the switch instead of testing a range, so gaps in the numbering would be handled too.
bool IsBubbleType(int value) { return MemberName(static_cast<BubbleType>(value)) != nullptr; }

std::string ToString(BubbleType type) {
    const char* name = MemberName(type);
    // The null test must come first, as a string cannot be built from a null pointer.
    return name ? name : std::to_string(static_cast<std::int32_t>(type));
}

std::ostream& operator<<(std::ostream& os, BubbleType type) { return os << ToString(type); }
