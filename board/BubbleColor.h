#pragma once
// The six bubble colours, and the colour code `c` of a placement record, whose
// meaning depends on the kind: one colour 0-5; for a Normal bubble two different
// colours as lower + 10 x higher; 99 for a colour the board picks when it builds the
// level; for crates and piñatas the hits left minus one.
#include <cstdint>
#include <ostream>
#include <string>

enum class BubbleColor : std::int32_t { Red = 0, Green = 1, Blue = 2, Yellow = 3, Purple = 4, Orange = 5 };

inline constexpr int bubbleColorCount = 6;

// The member name; the decimal value for a number that is no colour.
std::string ToString(BubbleColor color);
std::ostream& operator<<(std::ostream& os, BubbleColor color);

class ColorCode {
public:
    static constexpr int Random = 99;

    enum class Form { Random, Single, Double, Invalid };

    // A colour code read as a Normal bubble's: 99, one colour 0-5, two different colours
    // whose digits are both 0-5, or none of these (no look; set-up reports it).
    struct Reading {
        Form form = Form::Invalid;
        int lower = -1;   // the colour of a single code, the units digit of a double one
        int higher = -1;  // the tens digit of a double code, else -1
        bool operator==(const Reading&) const = default;
    };
    static Reading Read(int c);

    static bool IsColor(int c) { return c >= 0 && c < bubbleColorCount; }
    // Two-colour codes are from 10 up; a code of 99 is not yet a colour at all.
    static int Lower(int c) { return c % 10; }
    static int Higher(int c) { return c / 10; }
    // A bubble counts as two-colour: kind Normal with a code above 9.
    static bool IsTwoColor(int type, int c);
    // A bubble's matchedColor at set-up: the code itself up to 9, else -1.
    static int MatchedColor(int c) { return c <= 9 ? c : -1; }

    // min(a, b) + 10 x max(a, b). The same colour twice gives that one colour, and a value
    // outside 0-5 is refused (logged) and a is kept: neither can be read back as two colours.
    static int Make(int a, int b);
    // What a two-colour bubble keeps when the half of colour m pops; any other code
    // (one colour, 99, digits that are no colours) is left as it is.
    static int RemoveHalf(int c, int m);
    // Whether a bubble of kind type and code c answers a match of colour m.
    static bool IsMatchColor(int type, int c, int m);
};
