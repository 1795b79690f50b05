#pragma once
// A booster gauge of the play screen: the rocket gauge fills with consecutive popping
// shots, the bomb gauge with dropped bubbles; once full it ignores fills until emptied.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"

class ComboProgress : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gaugeFull;
    engine::Ref<engine::GameObject> gaugeLine;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::TextMesh> comboText;  // the rocket gauge's streak text
    bool isFullGauge = false;

    void InitGauge();
    void SetGauge(int comboCount, int popCombo);
    void SetArrow(bool isActive);

    static void Reflect(engine::TypeBuilder<ComboProgress>& t);
};
