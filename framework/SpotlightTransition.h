#pragma once
// The iris transitions: a shaped opening closes over the old scene and, a moment
// after the new one has entered, grows until the screen is clear. The name of each
// is also the shape it asks the iris for.
#include <string>

#include "framework/Transition.h"

class SpotlightTransition : public Transition {
public:
    // The pause between the new scene's entry and the opening.
    static constexpr float kOpenDelay = 0.2f;

    SpotlightTransition() : SpotlightTransition("Spotlight") {}

    std::string Name() const override { return mode; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;

protected:
    explicit SpotlightTransition(std::string mode) : mode(std::move(mode)) {}

private:
    std::string mode;
};

// A five-pointed star.
class StarSpotlightTransition : public SpotlightTransition {
public:
    StarSpotlightTransition() : SpotlightTransition("StarSpotlight") {}
};

// A hexagon turned by 30 degrees.
class HexagonSpotlightTransition : public SpotlightTransition {
public:
    HexagonSpotlightTransition() : SpotlightTransition("HexagonSpotlight") {}
};
