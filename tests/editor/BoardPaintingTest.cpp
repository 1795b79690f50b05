// The editor's board driven as a designer drives it: scripted mouse buttons and keys
// over the real screen, and the preset shapes.
#include <functional>

#include "EditorFixture.h"

namespace editortest {
namespace {

using engine::KeyCode;

// Every test starts in the opened editor with a cleared board. Clicks travel through scripted
// input and the real screen, brushes are chosen by calling the handler, and Cells and Rows turn
// the board into text that can be compared.
class BoardPainting : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Enter();
        handler->OnClickClear();
    }

    // A left click at a cell with the keys held (pressed a frame before, released a frame after).
    void Click(int x, int y, std::initializer_list<KeyCode> keys = {}, bool right = false) {
        // The screen point is worked out at the time of the click, so it follows a board that has
        // been moved or scaled before.
        const engine::Vector3 at = ScreenOf(x, y);
        engine::ScriptedInput script;
        // Keys go into the script before the press and come up after the release, so a pattern key
        // is already held when the button goes down.
        for (KeyCode k : keys) script.KeyDown(k);
        if (right) script.PressSecondary({at.x, at.y}).ReleaseSecondary();
        else script.Press({at.x, at.y}).Release();
        for (KeyCode k : keys) script.KeyUp(k);
        // lastFrame() counts on the same scale as framesRun(), so the frames already run are
        // subtracted: a last frame of 12 with 8 run gives 5 frames.
        Frames(script.lastFrame() - engine->framesRun() + 1);
    }
    void Brush(void (EditSceneHandler::*brush)()) { std::invoke(brush, *handler); }

    // Lists bubbles as "(x,y:colour)", such as "(4,2:20)", in the order GetBubbles returns them.
    // Kinds, covers and creators do not appear, so tests check those separately.
    std::string Cells() const {
        std::string out;
        for (const auto& b : board->GetBubbles())
            out += "(" + std::to_string(b.x) + "," + std::to_string(b.y) + ":" + std::to_string(b.c) + ")";
        return out;
    }
    // "row: first-last" of each row, rows in order, as the shape table writes them.
    std::string Rows() const {
        std::map<int, std::pair<int, int>> rows;
        for (const auto& b : board->GetBubbles()) {
            // emplace leaves an existing row alone and returns its entry, which is then widened.
            // Columns 4, 6 and 5 in one row end as 4-6.
            auto [it, fresh] = rows.emplace(b.y, std::pair{b.x, b.x});
            if (!fresh) it->second = {std::min(it->second.first, b.x), std::max(it->second.second, b.x)};
        }
        std::string out;
        // The map keeps rows sorted whatever the order of the bubbles. Only the ends of a row are
        // shown, so a gap inside it is invisible here and tests also check the number of cells.
        for (const auto& [y, span] : rows) {
            if (!out.empty()) out += ", ";
            out += std::to_string(y) + ": " + std::to_string(span.first);
            if (span.second != span.first) out += "-" + std::to_string(span.second);
        }
        return out;
    }
};

TEST_F(BoardPainting, NormalOverASingleColourMakesTheTwoColourCodeOnceAndRandomNeverMixes) {
    Brush(&EditSceneHandler::OnClickBlue);
    Click(4, 2);
    Brush(&EditSceneHandler::OnClickRed);
    Click(4, 2);
    // Blue is 2 and red is 0; together they make the code 20.
    EXPECT_EQ(Cells(), "(4,2:20)");
    Click(4, 2);
    EXPECT_EQ(Cells(), "(4,2:20)") << "red on red-and-blue changes nothing";
    // Three cases follow: blue over random leaves 99, random on an empty cell gives 99, and random
    // over green leaves the green 1.
    Brush(&EditSceneHandler::OnClickRamdomColor);
    Click(5, 2);
    Brush(&EditSceneHandler::OnClickBlue);
    Click(5, 2);
    Brush(&EditSceneHandler::OnClickRamdomColor);
    Click(6, 2);
    Brush(&EditSceneHandler::OnClickGreen);
    Click(6, 3);
    Brush(&EditSceneHandler::OnClickRamdomColor);
    Click(6, 3);
    EXPECT_EQ(Cells(), "(4,2:20)(5,2:99)(6,2:99)(6,3:1)") << "random is never mixed, nor mixed into";
}

