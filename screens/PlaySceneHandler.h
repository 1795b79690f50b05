#pragma once
// The play screen as far as the puzzle reaches it: tutorial steps, which hand control
// back to the player; dimming the HUD while the player aims; and the clear celebration,
// after which the end-of-level bonus begins.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "framework/IHandlerBase.h"

class PuzzleCtrl;

class PlaySceneHandler : public engine::Behaviour, public IGameScene {
public:
    bool isDimmed = false;  // the HUD is faded while the guide shows

    // No tutorial is shown in this build, so every step hands control back at once.
    void ShowTutorial(int step);
    void HideUI();
    void ShowUI();
    void OnClearStart(const std::function<void()>& action);
    // Subscribes to the controller's clear start; a second call moves the subscription.
    void Listen(PuzzleCtrl* controller);
    void StopListening();

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Value&) override {}
    void OnLeaveScene() override { StopListening(); }

    static void Reflect(engine::TypeBuilder<PlaySceneHandler>& t);

private:
    engine::Ref<PuzzleCtrl> listened;
    int clearStartToken = 0;
};
