#include "services/ZVGDPR.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "services/ServiceSettings.h"

ENGINE_REGISTER(ZVGDPR, engine::Behaviour, "ZVGDPR")

using Zorvane::Diagnostics::Debugger;

void ZVGDPR::Reflect(engine::TypeBuilder<ZVGDPR>& t) {
    t.Field("page", &ZVGDPR::page)
        .Field("audioSource", &ZVGDPR::audioSource)
        .Message("OnClickContinue", &ZVGDPR::OnClickContinue)
        .Message("OnClickClose", &ZVGDPR::OnClickClose)
        .Message("OnClickMiniPopupClose", &ZVGDPR::OnClickMiniPopupClose)
        .Message("OnClickPrivacyPolice", &ZVGDPR::OnClickPrivacyPolice)
        .Message("OnClickTermsOfService", &ZVGDPR::OnClickTermsOfService)
        .Message("OnClickLearnMore", &ZVGDPR::OnClickLearnMore)
        .Message("OnClickAdsPartners", &ZVGDPR::OnClickAdsPartners);
}

const std::vector<std::string>& ZVGDPR::EUCountryCodes() {
    static const std::vector<std::string> codes = {"BE", "FR", "IT", "LU", "NL", "DE", "DK", "IE", "GB", "GR",
                                                   "PT", "ES", "AT", "FI", "SE", "HU", "CY", "CZ", "EE", "LV",
                                                   "LT", "MT", "PL", "SK", "SI", "BG", "RO", "HR"};
    return codes;
}

bool ZVGDPR::IsEU() {
    const auto& codes = EUCountryCodes();
    return std::find(codes.begin(), codes.end(), countryCode) != codes.end();
}

bool ZVGDPR::IsConsentPending() { return IsEU() && !Zorvane::Platform::IsGDPRAgreed(); }

void ZVGDPR::ShowGDPR(engine::GameObject* templateObject, std::function<void(bool)> callback) {
    OnHidedGDPR = std::move(callback);
    if (Zorvane::Platform::IsGDPRAgreed()) {
        Zorvane::Platform::SafeCallback(OnHidedGDPR, false);
        return;
    }
    Initialize(templateObject);
    if (!instance) return;
    instance->gameObject()->SetActive(true);
    if (Scene::EnableAndroidEscapeEvent()) {
        Scene::EnableAndroidEscapeEvent(false);
        isChangedAndroidEscape = true;
    }
}

void ZVGDPR::Initialize(engine::GameObject* templateObject) {
    if (instance) return;
    engine::GameObject* object = templateObject;
    if (!object) {
        engine::GameObject* original = engine::Resources::LoadTemplate(kTemplateName);
        if (!original) {
            Debugger::LogError(std::string("ZVGDPR.Initialize : no template '") + kTemplateName + "'");
            return;
        }
        object = engine::Instantiate(original);
        engine::DontDestroyOnLoad(object);
    }
    instance = object->GetComponent<ZVGDPR>();
    if (!instance) Debugger::LogError("ZVGDPR.Initialize : the notice's object has no ZVGDPR");
    object->SetActive(false);
}

void ZVGDPR::HideGDPR() {
    if (!instance) {
        Debugger::Log("ZVGDPR.HideGDPR() instance is null");
        return;
    }
    instance->gameObject()->SetActive(false);
    if (isChangedAndroidEscape) {
        Scene::EnableAndroidEscapeEvent(true);
        isChangedAndroidEscape = false;
    }
    Zorvane::Platform::SafeCallback(OnHidedGDPR, true);
}

void ZVGDPR::SetChildActive(const std::string& path, bool active) {
    if (engine::Transform* child = transform()->Find(path)) child->gameObject()->SetActive(active);
    else Debugger::LogWarning("ZVGDPR : the notice has no " + path);
}

void ZVGDPR::OnClickContinue() {
    PlaySound();
    if (page == 1) {
        SetChildActive("Form/Texts/TextBalloon1", false);
        SetChildActive("Form/Texts/TextBalloon2", true);
        page = 2;
        return;
    }
    Zorvane::Platform::IsGDPRAgreed(true);
    HideGDPR();
    Reset();
}

void ZVGDPR::Reset() {
    SetChildActive("Form/Texts/TextBalloon1", true);
    SetChildActive("Form/Texts/TextBalloon2", false);
    page = 1;
}

void ZVGDPR::OnClickClose() {
    PlaySound();
    ShowMiniPopup();
}

void ZVGDPR::ShowMiniPopup() {
    SetChildActive("Form/MiniPopup", true);
    SetChildActive("Form/MiniPopup/Form/Texts/TextBalloon1", page == 1);
    SetChildActive("Form/MiniPopup/Form/Texts/TextBalloon2", page == 2);
}

void ZVGDPR::OnClickMiniPopupClose() {
    PlaySound();
    CloseMiniPopup();
}

void ZVGDPR::CloseMiniPopup() { SetChildActive("Form/MiniPopup", false); }

std::string ZVGDPR::PageURL(const std::string& host, const std::string& path, bool https) {
    if (host.empty()) return "";
    const bool hasScheme = host.find("://") != std::string::npos;
    return Zorvane::ServiceSettings::BaseURL(hasScheme || !https ? host : "https://" + host) + path;
}

void ZVGDPR::OpenPage(const std::string& host, const std::string& path, bool https) {
    PlaySound();
    const std::string url = PageURL(host, path, https);
    if (url.empty()) {
        Debugger::LogWarning("ZVGDPR : no host is set for the page " + path);
        return;
    }
    // The return from the browser is the end of an errand, not a new session.
    if (engine::Application::OpenURL(url)) Zorvane::Platform::SetRecoverPoint("ZVGDPR");
}

void ZVGDPR::OnClickPrivacyPolice() { OpenPage(Zorvane::ServiceSettings::Get().webSiteHost, "/privacy-policy/", false); }

void ZVGDPR::OnClickTermsOfService() {
    OpenPage(Zorvane::ServiceSettings::Get().webSiteHost, "/terms-of-service/", false);
}

void ZVGDPR::OnClickLearnMore() { OpenPage(Zorvane::ServiceSettings::Get().helpSiteHost, "/faq/terms_private/127", true); }

void ZVGDPR::OnClickAdsPartners() {
    OpenPage(Zorvane::ServiceSettings::Get().webSiteHost, "/advertising-here/", false);
}

void ZVGDPR::PlaySound() {
    if (audioSource && engine::Camera::main()) audioSource->Play();
}
