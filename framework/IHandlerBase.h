#pragma once
// The contract of every screen. The interfaces mark the handlers that the screen
// manager finds on its members; the manager still reaches them by messages sent by
// name (so each handler also registers these operations as messages), and a handler
// may answer messages that no interface declares.
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"

class IHandlerBase {
public:
    virtual ~IHandlerBase() = default;
    virtual void DoDataExchange() = 0;
};

class IGameScene : public IHandlerBase {
public:
    // param: the change's parameter, or the scene's own object when there was none.
    virtual void OnEnterScene(const engine::Value& param) = 0;
    virtual void OnLeaveScene() = 0;
};

class IPopupWnd : public IHandlerBase {
public:
    // param: the show's parameter, or the popup's own object when there was none.
    virtual void OnEnterPopup(const engine::Value& param) = 0;
    virtual void OnLeavePopup() = 0;
};

class IUIOverlay : public IHandlerBase {
public:
    virtual void OnEnterUIOveray(const engine::Value& param) = 0;
    virtual void OnLeaveUIOveray() = 0;
};

class IDirector : public IHandlerBase {};

// A popup's show and hide animation; the screen manager waits for each routine.
class IAnimationHandler {
public:
    virtual ~IAnimationHandler() = default;
    virtual engine::Routine CoShowAnimation() = 0;
    virtual engine::Routine CoHideAnimation() = 0;
};
