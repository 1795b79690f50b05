#pragma once
// Temporary stand-in for the start-up director of "Play": brings the platform layer
// up when the scene file is created and makes the first scene change on its first
// frame, so that the boot path ends in a real screen. PlaceholderScene is the plain
// screen it changes to. Both go when the director and the level map arrive.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"

class PlayBootstrap : public engine::Behaviour {
public:
    std::string firstScene = "LevelScene";

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<PlayBootstrap>& t) { t.Field("firstScene", &PlayBootstrap::firstScene); }
};

class PlaceholderScene : public engine::Behaviour, public IGameScene {
public:
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Value&) override {}
    void OnLeaveScene() override {}

    static void Reflect(engine::TypeBuilder<PlaceholderScene>& t);
};
