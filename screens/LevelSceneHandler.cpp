#include "screens/LevelSceneHandler.h"

ENGINE_REGISTER(LevelSceneHandler, engine::Behaviour, "LevelSceneHandler")

void LevelSceneHandler::Reflect(engine::TypeBuilder<LevelSceneHandler>& t) {
    t.Message("OnEnterScene", &LevelSceneHandler::OnEnterScene)
        .Message("OnLeaveScene", &LevelSceneHandler::OnLeaveScene)
        .Message("DoDataExchange", &LevelSceneHandler::DoDataExchange);
}
