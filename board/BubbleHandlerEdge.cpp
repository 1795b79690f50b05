// The contact of a board bubble with the edge of a rotating board.
#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "puzzle/PuzzleCtrl.h"

void BubbleHandler::OnContactBegin(engine::Collider* /*mine*/, engine::Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->name() != "mask") return;
    if (objname != "bubble" || isCenterBubble || state != BubbleState::Stay || !bubbleInfo) return;
    PuzzleCtrl* pc = Coordinate::PC.get();
    if (!pc || !pc->isSpinner || pc->State() != GAMESTATE::PLAY) return;
    // A piece keeps its record's cell after it left the board (a reused queue piece, a
    // pop under way): only the piece the board holds there may knock that cell off.
    if (!pc->grid || pc->grid->Get(bubbleInfo->x, bubbleInfo->y) != this) return;
    pc->DestroyByWall(bubbleInfo->x, bubbleInfo->y);
    pc->Drop2();
}
