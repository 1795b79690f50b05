/*
 * Checks the rules a level must meet and the cell test beneath them. A sound level is the starting
 * point: it must give no problem, and each fault case changes a fresh copy and looks for its
 * message among the problems returned. The remaining tests cover the cell limits of normal and
 * rotating boards, up to the ends of the int range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "data/LevelCheck.h"

namespace {

// A sound little level: two rows hanging from the top, one duck to save.
Data::Level SoundLevel() {
    Data::Level level;
    // Row 0 has 11 cells and row 1 has 10. The duck at (4, 2) hangs from row 1, and the cover and
    // creator added below lie on cells filled here, so nothing is loose.
    for (int x = 0; x < 11; ++x) level.bubbles.push_back({x, 0, x % 3, 0});
    for (int x = 0; x < 10; ++x) level.bubbles.push_back({x, 1, (x + 1) % 3, 0});
    level.bubbles.push_back({4, 2, 2, 1000});
    level.rubberDuckCount = 1;
    level.covers.push_back({3, 1, 0, 16});
    level.creators.push_back({5, 0, 0, 26});
    level.boardCondition.color = {0, 1, 2};
    level.boardCondition.starScore = {200, 3000, 6000};
    level.boardCondition.moveCount = 25;
    return level;
}

TEST(LevelCheck, ASoundLevelHasNoProblem) { EXPECT_TRUE(Data::LevelCheck::Problems(SoundLevel()).empty()); }

TEST(LevelCheck, AuthoringFaultsAreNamed) {
    struct Case {
        const char* fault;
        std::function<void(Data::Level&)> make;
        const char* expected;
    };
    // The changes rely on what SoundLevel holds. For example, (8, 4) is loose because row 3 is
    // empty, and a duck goal of 2 is wrong because the level has one duck.
    const Case cases[] = {
        {"a bubble below a gap", [](Data::Level& l) { l.bubbles.push_back({8, 4, 0, 0}); }, "at (8, 4) hangs from nothing"},
        {"a colour outside the palette", [](Data::Level& l) { l.bubbles[0].c = 4; }, "board colour 4 is not in the palette"},
        {"a duck goal that does not match", [](Data::Level& l) { l.rubberDuckCount = 2; }, "holds 1 rubber ducks but the goal is 2"},
        {"a cell beyond an odd row", [](Data::Level& l) { l.bubbles.push_back({10, 1, 0, 0}); }, "lies outside the board"},
        {"two bubbles on one cell", [](Data::Level& l) { l.bubbles.push_back({0, 0, 1, 0}); }, "two bubbles lie at (0, 0)"},
        {"a cover over no bubble", [](Data::Level& l) { l.covers.push_back({6, 3, 0, 23}); }, "lies on no bubble"},
        {"a creator among the covers", [](Data::Level& l) { l.covers.push_back({1, 0, 0, 26}); }, "of the wrong kind"},
        {"a two-colour code of one colour", [](Data::Level& l) { l.bubbles[1].c = 11; }, "has the colour code 11"},
        {"star scores that do not rise", [](Data::Level& l) { l.boardCondition.starScore = {300, 300, 900}; }, "star scores"},
        {"a repeated palette colour", [](Data::Level& l) { l.boardCondition.color = {0, 1, 2, 1}; }, "is repeated"},
        {"a rotating board without its centre", [](Data::Level& l) { l.isSpinner = true; }, "exactly one mother duck"},
        {"a fusion with one palette colour",
         [](Data::Level& l) {
             // The whole board is replaced, so the duck goal, covers and creators must go too, or
             // they would add problems about pieces that are no longer there.
             l.bubbles = {{0, 0, 99, 11}};
             l.rubberDuckCount = 0;
             l.covers.clear();
             l.creators.clear();
             l.boardCondition.color = {0};
         },
         "fusion bubbles need two palette colours"},
    };
    for (const auto& c : cases) {
        auto level = SoundLevel();
        c.make(level);
        std::string all;
        // Problems are joined and searched for a part of the message, so a fault may raise further
        // problems without failing its case.
        for (const auto& problem : Data::LevelCheck::Problems(level)) all += problem + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.fault << " gave:\n" << all;
    }
}

TEST(LevelCheck, RotatingBoardsAreAuthoredInAShiftedFrame) {
    EXPECT_TRUE(Data::LevelCheck::IsValidCell(-4, -4, true)) << "the frame's corner is the store's (0, 0)";
    // Moved by 4, this is (18, 10), the last cell of an even row. The next line gives (18, 11),
    // one past the end of an odd row. The even shift keeps odd rows odd.
    EXPECT_TRUE(Data::LevelCheck::IsValidCell(14, 6, true));
    EXPECT_FALSE(Data::LevelCheck::IsValidCell(14, 7, true)) << "odd rows hold one cell less";
    EXPECT_FALSE(Data::LevelCheck::IsValidCell(-1, 0, false));
    EXPECT_TRUE(Data::LevelCheck::IsValidCell(10, 0, false));
    EXPECT_FALSE(Data::LevelCheck::IsValidCell(10, 1, false));
}

TEST(LevelCheck, CellsAtTheEndsOfTheIntRangeAreOffTheBoardWithoutOverflow) {
    for (bool spinner : {false, true}) {
        // Adding the shift of 4 to INT32_MAX in int would overflow, which is undefined behaviour,
        // so the limits must be tested without that sum.
        EXPECT_FALSE(Data::LevelCheck::IsValidCell(INT32_MAX, 0, spinner));
        EXPECT_FALSE(Data::LevelCheck::IsValidCell(0, INT32_MAX, spinner));
        EXPECT_FALSE(Data::LevelCheck::IsValidCell(INT32_MIN, INT32_MIN, spinner));
    }
    Data::Level level = SoundLevel();
    level.isSpinner = true;
    // The full check has to cope with such a cell as well, not only the cell test on its own.
    level.bubbles.push_back({INT32_MAX, INT32_MAX, 0, 0});
    EXPECT_FALSE(Data::LevelCheck::Problems(level).empty());
}

}  // namespace
