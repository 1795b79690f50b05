#pragma once
// The transient states of a bubble on the board or in the shooter queue.
#include <cstdint>
#include <ostream>
#include <string>

enum class BubbleState : std::int32_t {
    Stay = 0,
    Match = 1,  // a two-colour bubble reached through both of its colours
    Lightning = 2,
    Bomb = 3,
    Rainbow = 4,
    Drop = 5,
    Spike = 6,  // a shot that bursts beside a spike-like bubble without a match
    LightningMatch = 7,
    BombMatch = 8,
    RainbowMatch = 9,
    Copy = 10,  // set-up argument only: shows a copy bubble's crack
    Cloud = 11,
    Wood = 12,  // set-up argument only: shows a wood hit
    Link = 13,    // held, during the search for unheld bubbles only
    Unlink = 14,  // not yet found held, during that search only
    Rocket = 15,
    RocketMatch = 16,
    WaterBomb = 17,
    WaterBombMatch = 18,
    Beachball = 19,
    Pinata = 20,  // set-up argument only: shows a piñata hit
    Fly = 21,
};

inline constexpr int bubbleStateCount = 22;

// The member name; the decimal value for a number that is no member.
std::string ToString(BubbleState state);
std::ostream& operator<<(std::ostream& os, BubbleState state);
