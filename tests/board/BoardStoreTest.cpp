// The board store: building pieces from level records, placing landed pieces and
// covers, side lists, the displaced ghost, growth, checked lookups and scans.
#include "BoardFixture.h"
#include "board/BubbleColor.h"
#include "engine/core/Random.h"
#include "framework/ZVPool.h"

namespace {

// Checks how the board keeps its pieces in three layers: bubbles, covers and creators. A level
// record enters through Create, which chooses the layer by z, while a piece already in play is
// placed with Set. Destroy empties a cell but leaves the piece alive, so a test can make a piece,
// empty its cell and land it elsewhere. Lookups are limited by the shape of the current board and
// scans by the last row built, both of which can be narrower than the layers themselves. Init
// gives the pieces back to the pool and starts over.
class BoardStoreTest : public board_test::BoardTest {
protected:
    // Builds one piece from a record, whose coordinates shift by four on a rotating board. z picks
    // the layer, 0 for bubbles, -1 for covers and -2 for creators, and becomes the local depth.
    // The result is null when the cell lies outside the layers.
    BubbleHandler* Make(int x, int y, BubbleType t, int c = 0, float z = 0, std::vector<int> palette = {0}) {
        return board->Create({x, y, c, static_cast<int>(t)}, palette, false, z);
    }
};

TEST_F(BoardStoreTest, InitGivesEveryPieceBackAndStartsAnEmptyBoard) {
    Build("R G B");
    Covers("r");
    Creators(". b");
    // Collected before Init, because no lookup reaches these pieces once the layers are empty.
    std::vector<engine::Ref<engine::GameObject>> earlier;
    for (auto* layer : {&board->grid, &board->gridCover, &board->gridCreator})
        for (int x = 0; x < 3; ++x)
            if (BubbleHandler* p = layer->At(x, 0)) earlier.emplace_back(p->gameObject());

    board->Init();
    EXPECT_EQ(board->GetRemainCount(), 0);
    EXPECT_EQ(board->GetHighY(), 0);
    EXPECT_EQ(board->GetLastCols(), 0);
    // The layers have the 19 columns of a rotating board even here, where a normal board uses 11
    // of them.
    EXPECT_EQ(board->width, 19);
    EXPECT_EQ(board->height, 100);
    EXPECT_TRUE(board->cloudBubbles.empty());
    ASSERT_EQ(earlier.size(), 5u);
    for (auto& g : earlier) {
        EXPECT_FALSE(g->activeSelf()) << g->name();
        EXPECT_FALSE(ZVPool::IsOccupied(g.get())) << g->name();
    }
}

TEST_F(BoardStoreTest, APieceIsBuiltFromACopyOfItsRecordWithTheBoardsColours) {
    struct Case {
        const char* name;
        bool spinner;
        Data::Bubble record;
        // Holds one colour, or two for the first fusion, so that a random draw cannot change the
        // expected result.
        std::vector<int> palette;
        Point cell;
        BubbleType t;
        int c;
    };
    // Record values stand in the order x, y, colour, kind. A fusion of 0 and 2 gives 20 whichever
    // is drawn first: the larger digit leads, since 02 would just be the number 2, a plain colour.
    const Case cases[] = {
        {"a fusion draws two different palette colours", false, {1, 1, 7, 11}, {0, 2}, {1, 1}, BubbleType::Normal, 20},
        {"a fusion with one palette colour is a plain bubble of it", false, {1, 1, 99, 11}, {3}, {1, 1}, BubbleType::Normal, 3},
        {"a random colour takes the palette's", false, {2, 0, 99, 0}, {3}, {2, 0}, BubbleType::Normal, 3},
        {"a morph bubble always takes a palette colour", false, {2, 0, 1, 4}, {4}, {2, 0}, BubbleType::Morph, 4},
        {"a set colour stays", false, {2, 0, 2, 0}, {4}, {2, 0}, BubbleType::Normal, 2},
        {"a random duck takes the palette's too", false, {2, 0, 99, 1000}, {1}, {2, 0}, BubbleType::RubberDuck, 1},
        {"a rotating board shifts the record by four and four", true, {5, 6, 0, 1300}, {0}, {9, 10}, BubbleType::Spinner, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc->isSpinner = c.spinner;
        board->Init();
        const Data::Bubble original = c.record;
        BubbleHandler* piece = board->Create(c.record, c.palette, false, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(board->Get(c.cell), piece);
        EXPECT_EQ(piece->bubbleInfo->x, c.cell.x);
        EXPECT_EQ(piece->bubbleInfo->y, c.cell.y);
        EXPECT_EQ(piece->bubbleInfo->t, static_cast<int>(c.t));
        EXPECT_EQ(piece->bubbleInfo->c, c.c);
        // A record changed in place would be shifted again the next time it is built: (5, 6) would
        // become (9, 10) and then (13, 14).
        EXPECT_EQ(c.record, original) << "the level's record is left as it was";
        EXPECT_EQ(piece->gameObject()->name(), "bubble[" + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y) + "]");
        EXPECT_EQ(piece->objname, "bubble");
        // GetLastCols counts the rows down to the lowest one built, so a piece on row 10 gives 11.
        // GetHighY is the index of that row, one less, but both are 0 on an empty board.
        EXPECT_EQ(board->GetLastCols(), c.cell.y + 1);
    }
}

TEST_F(BoardStoreTest, AFusionAlwaysGetsTwoDifferentColoursWhateverTheDraw) {
    // Independent draws from three colours can come out equal, so a single good result would prove
    // little. Fixed seeds vary the draw and still repeat from run to run.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        board->Init();
        BubbleHandler* piece = Make(0, 0, BubbleType::Fusion, 99, 0, {0, 2, 5});
        const ColorCode::Reading reading = ColorCode::Read(piece->bubbleInfo->c);
        EXPECT_EQ(reading.form, ColorCode::Form::Double) << piece->bubbleInfo->c;
    }
}

TEST_F(BoardStoreTest, AnEventPieceTakesTheEventKind) {
    BubbleHandler* piece = board->Create({3, 0, 99, 0}, {5}, true, 0);
    EXPECT_EQ(piece->bubbleInfo->t, static_cast<int>(BubbleType::Event));
    EXPECT_EQ(piece->bubbleInfo->c, 5);
}

TEST_F(BoardStoreTest, CoversAndCreatorsLieOnTheirOwnLayersWithoutColliders) {
    pc->isSpinner = true;  // where board pieces have colliders
    board->Init();
    BubbleHandler* bubble = Make(2, 2, BubbleType::Normal);
    BubbleHandler* cover = Make(2, 2, BubbleType::Rope, 0, -1);
    BubbleHandler* creator = Make(2, 2, BubbleType::Bee, 0, -2);
    // Record (2, 2) shifted by four. Covers and creators must shift too, or they would not lie
    // over their bubble.
    const Point cell{6, 6};
    EXPECT_EQ(board->Get(cell), bubble);
    EXPECT_EQ(board->GetCover(cell), cover);
    EXPECT_EQ(board->GetCreator(cell), creator);
    EXPECT_TRUE(bubble->collider->enabled());
    EXPECT_FALSE(cover->collider->enabled());
    EXPECT_FALSE(creator->collider->enabled());
    EXPECT_FLOAT_EQ(cover->transform()->localPosition().z, -1);
    EXPECT_FLOAT_EQ(creator->transform()->localPosition().z, -2);
}

TEST_F(BoardStoreTest, PiecesAreScaledToTheCurrentCellSize) {
    // Set before the piece is made, because its scale and position are taken from these shared
    // values. TearDown puts the usual sizes back for the tests that follow.
    Coordinate::sizeX = 0.8f;
    Coordinate::sizeY = 0.8f * 0.866f;
    BubbleHandler* piece = Make(1, 1, BubbleType::Normal);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().x, Coordinate::PuzzleToWorld(1, 1).x);
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().y, -0.8f * 0.866f);
}

