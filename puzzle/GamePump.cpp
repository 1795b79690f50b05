/*
 * Gives the phases their way to the controller and the shared choice that ends a turn.
 */
#include "puzzle/GamePump.h"

#include "board/Coordinate.h"
#include "puzzle/ClearPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

PuzzleCtrl* GamePump::PC() const { return Coordinate::PC.get(); }

GamePump* GamePump::GetNextPhaseOfEnd() const {
    PuzzleCtrl* pc = PC();
    // Clear is asked before fail, so it wins when both hold.
    if (pc->IsClear(true)) return pc->clearPump.get();
    if (pc->IsFailLevel()) return pc->failPump.get();
    return pc->idlePump.get();
}
