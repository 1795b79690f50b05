#pragma once
// The filled part of a booster gauge: a sliced sprite stretched from the gauge's floor up
// to its line, so that the gauge reads as filling while its line rises.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

class GaugeFill : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> line;       // the gauge's moving line
    engine::Ref<engine::SpriteRenderer> fill;  // sliced, in the gauge's frame like the line
    float floor = -0.8f;                       // the line's height on an empty gauge

    // Stretches the fill to the line now; hidden while the line stands on the floor.
    void Apply();
    void LateUpdate() override { Apply(); }

    static void Reflect(engine::TypeBuilder<GaugeFill>& t);
};
