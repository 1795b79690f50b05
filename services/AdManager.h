#pragma once
// The ads facade. This build shows no adverts: every question is answered no, but
// asking still has the facade's effects (the not-running warning, or using up the
// skip-once flag), and a requested interstitial reports closed one frame later.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class AdManager : public engine::Behaviour {
public:
    // Set once the ads are started (the start-up director does it for non-payers).
    bool running = false;
    // Skips the next interstitial question; cleared by asking.
    bool skipInterstitial = false;

    void Awake() override;

    // zone: a scene or popup name; isEnter: on entering it (true) or leaving it (false).
    bool IsPossibleToShowInterstitial(const std::string& zone, bool isEnter);
    void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> onClose);

    static void Reflect(engine::TypeBuilder<AdManager>& t) {
        t.Field("running", &AdManager::running).Field("skipInterstitial", &AdManager::skipInterstitial);
    }
};
