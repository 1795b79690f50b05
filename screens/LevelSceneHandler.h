#pragma once
// The level map's screen "LevelScene". For now it is only the screen: it answers the
// scene contract so that the game can change to it, with nothing on it yet.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"

class LevelSceneHandler : public engine::Behaviour, public IGameScene {
public:
    void OnEnterScene(const engine::Value&) override {}
    void OnLeaveScene() override {}
    void DoDataExchange() override {}

    static void Reflect(engine::TypeBuilder<LevelSceneHandler>& t);
};
