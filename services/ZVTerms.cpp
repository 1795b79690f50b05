#include "services/ZVTerms.h"

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "framework/Debugger.h"
#include "ui/OrientationObserver.h"

ENGINE_REGISTER(ZVTerms, engine::Behaviour, "ZVTerms")

using Zorvane::Diagnostics::Debugger;

namespace {

const char* OrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
        case ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

void SetSprites(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, bool on) {
    for (const auto& s : sprites)
        if (s) s->SetSprite(on ? "on" : "off");
}

}  // namespace

void ZVTerms::Reflect(engine::TypeBuilder<ZVTerms>& t) {
    t.Field("checkTermsOfService", &ZVTerms::checkTermsOfService)
        .Field("checkProtectionPolicy", &ZVTerms::checkProtectionPolicy)
        .Message("OnClickTermsOfService", &ZVTerms::OnClickTermsOfService)
        .Message("OnClickProtectionPolicy", &ZVTerms::OnClickProtectionPolicy);
}

void ZVTerms::ShowTerms() {
    Initialize();
    if (instance) instance->gameObject()->SetActive(true);
}

void ZVTerms::HideTerms() {
    Initialize();
    if (instance) instance->gameObject()->SetActive(false);
}

void ZVTerms::Initialize() {
    if (instance) return;
    engine::GameObject* original = engine::Resources::LoadTemplate(kTemplateName);
    if (!original) {
        Debugger::LogError(std::string("ZVTerms.Initialize : no template '") + kTemplateName + "'");
        return;
    }
    engine::GameObject* object = engine::Instantiate(original);
    engine::DontDestroyOnLoad(object);
    instance = object->GetComponent<ZVTerms>();
    if (!instance) {
        Debugger::LogError("ZVTerms.Initialize : the notice's object has no ZVTerms");
        return;
    }
    instance->SetCanvas(object);
    object->SetActive(false);
}

bool ZVTerms::IsTermsAgree() { return engine::PlayerPrefs::HasKey(kAgreeKey); }

void ZVTerms::OnClickTermsOfService() {
    isTermsOfService = !isTermsOfService;
    CheckAgreement();
}

void ZVTerms::OnClickProtectionPolicy() {
    isProtectionPolicy = !isProtectionPolicy;
    CheckAgreement();
}

void ZVTerms::CheckAgreement() {
    SetSprites(checkTermsOfService, isTermsOfService);
    SetSprites(checkProtectionPolicy, isProtectionPolicy);
    if (!isTermsOfService || !isProtectionPolicy) return;
    engine::PlayerPrefs::SetInt(kAgreeKey, 1);
    engine::PlayerPrefs::Save();
    HideTerms();
}

void ZVTerms::SetCanvas(engine::GameObject* object) {
    const ScreenOrientation o = OrientationObserver::screen().orientation;
    Debugger::Log(std::string("Screen Orientation : ") + OrientationName(o));
    const bool portrait = o == ScreenOrientation::Portrait;
    if (engine::Transform* other = object->transform()->Find(portrait ? "Landscape" : "Portrait"))
        other->gameObject()->SetActive(false);
}
