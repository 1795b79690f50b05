#pragma once
// "ReadyPopup": the level's number, goal and stars won, opened by the level map for a
// tapped level. Answers {"isPlay": bool}; Play counts only once the popup has settled.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"
#include "screens/LevelGoal.h"

namespace Data {
class Level;
}
namespace engine {
class Camera;
class TextMesh;
class BoxCollider;
}  // namespace engine

class ReadyPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "ReadyPopup";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::TextMesh> mission;
    engine::Ref<engine::TextMesh> levelNumber;
    bool isClickable = false;
    std::shared_ptr<Data::Level> level;

    void OnEnterPopup(const engine::Value& param) override;
    void OnDidEnterPopup() { isClickable = true; }
    void OnLeavePopup() override;
    void DoDataExchange() override {}
    void OnClickPlay();
    void OnClickClose();
    void OnEscape();

    static void Reflect(engine::TypeBuilder<ReadyPopupHandler>& t);
};