TEST_F(BoardStoreTest, SideListsFollowTheKindsCreatedAndDestroyed) {
    BubbleHandler* cloud = Make(0, 0, BubbleType::Cloud);
    BubbleHandler* rope = Make(1, 0, BubbleType::Rope, 0, -1);
    BubbleHandler* ghost = Make(2, 0, BubbleType::GhostEnable);
    BubbleHandler* spike = Make(3, 0, BubbleType::SpikeDisable);
    BubbleHandler* frog = Make(4, 0, BubbleType::FrogClose, 0, -1);
    // Clouds and ropes share this list, although they lie on different layers.
    EXPECT_EQ(board->cloudBubbles.size(), 2u);
    EXPECT_EQ(board->GetGhostBubbles().front(), ghost);
    EXPECT_EQ(board->GetChangeSpikeBubbles().front(), spike);
    EXPECT_EQ(board->GetFrogBubbles().front(), frog);

    cloud->state = BubbleState::Cloud;
    EXPECT_EQ(board->GetCloudBubbles(), BubbleGrid::PieceList{cloud}) << "only those in state Cloud";

    board->Destroy(5, 0);  // an empty cell
    EXPECT_EQ(board->cloudBubbles.size(), 2u);
    // Emptying a cell must also take the piece off its side list, or a later walk over the list
    // would meet a piece that is no longer on the board.
    board->Destroy(0, 0);
    board->DestroyCover(1, 0);
    board->Destroy(2, 0);
    board->Destroy(3, 0);
    board->DestroyCover(4, 0);
    EXPECT_TRUE(board->cloudBubbles.empty());
    EXPECT_TRUE(board->GetGhostBubbles().empty());
    EXPECT_TRUE(board->GetChangeSpikeBubbles().empty());
    EXPECT_TRUE(board->GetFrogBubbles().empty());
    EXPECT_EQ(board->Get(0, 0), nullptr);
    EXPECT_EQ(board->GetCover(1, 0), nullptr);
    EXPECT_TRUE(rope->gameObject()->activeSelf()) << "emptying a cell never gives its piece back";
}

