/*
 * Moves a gauge line up in proportion to a count, marks the gauge full and shows a short streak
 * text. InitGauge returns everything to the empty state and is what clears isFullGauge; until then
 * SetGauge does nothing on a full gauge.
 */
#include "puzzle/ComboProgress.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tween.h"
#include "framework/ZVSoundHelper.h"

ENGINE_REGISTER(ComboProgress, engine::Behaviour, "ComboProgress")

void ComboProgress::InitGauge() {
    // A fill tween left running would pull the line away from the empty position set below.
    if (gaugeLine) engine::Tween::KillTarget(gaugeLine->transform());
    if (comboText) {
        engine::Tween::KillTarget(comboText->transform());
        comboText->gameObject()->SetActive(false);
    }
    if (gaugeFull) gaugeFull->SetActive(false);
    if (gaugeLine) gaugeLine->transform()->SetLocalPosition({0, -0.8f, -1.5f});
    isFullGauge = false;
    SetArrow(false);
}

void ComboProgress::SetGauge(int comboCount, int popCombo) {
    // A count of 0 does not empty the gauge, it only leaves it as it is. Rejecting comboCount of 0
    // or less also protects the division below.
    if (popCombo == 0 || isFullGauge || comboCount <= 0) return;
    if (gaugeLine) engine::Tween::KillTarget(gaugeLine->transform());
    if (popCombo < comboCount) {
        ZVSoundHelper::Play("54_common fill");
    } else {
        ZVSoundHelper::Play("16_charging Booster max");
        if (gaugeFull) gaugeFull->SetActive(true);
    }
    const float fill = std::min(1.0f, static_cast<float>(popCombo) / static_cast<float>(comboCount));
    if (fill >= 1) isFullGauge = true;
    // The line travels from y = -0.8 when empty to 0.8 when full: a count of 2 out of 4 gives a
    // fill of 0.5 and y = 0. Counts above the goal are capped at 0.8.
    if (gaugeLine) engine::Tween::LocalMove(gaugeLine->transform(), {0, fill * 1.6f - 0.8f, -1.5f}, 0.3f);
    if (popCombo > 1 && comboText) {
        engine::Transform* t = comboText->transform();
        // Earlier tweens on the text are ended before it is put back at its starting point.
        engine::Tween::KillTarget(t);
        comboText->text = "Combo\n x" + std::to_string(popCombo);
        t->SetLocalPosition({0, 0, 3});
        comboText->gameObject()->SetActive(true);
        engine::Ref<engine::TextMesh> text = comboText;
        // The text rises for half a second, rests until 1.0, sinks back and is hidden at 1.5
        // seconds.
        engine::Tween::Sequence()
            .Insert(0, engine::Tween::LocalMove(t, {0, 2.2f, 3}, 0.5f))
            .Insert(1.0f, engine::Tween::LocalMove(t, {0, 0, 3}, 0.5f))
            .OnComplete([text] {
                if (text) text->gameObject()->SetActive(false);
            })
            .Play();
    }
}

void ComboProgress::SetArrow(bool isActive) {
    if (arrow) arrow->SetActive(isActive);
}

void ComboProgress::Reflect(engine::TypeBuilder<ComboProgress>& t) {
    t.Field("gaugeFull", &ComboProgress::gaugeFull)
        .Field("gaugeLine", &ComboProgress::gaugeLine)
        .Field("arrow", &ComboProgress::arrow)
        .Field("comboText", &ComboProgress::comboText);
}
