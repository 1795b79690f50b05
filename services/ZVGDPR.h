#pragma once
// The data-protection notice: two pages the player continues through to agree; the
// close button only opens a small box that explains why the notice is needed. It is
// made from the template "ZVGDPR" and shown over everything else; the consent is
// the platform's "GDPR_Agreed" flag. The notice applies only to players in the
// European Union, which no device of this build reports (no country source), and
// while it applies and consent is missing the event log keeps its records back.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

class ZVGDPR : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "ZVGDPR";

    static inline engine::Ref<ZVGDPR> instance;
    static inline std::function<void(bool)> OnHidedGDPR;
    static inline bool isChangedAndroidEscape = false;
    // The player's country (two letters); nothing in this build sets it.
    static inline std::string countryCode;

    int page = 1;
    engine::Ref<engine::AudioSource> audioSource;

    // The 28 member countries of the notice's list.
    static const std::vector<std::string>& EUCountryCodes();
    static bool IsEU();
    // The notice applies and the player has not agreed yet.
    static bool IsConsentPending();

    // Reports false at once when consent was given; else shows the notice, which
    // reports true once the player agreed.
    static void ShowGDPR(engine::GameObject* templateObject, std::function<void(bool)> callback);
    static void Initialize(engine::GameObject* templateObject);
    static void HideGDPR();

    void OnClickContinue();
    void Reset();
    void OnClickClose();
    void ShowMiniPopup();
    void OnClickMiniPopupClose();
    void CloseMiniPopup();
    void OnClickPrivacyPolice();
    void OnClickTermsOfService();
    void OnClickLearnMore();
    void OnClickAdsPartners();
    void PlaySound();

    // The address a button opens; empty while the host setting is empty.
    static std::string PageURL(const std::string& host, const std::string& path, bool https);

    static void Reflect(engine::TypeBuilder<ZVGDPR>& t);

private:
    void SetChildActive(const std::string& path, bool active);
    void OpenPage(const std::string& host, const std::string& path, bool https);
};
