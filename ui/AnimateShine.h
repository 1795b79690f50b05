#pragma once
// While active, turns its object a quarter turn about z every `animateSec`
// seconds, steadily (a slow shine behind a reward).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class AnimateShine : public engine::Behaviour {
public:
    static constexpr const char* kRoutineName = "CoAnimateShine";

    float animateSec = 8;

    void OnEnable() override;
    // The quarter turn under way runs on to its end.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<AnimateShine>& t) { t.Field("animateSec", &AnimateShine::animateSec); }

private:
    engine::Routine CoAnimateShine();
};
