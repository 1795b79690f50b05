#pragma once
// Development scene part: builds the board of a shipped level, or a gallery of one
// piece of every kind and colour, when its scene starts, so that the looks can be
// checked on a screenshot. Not used by the game's own scenes.
#include <memory>

#include "board/BubbleGrid.h"
#include "data/Level.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class BoardPreview : public engine::Behaviour {
public:
    int levelNumber = 1;  // counted from 1 across packages, as the level map shows it
    bool gallery = false;
    bool showTiles = true;  // the grid's cells behind the pieces
    engine::Ref<BubbleGrid> grid;

    void Start() override;

    // Lays a level's placements on the board as a level load does: bubbles, covers and
    // creators on their layers, random colours from the level's palette.
    static void BuildLevel(BubbleGrid& board, const Data::Level& level);
    // Every kind and colour code on one normal board, placeholders (code 99) included.
    static void BuildGallery(BubbleGrid& board);
    // The shipped level numbered n from 1; null when there is none.
    static std::shared_ptr<Data::Level> ShippedLevel(int n);

    static void Reflect(engine::TypeBuilder<BoardPreview>& t);

private:
    void LayTiles();
};
