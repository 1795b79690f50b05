#pragma once
// What the app's small dialogs share: they take no parameter, sound on entering and
// leaving, and close themselves by their own name, the Back key without a sound.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
}

class AppDialogHandler : public engine::Behaviour, public IPopupWnd {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void OnEscape();

    static void Reflect(engine::TypeBuilder<AppDialogHandler>& t);

protected:
    virtual const char* PopupName() const = 0;
    // What the Back key closes with.
    virtual engine::Value EscapeResult() const { return {}; }
    // A button: "common_button", then the popup closes with the result.
    void CloseByButton(const engine::Value& result = {});
    // A button that leads on: "common_button", its action, then the popup closes and
    // the next one is shown.
    void CloseAndShow(const std::string& next, const std::function<void()>& action = {});
};
