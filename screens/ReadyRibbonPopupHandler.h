#pragma once
// "ReadyRibbonPopup": the goal and its target count, shown when the board is in place;
// it closes itself a second after entering, and its close starts play.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
class TextMesh;
class SpriteRenderer;
}  // namespace engine

class ReadyRibbonPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "ReadyRibbonPopup";
    static constexpr float kShowSeconds = 1.0f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> mission;
    engine::Ref<engine::TextMesh> count;
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Ref<engine::GameObject> spinner;

    // param: {"level": the level, "target": int}.
    void OnEnterPopup(const engine::Value& param) override;
    void OnLeavePopup() override {}
    void DoDataExchange() override {}

    engine::Routine CoClose();

    static void Reflect(engine::TypeBuilder<ReadyRibbonPopupHandler>& t);
};
