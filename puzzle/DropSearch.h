#pragma once
// The rules of dropping what no anchor holds after a match: which bubbles come off
// the board with their covers and creators, where winged bubbles fly back to, where
// and for how long each bubble falls, the drop score and the bomb gauge's count.
// The controller animates the falls and flights it lays out.
#include <vector>

#include "board/Point.h"
#include "engine/math/Math.h"

class BubbleGrid;
class BubbleHandler;
class ScoreInfo;

class DropSearch {
public:
    struct Loose {
        BubbleHandler* bubble = nullptr;
        std::vector<BubbleHandler*> attached;  // its cover, then its creator
    };
    struct Unlinked {
        std::vector<Loose> dropBubbles;  // in the order of the holding search
        std::vector<BubbleHandler*> wingBubbles;
        std::vector<BubbleHandler*> wingCovers;    // index for index with wingBubbles
        std::vector<BubbleHandler*> wingCreators;  // index for index; none for most
        bool IsEmpty() const { return dropBubbles.empty() && wingBubbles.empty(); }
    };
    struct Fall {
        BubbleHandler* bubble = nullptr;
        std::vector<BubbleHandler*> attached;
        engine::Vector3 from;
        engine::Vector3 to;
        float delay = 0;
        float duration = 0;
        bool isRescued = false;  // a rubber duck: counted and scored at once, does not fall
    };
    struct Falls {
        std::vector<Fall> falls;
        float maxTime = 0;  // latest fall's end plus 0.3 s
    };
    struct Flight {
        BubbleHandler* bubble = nullptr;
        BubbleHandler* cover = nullptr;
        Point target;
    };

    static constexpr float staggerTime = 0.01f;
    static constexpr int boosterDropCount = 20;

    explicit DropSearch(BubbleGrid& grid) : grid(grid) {}

    // The loose bubbles (state Drop), taken off the board's three layers.
    Unlinked TakeUnlinked(int parkingY);
    // Puts the winged bubbles back on free edge cells at random (state Fly, still at their
    // scene positions, for the controller to fly onto the cell); a cell is used once while
    // the list lasts. A winged bubble for which no free cell is left at all falls with the
    // others instead (moved into dropBubbles with its wing), and so does the creator of a
    // winged bubble's cell, which cannot fly with it.
    std::vector<Flight> PlanFlights(Unlinked& unlinked) const;
    // Lays out the falls: landing points and times, the drop score and positions, and the
    // bubbles taken out of the outstanding pops. floor is the floor line's position.
    Falls LayoutFalls(std::vector<Loose>& dropBubbles, engine::Vector3 floor, float minX, float maxX,
                      ScoreInfo& scoreInfo) const;

    // Fall time without the jitter for a bubble height above its landing point.
    static float FallTime(float height);
    // 0 none, 1 for 15 or more, 2 for 30 or more popped and dropped bubbles.
    static int CheerLevel(int popNDropCount);
    // Whether a landing feeds the bomb gauge.
    static bool CountsForBombGauge(bool fromNormal, bool isPlaying, bool isUnlockBomb, bool hasBombBubble,
                                   int dropCount);

private:
    BubbleGrid& grid;
};