TEST_F(BoardPainting, CoversLieInTheirLayerAndAreKeptOnlyOverABubble) {
    Brush(&EditSceneHandler::OnClickRed);
    Click(2, 1);
    Brush(&EditSceneHandler::OnClickHoney);
    // One cover goes over the red bubble and the next over an empty cell. Both exist on the board,
    // but GetCovers returns only the first, so a cover without a bubble never reaches the level
    // data.
    Click(2, 1);
    Click(3, 1);
    ASSERT_NE(board->PieceAt(board->gridCover, 3, 1), nullptr) << "the honey is on the board over an empty cell";
    EXPECT_FLOAT_EQ(board->PieceAt(board->gridCover, 2, 1)->transform()->localPosition().z, -1);
    const auto covers = board->GetCovers();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0], (Data::Bubble{2, 1, 0, 13}));
    Brush(&EditSceneHandler::OnClickBee);
    Click(2, 1);
    // Creators sit at -2 and covers at -1, so all three layers can share one cell.
    EXPECT_FLOAT_EQ(board->PieceAt(board->gridCreator, 2, 1)->transform()->localPosition().z, -2);
    // Erasing takes the brush's layer only.
    Click(2, 1, {}, true);
    // The bee is still the current brush, so the right click empties the creator layer and leaves
    // the honey and the red bubble in place.
    EXPECT_EQ(board->PieceAt(board->gridCreator, 2, 1), nullptr);
    EXPECT_NE(board->PieceAt(board->gridCover, 2, 1), nullptr);
    EXPECT_NE(board->PieceAt(board->grid, 2, 1), nullptr);
}

TEST_F(BoardPainting, PatternKeysChooseTheCells) {
    Brush(&EditSceneHandler::OnClickYellow);
    Click(4, 3, {KeyCode::Q});
    EXPECT_EQ(Rows(), "3: 0-9") << "a row of an odd line holds ten cells";
    EXPECT_EQ(board->GetBubbles().size(), 10u);
    handler->OnClickClear();
    Brush(&EditSceneHandler::OnClickYellow);
    Click(5, 6, {KeyCode::W});
    // Six cells are the ring of neighbours around the one clicked.
    EXPECT_EQ(board->GetBubbles().size(), 6u);
    EXPECT_EQ(board->PieceAt(board->grid, 5, 6), nullptr) << "the centre is not painted";
    handler->OnClickClear();
    Brush(&EditSceneHandler::OnClickYellow);
    Click(5, 6, {KeyCode::E});
    // In the rows above and below, the neighbours of (5,6) are columns 4 and 5. E therefore paints
    // one slanted line through the cell, and R below paints the other.
    EXPECT_EQ(Cells(), "(5,5:3)(5,6:3)(4,7:3)");
    handler->OnClickClear();
    Brush(&EditSceneHandler::OnClickYellow);
    Click(5, 6, {KeyCode::R});
    EXPECT_EQ(Cells(), "(4,5:3)(5,6:3)(5,7:3)");
    // The right button erases the same cells the pattern would paint.
    Click(5, 6, {KeyCode::R}, true);
    EXPECT_EQ(Cells(), "");
}

TEST_F(BoardPainting, RowsAreInsertedOncePerCellAndRemovedTwoAtATime) {
    Brush(&EditSceneHandler::OnClickRed);
    // SetBubble places the current brush directly, which also reaches row 98 without any
    // scrolling.
    board->SetBubble(1, 0);
    board->SetBubble(1, 1);
    board->SetBubble(2, 98);
    Brush(&EditSceneHandler::OnClickHoney);
    board->SetBubble(1, 0);
    // Held on one cell for several frames, X and the left button insert two rows once.
    const engine::Vector3 at = ScreenOf(5, 0);
    engine::ScriptedInput script;
    script.KeyDown(KeyCode::X).Press({at.x, at.y});
    // These frames keep the pointer on one cell; a version that inserted on each frame held would
    // move the bubbles down by more than two rows.
    for (int i = 0; i < 4; ++i) script.MoveTo({at.x, at.y});
    script.Release().KeyUp(KeyCode::X);
    Frames(script.lastFrame() - engine->framesRun() + 1);
    // Rows 0 and 1 become 2 and 3. Row 98 would become 100, which lies beyond the last row, 99.
    EXPECT_EQ(Cells(), "(1,2:0)(1,3:0)") << "everything moved down two rows; row 98 fell off";
    ASSERT_NE(board->PieceAt(board->gridCover, 1, 2), nullptr) << "the cover moved with its bubble";
    // Moving to another cell while held inserts again.
    const engine::Vector3 a = ScreenOf(5, 0), b = ScreenOf(6, 0);
    engine::ScriptedInput twice;
    twice.KeyDown(KeyCode::X).Press({a.x, a.y}).MoveTo({b.x, b.y}).Release().KeyUp(KeyCode::X);
    Frames(twice.lastFrame() - engine->framesRun() + 1);
    // Two cells mean two insertions of two rows each, so rows 2 and 3 become 6 and 7.
    EXPECT_EQ(Cells(), "(1,6:0)(1,7:0)");

    handler->OnClickClear();
    Brush(&EditSceneHandler::OnClickRed);
    board->SetBubble(3, 97);
    board->SetBubble(4, 98);
    board->SetBubble(5, 99);
    // Rows 97 and 98 are removed together with their bubbles at columns 3 and 4, and row 99 moves
    // up by two.
    board->DeleateTowLinesInGrid({0, 97});
    EXPECT_EQ(Cells(), "(5,97:0)") << "the former row 99 is row 97; rows 98 and 99 are empty";
}

