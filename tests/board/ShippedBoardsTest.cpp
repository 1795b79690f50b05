// Every level of the shipped data set builds its board cleanly: each placement gets
// a piece on its layer, each piece something to show, and nothing is reported.
#include <string>

#include "BoardFixture.h"
#include "board/BoardPreview.h"
#include "data/DataContainer.h"
#include "engine/render/SpriteCollection.h"

namespace {

// Runs the board fixture against the MASTER data set. The postfix is global, so the earlier one is
// kept in SetUp and put back in TearDown, each time followed by a Reload, because Root::Data()
// goes on returning the set it already holds.
class ShippedBoardsTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        previousPostfix = Root::GetPostfix();
        Root::SetPostfix("MASTER");
        Root::Reload();
    }
    void TearDown() override {
        Root::SetPostfix(previousPostfix);
        Root::Reload();
        BoardTest::TearDown();
    }
    // Something a player sees: a sprite of the collection, or an attached figure.
    static bool HasLook(const BubbleHandler* piece) {
        // A part counts only if it exists, is enabled and names a sprite that the collection can
        // find; a single such part is enough. An attached etc or animator counts without any
        // sprite.
        for (const auto& part : {piece->sprite, piece->sprite2, piece->bubbleIn})
            if (part && part->enabled() && engine::SpriteCollection::FindSprite(part->sprite)) return true;
        return static_cast<bool>(piece->etc) || static_cast<bool>(piece->animator);
    }
    std::string previousPostfix;
};

TEST_F(ShippedBoardsTest, EveryShippedLevelBuildsItsBoardWithoutAReport) {
    auto data = Root::Data();
    ASSERT_FALSE(data->packages.empty());
    for (const auto& package : data->packages) {
        for (const auto& level : package->levels) {
            SCOPED_TRACE(level->key);
            // A new capture for each level keeps the counts below to that level's own reports.
            engine::LogCapture log;
            pc->isSpinner = level->isSpinner;
            data->currentLevel = level;
            BoardPreview::BuildLevel(*board, *level);
            Frames(1);

            // Rotating levels are authored in a frame moved by 4 both ways, so a placement at (-4,
            // -4) is looked up in cell (0, 0) of the board.
            const int shift = level->isSpinner ? 4 : 0;
            // The layer is passed as a pointer to member, so one check serves bubbles, covers and
            // creators. A failed ASSERT here leaves only the lambda: the rest of that list is
            // skipped, but the next layer is still checked.
            auto check = [&](const std::vector<Data::Bubble>& placements, BubbleHandler* (BubbleGrid::*layer)(int, int) const) {
                for (const auto& b : placements) {
                    BubbleHandler* piece = (board->*layer)(b.x + shift, b.y + shift);
                    ASSERT_NE(piece, nullptr) << "no piece for " << b.x << "," << b.y;
                    EXPECT_TRUE(HasLook(piece)) << ToString(static_cast<BubbleType>(b.t)) << " at " << b.x << "," << b.y;
                    EXPECT_NE(piece->bubbleInfo->c, 99) << "the board picks every random colour";
                }
            };
            check(level->bubbles, &BubbleGrid::Get);
            check(level->covers, &BubbleGrid::GetCover);
            check(level->creators, &BubbleGrid::GetCreator);
            // Only the bubble placements add to the remaining count; covers and creators do not.
            EXPECT_EQ(board->GetRemainCount(), static_cast<int>(level->bubbles.size()));

            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
            EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
            EXPECT_EQ(log.Count(engine::LogType::Assert), 0);
            // The counts above say only how many reports there were, so the messages are added to
            // the failure output.
            for (const auto& e : log.Entries())
                if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) ADD_FAILURE() << e.message;
        }
    }
    data->currentLevel = nullptr;
}

TEST_F(ShippedBoardsTest, TheCentreOfEveryRotatingLevelSitsOnTheBoardsCentreCell) {
    for (const auto& package : Root::Data()->packages)
        for (const auto& level : package->levels) {
            if (!level->isSpinner) continue;
            SCOPED_TRACE(level->key);
            pc->isSpinner = true;
            BoardPreview::BuildLevel(*board, *level);
            BubbleHandler* centre = board->Get(Coordinate::spinnerPoint);
            ASSERT_NE(centre, nullptr);
            EXPECT_EQ(centre->Kind(), static_cast<int>(BubbleType::Spinner));
            EXPECT_TRUE(centre->isCenterBubble);
            // An empty list means that no piece has lost its link to the centre.
            EXPECT_TRUE(board->GetUnLinkBubble(0).empty()) << "a fresh rotating board hangs whole from its centre";
        }
}

}  // namespace
