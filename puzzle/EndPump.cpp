/*
 * The first call starts the board scroll unless the controller is at its start, and later calls
 * wait for finished before choosing the next phase.
 */
#include "puzzle/EndPump.h"

#include "puzzle/ClearPump.h"
#include "puzzle/CloudPump.h"
#include "puzzle/CreatePump.h"
#include "puzzle/FailPump.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* EndPump::Next() {
    PuzzleCtrl* pc = PC();
    if (!isWait) {
        isWait = true;
        finished = false;
        if (pc->IsStart) finished = true;
        else pc->BoardPosition(false, [this](float) { finished = true; });
        return this;
    }
    if (finished) return GetNextPhaseOfEnd();
    return this;
}
