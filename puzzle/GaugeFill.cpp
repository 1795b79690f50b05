/*
 * Each late update sizes the fill sprite from the line's local height.
 */
#include "puzzle/GaugeFill.h"

ENGINE_REGISTER(GaugeFill, engine::Behaviour, "GaugeFill")

void GaugeFill::Reflect(engine::TypeBuilder<GaugeFill>& t) {
    t.Field("line", &GaugeFill::line).Field("fill", &GaugeFill::fill).Field("floor", &GaugeFill::floor);
}

void GaugeFill::Apply() {
    if (!line || !fill) return;
    const float height = line->transform()->localPosition().y - floor;
    fill->SetEnabled(height > 0.01f);
    if (height <= 0.01f) return;
    fill->size.y = height;
    engine::Transform* t = fill->transform();
    engine::Vector3 p = t->localPosition();
    // Half the height above the floor: a line at 0.2 over a floor of -0.8 gives height 1 and
    // centre -0.3.
    p.y = floor + height / 2;
    t->SetLocalPosition(p);
}