TEST_F(BoardPainting, ArrowKeysMoveTheBoardAndScaleItBetweenHalfAndWhole) {
    engine::Transform* t = board->board->transform();
    const float y = t->localPosition().y;
    engine::ScriptedInput move;
    // The key is down for the frame of the press and the two waited, which makes the three units
    // checked below.
    move.KeyDown(KeyCode::DownArrow).Wait(2).KeyUp(KeyCode::DownArrow);
    Frames(move.lastFrame() - engine->framesRun() + 1);
    EXPECT_FLOAT_EQ(t->localPosition().y, y + 3) << "one unit up per frame held";

    engine::ScriptedInput smaller;
    smaller.KeyDown(KeyCode::LeftArrow);
    // Without the extra frame used elsewhere, the run stops at the first frame held, so the list
    // starts with the first step, 0.9.
    Frames(smaller.lastFrame() - engine->framesRun());  // through the first frame held
    std::vector<float> scales{t->localScale().x};
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        scales.push_back(t->localScale().x);
    }
    // Each frame takes off 0.1 until 0.5 is reached on the fifth; the later frames must leave it
    // there.
    EXPECT_EQ(scales, (std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f}));
    engine::ScriptedInput larger;
    // Five steps would bring 0.5 back to 1. The key is held for longer, so the upper limit is
    // tested too.
    larger.KeyUp(KeyCode::LeftArrow).KeyDown(KeyCode::RightArrow).Wait(10).KeyUp(KeyCode::RightArrow);
    Frames(larger.lastFrame() - engine->framesRun() + 1);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);

    // Painting follows the moved and scaled board.
    Brush(&EditSceneHandler::OnClickPurple);
    Click(3, 4);
    EXPECT_EQ(Cells(), "(3,4:4)");
}

TEST_F(BoardPainting, TheRotatingBoardCentreComesAndGoesAndLeavesOtherPieces) {
    panel->SetSpinner(true);
    // Turning the spinner on places a piece of kind 1300 with colour 0 in the middle cell.
    EXPECT_EQ(Cells(), "(5,6:0)");
    EXPECT_EQ(board->GetBubbles()[0].t, 1300);
    panel->SetSpinner(false);
    EXPECT_EQ(Cells(), "");
    Brush(&EditSceneHandler::OnClickBlue);
    board->SetBubble(5, 6);
    // The same cell now holds an ordinary blue bubble, so switching off has to look at the kind
    // and not just clear the cell.
    panel->SetSpinner(false);
    EXPECT_EQ(Cells(), "(5,6:2)");
}

TEST_F(BoardPainting, APressOnAControlPaintsNothing) {
    Brush(&EditSceneHandler::OnClickRed);
    engine::GameObject* brush = handler->btn->transform()->Find("palette")->Find("BrushBlue")->gameObject();
    // Scripted presses use screen positions, so the button's world position goes through the
    // editor's camera.
    const engine::Vector3 at = handler->cam->WorldToScreenPoint(brush->transform()->position());
    engine::ScriptedInput script;
    script.Press({at.x, at.y}).Release();
    Frames(script.lastFrame() - engine->framesRun() + 2);
    EXPECT_EQ(Cells(), "");
    // The colour changed from red's 0 to blue's 2, which proves that the press did arrive and that
    // the board is not empty merely because the click missed.
    EXPECT_EQ(board->currentBubble.c, 2) << "the palette button took the press";
}

TEST_F(BoardPainting, TheRubberDuckBrushNeedsTheCollectGoalAndNoOrange) {
    Brush(&EditSceneHandler::OnClickOrange);
    // The first try is refused because the goal is not set, the second because the brush is
    // orange. Each raises one alert, in the order checked below, and the kind stays 0.
    handler->OnClickRubberDuck();
    panel->clearType = EditClearType::CollectRubberDuck;
    handler->OnClickRubberDuck();
    EXPECT_EQ(board->currentBubble.t, 0);
    Brush(&EditSceneHandler::OnClickPurple);
    handler->OnClickRubberDuck();
    // The duck takes over purple's colour 4, and this third try adds no alert.
    EXPECT_EQ(board->currentBubble, (Data::Bubble{0, 0, 4, 1000}));
    EXPECT_EQ(handler->currentBubble->bubbleInfo->t, 1000) << "the preview shows the brush";
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"Collect Rubber Duck", "RubberDuck Color 오류"}));
    // Kinds that keep the colour chosen before.
    handler->OnClickGhostEnable();
    EXPECT_EQ(board->currentBubble, (Data::Bubble{0, 0, 4, 20}));
    handler->OnClickWood3();
    EXPECT_EQ(board->currentBubble, (Data::Bubble{0, 0, 2, 10}));
}

