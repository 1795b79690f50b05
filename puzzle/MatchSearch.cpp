/*
 * Finds which pieces a shot or special piece reaches and when. Colour groups spread outward in
 * waves, and special kinds take a fixed set of cells in a single wave. The searches take nothing
 * off the board, but those that build waves write effectTime into the pieces, and some also set
 * state, matchedColor or a copy's colour. Callers therefore have to read or sort by those fields
 * before another search overwrites them.
 */
#include "puzzle/MatchSearch.h"

#include <algorithm>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "engine/core/Transform.h"
#include "board/BubbleKinds.h"
#include "board/Coordinate.h"
#include "puzzle/BouncePath.h"

namespace {

bool Holds(const MatchSearch::Pieces& list, const BubbleHandler* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

bool IsKind(const BubbleHandler& piece, BubbleType kind) { return piece.Kind() == static_cast<int>(kind); }

bool IsColorDestroyable(const BubbleHandler& piece) {
    return BubbleKinds::IsColorType(piece.Kind()) && BubbleKinds::IsDestroyType(piece.Kind());
}

bool IsTwoColorCode(int c) { return c >= 10; }

// The code 23 has the halves 2 and 3. Callers test for codes from 10 up first, because a plain 5
// would give a false half of 0.
bool IsHalfOf(int c, int k) { return c / 10 == k || c % 10 == k; }

// Grows the list up to wave w. The reference holds until the list grows again.
MatchSearch::Pieces& Entry(MatchSearch::Waves& waves, std::size_t w) {
    if (waves.size() <= w) waves.resize(w + 1);
    return waves[w];
}

}  // namespace

// Only a Normal bubble's code is split: 23 matches 2 or 3, while other kinds and codes below 10
// must equal the colour.
bool MatchSearch::IsMatchTarget(const BubbleHandler& target, int matchColor) {
    const int c = target.ColorCodeOf();
    if (!IsKind(target, BubbleType::Normal) || c < 10) return c == matchColor;
    return matchColor == c / 10 || matchColor == c % 10;
}

// A cover of a destroyable kind does not shield, so the bubble under it still joins a group.
bool MatchSearch::IsShielded(const BubbleGrid& grid, int x, int y) {
    const BubbleHandler* cover = grid.GetCover(x, y);
    return cover && !BubbleKinds::IsDestroyType(cover->Kind());
}

// Flood search from the shot that stops at the third piece, the shot included. It writes nothing
// into the pieces, so it can run before the real area search.
bool MatchSearch::IsMatchable(const BubbleHandler& shot) const {
    if (!shot.bubbleInfo) return false;
    Pieces group{const_cast<BubbleHandler*>(&shot)};
    const int color = shot.ColorCodeOf();
    // The group grows while it is walked, so it is read by index; an iterator would be lost when
    // the vector reallocates.
    for (std::size_t i = 0; i < group.size(); ++i) {
        const auto& info = *group[i]->bubbleInfo;
        for (const Point& p : Coordinate::GetNeighborPoints(info.x, info.y)) {
            BubbleHandler* n = grid.Get(p);
            if (!n || Holds(group, n)) continue;
            if (IsShielded(grid, p.x, p.y)) continue;
            if (!IsColorDestroyable(*n)) continue;
            if (IsMatchTarget(*n, color)) {
                group.push_back(n);
                if (group.size() > 2) return true;
            }
        }
    }
    return false;
}

// Breadth-first search by colour. The start and its direct neighbours share wave 0 with delay 0,
// the next ring has waveDelay, the one after it twice that. A start that is not a colour kind
// comes back alone.
MatchSearch::Waves MatchSearch::GetStepMatchBubble(BubbleHandler* start, int matchColor,
                                                   bool isContainCopyBubble) const {
    Waves result{{start}};
    start->effectTime = 0;
    if (!BubbleKinds::IsColorType(start->Kind())) return result;
    Pieces visited{start};
    Pieces frontier{start};
    for (std::size_t w = 0; !frontier.empty(); ++w) {
        Pieces next;
        for (BubbleHandler* f : frontier) {
            for (const auto& ref : grid.GetNeighborBubbles(f)) {
                BubbleHandler* n = ref.get();
                if (!n || Holds(visited, n)) continue;
                const auto& info = *n->bubbleInfo;
                // Not marked visited: another piece may still reach it, with the same outcome.
                if (IsShielded(grid, info.x, info.y)) continue;
                const float delay = static_cast<float>(w) * waveDelay;
                if (IsColorDestroyable(*n) && IsMatchTarget(*n, matchColor)) {
                    Entry(result, w).push_back(n);
                    // Only colour matches feed the next frontier, so each wave spreads from the
                    // pieces found in the one before.
                    next.push_back(n);
                    visited.push_back(n);
                    n->effectTime = delay;
                } else if (isContainCopyBubble && IsKind(*n, BubbleType::Copy)) {
                    // A copy takes the group's colour but the search does not pass through it.
                    n->bubbleInfo->c = start->ColorCodeOf();
                    Entry(result, w).push_back(n);
                    visited.push_back(n);
                    n->effectTime = delay;
                }
            }
        }
        frontier = std::move(next);
    }
    return result;
}

// Chooses the area by the piece's kind. matchColor serves just the default colour search, and
// nextMatchBubbles just the water bomb, whose area must respect delays already set.
MatchSearch::Waves MatchSearch::GetMatchArea(BubbleHandler* b, int matchColor, float offsetTime,
                                             bool isContainCopyBubble, const Pieces& nextMatchBubbles) const {
    const auto kind = static_cast<BubbleType>(b->Kind());
    auto single = [&](BubbleState own, BubbleState hit, const std::vector<Point>& cells, bool keepPendingDelay) {
        Waves result{{b}};
        b->state = own;
        b->effectTime = offsetTime;
        for (const Point& p : cells) {
            BubbleHandler* piece = grid.Get(p);
            if (!piece) continue;
            piece->state = hit;
            // A water bomb leaves queued pieces their own delay: one waiting at 0.1 stays there
            // under an area at 0.3, while a bomb would move it to 0.3.
            if (!keepPendingDelay || !Holds(nextMatchBubbles, piece)) piece->effectTime = offsetTime;
            result[0].push_back(piece);
        }
        return result;
    };
    const Point cell{b->bubbleInfo->x, b->bubbleInfo->y};
    switch (kind) {
        case BubbleType::Lightning: {
            std::vector<Point> row;
            // The whole row of the piece; empty cells are skipped when the wave is built.
            for (int i = 0; i < Coordinate::gridWidth; ++i) row.push_back({i, cell.y});
            return single(BubbleState::Lightning, BubbleState::LightningMatch, row, false);
        }
        case BubbleType::Bomb: {
            std::vector<Point> rings = Coordinate::GetNeighbor2Points(cell, 2);
            rings.push_back(cell);
            return single(BubbleState::Bomb, BubbleState::BombMatch, rings, false);
        }
        case BubbleType::Rocket:
            // The path comes from rocketFrom and rocketDirection, not from the piece's cell, so
            // both must be set before this call.
            return single(BubbleState::Rocket, BubbleState::RocketMatch, GetRocketArea(rocketFrom, rocketDirection), false);
        case BubbleType::WaterBomb:
            return single(BubbleState::WaterBomb, BubbleState::WaterBombMatch, Coordinate::GetNeighbor2Points(cell, 1),
                          true);
        case BubbleType::Rainbow: {
            Waves result{{b}};
            b->state = BubbleState::Rainbow;
            b->effectTime = offsetTime;
            for (const Point& p : Coordinate::GetNeighborPoints(cell)) {
                BubbleHandler* piece = grid.Get(p);
                if (!piece) continue;
                if (IsKind(*piece, BubbleType::Copy)) {
                    // This state makes the resolution pop the copy instead of turning it into a
                    // plain bubble.
                    piece->state = BubbleState::RainbowMatch;
                    result[0].push_back(piece);
                } else if (BubbleKinds::IsColorType(piece->Kind())) {
                    // Each coloured neighbour starts a search of its own, so one piece may stand
                    // in several waves; the cascade filters repeats.
                    for (auto& wave : GetColorTypeStepMatchBubbles(true, piece, offsetTime)) result.push_back(wave);
                }
            }
            return result;
        }
        default:
            return GetStepMatchBubble(b, matchColor, isContainCopyBubble);
    }
}

// Searches once for each colour of the target and merges the waves. For a target coded 23 it looks
// for 2, then for 3. A two-colour piece found by one search is marked with that half, and one
// found by both gets state Match so that it pops whole.
MatchSearch::Waves MatchSearch::GetColorTypeStepMatchBubbles(bool isMatch, BubbleHandler* target,
                                                             float offsetTime) const {
    const int c = target->ColorCodeOf();
    std::vector<int> colors;
    if (IsKind(*target, BubbleType::Normal) && IsTwoColorCode(c))
        colors = {c / 10, c % 10};
    else
        colors = {c};
    Waves result;
    // seenAll spans both colours and keeps a piece from being listed twice; seenK starts afresh so
    // that the second colour can still mark it.
    Pieces seenAll;
    for (int k : colors) {
        Pieces seenK;
        const Waves waves = GetStepMatchBubble(target, k, isMatch);
        for (std::size_t w = 0; w < waves.size(); ++w) {
            Pieces& entry = Entry(result, w);
            for (BubbleHandler* p : waves[w]) {
                if (Holds(seenK, p)) continue;
                seenK.push_back(p);
                const int pc = p->ColorCodeOf();
                if (!Holds(seenAll, p)) {
                    seenAll.push_back(p);
                    entry.push_back(p);
                    // The search counts from 0, so the offset is added here: wave 2 with offset
                    // 0.1 gets 2 * waveDelay + 0.1.
                    p->effectTime = static_cast<float>(w) * waveDelay + offsetTime;
                    if (isMatch && (pc < 10 || IsHalfOf(pc, k))) {
                        p->state = BubbleState::Stay;
                        p->matchedColor = k;
                    }
                } else if (isMatch && IsTwoColorCode(pc) && IsHalfOf(pc, k)) {
                    p->state = BubbleState::Match;
                    p->matchedColor = k;
                }
            }
        }
    }
    return result;
}

// Takes the remaining bubbles whose centres lie within rocketReach of the segment from the
// launcher, 20 times the direction vector long.
std::vector<Point> MatchSearch::GetRocketArea(engine::Vector3 launcherPosition,
                                              engine::Vector3 shooterDirection) const {
    const engine::Vector3 to = launcherPosition + shooterDirection * 20.0f;
    const engine::Transform* board = grid.transform();
    std::vector<Point> cells;
    for (const auto& ref : grid.GetRemainBubbles()) {
        const BubbleHandler* piece = ref.get();
        if (!piece || !piece->bubbleInfo) continue;
        const Point cell{piece->bubbleInfo->x, piece->bubbleInfo->y};
        // Cells are placed in the board's frame, so they are brought into the launcher's frame
        // before the distance is measured.
        const engine::Vector3 at = board->TransformPoint(Coordinate::PuzzleToWorld(cell));
        if (BouncePath::CalcDistance(launcherPosition, to, at) <= rocketReach) cells.push_back(cell);
    }
    return cells;
}

// Empties the caller's list and returns it sorted. The sort is stable, so pieces with equal delays
// keep the order in which they were queued.
MatchSearch::Pieces MatchSearch::SortingByEffectTime(Pieces& list) {
    Pieces sorted = std::move(list);
    list.clear();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BubbleHandler* a, const BubbleHandler* b) { return a->effectTime < b->effectTime; });
    return sorted;
}

// Collects the whole connected group without waves or delays. Unlike IsMatchable it ignores
// shielding covers and does not ask whether a piece can be destroyed. The starting bubble is
// included whatever its colour.
MatchSearch::Pieces MatchSearch::GetMatchBubble(BubbleHandler* bubble, int matchColor) const {
    Pieces taken{bubble};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto& info = *taken[i]->bubbleInfo;
        for (const Point& p : Coordinate::GetNeighborPoints(info.x, info.y)) {
            BubbleHandler* n = grid.Get(p);
            if (!n || Holds(taken, n)) continue;
            if (BubbleKinds::IsColorType(n->Kind()) && IsMatchTarget(*n, matchColor)) taken.push_back(n);
        }
    }
    return taken;
}

// A piece listed in several waves is simply written again.
void MatchSearch::SetState(const Waves& waves, BubbleState state) {
    for (const auto& wave : waves)
        for (BubbleHandler* p : wave) p->state = state;
}
