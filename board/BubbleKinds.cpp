/*
 * Answers which classes a bubble kind belongs to, with one independent list of cases per class.
 * The lists overlap: Honey is coloured, destroyable and a cover, while Spike appears only among
 * the kinds that burst a shot beside them. Nothing is stored, so calls may come in any order. The
 * default branches keep the compiler quiet about a new kind, which stays outside every class until
 * it is added by hand.
 */
#include "board/BubbleKinds.h"

namespace {

// A stored value that is no member never matches a case, so every class answers false for it.
BubbleType Kind(int type) { return static_cast<BubbleType>(type); }

}  // namespace

// The match pop picks its burst by this list: a kind missing here gets burst 0 instead of a
// colour.
bool BubbleKinds::IsColorType(int type) {
    switch (Kind(type)) {
        case BubbleType::Normal: case BubbleType::Morph: case BubbleType::Fusion: case BubbleType::Honey:
        case BubbleType::GhostEnable: case BubbleType::GhostDisable: case BubbleType::Wing: case BubbleType::Bee:
        case BubbleType::Ladybird: case BubbleType::Event: case BubbleType::Plus: case BubbleType::Minus:
        case BubbleType::Paint: case BubbleType::RubberDuck:
            return true;
        default:
            return false;
    }
}

// Holds every coloured kind except GhostDisable. Of the frog pair only FrogOpen is in.
bool BubbleKinds::IsDestroyType(int type) {
    switch (Kind(type)) {
        case BubbleType::Normal: case BubbleType::Copy: case BubbleType::Morph: case BubbleType::Lightning:
        case BubbleType::Bomb: case BubbleType::Rainbow: case BubbleType::Cloud: case BubbleType::Wood:
        case BubbleType::Fusion: case BubbleType::Rocket: case BubbleType::Honey: case BubbleType::Beachball:
        case BubbleType::Pinata: case BubbleType::Rope: case BubbleType::FrogOpen: case BubbleType::Leaves:
        case BubbleType::GhostEnable: case BubbleType::WaterBomb: case BubbleType::Wing: case BubbleType::PlusTurn:
        case BubbleType::MinusTurn: case BubbleType::Bee: case BubbleType::Ladybird: case BubbleType::Waterballoon:
        case BubbleType::Event: case BubbleType::Plus: case BubbleType::Minus: case BubbleType::Paint:
        case BubbleType::RubberDuck: case BubbleType::Carrot:
            return true;
        default:
            return false;
    }
}

// No kind here is coloured, and each is also in IsDestroyType; a new entry should keep to both.
bool BubbleKinds::IsMatchableWithoutColor(int type) {
    switch (Kind(type)) {
        case BubbleType::Lightning: case BubbleType::Bomb: case BubbleType::Rainbow: case BubbleType::Cloud:
        case BubbleType::Wood: case BubbleType::Rocket: case BubbleType::Beachball: case BubbleType::Pinata:
        case BubbleType::WaterBomb: case BubbleType::PlusTurn: case BubbleType::MinusTurn:
        case BubbleType::Waterballoon:
            return true;
        default:
            return false;
    }
}

// Wood, Beachball and Pinata are also matchable without colour, so a caller testing both classes
// must choose which comes first. SpikeDisable is left out, unlike SpikeEnable.
bool BubbleKinds::IsAroundMatchBubble(int type) {
    switch (Kind(type)) {
        case BubbleType::Spike: case BubbleType::Wood: case BubbleType::Beachball: case BubbleType::Pinata:
        case BubbleType::SpikeEnable:
            return true;
        default:
            return false;
    }
}

bool BubbleKinds::IsSpecialBubble(int type) {
    switch (Kind(type)) {
        case BubbleType::Lightning: case BubbleType::Bomb: case BubbleType::Rocket: case BubbleType::WaterBomb:
            return true;
        default:
            return false;
    }
}

bool BubbleKinds::IsCoverType(int type) {
    switch (Kind(type)) {
        case BubbleType::Honey: case BubbleType::Rope: case BubbleType::FrogOpen: case BubbleType::FrogClose:
        case BubbleType::Leaves: case BubbleType::Wing:
            return true;
        default:
            return false;
    }
}

bool BubbleKinds::IsCreatorType(int type) {
    return Kind(type) == BubbleType::Bee || Kind(type) == BubbleType::Ladybird;
}

bool BubbleKinds::IsChargingBubble(int type) { return Kind(type) == BubbleType::Bomb || Kind(type) == BubbleType::Rocket; }

// Lightning is also a special bubble; Rainbow is not.
bool BubbleKinds::IsItemBubble(int type) {
    return Kind(type) == BubbleType::Rainbow || Kind(type) == BubbleType::Lightning;
}
