#pragma once
// Moves (and optionally scales) an object toward its camera's edges when the
// screen's aspect differs from the design aspect (2:3 portrait, 3:2 landscape),
// once, when the object is created. Aspects outside `range` are left alone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

class GUIAnchor2 : public engine::Behaviour {
public:
    struct Range {
        float min = 0;
        float max = 2;
        std::string ToString() const;
    };
    struct Anchor {
        bool left = false;
        bool right = false;
        bool top = false;
        bool bottom = false;
    };
    enum class eScaleType { NONE = 0, ALL = 1, HORIZON = 2, ORTH_ALL = 3, ORTH_HORIZON = 4 };

    static constexpr float kPortraitAspect = 0.6666667f;
    static constexpr float kLandscapeAspect = 1.5f;

    engine::Ref<engine::Camera> viewCamera;
    Range range;
    Anchor anchor;
    eScaleType scale = eScaleType::NONE;
    float rate = 1;
    engine::Vector3 position;    // world position when created
    engine::Vector3 localScale;  // local scale when created

    float aspect() const { return _aspect; }

    // The camera's side of the layout.
    struct View {
        engine::Vector3 position;
        float aspect = 1;
        float orthographicSize = 5;
    };
    struct Placement {
        engine::Vector3 position;
        engine::Vector3 localScale;
        bool changed = false;
    };
    // Where the object goes for a design aspect and a view, from the captured
    // position p, the captured scale s and the current local scale.
    static Placement Layout(const Anchor& anchor, eScaleType scale, float rate, const Range& range,
                            float designAspect, const View& view, engine::Vector3 p, engine::Vector3 s,
                            engine::Vector3 currentScale);
    // The design aspect for a screen; the desktop counts as a device.
    static float DesignAspect(bool portrait) { return portrait ? kPortraitAspect : kLandscapeAspect; }

    void Awake() override;
    void RecalcLayout();

    static void Reflect(engine::TypeBuilder<GUIAnchor2>& t);

private:
    float _aspect = 1.5f;
};
