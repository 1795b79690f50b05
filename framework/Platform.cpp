/*
 * Starts the platform layer and serves small static requests: the consent flag, the recover point,
 * a message to the whole world and alerts. Both kinds of alert build their button list with the
 * same helper and turn the chosen index into a bool the same way, so a caller cannot tell which
 * one was shown. GameAlert tries the registered presenter first and hands over to SystemAlert when
 * there is none or it declines.
 */
#include "framework/Platform.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Alert.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "framework/Module.h"
#include "services/Context.h"
#include "services/ControlCenter.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"

namespace Zorvane {

using Diagnostics::Debugger;

namespace {

// Created on first use and never deleted, so it does not depend on the order in which statics are
// built or destroyed. It holds an empty function until SetGameAlertPresenter is called.
Platform::GameAlertPresenter& Presenter() {
    static auto* presenter = new Platform::GameAlertPresenter();
    return *presenter;
}

// The positive text always takes index 0; the button == 0 tests of both alerts depend on that
// order.
std::vector<std::string> Buttons(const std::string& positiveButton, const std::string& negativeButton) {
    // Without a negative text the alert has the one button.
    std::vector<std::string> buttons{positiveButton};
    if (!negativeButton.empty()) buttons.push_back(negativeButton);
    return buttons;
}

}  // namespace

void Platform::Init() {
    Module::Init();
    ControlCenter::GetControlCenterInfo();
    Profile::Init();
}

PlatformContext* Platform::Info() { return Context::ZVPlatform.get(); }

engine::GameObject* Platform::Holder() { return Module::Holder(); }

bool Platform::IsGDPRAgreed() { return engine::PlayerPrefs::GetInt(kGDPRAgreedKey, 0) != 0; }

void Platform::IsGDPRAgreed(bool value) {
    PlatformModulesGDPRStateChange(value);
    engine::PlayerPrefs::SetInt(kGDPRAgreedKey, value ? 1 : 0);
    engine::PlayerPrefs::Save();
    // A refusal stays on the device: only an agreement is reported to the event log.
    if (value) KELTALight::logEvent("GDPR_Agreed", {engine::Value(1)});
}

void Platform::PlatformModulesGDPRStateChange(bool) { engine::Log::Info("Platform::PlatformModulesGDPRStateChange"); }

// Before the context exists the name is dropped, not kept for later, so the caller has to set it
// again.
void Platform::SetRecoverPoint(const std::string& name) {
    PlatformContext* info = Info();
    if (!info) {
        Debugger::LogError("Platform.SetRecoverPoint(" + name + ") : no platform context yet");
        return;
    }
    info->recoverPoint = name;
}

void Platform::BroadcastMessage(const std::string& msg, const engine::Value& param) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // A receiver may add or remove roots; the walk goes over those present at the start.
    std::vector<engine::Ref<engine::GameObject>> roots(world->Roots().begin(), world->Roots().end());
    // The Ref is tested again at its turn, since an earlier receiver may have destroyed or
    // deactivated this root.
    for (auto& root : roots)
        if (root && root->activeSelf() && !root->IsDestroying()) root->BroadcastMessage(msg, param, false);
}

void Platform::SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                           const std::string& negativeButton, std::function<void(bool)> callback) {
    engine::Alert::Show(title, message, Buttons(positiveButton, negativeButton),
                        [callback = std::move(callback)](int button) { SafeCallback(callback, button == 0); });
}

void Platform::SetGameAlertPresenter(GameAlertPresenter presenter) { Presenter() = std::move(presenter); }

void Platform::GameAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                         const std::string& negativeButton, std::function<void(bool)> callback) {
    // The callback is copied here, not moved, because the fallback below still needs it. A
    // presenter that returns false must not have called answer, or the callback would run twice.
    auto answer = [callback](int button) { SafeCallback(callback, button == 0); };
    if (Presenter() && Presenter()(title, message, Buttons(positiveButton, negativeButton), answer)) return;
    SystemAlert(title, message, positiveButton, negativeButton, std::move(callback));
}

}  // namespace Zorvane
