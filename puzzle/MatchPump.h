#pragma once
// Pops the shot's group once every earlier pop has reported, then, on the first still
// frame after it, applies the pop combo, drops what hangs loose and applies the drop combo.
#include "puzzle/DropSearch.h"
#include "puzzle/GamePump.h"

class MatchPump : public GamePump {
public:
    PUMP_STATE State() const override { return PUMP_STATE::MATCH; }
    GamePump* Next() override;
    void ResetPump() override;
    void InitPump() override;

    void SetUnlinkBubbles(DropSearch::Unlinked loose) { unlinked = std::move(loose); }
    DropSearch::Unlinked& GetUnlinkBubbles() { return unlinked; }
    // The match has run but its drop has not: a shot landing now must finish it first.
    bool HasPendingDrop() const { return isWait; }
    // Combos and drop of the turn whose match has run.
    void FinishTurn();

    // The loose bubbles of the turn (off the board, waiting for the drop), winged ones apart.
    DropSearch::Unlinked unlinked;
    bool isWait = false;
    int matchCount = 0;
};