TEST_F(BoardStoreTest, ALandedPieceSetsADisabledGhostAsideUntilItsCellIsFree) {
    BubbleHandler* ghost = Make(1, 0, BubbleType::GhostDisable);
    BubbleHandler* shot = Make(5, 3, BubbleType::Normal, 2);
    board->Destroy(5, 3);
    board->Set({1, 0}, shot);
    EXPECT_EQ(board->Get(1, 0), shot);
    EXPECT_EQ(board->remainGhostBubble, ghost);
    EXPECT_EQ(shot->bubbleInfo->x, 1);
    EXPECT_EQ(shot->bubbleInfo->y, 0);
    EXPECT_EQ(shot->gameObject()->name(), "bubble[1,0]");

    // The landed bubble has to go first: SetRemainGhost goes by whether the ghost's cell is free
    // at the moment of the call.
    board->Destroy(1, 0);
    board->SetRemainGhost();
    EXPECT_EQ(board->Get(1, 0), ghost) << "put back on its free cell";
    EXPECT_EQ(board->remainGhostBubble, nullptr);

    // Displaces the ghost a second time, and now the shot stays. With its cell taken the ghost
    // cannot return, so it has to leave both the board and the side list.
    board->Set({1, 0}, shot);
    board->SetRemainGhost();
    EXPECT_EQ(board->Get(1, 0), shot);
    EXPECT_FALSE(ghost->gameObject()->activeSelf()) << "its cell taken again: back to the pool";
    EXPECT_TRUE(board->GetGhostBubbles().empty()) << "and off the list of ghosts that turn every shot";
    board->SetRemainGhost();  // nothing set aside: nothing happens
    EXPECT_EQ(board->Get(1, 0), shot);
}

