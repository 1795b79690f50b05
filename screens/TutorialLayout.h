#pragma once
// Where a tutorial's message box and arrow stand so that they leave clear what the
// screen beneath shows at that moment. The box keeps its row's height unless it would
// cover something there, and then takes the free height nearest to it; the arrow keeps
// its row's direction unless its picture would cover something along its bob, and then
// turns to the nearest free direction. Where nothing is free the row's own choice stays.
// Everything is in the tutorial's view: the camera space of the targets' screen.
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "screens/TutorialInfo.h"

class TutorialLayout {
public:
    // Kept between the box or the arrow and what they leave clear, and the view's edge.
    static constexpr float kMargin = 0.1f;
    // The arrow's picture bobs between these distances from the target.
    static constexpr float kArrowFar = 2.5f, kArrowNear = 1.5f;

    // A rectangle turned by angle degrees about its centre.
    struct TurnedBox {
        engine::Vector2 centre, half;
        float angle = 0;
        bool Overlaps(const engine::Rect& r, float gap) const;
        bool Inside(const engine::Rect& r, float gap) const;
    };

    engine::Rect view;
    // What the screen beneath shows: neither the box nor the arrow covers it.
    std::vector<engine::Rect> shown;
    // The targets (their highlight holes where they have them): the box leaves them
    // clear, the arrow points into them.
    std::vector<engine::Rect> targets;

    // The centre height of a box of this size centred on x = 0.
    float BoxY(engine::Vector2 size, float preferred) const;
    // The direction for an arrow at target whose picture has this size; the box placed
    // before it, when there is one, is left clear too.
    ArrowDirection Arrow(engine::Vector2 target, engine::Vector2 pictureSize, ArrowDirection preferred,
                         const std::optional<engine::Rect>& box = {}) const;

    // The space the arrow's picture sweeps while it bobs: it hangs below the arrow's
    // origin and slides along its own length, all turned by angle degrees about z.
    static TurnedBox ArrowSweep(engine::Vector2 target, engine::Vector2 pictureSize, float angle);
    static engine::Rect Around(engine::Vector2 centre, engine::Vector2 size);
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b, float gap = 0);
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float gap = 0);

private:
    bool IsFree(const engine::Rect& box) const;
    bool IsFree(const TurnedBox& sweep, const std::optional<engine::Rect>& box) const;
};
