#pragma once
// "StarBoxPopup": how far the star box is filled while fewer than 20 stars wait to be
// spent; with 20 or more the callers open the reward popup instead.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
class Progress;

class StarBoxPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "StarBoxPopup";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<Progress> starProgress;
    engine::Ref<engine::TextMesh> starText;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void SetStarBox();
    void OnClickClose();
    void OnEscape();

    static void Reflect(engine::TypeBuilder<StarBoxPopupHandler>& t);
};