TEST_F(BoardStoreTest, ANewBoardAlsoGivesBackAGhostThatWasSetAside) {
    BubbleHandler* ghost = Make(1, 0, BubbleType::GhostDisable);
    BubbleHandler* shot = Make(5, 3, BubbleType::Normal, 2);
    board->Destroy(5, 3);
    board->Set({1, 0}, shot);
    // The ghost lies in no layer at this point, so clearing the layers alone would miss it.
    board->Init();
    EXPECT_FALSE(ghost->gameObject()->activeSelf()) << "no piece stays on the board out of every layer";
    EXPECT_FALSE(ZVPool::IsOccupied(ghost->gameObject()));
}

TEST_F(BoardStoreTest, SetPlacesALandedPieceOnTheBoardKeepingItsKind) {
    auto* holder = new engine::GameObject("shooter holder");
    // The offset makes a wrong parent show: a piece left under this holder, or one that kept its
    // old scene position, would fail the checks on parent and local position.
    holder->transform()->SetPosition({3, -7, 0});
    auto* shot = ZVPool::GetItem<BubbleHandler>("Bubble", holder->transform());
    shot->SetData(std::make_shared<Data::Bubble>(Data::Bubble{0, 0, 4, static_cast<int>(BubbleType::Bomb)}),
                  BubbleState::Stay);
    shot->objname = "shooter";
    shot->state = BubbleState::Drop;
    board->Set({2, 3}, shot);
    EXPECT_EQ(shot->transform()->parent(), board->transform());
    EXPECT_EQ(shot->transform()->localPosition(), Coordinate::PuzzleToWorld(2, 3));
    EXPECT_EQ(shot->state, BubbleState::Stay);
    EXPECT_EQ(shot->objname, "bubble");
    EXPECT_EQ(shot->bubbleInfo->t, static_cast<int>(BubbleType::Bomb));
    EXPECT_EQ(board->GetLastCols(), 4);
}

TEST_F(BoardStoreTest, LandingBeyondTheLastRowGrowsEveryLayerKeepingItsPieces) {
    BubbleHandler* bubble = Make(0, 0, BubbleType::Normal);
    BubbleHandler* cover = Make(0, 99, BubbleType::Honey, 0, -1);
    BubbleHandler* creator = Make(1, 99, BubbleType::Bee, 0, -2);
    BubbleHandler* shot = Make(3, 1, BubbleType::Normal);
    board->Destroy(3, 1);
    // Rows 0 to 99 exist, so row 100 takes one extension of 50. The cover and creator on row 99
    // show that the other two layers are copied up to their last row.
    board->Set({3, 100}, shot);
    EXPECT_EQ(board->height, 150);
    EXPECT_EQ(board->grid.height(), 150);
    EXPECT_EQ(board->Get(0, 0), bubble);
    EXPECT_EQ(board->GetCover(0, 99), cover);
    EXPECT_EQ(board->GetCreator(1, 99), creator);
    EXPECT_EQ(board->Get(3, 100), shot);

    // Row 260 needs at least 261 rows, so 150 grows to 200, 250 and then 300.
    board->Set({3, 260}, shot);
    EXPECT_EQ(board->height, 300) << "as many extensions as the row needs";
    EXPECT_EQ(board->Get(3, 260), shot);
}

TEST_F(BoardStoreTest, PlacementsTheLayersCannotHoldAreRefused) {
    engine::LogCapture log;
    // Columns run from 0 to 18 and rows from 0 to 99. Create and SetCover refuse a row past the
    // end, while Set grows the layers for one but still refuses a negative column.
    EXPECT_EQ(Make(19, 0, BubbleType::Normal), nullptr);
    EXPECT_EQ(Make(0, 100, BubbleType::Normal), nullptr);
    EXPECT_EQ(Make(-1, 0, BubbleType::Normal, 0, -1), nullptr);
    BubbleHandler* piece = Make(0, 0, BubbleType::Normal);
    board->SetCover({0, 120}, piece);
    board->Set({-1, 3}, piece);
    EXPECT_EQ(log.Count(engine::LogType::Error), 5);
    EXPECT_EQ(board->GetRemainCount(), 1);
    EXPECT_EQ(board->height, 100);
}

