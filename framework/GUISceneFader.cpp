/*
 * Draws a full-screen veil and animates only its tint. The static calls make sure a fader exists
 * and start a tween on fadeColor, which Draw reads whenever its overlay entry is drawn. The image
 * itself is solid black and made once, so the visible opacity comes from the tint's alpha.
 */
#include "framework/GUISceneFader.h"

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "engine/tween/Tween.h"
#include "framework/SceneObjectExt.h"
#include "framework/ZVTool.h"

ENGINE_REGISTER(GUISceneFader, engine::Behaviour, "GUISceneFader")

void GUISceneFader::Reflect(engine::TypeBuilder<GUISceneFader>& t) { t.Field("fadeColor", &GUISceneFader::fadeColor); }

void GUISceneFader::FadeIn(float sec) {
    ValidateInstance();
    if (GUISceneFader* fader = Instance()) fader->FadeTo(0, sec);
}

void GUISceneFader::FadeOut(float sec, float alpha) {
    ValidateInstance();
    if (GUISceneFader* fader = Instance()) fader->FadeTo(alpha, sec);
}

void GUISceneFader::ValidateInstance() {
    // A fader already in the scene counts too, so no second one is made beside it.
    if (Peek() || engine::FindObjectOfType<GUISceneFader>()) return;
    Zorvane::SceneObjectExt::CreateTemporaryObjectWithComponent<GUISceneFader>();
}

void GUISceneFader::Init() {
    // The entry goes with this component.
    engine::Overlay::Add(kDepth, [this](engine::OverlayCanvas& canvas) { Draw(canvas); }, this);
}

void GUISceneFader::Start() { MakeBackground(); }

void GUISceneFader::MakeBackground() {
    if (!background) background = ZVCommon::ZVTool::CreateDummyTexture(32, 32, engine::Color::black());
}

void GUISceneFader::FadeTo(float alpha, float sec) {
    // A new fade takes over from one still running instead of fighting it.
    engine::Tween::Kill(this);
    // Starts from the current colour, so a fade that interrupts another goes on from the opacity
    // reached. The id is what the kill above looks for.
    engine::Tween::To(
        this, [this] { return fadeColor; }, [this](engine::Color c) { fadeColor = c; }, engine::Color{0, 0, 0, alpha},
        sec)
        .SetId(this);
}

void GUISceneFader::Draw(engine::OverlayCanvas& canvas) {
    if (!isActiveAndEnabled() || fadeColor.a <= 0) return;
    // A fader made during this frame has not had its first frame yet.
    MakeBackground();
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    // Begins 10 units outside the canvas and reaches at least its far edges, stretching the small
    // image over it.
    canvas.DrawImage(*background, engine::Rect{-10, -10, w + 10, h + 10}, fadeColor);
}
