#pragma once
// The terms agreement: two check boxes (terms of service, protection policy) that
// both must be ticked; then "ZV_TermsAgree" is stored and the notice hides. It is
// made from the template "ZVTerms", whose layouts "Portrait" and "Landscape" follow
// the screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

class ZVTerms : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "ZVTerms";
    static constexpr const char* kAgreeKey = "ZV_TermsAgree";

    static inline engine::Ref<ZVTerms> instance;

    std::vector<engine::Ref<engine::SpriteRenderer>> checkTermsOfService;
    std::vector<engine::Ref<engine::SpriteRenderer>> checkProtectionPolicy;
    bool isTermsOfService = false;
    bool isProtectionPolicy = false;

    static void ShowTerms();
    static void HideTerms();
    static void Initialize();
    static bool IsTermsAgree();

    void OnClickTermsOfService();
    void OnClickProtectionPolicy();
    void CheckAgreement();
    void SetCanvas(engine::GameObject* object);

    static void Reflect(engine::TypeBuilder<ZVTerms>& t);
};
