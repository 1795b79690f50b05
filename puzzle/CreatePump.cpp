/*
 * Finishes in a single call: both creations get callbacks that ignore their argument, and the end
 * pump is reset before it takes over.
 */
#include "puzzle/CreatePump.h"

#include "puzzle/EndPump.h"
#include "puzzle/ClearPump.h"
#include "puzzle/CloudPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/IdlePump.h"
#include "puzzle/PuzzleCtrl.h"

GamePump* CreatePump::Next() {
    PuzzleCtrl* pc = PC();
    pc->CreateBubble(BubbleType::Bee, BubbleType::Honey, [](float) {});
    pc->CreateBubble(BubbleType::Ladybird, BubbleType::Leaves, [](float) {});
    pc->endPump->ResetPump();
    return pc->endPump.get();
}
