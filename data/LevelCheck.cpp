/*
 * Judges an authored level against the rules of the board and repairs part of what breaks them.
 * Problems reads the level and returns one sentence per broken rule, an empty list meaning none
 * was found; Sanitize edits the level in place and returns what it changed. Both rest on the same
 * tests for kind, cell and colour, so a rule changed there changes both. Sanitize covers fewer
 * rules than Problems, so a sanitized level can still have problems to report.
 */
#include "data/LevelCheck.h"

#include "board/HexNeighbors.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace Data {

namespace {

// Kind values of the board (BubbleType) that the data layer has to know.
constexpr int kNormal = 0, kLego = 1, kCopy = 2, kSpike = 3, kMorph = 4, kLightning = 5, kBomb = 7, kRainbow = 8,
              kCloud = 9, kWood = 10, kFusion = 11, kRocket = 12, kHoney = 13, kBeachball = 14, kPinata = 15,
              kRope = 16, kFrogOpen = 17, kFrogClose = 18, kLeaves = 19, kGhostEnable = 20, kGhostDisable = 21,
              kWaterBomb = 22, kWing = 23, kPlusTurn = 24, kMinusTurn = 25, kBee = 26, kLadybird = 27,
              kSpikeEnable = 30, kSpikeDisable = 31, kWaterballoon = 32, kPlus = 60, kMinus = 61, kPaint = 62,
              kRubberDuck = 1000, kCarrot = 1200, kSpinner = 1300;

// The shift moves a rotating board's negative cells to 0 and above. It must stay even, or odd and
// even rows would swap and the row widths with them.
constexpr int kSpinnerShift = 4;
constexpr int kBoardWidth = 11;
constexpr int kSpinnerWidth = 19;
constexpr int kLayerHeight = 100;
// Lies just above the 10 to 98 range of the two-colour codes, so the two cannot be confused.
constexpr int kRandomColor = 99;

// The bubble, cover and creator kinds are disjoint, and together they take in the constants above.
// A new kind has to join one of the three tests; otherwise Problems reports it and Sanitize drops
// it.
const std::set<int>& BubbleKinds() {
    static const std::set<int> kinds = {kNormal,     kLego,        kCopy,         kSpike,     kMorph,      kLightning,
                                        kBomb,       kRainbow,     kCloud,        kWood,      kFusion,     kRocket,
                                        kBeachball,  kPinata,      kGhostEnable,  kGhostDisable, kWaterBomb, kPlusTurn,
                                        kMinusTurn,  kSpikeEnable, kSpikeDisable, kWaterballoon, kPlus,    kMinus,
                                        kPaint,      kRubberDuck,  kCarrot,       kSpinner};
    return kinds;
}

// Kinds that count as colour bubbles when Problems looks for something to pop on a pop-all level.
bool IsColorKind(int t) {
    switch (t) {
        case kNormal: case kMorph: case kFusion: case kGhostEnable: case kGhostDisable: case kPlus: case kMinus:
        case kPaint: case kRubberDuck:
            return true;
        default:
            return false;
    }
}

bool IsColor(int c) { return c >= 0 && c <= 5; }

// Whether c is a colour code the kind can show.
bool IsValidCode(int t, int c) {
    switch (t) {
        case kNormal:
            if (IsColor(c) || c == kRandomColor) return true;
            // A two-colour code holds the higher colour in the tens and the lower in the ones: 31
            // is colours 3 and 1, while 13 and 33 are refused.
            return c >= 10 && c <= 98 && IsColor(c % 10) && IsColor(c / 10) && c % 10 < c / 10;
        case kMorph: case kPlus: case kMinus: case kPaint: case kGhostEnable: case kGhostDisable:
            return IsColor(c) || c == kRandomColor;
        case kRubberDuck: return (c >= 0 && c <= 4) || c == kRandomColor;
        case kWood: return c >= 0 && c <= 2;
        case kPinata: return c == 0 || c == 1;
        case kFusion: return c == kRandomColor;
        default: return c == 0;
    }
}

std::string Cell(const Bubble& b) { return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")"; }

std::string Describe(const Bubble& b) { return "kind " + std::to_string(b.t) + " at " + Cell(b); }

// A cell in the shifted frame: wide enough that shifting any authored cell, or
// stepping to its neighbours, cannot overflow.
using FrameCell = std::pair<long long, long long>;

std::vector<FrameCell> Neighbors(long long x, long long y, int width) {
    std::vector<FrameCell> cells;
    ForEachHexNeighbor<long long>(x, y, width, [&](long long nx, long long ny) { cells.emplace_back(nx, ny); });
    return cells;
}

// Cells of bubbles that nothing holds when the board is built: not linked to the top
// row (or the centre of a rotating board), a cloud, or a bubble under a rope.
std::vector<std::pair<int, int>> UnheldCells(const Level& level) {
    // Works as a flood fill: anchored cells go in first, then each held cell passes its hold on to
    // occupied neighbours. What is never reached hangs from nothing.
    const int shift = level.isSpinner ? kSpinnerShift : 0;
    const int width = level.isSpinner ? kSpinnerWidth : kBoardWidth;
    std::map<FrameCell, int> kinds;
    for (const auto& b : level.bubbles) kinds[{static_cast<long long>(b.x) + shift, static_cast<long long>(b.y) + shift}] = b.t;
    std::set<FrameCell> ropes;
    for (const auto& c : level.covers) {
        if (c.t == kRope) ropes.insert({static_cast<long long>(c.x) + shift, static_cast<long long>(c.y) + shift});
    }
    std::vector<FrameCell> open;
    std::set<FrameCell> held;
    for (const auto& [cell, t] : kinds) {
        // Row 0 holds bubbles only on a board that does not turn; a rotating board has to hang
        // from its spinner, a cloud or a roped bubble.
        bool anchor = t == kCloud || t == kSpinner || ropes.count(cell) > 0 || (!level.isSpinner && cell.second == 0);
        if (anchor && held.insert(cell).second) open.push_back(cell);
    }
    while (!open.empty()) {
        auto [x, y] = open.back();
        open.pop_back();
        for (const auto& next : Neighbors(x, y, width)) {
            // Inserting into held before pushing means a cell is queued at most once, which ends
            // the loop even though neighbours lead back to each other.
            if (kinds.count(next) && held.insert(next).second) open.push_back(next);
        }
    }
    std::vector<std::pair<int, int>> unheld;
    for (const auto& [cell, t] : kinds) {
        // Undoing the shift gives back the authored coordinates, so the narrowing to int loses
        // nothing.
        if (!held.count(cell)) unheld.emplace_back(static_cast<int>(cell.first - shift), static_cast<int>(cell.second - shift));
    }
    return unheld;
}

// Board colours as the editor counts them: one-colour codes, the higher half of a
// two-colour code, ducks and ghosts; random codes add nothing.
std::vector<int> BoardColors(const Level& level) {
    std::vector<int> colors;
    auto add = [&](int c) {
        if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    };
    for (const auto& b : level.bubbles) {
        if (b.c == kRandomColor) continue;
        // Code 31 adds 3 and not 1, so the palette is asked only for the higher half.
        if (b.t == kNormal) add(b.c <= 9 ? b.c : b.c / 10);
        if (b.t == kRubberDuck || b.t == kGhostEnable || b.t == kGhostDisable) add(b.c);
    }
    return colors;
}

}  // namespace

