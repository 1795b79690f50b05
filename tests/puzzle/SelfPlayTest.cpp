// A simple aiming bot plays every shipped level in the real play screen, from the
// map's start of the level to its clear or fail, and no turn may stall. It tries a fan
// of aims through the game's own path functions and takes the landing cell that joins
// the largest group of the launcher's colour.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "puzzle/BouncePath.h"
#include "support/PlaySceneFixture.h"

namespace {

using engine::Vector3;

class SelfPlayTest : public testing_support::PlaySceneTest {
protected:
    void SetUp() override {
        drawn = false;
        PlaySceneTest::SetUp();
    }

    BubbleGrid& Board() const { return *pc->grid; }

    // Same-colour bubbles that a shot of colour c settling on cell would join.
    int GroupAt(Point cell, int c) const {
        std::vector<Point> open{cell}, seen{cell};
        int n = 0;
        while (!open.empty()) {
            const Point p = open.back();
            open.pop_back();
            for (const Point& q : Coordinate::GetNeighborPoints(p)) {
                if (std::find(seen.begin(), seen.end(), q) != seen.end()) continue;
                seen.push_back(q);
                BubbleHandler* b = Board().Get(q.x, q.y);
                if (!b || b->ColorCodeOf() != c) continue;
                ++n;
                open.push_back(q);
            }
        }
        return n;
    }

    // Where the shot would settle for an aim, through the path the flight will take.
    bool Landing(BubbleHandler* shot, Vector3 dir, Point& cell, int& bounces) {
        if (pc->isSpinner) {
            pc->shooterDirection = dir;
            pc->SetDestPositionForSpinner(shot);
            cell = pc->parkingStateInfo.destPoint;
            bounces = pc->reflectCount;
            return pc->hasLanding && pc->reflectCount <= 20;
        }
        engine::Transform* parent = Board().transform()->parent();
        BouncePath path(Board(), {pc->minX, pc->maxX, parent ? parent->position().y : 0.0f});
        const BouncePath::Path p = path.Compute(shot->transform()->position(), dir);
        cell = p.parking.destPoint;
        bounces = p.reflectCount;
        return p.hasLanding;
    }

    Vector3 BotTarget() {
        BubbleHandler* shot = pc->shooter.get();
        const Vector3 from = shot->transform()->position();
        const int c = shot->ColorCodeOf();
        float bestScore = -1e9f;
        Vector3 best = from + Vector3{0, 6, 0};
        for (float deg = 14; deg <= 166; deg += 1.0f) {
            const float rad = deg * 3.14159265f / 180;
            const Vector3 dir{std::cos(rad), std::sin(rad), 0};
            Point cell;
            int bounces = 0;
            if (!Landing(shot, dir, cell, bounces)) continue;
            const int group = GroupAt(cell, c);
            // Popping first, then bigger groups, then cells nearer the top.
            const float score = (group >= 2 ? 1000.0f : 0.0f) + group * 10.0f - cell.y * 0.5f - bounces;
            if (score > bestScore) {
                bestScore = score;
                best = from + dir * 6.0f;
            }
        }
        return best;
    }

    // Plays until the puzzle is won or lost; false with the reason when a turn stalls.
    bool PlayToTheEnd(std::string& why) {
        while (pc->State() == GAMESTATE::PLAY && pc->remainCount > 0) {
            if (!RunUntil([this] { return IsReady() || pc->State() != GAMESTATE::PLAY || Ended(); }, 1200)) {
                why = "control never came back after move " + std::to_string(pc->MoveCount());
                return false;
            }
            if (pc->State() != GAMESTATE::PLAY || Ended()) break;
            // A turning board is aimed at once it has come to rest.
            if (pc->isSpinner) RunUntil([this] { return BoardAtRest(); }, 180);
            const int moves = pc->MoveCount();
            Aim(BotTarget());
            if (!RunUntil([this, moves] { return pc->MoveCount() != moves || pc->State() != GAMESTATE::PLAY; }, 60)) {
                if (pc->shooter) Aim(pc->shooter->transform()->position() + Vector3{0.3f, 6, 0});
                if (!RunUntil([this, moves] { return pc->MoveCount() != moves || pc->State() != GAMESTATE::PLAY; }, 60)) {
                    why = "no shot could be fired at move " + std::to_string(moves);
                    return false;
                }
            }
        }
        if (!RunUntil([this] { return Ended(); }, 1800)) {
            why = "the level never reported its end";
            return false;
        }
        return true;
    }

    void Aim(Vector3 target) {
        Touch(target);
        Frames(15);
    }

    bool Ended() const { return clears + fails > 0; }
    bool BoardAtRest() {
        const float angle = pc->spinnerCenter ? pc->spinnerCenter->transform()->eulerAngles().z : 0;
        const bool still = angle == lastAngle;
        lastAngle = angle;
        return still;
    }
    float lastAngle = 0;
    int clears = 0, fails = 0;
};

// One case per shipped level, so that the levels run side by side.
class SelfPlayLevelTest : public SelfPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelfPlayLevelTest, TheBotPlaysTheLevelToAClearOrAFailWithoutAStall) {
    const int levelNumber = GetParam();
    const auto clearToken = pc->onPuzzleClear.Add([this](std::shared_ptr<ScoreInfo>) { ++clears; });
    const auto failToken = pc->onPuzzleFail.Add([this] { ++fails; });
    bool shipped = false;
    for (const auto& package : Root::Data()->packages)
        for (const auto& level : package->levels) shipped = shipped || level->levelNumber == levelNumber;
    ASSERT_TRUE(shipped) << "level " << levelNumber + 1 << " is shipped";
    ASSERT_NO_FATAL_FAILURE(Open(levelNumber));
    std::string why;
    EXPECT_TRUE(PlayToTheEnd(why)) << why;
    EXPECT_EQ(clears + fails, 1) << "one end is reported";
    pc->onPuzzleClear.Remove(clearToken);
    pc->onPuzzleFail.Remove(failToken);
    std::cout << "[ self-play ] level " << levelNumber + 1 << (clears ? " cleared" : " failed") << " in "
              << pc->MoveCount() << " of " << pc->currentLevel->boardCondition.moveCount << " moves\n";
    RecordProperty("cleared", clears);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SelfPlayLevelTest, ::testing::Range(0, 50),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