// One expected outcome of MakeBoard. The number of cells is kept beside the row text because the
// text cannot show gaps inside a row; HEXAGON of size 2 has 3 + 4 + 5 + 4 + 3 = 19.
struct ShapeCase {
    BOARD_SHAPE shape;
    int size;
    std::size_t cells;
    const char* rows;
};

// gtest finds this overload through the argument's namespace and uses it to name the shape and
// size in failure messages instead of dumping raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << ToString(c.shape) << " " << c.size; }

class Shapes : public BoardPainting, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, ShapeOfSize) {
    const ShapeCase& c = GetParam();
    panel->shape = c.shape;
    panel->shapeSize = c.size;
    panel->MakeBoard();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(board->GetBubbles().size(), c.cells);
    // A generated shape is filled with the random colour, whatever brush is current.
    for (const auto& b : board->GetBubbles()) EXPECT_EQ(b.c, 99);
}

// CUSTOM generates no cells at all. RECTANGLE of size 9 covers only columns 1 to 9 and rows 2 to
// 10, which is four cells each way from (5,6): five rows of 9 and four of 8 make 77.
INSTANTIATE_TEST_SUITE_P(
    Editor, Shapes,
    ::testing::Values(ShapeCase{BOARD_SHAPE::HEXAGON, 2, 19, "4: 4-6, 5: 3-6, 6: 3-7, 7: 3-6, 8: 4-6"},
                      ShapeCase{BOARD_SHAPE::TRIANGLE, 2, 25, "4: 3-7, 5: 2-7, 6: 3-7, 7: 3-6, 8: 4-6, 9: 4-5"},
                      ShapeCase{BOARD_SHAPE::STAR, 2, 31, "3: 4-5, 4: 3-7, 5: 2-7, 6: 3-7, 7: 2-7, 8: 3-7, 9: 4-5"},
                      ShapeCase{BOARD_SHAPE::CIRCLE, 2, 13, "4: 5, 5: 3-6, 6: 4-6, 7: 3-6, 8: 5"},
                      ShapeCase{BOARD_SHAPE::DIAMOND, 2, 25, "2: 5, 3: 4-5, 4: 4-6, 5: 3-6, 6: 3-7, 7: 3-6, 8: 4-6, 9: 4-5, 10: 5"},
                      ShapeCase{BOARD_SHAPE::PARALLELOGRAM, 2, 25, "4: 4-8, 5: 3-7, 6: 3-7, 7: 2-6, 8: 2-6"},
                      ShapeCase{BOARD_SHAPE::RECTANGLE, 2, 23, "4: 3-7, 5: 3-6, 6: 3-7, 7: 3-6, 8: 3-7"},
                      ShapeCase{BOARD_SHAPE::HEXAGON, 4, 61, "2: 3-7, 3: 2-7, 4: 2-8, 5: 1-8, 6: 1-9, 7: 1-8, 8: 2-8, 9: 2-7, 10: 3-7"},
                      ShapeCase{BOARD_SHAPE::STAR, 3, 67, "1: 4-5, 2: 4-6, 3: 1-8, 4: 1-9, 5: 1-8, 6: 2-8, 7: 1-8, 8: 1-9, 9: 1-8, 10: 4-6, 11: 4-5"},
                      ShapeCase{BOARD_SHAPE::CUSTOM, 2, 0, ""},
                      ShapeCase{BOARD_SHAPE::RECTANGLE, 9, 77, "2: 1-9, 3: 1-8, 4: 1-9, 5: 1-8, 6: 1-9, 7: 1-8, 8: 1-9, 9: 1-8, 10: 1-9"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        // The size is part of the name because test names must be unique and some shapes, such as
        // HEXAGON with 2 and 4, appear twice.
        return ToString(info.param.shape) + "Size" + std::to_string(info.param.size);
    });

TEST_F(BoardPainting, ANewBoardReusesThePooledTilesAndPieces) {
    panel->shape = BOARD_SHAPE::HEXAGON;
    panel->shapeSize = 3;
    panel->MakeBoard();
    EXPECT_EQ(board->defaultBoards.size(), 1050u);
    Frames(2);
    panel->MakeBoard();
    Frames(2);
    // The count is taken after the second build, so objects made by the first two are already in
    // it. The third build of the same shape must then manage with what exists.
    const std::size_t objects = world().AllObjects().size();
    panel->MakeBoard();
    Frames(2);
    EXPECT_EQ(world().AllObjects().size(), objects) << "clearing and rebuilding the board makes no new object";
}

}  // namespace
}  // namespace editortest