TEST_F(BoardStoreTest, LookupsAnswerNothingOutsideTheCurrentBoard) {
    Make(10, 1, BubbleType::Normal);  // the layer has the cell; an 11-wide board's odd rows end at 9
    Make(9, 1, BubbleType::Normal);
    EXPECT_EQ(board->Get(10, 1), nullptr);
    EXPECT_NE(board->Get(9, 1), nullptr);
    EXPECT_EQ(board->Get(-1, 0), nullptr);
    EXPECT_EQ(board->Get(0, 100), nullptr);
    EXPECT_TRUE(board->GetNeighborBubbles(10, 1).empty()) << "an invalid cell has no neighbours";

    // The flag alone moves the limits, without a new Init: odd rows now hold columns 0 to 17, even
    // rows 0 to 18.
    pc->isSpinner = true;
    EXPECT_NE(board->Get(10, 1), nullptr) << "a rotating board is 19 cells wide";
    EXPECT_TRUE(board->IsValidPoint(17, 1));
    EXPECT_FALSE(board->IsValidPoint(18, 1));

    Coordinate::PC = nullptr;
    EXPECT_EQ(board->Get(10, 1), nullptr) << "without a puzzle the board counts as a normal one";
}

TEST_F(BoardStoreTest, NeighbouringBubblesComeInNeighbourOrder) {
    Build(R"(
        . B G .
         Y R P
        . O Y .
    )");
    // The centre lies on an odd row, which sits half a cell to the right, so its diagonal
    // neighbours are columns 1 and 2 of rows 0 and 2. On an even row they would be columns 0 and
    // 1.
    const auto around = board->GetNeighborBubbles(1, 1);
    std::vector<int> colors;
    for (const auto& p : around) colors.push_back(p->bubbleInfo->c);
    // Left, right, below, above.
    EXPECT_EQ(colors, (std::vector<int>{3, 4, 5, 3, 2, 1}));
    board->Get(2, 1)->state = BubbleState::Drop;
    EXPECT_EQ(board->GetNeighborBubblesByState(1, 1, BubbleState::Drop), BubbleGrid::PieceList{board->Get(2, 1)});
}

TEST_F(BoardStoreTest, ScansStopAtTheFirstEmptyRowAtOrBelowTheLastRowBuilt) {
    Build(R"(
        R
         .
        G
    )");
    EXPECT_EQ(board->GetRemainCount(), 2) << "the gap at row 1 lies above the last row built";
    EXPECT_EQ(board->GetHighY(), 2);
    // A piece written past the last row built and beyond an empty row is not reached.
    BubbleHandler* stray = Make(5, 0, BubbleType::Lego);
    board->Destroy(5, 0);
    // Put writes straight into the layer and leaves the last row built at 2. The scan therefore
    // stops at empty row 3 and never gets to row 5; placing the piece with Set would have moved
    // the limit.
    board->grid.Put(0, 5, stray);
    EXPECT_EQ(board->GetRemainCount(), 2);
    EXPECT_FALSE(board->IsRemainBubble(BubbleType::Lego));
}

