/*
 * Holds the points of each bubble kind in one list, with the match and drop values side by side,
 * and splits it at compile time into two lookup tables. Indexing a table goes through Find and
 * turns a miss into a logged 0.
 */
#include "board/BubbleScore.h"

#include <string>

#include "framework/Debugger.h"

namespace {

struct ScoreRow {
    BubbleType type;
    int match;
    int drop;
};

// The size follows allBubbleTypes, so a surplus row fails to compile. A missing one does not: the
// array's tail is filled with zeros and that kind's lookup misses.
constexpr std::array<ScoreRow, allBubbleTypes.size()> scoreRows{{
    {BubbleType::Normal, 10, 20},       {BubbleType::Lego, 0, 50},          {BubbleType::Copy, 10, 50},
    {BubbleType::Spike, 0, 50},         {BubbleType::Morph, 10, 20},        {BubbleType::Lightning, 10, 20},
    {BubbleType::Bomb, 10, 20},         {BubbleType::Rainbow, 10, 20},      {BubbleType::Cloud, 50, 10},
    {BubbleType::Wood, 10, 50},         {BubbleType::Fusion, 10, 20},       {BubbleType::Rocket, 10, 20},
    {BubbleType::Honey, 0, 0},          {BubbleType::Beachball, 10, 20},    {BubbleType::Pinata, 10, 20},
    {BubbleType::Rope, 0, 0},           {BubbleType::FrogOpen, 0, 0},       {BubbleType::FrogClose, 0, 0},
    {BubbleType::Leaves, 0, 0},         {BubbleType::GhostEnable, 50, 50},  {BubbleType::GhostDisable, 50, 50},
    {BubbleType::WaterBomb, 10, 20},    {BubbleType::Wing, 0, 0},           {BubbleType::PlusTurn, 10, 20},
    {BubbleType::MinusTurn, 10, 20},    {BubbleType::Bee, 0, 0},            {BubbleType::Ladybird, 0, 0},
    {BubbleType::SpikeEnable, 50, 50},  {BubbleType::SpikeDisable, 50, 50}, {BubbleType::Waterballoon, 10, 20},
    {BubbleType::Event, 10, 20},        {BubbleType::Plus, 10, 20},         {BubbleType::Minus, 10, 20},
    {BubbleType::Paint, 10, 50},        {BubbleType::RubberDuck, 50, 100},  {BubbleType::Wolf, 500, 500},
    {BubbleType::WolfNeighbor, 0, 0},   {BubbleType::Carrot, 510, 50},      {BubbleType::Spinner, 500, 500},
}};

// The member pointer picks the column: for Cloud, match gives 50 and drop gives 10.
template <int ScoreRow::*column>
constexpr BubbleScoreTable::Rows Column() {
    BubbleScoreTable::Rows rows{};
    for (std::size_t i = 0; i < scoreRows.size(); ++i) rows[i] = {scoreRows[i].type, scoreRows[i].*column};
    return rows;
}

}  // namespace

// Constant-initialised, so a lookup from another file's static set-up finds them filled.
constinit const BubbleScoreTable BubbleScore::matchScore{Column<&ScoreRow::match>()};
constinit const BubbleScoreTable BubbleScore::dropScore{Column<&ScoreRow::drop>()};

// Compares values row by row, so the rows may stand in any order. An empty result means no row,
// which differs from a real 0 such as Honey's.
std::optional<int> BubbleScoreTable::Find(int type) const {
    for (const Row& row : rows)
        if (static_cast<int>(row.first) == type) return row.second;
    return std::nullopt;
}

int BubbleScoreTable::operator[](int type) const {
    if (auto points = Find(type)) return *points;
    Zorvane::Diagnostics::Debugger::LogError("No score for bubble kind " + std::to_string(type));
    return 0;
}
