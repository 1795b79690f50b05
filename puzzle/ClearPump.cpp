/*
 * Returns itself while the wait counts down, then sets FINAL and starts the bonus, unless the
 * state is already OVER.
 */
#include "puzzle/ClearPump.h"

#include "engine/time/Time.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* ClearPump::Next() {
    PuzzleCtrl* pc = PC();
    if (isWait && waitTime >= 0) {
        waitTime -= engine::Time::deltaTime();
        return this;
    }
    if (pc->State() == GAMESTATE::OVER) return pc->idlePump.get();
    pc->SetState(GAMESTATE::FINAL);
    pc->ExecuteBonusTime();
    return pc->idlePump.get();
}
