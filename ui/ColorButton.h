#pragma once
// Tints a target while its button is held: on the press a down colour (fixed, or drawn
// at random from six), on the release an up colour or the target's colour from before.
// The target may carry a sprite, a sliced sprite, a text, a round spot and a plane
// mesh; each of them takes the colour.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "ui/UIBaseItemControl.h"
#include "ui/UIItem.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class PlaneMeshObject;
class PlaneRoundSpotObject;

class ColorButton : public engine::Behaviour {
public:
    static const std::array<engine::Color, 6> colors;

    engine::Ref<UIItem> button;  // its down and up events drive the tint
    engine::Ref<engine::GameObject> targetObject;
    bool upColorOriginal = false;
    engine::Color downColor = engine::Color::white();
    engine::Color upColor = engine::Color::white();
    engine::Color originalColor = engine::Color::white();
    bool randomColor = false;

    // What the target carries, found when the button is created.
    engine::Ref<engine::SpriteRenderer> sprite;        // simple
    engine::Ref<engine::SpriteRenderer> slicedSprite;  // sliced
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<PlaneRoundSpotObject> planeRound;
    engine::Ref<PlaneMeshObject> planeMesh;

    void OnMsgButtonDown();
    void OnMsgButtonUp();
    void SetOriginalColor();
    void ChangeColor(engine::Color color);

    void Awake() override;
    void Start() override { SetOriginalColor(); }
    void OnEnable() override;
    void OnDisable() override { listener.Stop(); }

    static void Reflect(engine::TypeBuilder<ColorButton>& t);

private:
    static engine::Color RandomColor();
    UIItemListener listener;
};
