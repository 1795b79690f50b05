#pragma once
// "FailPopup", after the player gave up continuing: the level and its goal, a retry,
// from the rocket's unlock level a retry that starts with a rocket after a rewarded
// video, or stopping. param: the Data::Level that was failed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"
#include "screens/RewardedOffer.h"

namespace Data {
class Level;
}
namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

enum class FAILPOPUP_RESULT { ADDROCKET = 0, RETRY = 1, STOP = 2 };

class FailPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "FailPopup";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> mission;
    engine::Ref<engine::GameObject> btnRetry;
    engine::Ref<engine::GameObject> btnRetry2;

    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void OnClickRetry();
    void OnClickRetry2();
    void OnClickClose();
    void OnEscape();

    static void Reflect(engine::TypeBuilder<FailPopupHandler>& t);

private:
    void Close(FAILPOPUP_RESULT result);

    RewardedOffer offer{kName};
};
