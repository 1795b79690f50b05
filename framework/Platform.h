#pragma once
// The static facade of the maker's common platform layer: its start-up (the
// persistent module object, the control-center request, the profile's version
// check) and the small platform questions the services ask.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

class PlatformContext;

namespace Zorvane {

class Platform {
public:
    static constexpr const char* kGDPRAgreedKey = "GDPR_Agreed";

    // Once at start: Module::Init, then the control-center request, then the version check.
    static void Init();

    // The platform context, or none before it exists.
    static PlatformContext* Info();
    static engine::GameObject* Holder();

    // No device of this build counts as being in the European Union.
    static bool IsEU() { return false; }

    // The data-protection consent flag, kept in the preference store.
    static bool IsGDPRAgreed();
    static void IsGDPRAgreed(bool value);
    static void PlatformModulesGDPRStateChange(bool isAgreed);

    static void SetRecoverPoint(const std::string& name);

    // msg with param to every active root object and its active descendants; no receiver required.
    static void BroadcastMessage(const std::string& msg, const engine::Value& param);

    // A two-button alert (one button when negativeButton is empty); callback gets true
    // for the positive button, false for the negative one, always and on a later frame.
    static void SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                            const std::string& negativeButton, std::function<void(bool)> callback);

    // Shows an alert in the game window and answers the chosen button's index; false
    // when the game has no screen up to show it.
    using GameAlertPresenter = std::function<bool(const std::string& title, const std::string& message,
                                                  const std::vector<std::string>& buttons,
                                                  std::function<void(int button)> answer)>;
    static void SetGameAlertPresenter(GameAlertPresenter presenter);
    // SystemAlert's alert drawn inside the game window by the game's own alert, where
    // the game's screens are up; the system alert elsewhere. The answer is the same.
    static void GameAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
                          const std::string& negativeButton, std::function<void(bool)> callback);

    // Invokes func with the parameters unless it is empty.
    template <typename... Args>
    static void SafeCallback(const std::function<void(Args...)>& func, std::type_identity_t<Args>... params) {
        if (func) func(params...);
    }
};

}  // namespace Zorvane