TEST_F(BoardStoreTest, KindAndStateScansListTheirBubblesInScanOrder) {
    Build(R"(
        L R L
         . .
    )");
    Make(4, 15, BubbleType::Lego);
    EXPECT_EQ(CellsOf(board->GetBubbles(BubbleType::Lego, false)), (std::vector<Point>{{0, 0}, {2, 0}, {4, 15}}));
    // The lowest row is 15, so the view starts at row 4 and leaves out both blocks on row 0.
    EXPECT_EQ(CellsOf(board->GetBubbles(BubbleType::Lego, true)), (std::vector<Point>{{4, 15}}))
        << "in screen: from 11 rows above the lowest row";
    EXPECT_TRUE(board->IsRemainBubble(BubbleType::Lego));
    EXPECT_FALSE(board->IsRemainBubble(BubbleType::Cloud));

    board->Get(1, 0)->state = BubbleState::Bomb;
    board->Get(2, 0)->state = BubbleState::Rocket;
    EXPECT_EQ(CellsOf(board->GetSpecialBubbles()), (std::vector<Point>{{1, 0}, {2, 0}}));
    EXPECT_EQ(CellsOf(board->GetBubbles(BubbleState::Rocket)), (std::vector<Point>{{2, 0}}));

    EXPECT_EQ(CellsOf(board->GetBubbleOverDeadline(10, 15)), (std::vector<Point>{{4, 15}}));
    EXPECT_TRUE(board->GetBubbleOverDeadline(16, 15).empty());

    // Comes after the state checks because it changes what it lists: the Bomb and Rocket states
    // set above become Drop.
    const auto dropped = board->GetAllDropBubbles();
    EXPECT_EQ(CellsOf(dropped), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {4, 15}}));
    for (const auto& p : dropped) EXPECT_EQ(p->state, BubbleState::Drop);
    EXPECT_EQ(CellsOf(board->GetDropBubbles(0)), CellsOf(dropped));
}

TEST_F(BoardStoreTest, CoverAndCreatorScansReadTheirOwnLayers) {
    Build("R R R");
    Covers("r . h");
    Creators(". b");
    // Each scan finds its kind on its own layer, whatever bubble lies beneath; the three here are
    // plain reds.
    EXPECT_EQ(CellsOf(board->GetCovers(BubbleType::Rope)), (std::vector<Point>{{0, 0}}));
    EXPECT_EQ(CellsOf(board->GetCovers(BubbleType::Honey)), (std::vector<Point>{{2, 0}}));
    EXPECT_EQ(CellsOf(board->GetCreators(BubbleType::Bee)), (std::vector<Point>{{1, 0}}));
    EXPECT_TRUE(board->GetCreators(BubbleType::Ladybird).empty());
}

TEST_F(BoardStoreTest, CopyBubblesOfTheTenRowsUpToTheGivenOneShine) {
    BubbleHandler* above = Make(0, 2, BubbleType::Copy);
    BubbleHandler* inside = Make(0, 3, BubbleType::Copy);
    BubbleHandler* last = Make(1, 12, BubbleType::Copy);
    BubbleHandler* below = Make(0, 13, BubbleType::Copy);
    // Ten rows ending at 12 start at 12 - 9 = 3, so the pieces on rows 2 and 13 sit just outside
    // either end.
    board->SetCopyShine(12);
    EXPECT_FALSE(above->copyShine);
    EXPECT_TRUE(inside->copyShine);
    EXPECT_TRUE(last->copyShine);
    EXPECT_FALSE(below->copyShine);
}

TEST_F(BoardStoreTest, TheGridPictureMarksBubblesAndCoveredBubbles) {
    Make(0, 0, BubbleType::Normal);
    const std::string zeros18 = [] {
        std::string s;
        for (int i = 0; i < 18; ++i) s += "0,";
        return s;
    }();
    // The picture spans the full 19 columns of the layer, not the 11 of a normal board. It also
    // goes one row past the piece on row 0, so a second line of 19 zeros follows.
    EXPECT_EQ(board->GetGridInfo(), "1," + zeros18 + "\n" + zeros18 + "0,\n");

    Make(1, 0, BubbleType::Normal);
    Make(1, 0, BubbleType::Rope, 0, -1);
    EXPECT_EQ(board->GetGridInfo().substr(0, 6), "1,2,0,");
}

}  // namespace