bool LevelCheck::IsBubbleKind(int t) { return BubbleKinds().count(t) > 0; }

bool LevelCheck::IsCoverKind(int t) {
    return t == kHoney || t == kRope || t == kFrogOpen || t == kFrogClose || t == kLeaves || t == kWing;
}

bool LevelCheck::IsCreatorKind(int t) { return t == kBee || t == kLadybird; }

bool LevelCheck::IsValidCell(int x, int y, bool isSpinner) {
    const int shift = isSpinner ? kSpinnerShift : 0;
    const int width = isSpinner ? kSpinnerWidth : kBoardWidth;
    // Shifted in a wider type: an authored cell may lie anywhere an int reaches.
    const long long cx = static_cast<long long>(x) + shift;
    const long long cy = static_cast<long long>(y) + shift;
    // Odd rows are one cell shorter: a plain board takes x from 0 to 10 in row 0 but 0 to 9 in row
    // 1. A rotating board takes authored x from -4 to 14 in its even rows and y from -4 to 95. The
    // sign test on cy comes first, so the remainder is never taken of a negative row.
    return cx >= 0 && cy >= 0 && cy < kLayerHeight && cx < width - (cy % 2 == 1 ? 1 : 0);
}

std::vector<std::string> LevelCheck::Problems(const Level& level) {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(std::move(text)); };
    const auto& palette = level.boardCondition.color;

    if (level.bubbles.empty()) problem("the board holds no bubble");

    if (palette.empty()) problem("the palette is empty");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (!IsColor(palette[i])) problem("palette colour " + std::to_string(palette[i]) + " is no colour");
        // Searches only the entries before i, so the first use of a colour passes and each later
        // one is reported: {1, 2, 1} gives one problem, at the last entry.
        if (std::find(palette.begin(), palette.begin() + static_cast<long>(i), palette[i]) != palette.begin() + static_cast<long>(i)) {
            problem("palette colour " + std::to_string(palette[i]) + " is repeated");
        }
    }
    for (int c : BoardColors(level)) {
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) {
            problem("board colour " + std::to_string(c) + " is not in the palette");
        }
    }
    for (int c : level.boardCondition.startColor) {
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) {
            problem("start colour " + std::to_string(c) + " is not in the palette");
        }
    }

    const auto& stars = level.boardCondition.starScore;
    // The size test must stay first, as it guards the three index reads. Equal scores fail as
    // well: {100, 200, 200} is reported.
    if (stars.size() != 3 || stars[0] < 1 || stars[1] <= stars[0] || stars[2] <= stars[1]) {
        problem("the star scores are not three rising positive thresholds");
    }
    if (level.boardCondition.moveCount < 1) problem("the level has no move");

    int ducks = 0, spinners = 0, colorBubbles = 0, fusions = 0;
    // Filled by the bubble loop and read by checkLayer, so the bubbles have to be gone through
    // before covers and creators.
    std::set<std::pair<int, int>> bubbleCells;
    for (const auto& b : level.bubbles) {
        if (!IsBubbleKind(b.t)) problem("the bubble " + Describe(b) + " is no bubble kind");
        if (!IsValidCell(b.x, b.y, level.isSpinner)) problem("the bubble " + Describe(b) + " lies outside the board");
        if (!bubbleCells.insert({b.x, b.y}).second) problem("two bubbles lie at " + Cell(b));
        if (!IsValidCode(b.t, b.c)) problem("the bubble " + Describe(b) + " has the colour code " + std::to_string(b.c));
        if (b.t == kRubberDuck) ++ducks;
        if (b.t == kFusion) ++fusions;
        if (b.t == kSpinner) {
            ++spinners;
            // Shifted by 4 this is (9, 10), the middle of a 19-cell row.
            if (b.x != 5 || b.y != 6) problem("the mother duck is not at (5, 6)");
        }
        if (IsColorKind(b.t)) ++colorBubbles;
    }
    auto checkLayer = [&](const std::vector<Bubble>& layer, const char* what, bool (*kindTest)(int)) {
        // A fresh set for each layer: a cover and a creator may share a cell, two covers may not.
        std::set<std::pair<int, int>> cells;
        for (const auto& b : layer) {
            if (!kindTest(b.t)) problem(std::string("the ") + what + " " + Describe(b) + " is of the wrong kind");
            if (!IsValidCell(b.x, b.y, level.isSpinner)) problem(std::string("the ") + what + " " + Describe(b) + " lies outside the board");
            if (!cells.insert({b.x, b.y}).second) problem(std::string("two ") + what + "s lie at " + Cell(b));
            // Covers and creators sit on top of a bubble, so their cell must be one the bubble
            // loop has seen.
            if (!bubbleCells.count({b.x, b.y})) problem(std::string("the ") + what + " " + Describe(b) + " lies on no bubble");
            if (b.c != 0) problem(std::string("the ") + what + " " + Describe(b) + " has a colour code");
        }
    };
    checkLayer(level.covers, "cover", &IsCoverKind);
    checkLayer(level.creators, "creator", &IsCreatorKind);

    if (fusions > 0 && palette.size() < 2) problem("fusion bubbles need two palette colours");
    if (level.isSpinner) {
        if (spinners != 1) problem("a rotating board needs exactly one mother duck");
        if (ducks > 0) problem("a rotating board holds rubber ducks");
        if (level.rubberDuckCount != 0) problem("a rotating board has a rubber duck goal");
    } else {
        if (spinners > 0) problem("a mother duck on a board that does not turn");
        // A duck goal has to match the ducks placed exactly; a goal of 3 with 2 or 4 ducks is
        // reported.
        if (level.rubberDuckCount > 0 && ducks != level.rubberDuckCount) {
            problem("the board holds " + std::to_string(ducks) + " rubber ducks but the goal is " +
                    std::to_string(level.rubberDuckCount));
        }
        if (level.rubberDuckCount == 0 && ducks > 0) problem("rubber ducks on a pop-all level");
        // Ducks count as colour bubbles here, so a pop-all level holding nothing but ducks gets
        // the problem above and not this one.
        if (level.rubberDuckCount == 0 && colorBubbles == 0) problem("a pop-all level without colour bubbles");
    }
    for (const auto& [x, y] : UnheldCells(level)) {
        problem("the bubble at (" + std::to_string(x) + ", " + std::to_string(y) + ") hangs from nothing");
    }
    return problems;
}

