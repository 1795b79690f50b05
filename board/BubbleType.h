#pragma once
// The kinds of bubbles, covers and creators, stored as the integer `t` of every
// placement record. Values not listed (6, 28, 29, ...) are no kind.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

enum class BubbleType : std::int32_t {
    Normal = 0,
    Lego = 1,
    Copy = 2,
    Spike = 3,
    Morph = 4,
    Lightning = 5,
    Bomb = 7,
    Rainbow = 8,
    Cloud = 9,
    Wood = 10,
    Fusion = 11,
    Rocket = 12,
    Honey = 13,
    Beachball = 14,
    Pinata = 15,
    Rope = 16,
    FrogOpen = 17,
    FrogClose = 18,
    Leaves = 19,
    GhostEnable = 20,
    GhostDisable = 21,
    WaterBomb = 22,
    Wing = 23,
    PlusTurn = 24,
    MinusTurn = 25,
    Bee = 26,
    Ladybird = 27,
    SpikeEnable = 30,
    SpikeDisable = 31,
    Waterballoon = 32,
    Event = 50,
    Plus = 60,
    Minus = 61,
    Paint = 62,
    RubberDuck = 1000,
    Wolf = 1100,
    WolfNeighbor = 1101,
    Carrot = 1200,
    Spinner = 1300,
};

// Every member, in value order.
inline constexpr std::array<BubbleType, 39> allBubbleTypes{
    BubbleType::Normal,       BubbleType::Lego,         BubbleType::Copy,        BubbleType::Spike,
    BubbleType::Morph,        BubbleType::Lightning,    BubbleType::Bomb,        BubbleType::Rainbow,
    BubbleType::Cloud,        BubbleType::Wood,         BubbleType::Fusion,      BubbleType::Rocket,
    BubbleType::Honey,        BubbleType::Beachball,    BubbleType::Pinata,      BubbleType::Rope,
    BubbleType::FrogOpen,     BubbleType::FrogClose,    BubbleType::Leaves,      BubbleType::GhostEnable,
    BubbleType::GhostDisable, BubbleType::WaterBomb,    BubbleType::Wing,        BubbleType::PlusTurn,
    BubbleType::MinusTurn,    BubbleType::Bee,          BubbleType::Ladybird,    BubbleType::SpikeEnable,
    BubbleType::SpikeDisable, BubbleType::Waterballoon, BubbleType::Event,       BubbleType::Plus,
    BubbleType::Minus,        BubbleType::Paint,        BubbleType::RubberDuck,  BubbleType::Wolf,
    BubbleType::WolfNeighbor, BubbleType::Carrot,       BubbleType::Spinner,
};

// Whether a stored integer names a member.
bool IsBubbleType(int value);
// The member name ("Normal", "RubberDuck"); the decimal value for a number that is no member.
std::string ToString(BubbleType type);
std::ostream& operator<<(std::ostream& os, BubbleType type);
