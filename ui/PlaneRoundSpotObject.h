#pragma once
// A round spot built in code: a filled disc (a fan about the centre) or, with an
// inner radius, a ring; the mesh blends from the inner colour to the outer one. The
// segments start just clockwise of straight up and run clockwise. Built on the first
// frame and again whenever its colour changes.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

class PlaneRoundSpotObject : public engine::Behaviour {
public:
    int divideCount = 36;
    float innerRadius = 0;  // above 0: a ring
    float outerRadius = 1;
    engine::Color innerColor = engine::Color::white();
    engine::Color outerColor = engine::Color::black();

    engine::Color color() const { return innerColor; }
    // One colour inside and out.
    void SetColor(engine::Color value);
    engine::Color colorOuterBlur() const { return innerColor; }
    // The colour inside, fading to clear at the rim.
    void SetColorOuterBlur(engine::Color value);

    void BuildMesh();

    void Start() override { BuildMesh(); }

    static void Reflect(engine::TypeBuilder<PlaneRoundSpotObject>& t);
};
