#include "screens/PlaySceneHandler.h"

#include "board/Coordinate.h"
#include "puzzle/PuzzleCtrl.h"

ENGINE_REGISTER(PlaySceneHandler, engine::Behaviour, "PlaySceneHandler")

void PlaySceneHandler::ShowTutorial(int /*step*/) {
    if (PuzzleCtrl* pc = Coordinate::PC.get()) pc->shooterState = ShooterState::Stay;
}

void PlaySceneHandler::HideUI() { isDimmed = true; }

void PlaySceneHandler::ShowUI() { isDimmed = false; }

void PlaySceneHandler::OnClearStart(const std::function<void()>& action) {
    if (action) action();
}

void PlaySceneHandler::Listen(PuzzleCtrl* controller) {
    StopListening();
    listened = controller;
    if (!controller) return;
    clearStartToken = controller->onPuzzleClearStart.Add([this](std::function<void()> action) { OnClearStart(action); });
}

void PlaySceneHandler::StopListening() {
    if (listened) listened->onPuzzleClearStart.Remove(clearStartToken);
    listened = nullptr;
    clearStartToken = 0;
}

void PlaySceneHandler::Reflect(engine::TypeBuilder<PlaySceneHandler>& t) {
    t.Message("ShowTutorial", &PlaySceneHandler::ShowTutorial)
        .Message("HideUI", &PlaySceneHandler::HideUI)
        .Message("ShowUI", &PlaySceneHandler::ShowUI)
        .Message("DoDataExchange", &PlaySceneHandler::DoDataExchange)
        .Message("OnEnterScene", &PlaySceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &PlaySceneHandler::OnLeaveScene);
}
