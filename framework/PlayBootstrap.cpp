/*
 * Awake brings up the platform layer, then Start sets the transition and its duration before the
 * first scene change, which reads both.
 */
#include "framework/PlayBootstrap.h"

#include "framework/Platform.h"
#include "framework/Scene.h"

ENGINE_REGISTER(PlayBootstrap, engine::Behaviour, "PlayBootstrap")
ENGINE_REGISTER(PlaceholderScene, engine::Behaviour, "PlaceholderScene")

void PlayBootstrap::Awake() { Zorvane::Platform::Init(); }

void PlayBootstrap::Start() {
    Scene::TransitionName("Delay");
    // Leaving and entering get 0.3 seconds apiece.
    Scene::SceneChangeTime(0.6f);
    Scene::ChangeTo(firstScene);
}

void PlaceholderScene::Reflect(engine::TypeBuilder<PlaceholderScene>& t) {
    t.Message("DoDataExchange", &PlaceholderScene::DoDataExchange)
        .Message("OnEnterScene", &PlaceholderScene::OnEnterScene)
        .Message("OnLeaveScene", &PlaceholderScene::OnLeaveScene);
}
