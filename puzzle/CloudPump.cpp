/*
 * Starts the cloud step on the first call, then counts the wait down until it falls below zero and
 * passes control to the freshly reset create pump.
 */
#include "puzzle/CloudPump.h"

#include "engine/time/Time.h"
#include "puzzle/CreatePump.h"
#include "puzzle/ClearPump.h"
#include "puzzle/EndPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* CloudPump::Next() {
    PuzzleCtrl* pc = PC();
    if (!isWait) {
        isWait = true;
        pc->SetRemainCloudState();
        pc->CloudBubble([this](float reported) {
            // A report of zero or less leaves waitTime unchanged.
            if (reported > 0) waitTime = reported;
        });
        return this;
    }
    if (waitTime >= 0) {
        waitTime -= engine::Time::deltaTime();
        return this;
    }
    pc->createPump->ResetPump();
    return pc->createPump.get();
}
