/*
 * Setting FINAL before ExecuteFail makes the failure run once, since later calls see that state
 * and merely hold the phase.
 */
#include "puzzle/FailPump.h"

#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* FailPump::Next() {
    PuzzleCtrl* pc = PC();
    if (pc->State() == GAMESTATE::FINAL) return this;
    if (pc->State() == GAMESTATE::OVER) return pc->idlePump.get();
    pc->SetState(GAMESTATE::FINAL);
    pc->ExecuteFail();
    return this;
}
