/*
 * The first call with stable bubbles runs the match and the next one finishes the turn, then
 * resets the cloud phase and hands over to it.
 */
#include "puzzle/MatchPump.h"

#include "puzzle/CloudPump.h"
#include "puzzle/ClearPump.h"
#include "puzzle/CreatePump.h"
#include "puzzle/EndPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* MatchPump::Next() {
    PuzzleCtrl* pc = PC();
    if (!pc->IsAllBubbleStable()) return this;
    if (!isWait) {
        isWait = true;
        pc->Match();
        return this;
    }
    FinishTurn();
    pc->cloudPump->ResetPump();
    return pc->cloudPump.get();
}

void MatchPump::FinishTurn() {
    PuzzleCtrl* pc = PC();
    // Cleared first, so HasPendingDrop is already false while the combos and the drop run.
    isWait = false;
    pc->SetPopCombo();
    pc->Drop(unlinked);
    pc->SetDropCombo();
}

void MatchPump::ResetPump() { isWait = false; }

void MatchPump::InitPump() {
    ResetPump();
    unlinked = {};
}
