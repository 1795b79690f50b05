#pragma once
// Scales its object so that what it draws covers the camera's view: the content is fitted
// to the view's tighter axis and overflows on the other. Acts once, on the first frame;
// a later change of the screen needs an explicit StretchScale().
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Camera;
}

class Stretch : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;

    void StretchScale();

    void Start() override { StretchScale(); }

    static void Reflect(engine::TypeBuilder<Stretch>& t) { t.Field("cam", &Stretch::cam); }
};
