#pragma once
// What a landed shot or a special bubble hits: the colour test, the group-of-three
// test, the wave search with its effect delays, the special areas, the rainbow's
// search over one or two colours, the rocket's line and the cascade's ordering.
// The searches write the state, delay and matched colour of the pieces they return;
// they never take a piece off the board.
#include <vector>

#include "board/BubbleState.h"
#include "board/Point.h"
#include "engine/math/Math.h"

class BubbleGrid;
class BubbleHandler;

class MatchSearch {
public:
    using Pieces = std::vector<BubbleHandler*>;
    // Entry k holds the pieces first reached in wave k; entry 0 begins with the start.
    using Waves = std::vector<Pieces>;

    static constexpr float waveDelay = 0.1f;
    static constexpr float rocketReach = 0.7f;

    explicit MatchSearch(BubbleGrid& grid) : grid(grid) {}

    // One-colour pieces match their code; a two-colour Normal piece matches either half.
    static bool IsMatchTarget(const BubbleHandler& target, int matchColor);
    // Whether the shot and at least two more bubbles of its colour touch.
    bool IsMatchable(const BubbleHandler& shot) const;
    Waves GetStepMatchBubble(BubbleHandler* start, int matchColor, bool isContainCopyBubble) const;
    Waves GetMatchArea(BubbleHandler* bubble, int matchColor, float offsetTime, bool isContainCopyBubble,
                       const Pieces& nextMatchBubbles) const;
    // With isMatch false (the aiming marks) only the delays are written.
    Waves GetColorTypeStepMatchBubbles(bool isMatch, BubbleHandler* target, float offsetTime) const;
    // Cells of the pieces within reach of the line from the launcher along the aim.
    // Measured on the cells' own positions, so a piece still nudged by a landing counts
    // where it rests.
    std::vector<Point> GetRocketArea(engine::Vector3 launcherPosition, engine::Vector3 shooterDirection) const;
    // Ascending delay, equal delays in input order; the input is left empty.
    static Pieces SortingByEffectTime(Pieces& list);
    // The whole same-colour group, no covers or delays considered.
    Pieces GetMatchBubble(BubbleHandler* bubble, int matchColor) const;
    static void SetState(const Waves& waves, BubbleState state);

    // A cover outside the destroy class (a closed frog) keeps its bubble out of colour searches.
    static bool IsShielded(const BubbleGrid& grid, int x, int y);

    // The line a rocket's area is measured along: the launcher and the current aim.
    void SetRocketLine(engine::Vector3 launcherPosition, engine::Vector3 shooterDirection) {
        rocketFrom = launcherPosition;
        rocketDirection = shooterDirection;
    }

private:
    BubbleGrid& grid;
    engine::Vector3 rocketFrom{};
    engine::Vector3 rocketDirection{0, 1, 0};
};
