#pragma once
// The fixed points of one bubble of each kind when it pops (matchScore) and when it
// falls (dropScore). A value of 0 shows no score label and adds nothing.
#include <array>
#include <optional>
#include <utility>

#include "board/BubbleType.h"

// A kind -> points table with one row per kind. Indexing with a number that is no
// kind logs an error and gives 0 points.
class BubbleScoreTable {
public:
    using Row = std::pair<BubbleType, int>;
    using Rows = std::array<Row, allBubbleTypes.size()>;

    constexpr explicit BubbleScoreTable(const Rows& rows_) : rows(rows_) {}

    int operator[](int type) const;
    int operator[](BubbleType type) const { return (*this)[static_cast<int>(type)]; }
    std::optional<int> Find(int type) const;

private:
    Rows rows;
};

class BubbleScore {
public:
    BubbleScore() = default;

    static const BubbleScoreTable matchScore;
    static const BubbleScoreTable dropScore;
};
