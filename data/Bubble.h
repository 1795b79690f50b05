#pragma once
// One placement on the grid: a bubble, cover or creator of a level, and the record
// every board piece carries.

template <typename T>
class JsonMembers;

namespace Data {

struct Bubble {
    int x = 0;  // column
    int y = 0;  // row
    int c = 0;  // colour code (meaning depends on the kind)
    int t = 0;  // kind, a BubbleType value

    bool operator==(const Bubble&) const = default;

    static void DescribeJson(JsonMembers<Bubble>& m);
};

}  // namespace Data
