/*
 * Takes pieces that lost their hold off the board and works out where they go. TakeUnlinked comes
 * first and sorts them into winged and falling ones; PlanFlights then gives winged bubbles new
 * cells and adds whatever cannot fly to the falling list; LayoutFalls must follow, so that those
 * additions are laid out and scored too. PlanFlights and LayoutFalls empty the lists they have
 * handled.
 */
#include "puzzle/DropSearch.h"

#include <algorithm>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "framework/Debugger.h"
#include "puzzle/ScoreInfo.h"

using Zorvane::Diagnostics::Debugger;

namespace {

bool IsKind(const BubbleHandler* piece, BubbleType kind) { return piece && piece->Kind() == static_cast<int>(kind); }

}  // namespace

DropSearch::Unlinked DropSearch::TakeUnlinked(int parkingY) {
    Unlinked out;
    if (grid.GetRemainCount() <= 0) return out;
    for (const auto& ref : grid.GetUnLinkBubble(parkingY)) {
        BubbleHandler* b = ref.get();
        if (!b || !b->bubbleInfo) continue;
        b->state = BubbleState::Drop;
        const int x = b->bubbleInfo->x;
        const int y = b->bubbleInfo->y;
        BubbleHandler* cover = grid.GetCover(x, y);
        BubbleHandler* creator = grid.GetCreator(x, y);
        if (IsKind(cover, BubbleType::Wing)) {
            // The three wing lists run in parallel: one index means one cell. The cover is never
            // null here, but the creator can be.
            out.wingBubbles.push_back(b);
            out.wingCovers.push_back(cover);
            out.wingCreators.push_back(creator);
        } else {
            Loose loose{b, {}};
            if (cover) loose.attached.push_back(cover);
            if (creator) loose.attached.push_back(creator);
            out.dropBubbles.push_back(std::move(loose));
        }
        // The cell is cleared last, since cover and creator are looked up by its coordinates. The
        // collected pointers are still used by the later steps.
        grid.Destroy(x, y);
        grid.DestroyCover(x, y);
        grid.DestroyCreator(x, y);
    }
    return out;
}

std::vector<DropSearch::Flight> DropSearch::PlanFlights(Unlinked& unlinked) const {
    std::vector<Flight> flights;
    if (unlinked.wingBubbles.empty()) return flights;
    // Free cells come from the first search, and the second one is asked only when that finds
    // nothing.
    auto freeCells = [this] {
        std::vector<Point> cells = grid.GetEdgeBubblePointsInScreen(false);
        return cells.empty() ? grid.GetEdgeBubblePointsInScreen(true) : cells;
    };
    std::vector<Point> targets = freeCells();
    for (std::size_t i = 0; i < unlinked.wingBubbles.size(); ++i) {
        BubbleHandler* b = unlinked.wingBubbles[i];
        BubbleHandler* cover = unlinked.wingCovers[i];
        BubbleHandler* creator = unlinked.wingCreators[i];
        // A creator does not fly along; it falls as a piece of its own.
        if (creator) unlinked.dropBubbles.push_back({creator, {}});
        if (targets.empty()) {
            // With no cell to fly to, the bubble falls and takes its wing cover with it.
            unlinked.dropBubbles.push_back({b, {cover}});
            continue;
        }
        const auto pick = engine::Random::Range(0, static_cast<int>(targets.size()));
        const Point cell = targets[pick];
        // A chosen cell leaves the list, so no two bubbles of one round get the same target.
        targets.erase(targets.begin() + pick);
        // Placing moves a piece onto its cell; it flies there from where it hung.
        const engine::Vector3 bubbleAt = b->transform()->position();
        const engine::Vector3 coverAt = cover->transform()->position();
        grid.Set(cell, b);
        grid.SetCover(cell, cover);
        b->transform()->SetPosition(bubbleAt);
        cover->transform()->SetPosition(coverAt);
        b->state = BubbleState::Fly;
        cover->state = BubbleState::Fly;
        flights.push_back({b, cover, cell});
        if (targets.empty()) {
            // Bubbles already placed are on the grid by now, so a new search can offer cells next
            // to them.
            targets = freeCells();
            Debugger::Assert(!targets.empty(), "CoFly - EdgeBubblesCount is zero");
        }
    }
    unlinked.wingBubbles.clear();
    unlinked.wingCovers.clear();
    unlinked.wingCreators.clear();
    return flights;
}

float DropSearch::FallTime(float height) {
    // A fall of 3.25 units takes 0.5 seconds, and anything from 6.5 units up takes 1. A piece that
    // starts at or below its landing height gets 0.7.
    const float h = height / 6.5f;
    return h <= 0 ? 0.7f : std::min(h, 1.0f);
}

DropSearch::Falls DropSearch::LayoutFalls(std::vector<Loose>& dropBubbles, engine::Vector3 floor, float minX,
                                          float maxX, ScoreInfo& scoreInfo) const {
    Falls out;
    float offset = 0;
    for (Loose& loose : dropBubbles) {
        BubbleHandler* b = loose.bubble;
        scoreInfo.RemoveMatchBubble(b);
        const engine::Vector3 from = b->transform()->position();
        engine::Vector3 to;
        // The landing point strays up to 3 units sideways and is kept between the walls;
        // std::clamp requires that minX is not greater than maxX.
        to.x = std::clamp(engine::Random::Range(from.x - 3.0f, from.x + 3.0f), minX, maxX);
        to.y = floor.y + engine::Random::Range(0.0f, 0.5f);
        to.z = floor.z;
        const float t = FallTime(from.y - to.y) + engine::Random::Range(-0.05f, 0.05f);
        // The maximum is kept because a later piece with a short fall can land before an earlier
        // one. A first piece falling for 0.5 seconds gives 0.8.
        out.maxTime = std::max(out.maxTime, offset + t + 0.3f);
        scoreInfo.AddDropScore(b->GetDropScore());
        scoreInfo.dropComboPositions.push_back(to);
        // The attached pieces are moved out of the list entry here, which is why dropBubbles is
        // cleared after the loop.
        out.falls.push_back({b, std::move(loose.attached), from, to, offset, t, IsKind(b, BubbleType::RubberDuck)});
        offset += staggerTime;
    }
    dropBubbles.clear();
    return out;
}

int DropSearch::CheerLevel(int popNDropCount) {
    // The larger limit is tested first: 14 gives 0, 15 to 29 give 1, and 30 or more give 2.
    if (popNDropCount >= 30) return 2;
    if (popNDropCount >= 15) return 1;
    return 0;
}

bool DropSearch::CountsForBombGauge(bool fromNormal, bool isPlaying, bool isUnlockBomb, bool hasBombBubble,
                                    int dropCount) {
    // The limit is inclusive, so a drop count equal to boosterDropCount still counts.
    return fromNormal && isPlaying && isUnlockBomb && !hasBombBubble && dropCount <= boosterDropCount;
}
