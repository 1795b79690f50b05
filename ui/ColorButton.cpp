/*
 * Awake looks up the target's drawable parts once, and Start then reads the colour to go back to.
 * From enable to disable the listener turns the button's down and up events into ChangeColor
 * calls, which paint all the parts found. Parts the target lacks stay empty and are skipped.
 */
#include "ui/ColorButton.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/PlaneMeshObject.h"
#include "ui/PlaneRoundSpotObject.h"

ENGINE_REGISTER(ColorButton, engine::Behaviour, "ColorButton")

const std::array<engine::Color, 6> ColorButton::colors = {
    engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1},
    engine::Color{0, 1, 1, 1}, engine::Color{1, 0, 1, 1}, engine::Color{1, 0.92156863f, 0.015686275f, 1}};

engine::Color ColorButton::RandomColor() { return colors[engine::Random::Range(0, static_cast<int>(colors.size()))]; }

void ColorButton::Awake() {
    if (engine::GameObject* target = targetObject.get()) {
        for (auto* r : target->GetComponents<engine::SpriteRenderer>()) {
            // The first sprite of each draw mode is kept; further ones of the same mode are not
            // tinted.
            auto& slot = r->drawMode == engine::SpriteDrawMode::Sliced ? slicedSprite : sprite;
            if (!slot) slot = r;
        }
        textMesh = target->GetComponent<engine::TextMesh>();
        planeRound = target->GetComponent<PlaneRoundSpotObject>();
        planeMesh = target->GetComponent<PlaneMeshObject>();
    }
    if (randomColor) downColor = RandomColor();
}

void ColorButton::OnEnable() {
    // No event reaches a disabled button, as OnDisable stops this listener.
    listener.Listen(button.get(), [this] { OnMsgButtonDown(); }, [this] { OnMsgButtonUp(); }, false);
}

// One colour is kept for all parts, and a later line overrides an earlier one: with a white sprite
// and a red text it is red, and a release that restores it paints both red. Needs the parts found
// in Awake.
void ColorButton::SetOriginalColor() {
    if (sprite) originalColor = sprite->color;
    if (slicedSprite) originalColor = slicedSprite->color;
    if (textMesh) originalColor = textMesh->color;
    if (planeRound) originalColor = planeRound->color();
    if (planeMesh) originalColor = planeMesh->color();
}

void ColorButton::OnMsgButtonDown() {
    // Drawn anew on each press, so the same colour can come up twice running.
    if (randomColor) downColor = RandomColor();
    ChangeColor(downColor);
}

void ColorButton::OnMsgButtonUp() { ChangeColor(upColorOriginal ? originalColor : upColor); }

void ColorButton::ChangeColor(engine::Color color) {
    if (sprite) sprite->color = color;
    if (slicedSprite) slicedSprite->color = color;
    // Our text is drawn from its colour each frame: nothing to commit.
    if (textMesh) textMesh->color = color;
    if (planeRound) planeRound->SetColor(color);
    if (planeMesh) planeMesh->SetColor(color);
}

void ColorButton::Reflect(engine::TypeBuilder<ColorButton>& t) {
    t.Field("button", &ColorButton::button)
        .Field("targetObject", &ColorButton::targetObject)
        .Field("upColorOriginal", &ColorButton::upColorOriginal)
        .Field("downColor", &ColorButton::downColor)
        .Field("upColor", &ColorButton::upColor)
        .Field("randomColor", &ColorButton::randomColor);
}