std::vector<std::string> LevelCheck::Sanitize(Level& level) {
    std::vector<std::string> changes;
    auto keep = [&](std::vector<Bubble>& layer, const char* what, bool (*kindTest)(int)) {
        std::set<std::pair<int, int>> cells;
        std::vector<Bubble> kept;
        for (const auto& b : layer) {
            // The cell is claimed last, after kind and position have passed, so a dropped entry
            // does not block its cell: an unknown kind at (2, 0) followed by a good bubble there
            // keeps the good one. Of two good entries the first wins.
            if (!kindTest(b.t) || !IsValidCell(b.x, b.y, level.isSpinner) || !cells.insert({b.x, b.y}).second) {
                changes.push_back(std::string("dropped the ") + what + " " + Describe(b));
                continue;
            }
            kept.push_back(b);
        }
        layer = std::move(kept);
    };
    // Runs before the palette repair, whose fusion test should see only the bubbles that stay.
    keep(level.bubbles, "bubble", &IsBubbleKind);
    keep(level.covers, "cover", &IsCoverKind);
    keep(level.creators, "creator", &IsCreatorKind);

    auto& palette = level.boardCondition.color;
    std::vector<int> colors;
    for (int c : palette) {
        if (IsColor(c) && std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    }
    // Entries are only left out, never added or reordered, so comparing sizes is enough to notice
    // a change.
    if (colors.size() != palette.size()) changes.push_back("dropped palette entries that are no colour or repeat one");
    // Also reached when the palette had entries but none was a colour; both changes are then
    // listed.
    if (colors.empty()) {
        colors = {0, 1, 2, 5};
        changes.push_back("gave the empty palette red, green, blue and orange");
    }
    const bool hasFusion = std::any_of(level.bubbles.begin(), level.bubbles.end(), [](const Bubble& b) { return b.t == kFusion; });
    if (hasFusion && colors.size() < 2) {
        // Exactly one colour is left at this point, the empty case having been filled above, so
        // colors[0] exists. The new one always differs: {0} gains 1, {3} gains 0.
        colors.push_back(colors[0] == 0 ? 1 : 0);
        changes.push_back("gave the palette a second colour for its fusion bubbles");
    }
    palette = std::move(colors);

    auto& start = level.boardCondition.startColor;
    // remove_if only moves the kept colours forward; the erase below shortens the list. The test
    // is for the range 0 to 5, not for being in the palette.
    auto invalid = std::remove_if(start.begin(), start.end(), [](int c) { return !IsColor(c); });
    if (invalid != start.end()) {
        start.erase(invalid, start.end());
        changes.push_back("dropped start colours that are no colour");
    }

    auto& stars = level.boardCondition.starScore;
    if (stars.size() != 3) {
        const int last = stars.empty() ? 0 : stars.back();
        // Missing thresholds repeat the last one and surplus ones are cut: {100, 200} becomes
        // {100, 200, 200}, an empty list {0, 0, 0}. Only the count is settled here; whether the
        // scores rise is left to Problems.
        stars.resize(3, last);
        changes.push_back("made the star scores three thresholds");
    }
    return changes;
}

}  // namespace Data
