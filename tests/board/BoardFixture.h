#pragma once
// A board on a fresh engine with the game's own templates: a puzzle controller as
// Coordinate::PC, a board object with its store, and boards drawn as text.
//
// Board legend, one character a cell (see GridText.h for the layout):
//   R G B Y P O  Normal bubbles of colours 0-5        r g b y p o  the same, expected to fall
//   C cloud   S spinner (mother duck)   L lego   h ghost (enabled)   x ghost (disabled)
//   W wood    T copy                     M a red bubble being popped (state Match)
//   F a red bubble flying (state Fly)    1 2 3 4 5  two-colour Normal bubbles 10, 20, 31, 42, 53
// Cover legend: r rope, w wing, f frog, h honey. Creator legend: b bee, l ladybird.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "GridText.h"
#include "board/BubbleGrid.h"
#include "board/Coordinate.h"
#include "engine/core/GameObject.h"
#include "puzzle/PuzzleCtrl.h"
#include "support/EngineFixture.h"

namespace board_test {

struct Piece {
    BubbleType t;
    int c;
    BubbleState state = BubbleState::Stay;
};

inline const std::map<char, Piece>& BubbleLegend() {
    static const std::map<char, Piece> legend{
        {'R', {BubbleType::Normal, 0}},       {'G', {BubbleType::Normal, 1}},     {'B', {BubbleType::Normal, 2}},
        {'Y', {BubbleType::Normal, 3}},       {'P', {BubbleType::Normal, 4}},     {'O', {BubbleType::Normal, 5}},
        {'C', {BubbleType::Cloud, 0}},        {'S', {BubbleType::Spinner, 0}},    {'L', {BubbleType::Lego, 0}},
        {'h', {BubbleType::GhostEnable, 0}},  {'x', {BubbleType::GhostDisable, 0}}, {'W', {BubbleType::Wood, 2}},
        {'T', {BubbleType::Copy, 0}},         {'M', {BubbleType::Normal, 0, BubbleState::Match}},
        {'F', {BubbleType::Normal, 0, BubbleState::Fly}},
    };
    return legend;
}

inline const std::map<char, BubbleType>& CoverLegend() {
    static const std::map<char, BubbleType> legend{
        {'r', BubbleType::Rope}, {'w', BubbleType::Wing}, {'f', BubbleType::FrogOpen}, {'h', BubbleType::Honey},
        {'b', BubbleType::Bee},  {'l', BubbleType::Ladybird}};
    return legend;
}

class BoardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* controller = new engine::GameObject("puzzle");
        pc = controller->AddComponent<PuzzleCtrl>();
        Coordinate::PC = pc;
        auto* boardObject = new engine::GameObject("board");
        board = boardObject->AddComponent<BubbleGrid>();
        board->Init();
    }
    void TearDown() override {
        Coordinate::PC = nullptr;
        Coordinate::sizeX = 1.0f;
        Coordinate::sizeY = 0.866f;
        EngineTest::TearDown();
    }

    // Places the pieces of a text board (cells in level-record coordinates).
    void Build(const std::string& text, const std::vector<int>& palette = {0, 1, 2, 3, 4, 5}) {
        const grid_text::Marks marks = grid_text::Read(text);
        for (const auto& [mark, cells] : marks.cells) {
            Piece piece = PieceOf(mark);
            for (const Point& p : cells) {
                BubbleHandler* made = board->Create({p.x, p.y, piece.c, static_cast<int>(piece.t)}, palette, false, 0);
                ASSERT_NE(made, nullptr) << "'" << mark << "' at " << p;
                made->state = piece.state;
            }
        }
    }
    void Covers(const std::string& text) { Layered(text, -1); }
    void Creators(const std::string& text) { Layered(text, -2); }

    // The cells of the marks that are lowercase colour letters: what a text expects to fall.
    static std::vector<Point> Falling(const std::string& text) {
        std::vector<Point> cells;
        const grid_text::Marks marks = grid_text::Read(text);
        // Row by row, left to right: the store's scan order.
        for (const auto& [mark, at] : marks.cells)
            if (std::islower(static_cast<unsigned char>(mark)) && std::string("rgbypo").find(mark) != std::string::npos)
                cells.insert(cells.end(), at.begin(), at.end());
        std::sort(cells.begin(), cells.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return cells;
    }
    static std::vector<Point> CellsOf(const BubbleGrid::PieceList& pieces) {
        std::vector<Point> cells;
        for (const auto& p : pieces) cells.push_back({p->bubbleInfo->x, p->bubbleInfo->y});
        return cells;
    }
    // Where a cell of the board lies in the scene.
    engine::Vector3 ScenePosition(Point cell) const {
        return board->transform()->position() + Coordinate::PuzzleToWorld(cell);
    }

    PuzzleCtrl* pc = nullptr;
    BubbleGrid* board = nullptr;

private:
    static Piece PieceOf(char mark) {
        auto it = BubbleLegend().find(mark);
        if (it != BubbleLegend().end()) return it->second;
        const std::string falling = "rgbypo";
        if (auto f = falling.find(mark); f != std::string::npos) return {BubbleType::Normal, static_cast<int>(f)};
        static const std::map<char, int> twoColor{{'1', 10}, {'2', 20}, {'3', 31}, {'4', 42}, {'5', 53}};
        if (auto t = twoColor.find(mark); t != twoColor.end()) return {BubbleType::Normal, t->second};
        ADD_FAILURE() << "no piece for '" << mark << "'";
        return {BubbleType::Normal, 0};
    }
    void Layered(const std::string& text, float z) {
        for (const auto& [mark, cells] : grid_text::Read(text).cells) {
            auto it = CoverLegend().find(mark);
            ASSERT_NE(it, CoverLegend().end()) << "no cover for '" << mark << "'";
            for (const Point& p : cells)
                ASSERT_NE(board->Create({p.x, p.y, 0, static_cast<int>(it->second)}, {0}, false, z), nullptr);
        }
    }
};

}  // namespace board_test
