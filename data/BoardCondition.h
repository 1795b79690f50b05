#pragma once
// A level's rules: its palette, scripted first shots, star thresholds and moves.
#include <vector>

template <typename T>
class JsonMembers;

namespace Data {

struct BoardCondition {
    std::vector<int> color;       // palette: colour codes that random bubbles and shots take
    std::vector<int> startColor;  // colours of the first shots, in order
    std::vector<int> starScore;   // scores of one, two and three stars
    int moveCount = 40;

    bool operator==(const BoardCondition&) const = default;

    static void DescribeJson(JsonMembers<BoardCondition>& m);
};

}  // namespace Data
