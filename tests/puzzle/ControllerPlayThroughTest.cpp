// Whole puzzles through the real controller: reproducible runs, and a simple aiming
// bot that plays the first shipped levels to their end without the turn ever stalling.
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "data/DataContainer.h"

namespace {

using puzzle_test::LevelFromText;
using puzzle_test::PuzzleTest;

class ControllerPlayThroughTest : public PuzzleTest {
protected:
    // Aims at the lowest bubble of the launcher's colour, else at the lowest bubble.
    engine::Vector3 BotTarget() const {
        const int c = pc->shooter ? pc->shooter->ColorCodeOf() : -1;
        BubbleHandler* best = nullptr;
        BubbleHandler* lowest = nullptr;
        for (int y = board->GetHighY(); y >= 0 && !best; --y)
            for (int x = 0; x < Coordinate::width; ++x) {
                BubbleHandler* b = board->Get(x, y);
                if (!b) continue;
                if (!lowest) lowest = b;
                if (b->ColorCodeOf() == c) {
                    best = b;
                    break;
                }
            }
        if (BubbleHandler* pick = best ? best : lowest) return pick->transform()->position();
        return {0, 0, 0};
    }

    // Plays until the puzzle is won or lost; false when a turn never hands control back.
    bool PlayToTheEnd(std::string& why) {
        const std::vector<engine::Vector3> fallbacks{{0, 0, 0}, {-3, 0, 0}, {3, 0, 0}, {-4.5f, -3, 0}, {4.5f, -3, 0}};
        // With no move left the last turn runs on to the clear or fail phase.
        while (pc->State() == GAMESTATE::PLAY && pc->remainCount > 0) {
            if (!RunUntil([this] { return IsReady() || pc->State() != GAMESTATE::PLAY; }, 900)) {
                why = "control never came back after move " + std::to_string(pc->MoveCount());
                return false;
            }
            if (pc->State() != GAMESTATE::PLAY) break;
            const int moves = pc->MoveCount();
            Aim(BotTarget());
            for (std::size_t i = 0; i < fallbacks.size() && pc->MoveCount() == moves && IsReady(); ++i) {
                RunUntil([this, moves] { return pc->MoveCount() != moves || !IsReady(); }, 5);
                if (pc->MoveCount() == moves && IsReady()) Aim(fallbacks[i]);
            }
            // A board emptied by the previous turn stops aiming at once and goes on to the clear.
            if (!RunUntil([this, moves] { return pc->MoveCount() != moves || pc->State() != GAMESTATE::PLAY; }, 300)) {
                why = "no shot could be fired at move " + std::to_string(moves) + " remain " + std::to_string(pc->remainCount) +
                      " shooter " + std::to_string(static_cast<int>(pc->shooterState)) + " landing " +
                      std::to_string(pc->hasLanding) + " change " + std::to_string(static_cast<int>(pc->ballChangeState)) +
                      " active " + std::to_string(pc->shooter && pc->shooter->gameObject()->activeSelf()) + "\n" + BoardText();
                return false;
            }
        }
        if (!RunUntil([this] { return clears + fails > 0; }, 1200)) {
            why = "the level never reported its end";
            return false;
        }
        return true;
    }
};

struct RunResult {
    std::string board;
    int score;
    int moves;
    bool operator==(const RunResult&) const = default;
};

TEST_F(ControllerPlayThroughTest, TheSameSeedAndInputGiveTheSameBoardAndScore) {
    const auto level = LevelFromText(R"(
G G B B R R G G B B R
 R R G G B B R R G G
B B R R G G B B R R G
 G . . B B . . R R .
)", {}, 8);
    const std::vector<Point> aims{{1, 3}, {5, 3}, {9, 3}, {2, 2}, {7, 3}};
    auto run = [&] {
        engine::Random::Seed(7);
        Load(level);
        for (const Point& p : aims) {
            Aim(CellPosition(p.x, p.y), 4);
            Frames(60);
        }
        Frames(300);
        return RunResult{BoardText(), pc->scoreInfo->score, pc->remainCount};
    };
    const RunResult first = run();
    const RunResult second = run();
    EXPECT_EQ(first, second) << first.board << first.score << "\n" << second.board << second.score;
    EXPECT_LT(first.moves, 8) << "the script fired shots";
}

TEST_F(ControllerPlayThroughTest, ABotPlaysTheFirstShippedLevelsToTheirEndWithoutAStall) {
    Root::SetPostfix("MASTER");
    Root::Reload();
    auto root = Root::Data();
    ASSERT_NE(root, nullptr);
    std::vector<std::shared_ptr<Data::Level>> levels;
    for (const auto& package : root->packages)
        for (const auto& level : package->levels)
            if (!level->isSpinner && levels.size() < 5) levels.push_back(level);
    ASSERT_EQ(levels.size(), 5u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + levels[i]->key);
        clears = fails = 0;
        Load(levels[i]);
        std::string why;
        EXPECT_TRUE(PlayToTheEnd(why)) << why;
        EXPECT_EQ(clears + fails, 1) << "one end is reported";
        if (fails) EXPECT_EQ(pc->remainCount, 0) << "a level is lost only with its moves spent";
    }
}

}  // namespace
