#include "services/AdManager.h"

#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "services/Context.h"

using Zorvane::Diagnostics::Debugger;

ENGINE_REGISTER(AdManager, engine::Behaviour, "AdManager")

void AdManager::Awake() { Zorvane::Context::AdManager = this; }

bool AdManager::IsPossibleToShowInterstitial(const std::string&, bool) {
    if (!running) {
        Debugger::LogWarning("AdManager.IsPossibleToShowInterstitial Running is false");
    } else if (skipInterstitial) {
        Debugger::Log("Flag skipInterstitial is true.");
        skipInterstitial = false;
    }
    return false;
}

void AdManager::ShowInterstitial(const std::string& zone, bool, std::function<void(bool)> onClose) {
    IsPossibleToShowInterstitial(zone, false);
    TaskManager::DoNextFrame([onClose = std::move(onClose)] {
        if (onClose) onClose(false);
    });
}
