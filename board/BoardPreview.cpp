/*
 * Fills a board from a fixed gallery table or from one level's records, then optionally lays a
 * tile behind each cell. Start publishes the PuzzleCtrl through Coordinate::PC and settles its
 * isSpinner before a piece is made, because BubbleGrid::Create shifts cells by that flag and
 * LayTiles picks its row width from it. Both builders clear the board first, then create bubbles,
 * covers and creators; the depths 0, -1 and -2 they pass decide which layer a piece lands on.
 */
#include "board/BoardPreview.h"

#include "board/Coordinate.h"
#include "data/DataContainer.h"
#include "engine/core/GameObject.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "puzzle/PuzzleCtrl.h"

ENGINE_REGISTER(BoardPreview, engine::Behaviour, "BoardPreview")

namespace {

using T = BubbleType;

struct Placement {
    int x, y, c;
    BubbleType t;
};

Data::Bubble Record(const Placement& p) { return {p.x, p.y, p.c, static_cast<int>(p.t)}; }

// Only the Morph and Fusion entries below draw from this; the other records created through the
// board bring a fixed code.
const std::vector<int> galleryPalette{0, 1, 2, 3, 4, 5};

// Row by row, each row as wide as the board allows there (11, odd rows 10).
const std::vector<Placement> galleryBubbles{
    {0, 0, 0, T::Normal}, {1, 0, 1, T::Normal}, {2, 0, 2, T::Normal}, {3, 0, 3, T::Normal}, {4, 0, 4, T::Normal},
    {5, 0, 5, T::Normal}, {6, 0, 10, T::Normal}, {7, 0, 21, T::Normal}, {8, 0, 32, T::Normal}, {9, 0, 43, T::Normal},
    {10, 0, 54, T::Normal},
    {0, 1, 0, T::GhostEnable}, {1, 1, 1, T::GhostEnable}, {2, 1, 2, T::GhostEnable}, {3, 1, 3, T::GhostEnable},
    {4, 1, 4, T::GhostEnable}, {5, 1, 5, T::GhostEnable}, {6, 1, 0, T::GhostDisable}, {7, 1, 1, T::GhostDisable},
    {8, 1, 2, T::GhostDisable}, {9, 1, 3, T::GhostDisable},
    {0, 2, 0, T::Morph}, {1, 2, 1, T::Morph}, {2, 2, 2, T::Plus}, {3, 2, 3, T::Plus}, {4, 2, 4, T::Minus},
    {5, 2, 5, T::Minus}, {6, 2, 0, T::Paint}, {7, 2, 3, T::Paint}, {8, 2, 0, T::Lego}, {9, 2, 0, T::Copy},
    {10, 2, 0, T::Spike},
    {0, 3, 0, T::Lightning}, {1, 3, 0, T::Bomb}, {2, 3, 0, T::Rainbow}, {3, 3, 0, T::Cloud}, {4, 3, 2, T::Wood},
    {5, 3, 1, T::Wood}, {6, 3, 0, T::Wood}, {7, 3, 0, T::Rocket}, {8, 3, 0, T::Beachball}, {9, 3, 0, T::WaterBomb},
    {0, 4, 1, T::Pinata}, {1, 4, 0, T::Pinata}, {2, 4, 0, T::PlusTurn}, {3, 4, 0, T::MinusTurn},
    {4, 4, 0, T::SpikeEnable}, {5, 4, 0, T::SpikeDisable}, {6, 4, 0, T::Waterballoon}, {7, 4, 0, T::Carrot},
    {8, 4, 0, T::RubberDuck}, {9, 4, 1, T::RubberDuck}, {10, 4, 2, T::RubberDuck},
    {0, 5, 3, T::RubberDuck}, {1, 5, 4, T::RubberDuck}, {2, 5, 0, T::Normal}, {3, 5, 1, T::Normal},
    {4, 5, 2, T::Normal}, {5, 5, 3, T::Normal}, {6, 5, 4, T::Normal}, {7, 5, 5, T::Normal}, {8, 5, 0, T::Normal},
    {9, 5, 1, T::Normal},
    {9, 6, 0, T::Fusion},
};
// These cells, and those of the creators, hold Normal bubbles in row 5 of galleryBubbles, so each
// cover has a piece beneath it.
const std::vector<Placement> galleryCovers{
    {2, 5, 0, T::Honey}, {3, 5, 0, T::Rope}, {4, 5, 0, T::FrogOpen},
    {5, 5, 0, T::FrogClose}, {6, 5, 0, T::Leaves}, {7, 5, 0, T::Wing},
};
const std::vector<Placement> galleryCreators{{8, 5, 0, T::Bee}, {9, 5, 0, T::Ladybird}};
// Placeholders as the editor shows them: set up directly, since the board would pick colours.
const std::vector<Placement> galleryPlaceholders{
    {0, 6, 99, T::Normal}, {1, 6, 99, T::Fusion}, {2, 6, 99, T::GhostEnable}, {3, 6, 99, T::GhostDisable},
    {4, 6, 99, T::RubberDuck}, {5, 6, 99, T::Morph}, {6, 6, 99, T::Plus}, {7, 6, 0, T::Spinner},
};

}  // namespace

