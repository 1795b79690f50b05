/*
 * Translates between a record's integer colour code and the one or two colours it carries, and
 * answers matches against it. It keeps no state; double codes are split by digit, so 31 has lower
 * colour 1 and higher colour 3.
 */
#include "board/BubbleColor.h"

#include <algorithm>
#include <array>

#include "board/BubbleType.h"
#include "framework/Debugger.h"

namespace {

constexpr std::array<const char*, bubbleColorCount> colorNames{"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};

bool IsNormal(int type) { return type == static_cast<int>(BubbleType::Normal); }

}  // namespace

std::string ToString(BubbleColor color) {
    const auto v = static_cast<std::int32_t>(color);
    if (!ColorCode::IsColor(v)) return std::to_string(v);
    return colorNames[static_cast<std::size_t>(v)];
}

std::ostream& operator<<(std::ostream& os, BubbleColor color) { return os << ToString(color); }

ColorCode::Reading ColorCode::Read(int c) {
    if (c == Random) return {Form::Random, -1, -1};
    if (IsColor(c)) return {Form::Single, c, -1};
    if (c >= 10 && c <= 98) {
        const int lower = Lower(c), higher = Higher(c);
        // 33 repeats a colour and 27 has a 7 that is no colour, so both end as Invalid.
        if (IsColor(lower) && IsColor(higher) && lower != higher) return {Form::Double, lower, higher};
    }
    return {};
}

bool ColorCode::IsTwoColor(int type, int c) { return IsNormal(type) && c > 9; }

int ColorCode::Make(int a, int b) {
    if (!IsColor(a) || !IsColor(b)) {
        Zorvane::Diagnostics::Debugger::LogError("No two-colour code of colours " + std::to_string(a) + " and " +
                                                 std::to_string(b));
        return a;
    }
    if (a == b) return a;
    return std::min(a, b) + 10 * std::max(a, b);
}

int ColorCode::RemoveHalf(int c, int m) {
    if (Read(c).form != Form::Double) return c;
    // From 31, popping 3 leaves 1 and popping 1 leaves 3.
    return m == Higher(c) ? Lower(c) : Higher(c);
}

bool ColorCode::IsMatchColor(int type, int c, int m) {
    // Only a Normal code from 10 up is split into halves; other kinds compare their code whole.
    if (!IsNormal(type) || c < 10) return c == m;
    return m == Higher(c) || m == Lower(c);
}
