#include "puzzle/PuzzleCtrl.h"

#include "engine/log/Log.h"

ENGINE_REGISTER(PuzzleCtrl, engine::Behaviour, "PuzzleCtrl")

std::string ToString(GAMESTATE state) {
    switch (state) {
        case GAMESTATE::PENDING: return "PENDING";
        case GAMESTATE::PLAY: return "PLAY";
        case GAMESTATE::PAUSE: return "PAUSE";
        case GAMESTATE::FINAL: return "FINAL";
        case GAMESTATE::OVER: return "OVER";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

void PuzzleCtrl::SetState(GAMESTATE value) {
    if (value == state) return;
    engine::Log::Info("STATE CHANGED : " + ToString(state) + " => " + ToString(value));
    state = value;
}

void PuzzleCtrl::DestroyByWall(int /*x*/, int /*y*/) {}

void PuzzleCtrl::Drop2() {}

void PuzzleCtrl::Reflect(engine::TypeBuilder<PuzzleCtrl>& t) {
    t.Field("center", &PuzzleCtrl::center)
        .Field("spinnerCenter", &PuzzleCtrl::spinnerCenter)
        .Field("isSpinner", &PuzzleCtrl::isSpinner);
}