void BoardPreview::Reflect(engine::TypeBuilder<BoardPreview>& t) {
    t.Field("levelNumber", &BoardPreview::levelNumber)
        .Field("gallery", &BoardPreview::gallery)
        .Field("showTiles", &BoardPreview::showTiles)
        .Field("grid", &BoardPreview::grid);
}

// Levels are numbered straight through the packages: with packages of 20 and 30 levels, 25 is the
// fifth level of the second. A number below 1 or past the last level gives null.
std::shared_ptr<Data::Level> BoardPreview::ShippedLevel(int n) {
    // Started as a scene of its own, nothing has chosen the data set yet.
    if (Root::GetPostfix().empty()) {
        Root::SetPostfix("MASTER");
        Root::Reload();
    }
    auto data = Root::Data();
    if (!data) return nullptr;
    int count = 0;
    for (const auto& package : data->packages)
        for (const auto& level : package->levels)
            if (++count == n) return level;
    return nullptr;
}

void BoardPreview::BuildLevel(BubbleGrid& board, const Data::Level& level) {
    // Init has to come first: it hands the previous pieces back and empties the layers, while
    // Create only adds.
    board.Init();
    const std::vector<int>& palette = level.boardCondition.color;
    for (const auto& b : level.bubbles) board.Create(b, palette, false, 0);
    for (const auto& b : level.covers) board.Create(b, palette, false, -1);
    for (const auto& b : level.creators) board.Create(b, palette, false, -2);
}

void BoardPreview::BuildGallery(BubbleGrid& board) {
    board.Init();
    for (const auto& p : galleryBubbles) board.Create(Record(p), galleryPalette, false, 0);
    for (const auto& p : galleryCovers) board.Create(Record(p), galleryPalette, false, -1);
    for (const auto& p : galleryCreators) board.Create(Record(p), galleryPalette, false, -2);
    for (const auto& p : galleryPlaceholders) {
        // Taken straight from the pool, these pieces hang under the board's transform but are on
        // none of its layers, so its lookups don't find them.
        auto* piece = ZVPool::GetItem<BubbleHandler>("Bubble", board.transform());
        if (!piece) continue;
        const engine::Vector3 at = Coordinate::PuzzleToWorld(p.x, p.y);
        piece->transform()->SetLocalPosition({at.x, at.y, 0});
        piece->transform()->SetLocalScale(engine::Vector3{1, 1, 1} * Coordinate::sizeX);
        piece->SetData(std::make_shared<Data::Bubble>(Record(p)), BubbleState::Stay);
    }
}

void BoardPreview::Start() {
    auto* pc = GetComponent<PuzzleCtrl>();
    // A controller already on the object is reused, with whatever set-up it has.
    if (!pc) pc = gameObject()->AddComponent<PuzzleCtrl>();
    Coordinate::PC = pc;
    if (!grid) {
        Zorvane::Diagnostics::Debugger::LogError("BoardPreview needs a board");
        return;
    }
    if (gallery) {
        // Create adds 4 to both coordinates on a spinner board, but the gallery table is written
        // in unshifted cells and the placeholders bypass Create.
        pc->isSpinner = false;
        BuildGallery(*grid);
    } else {
        auto level = ShippedLevel(levelNumber);
        if (!level) {
            Zorvane::Diagnostics::Debugger::LogError("No shipped level " + std::to_string(levelNumber));
            return;
        }
        // Made current before the pieces exist, so code that asks for the current level during
        // their set-up gets this one.
        if (auto data = Root::Data()) data->currentLevel = level;
        pc->isSpinner = level->isSpinner;
        // A rotating board spans 19 columns: shrink it into the view and centre its middle column.
        if (level->isSpinner) {
            const float scale = 0.58f;
            grid->transform()->SetLocalScale({scale, scale, 1});
            // The 4 undoes the shift Create applies: record column 5 becomes 9, the middle of 0 to
            // 18. At this scale the board moves to x -2.32 and keeps its y.
            grid->transform()->SetLocalPosition({-4 * scale, grid->transform()->localPosition().y, 0});
        }
        BuildLevel(*grid, *level);
    }
    // Reached only once a board was built; the error paths above return without tiles.
    if (showTiles) LayTiles();
}

void BoardPreview::LayTiles() {
    // Spinner pieces are stored in shifted cells, so their tiles count from column 0 across the
    // full width and need no shift here.
    const int columns = Coordinate::PC && Coordinate::PC->isSpinner ? Coordinate::gridWidth : Coordinate::width;
    for (int y = 0; y < grid->GetLastCols() + 1; ++y)
        for (int x = 0; x < columns - (y % 2 != 0 ? 1 : 0); ++x) {
            engine::GameObject* tile = ZVPool::GetItem("DefaultBoard", grid->transform());
            // The first miss ends the whole laying, and tiles already placed stay.
            if (!tile) return;
            const engine::Vector3 at = Coordinate::PuzzleToWorld(x, y);
            tile->transform()->SetLocalPosition({at.x, at.y, 0});
            tile->transform()->SetLocalScale(engine::Vector3{1, 1, 1} * Coordinate::sizeX);
        }
}
