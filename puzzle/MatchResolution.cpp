/*
 * Resolves a shot's whole match on the board at once and writes down timed steps for it. Match
 * gathers the shot's group or area and the neighbours it sets off, and Cascade takes them in order
 * of effectTime, adding the areas of special pieces as it meets them. For each piece the cover is
 * settled first, then the creator, then the piece itself by kind. The list of processed pieces
 * keeps a piece from being taken twice, and the score record is corrected whenever a piece turns
 * out to survive.
 */
#include "puzzle/MatchResolution.h"

#include <algorithm>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "engine/core/Transform.h"
#include "board/BubbleKinds.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "puzzle/ScoreInfo.h"

namespace {

bool Holds(const MatchSearch::Pieces& list, const BubbleHandler* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

void Remove(MatchSearch::Pieces& list, const BubbleHandler* piece) {
    auto it = std::find(list.begin(), list.end(), piece);
    if (it != list.end()) list.erase(it);
}

bool IsKind(const BubbleHandler& piece, BubbleType kind) { return piece.Kind() == static_cast<int>(kind); }

Point CellOf(const BubbleHandler& piece) { return {piece.bubbleInfo->x, piece.bubbleInfo->y}; }

// A piece without a hitter is treated as hit by a plain bubble.
BubbleType HitterKind(const BubbleHandler& b) {
    const BubbleHandler* hitter = b.hitBubble.get();
    return hitter ? static_cast<BubbleType>(hitter->Kind()) : BubbleType::Normal;
}

// Without a hitter the piece's own colour code stands in.
int HitterColor(const BubbleHandler& b) {
    const BubbleHandler* hitter = b.hitBubble.get();
    return hitter ? hitter->ColorCodeOf() : b.ColorCodeOf();
}

MatchResolution::Step MakeStep(MatchResolution::Effect effect, BubbleHandler* piece, Point cell, float delay,
                               BubbleType hitterKind = BubbleType::Normal, int color = 0, int soundIndex = 1) {
    MatchResolution::Step step;
    step.effect = effect;
    step.piece = piece;
    step.cell = cell;
    step.delay = delay;
    step.hitterKind = hitterKind;
    step.color = color;
    step.soundIndex = soundIndex;
    return step;
}

int MoveChange(BubbleType kind) {
    switch (kind) {
        case BubbleType::Minus: return -2;
        case BubbleType::Plus: return 2;
        case BubbleType::MinusTurn: return -1;
        case BubbleType::PlusTurn: return 1;
        default: return 0;
    }
}

}  // namespace

// Codes above 9 hold two colours, so a wing on a bubble coded 23 stays while one on a bubble coded
// 7 goes.
bool MatchResolution::IsDeleteCover(const BubbleHandler& cover, const BubbleHandler& bubble) {
    const bool staysOnSurvivor = IsKind(cover, BubbleType::Wing) || IsKind(cover, BubbleType::FrogOpen);
    const bool survives = IsKind(bubble, BubbleType::Copy) || bubble.ColorCodeOf() > 9;
    return !(staysOnSurvivor && survives);
}

// Score and combo position are added only when the record accepts the piece, so a piece it refuses
// is not paid for.
void MatchResolution::Credit(BubbleHandler* piece) {
    if (!scoreInfo.AddMatchBubble(piece)) return;
    scoreInfo.AddPopScore(piece->GetPopScore());
    scoreInfo.popComboPositions.push_back(piece->transform()->position());
}

MatchResolution::Outcome MatchResolution::Match(BubbleHandler* shot) {
    Outcome out;
    processed.clear();
    soundIndex = 0;
    if (!shot || !shot->bubbleInfo) return out;

    MatchSearch::Pieces pending;
    MatchSearch::Waves area{{}};
    // A special shot may have an area without being matched, so matched stays false for it while
    // its area is still collected.
    out.matched = search.IsMatchable(*shot);
    if (out.matched || BubbleKinds::IsMatchableWithoutColor(shot->Kind())) {
        area = search.GetMatchArea(shot, shot->ColorCodeOf(), 0, true, pending);
        // Credit comes before the cascade, which takes a piece out of the record again if its
        // cover saves it or it stays on the board.
        for (const auto& wave : area)
            for (BubbleHandler* p : wave) Credit(p);
    }

    const Point at = CellOf(*shot);
    // Neighbours are looked at even when the shot makes no group, since leaves, specials and
    // spikes react to the landing alone.
    for (const auto& ref : grid.GetNeighborBubbles(at.x, at.y)) {
        BubbleHandler* n = ref.get();
        if (!n) continue;
        const Point cell = CellOf(*n);
        if (MatchSearch::IsShielded(grid, cell.x, cell.y)) continue;
        TakeLeaves(n, 0, out);
        if (BubbleKinds::IsMatchableWithoutColor(n->Kind())) {
            // Its own area, at its delay + 0.1, then starts at once.
            if (IsKind(*n, BubbleType::WaterBomb)) n->effectTime = -0.1f;
            pending.push_back(n);
            n->hitBubble = shot;
            // Recorded without a pop score, unlike the pieces that go through Credit.
            scoreInfo.AddMatchBubble(n);
        }
        // The shot pops here only if it made no group. Its state leaves Stay at once, so a second
        // such neighbour does not pop it again.
        if (!out.matched && BubbleKinds::IsAroundMatchBubble(n->Kind()) && shot->state == BubbleState::Stay) {
            shot->state = BubbleState::Spike;
            grid.Destroy(at.x, at.y);
            Step step = MakeStep(Effect::ShotPop, shot, at, 0, static_cast<BubbleType>(shot->Kind()), shot->ColorCodeOf());
            step.isScored = false;
            out.steps.push_back(step);
        }
    }

    for (const auto& wave : area)
        for (BubbleHandler* p : wave) {
            pending.push_back(p);
            p->hitBubble = shot;
        }
    if (!pending.empty()) Cascade(MatchSearch::SortingByEffectTime(pending), out);
    // Pieces that Cascade or Handle took back out of processed, such as a copy turned plain, are
    // not counted. A bubble saved by its cover still is.
    out.matchCount = static_cast<int>(processed.size());
    return out;
}

// Takes off just the leaves over a neighbour; the bubble under them is not hit by this.
void MatchResolution::TakeLeaves(BubbleHandler* around, float delay, Outcome& out) {
    const Point cell = CellOf(*around);
    BubbleHandler* cover = grid.GetCover(cell.x, cell.y);
    if (!cover || !IsKind(*cover, BubbleType::Leaves)) return;
    grid.DestroyCover(cell.x, cell.y);
    out.steps.push_back(MakeStep(Effect::Leaves, cover, cell, delay));
}

void MatchResolution::Cascade(MatchSearch::Pieces pending, Outcome& out) {
    // Match sets this to 0 and runs one cascade, so its pops carry index 1.
    soundIndex += 1;
    while (!pending.empty()) {
        BubbleHandler* b = pending.front();
        pending.erase(pending.begin());
        // A piece can be queued twice, for example as a neighbour and again in the shot's area;
        // the second entry ends here.
        if (Holds(processed, b)) continue;
        processed.push_back(b);
        const int x = b->bubbleInfo->x;
        const int y = b->bubbleInfo->y;

        // True means that the hit goes through to the bubble, also when there is no cover. The
        // creator below goes in either case.
        const bool covered = MatchCover(b, x, y, out);
        MatchCreator(b, x, y, out);
        if (!covered) continue;

        // Leaves around a hit bubble fall 0.1 s before it: a bubble at 0.3 sheds its neighbours'
        // leaves at 0.2.
        for (const auto& ref : grid.GetNeighborBubbles(x, y))
            if (BubbleHandler* n = ref.get()) TakeLeaves(n, b->effectTime - 0.1f, out);

        const auto kind = static_cast<BubbleType>(b->Kind());
        if (BubbleKinds::IsSpecialBubble(kind)) {
            // A rocket shot never lies on the board.
            if (kind != BubbleType::Rocket) grid.Destroy(x, y);
            // Recorded before the area search, because GetMatchArea can overwrite the piece's
            // effectTime with the offset. A water bomb at 0.2 keeps 0.2 in its step while its area
            // starts at 0.3.
            out.steps.push_back(MakeStep(Effect::SpecialPop, b, {x, y}, b->effectTime, kind, b->ColorCodeOf()));
            const float offset = kind == BubbleType::WaterBomb ? b->effectTime + 0.1f : b->effectTime;
            const MatchSearch::Waves area = search.GetMatchArea(b, -1, offset, true, pending);
            for (const auto& wave : area)
                for (BubbleHandler* m : wave) {
                    // Pieces already queued keep their first hitter and are not credited a second
                    // time.
                    if (m == b || Holds(pending, m) || Holds(processed, m)) continue;
                    pending.push_back(m);
                    m->hitBubble = b;
                    Credit(m);
                }
            // Sorted again because the area adds pieces and may also have changed the delay of
            // pieces that were waiting.
            pending = MatchSearch::SortingByEffectTime(pending);
            continue;
        }

        // Changes add up over the cascade: a Plus and a MinusTurn give 2 - 1 = 1.
        out.remainDelta += MoveChange(kind);
        // Such a piece stays on the board, so it leaves both the score record and the processed
        // list.
        if (!BubbleKinds::IsDestroyType(kind)) {
            scoreInfo.RemoveMatchBubble(b);
            Remove(processed, b);
            continue;
        }
        Handle(b, x, y, out);
    }
}

// Decides whether the hit reaches the bubble. Honey is used up and saves it, an indestructible
// cover saves it and stays, and other covers let the hit through whether or not they go
// themselves.
bool MatchResolution::MatchCover(BubbleHandler* b, int x, int y, Outcome& out) {
    BubbleHandler* cover = grid.GetCover(x, y);
    if (!cover) return true;
    if (IsKind(*cover, BubbleType::Honey)) {
        grid.DestroyCover(x, y);
        b->state = BubbleState::Stay;
        scoreInfo.RemoveMatchBubble(b);
        out.steps.push_back(MakeStep(Effect::Honey, cover, {x, y}, b->effectTime));
        return false;
    }
    if (!BubbleKinds::IsDestroyType(cover->Kind())) {
        scoreInfo.RemoveMatchBubble(b);
        return false;
    }
    // A special hitter strips the cover even where IsDeleteCover would leave it on.
    const BubbleHandler* hitter = b->hitBubble.get();
    if ((hitter && BubbleKinds::IsSpecialBubble(hitter->Kind())) || IsDeleteCover(*cover, *b)) {
        grid.DestroyCover(x, y);
        out.steps.push_back(MakeStep(Effect::CoverPop, cover, {x, y}, b->effectTime));
    }
    return true;
}

void MatchResolution::MatchCreator(BubbleHandler* b, int x, int y, Outcome& out) {
    BubbleHandler* creator = grid.GetCreator(x, y);
    if (!creator) return;
    grid.DestroyCreator(x, y);
    Step step = MakeStep(Effect::Creator, creator, {x, y}, b->effectTime);
    step.sound = "bubble_insect";
    out.steps.push_back(step);
}

// Settles a piece whose cover let the hit through. Kinds with their own rule return from the
// switch; the rest fall to the two-colour test and then to a plain pop.
void MatchResolution::Handle(BubbleHandler* b, int x, int y, Outcome& out) {
    const auto kind = static_cast<BubbleType>(b->Kind());
    auto& info = *b->bubbleInfo;
    auto started = [&](Effect effect) {
        out.steps.push_back(MakeStep(effect, b, {x, y}, b->effectTime, HitterKind(*b), info.c));
    };
    // The count drops first, so the step carries the new number for the redraw. A wood piece with
    // c at 2 goes to 1, then 0, and the third hit destroys it. The score is added directly because
    // the piece leaves the match record.
    auto hit = [&](BubbleState state) {
        info.c -= 1;
        scoreInfo.RemoveMatchBubble(b);
        scoreInfo.AddScore(b->GetPopScore());
        Step step = MakeStep(Effect::Hit, b, {x, y}, b->effectTime, HitterKind(*b), info.c);
        step.state = state;
        out.steps.push_back(step);
    };
    switch (kind) {
        case BubbleType::Rainbow: {
            Pop(b, x, y, out);
            // Pop has just appended its step, so the last one is the rainbow's.
            out.steps.back().sound = "27_item rainbow paint";
            return;
        }
        case BubbleType::Paint: {
            // One colour list is shared by all neighbours and read before Pop takes the paint off
            // the board.
            const std::vector<int> colors = grid.GetRemainColor(10);
            for (const Point& p : Coordinate::GetNeighborPoints(x, y)) {
                BubbleHandler* n = grid.Get(p);
                if (!n || !IsKind(*n, BubbleType::Normal) || n->state != BubbleState::Stay) continue;
                Step step = MakeStep(Effect::Repaint, n, p, b->effectTime);
                step.colors = colors;
                out.steps.push_back(step);
            }
            Pop(b, x, y, out);
            return;
        }
        case BubbleType::Beachball:
            started(Effect::BeachBall);
            grid.Destroy(x, y);
            return;
        case BubbleType::Pinata:
            if (info.c >= 1) return hit(BubbleState::Pinata);
            started(Effect::Pinata);
            grid.Destroy(x, y);
            return;
        case BubbleType::Wood:
            if (info.c >= 1) return hit(BubbleState::Wood);
            started(Effect::Wood);
            grid.Destroy(x, y);
            return;
        case BubbleType::Cloud:
            grid.Destroy(x, y);
            started(Effect::Cloud);
            return;
        case BubbleType::Copy: {
            scoreInfo.RemoveMatchBubble(b);
            // A copy reached by a colour group becomes a plain bubble with the colour the search
            // wrote into it. Any other state, such as BombMatch from a bomb's area, pops it.
            if (b->state != BubbleState::Stay && b->state != BubbleState::Match) return Pop(b, x, y, out);
            // Out of the processed list, the new plain bubble can be taken again if it is queued
            // later.
            Remove(processed, b);
            info.t = static_cast<int>(BubbleType::Normal);
            Step step = MakeStep(Effect::CopyToPlain, b, {x, y}, b->effectTime, HitterKind(*b), info.c);
            step.state = BubbleState::Copy;
            out.steps.push_back(step);
            return;
        }
        case BubbleType::Waterballoon: {
            const std::vector<int> colors = grid.GetRemainColor(10);
            // One colour is drawn for all the cells; with no colour to draw from, the balloon
            // still pops but recolours nothing.
            if (!colors.empty()) {
                const int k = colors[engine::Random::Range(0, static_cast<int>(colors.size()))];
                for (const Point& p : Coordinate::GetNeighbor2Points({x, y}, 2)) {
                    BubbleHandler* n = grid.Get(p);
                    if (!n || !IsKind(*n, BubbleType::Normal) || n->state != BubbleState::Stay) continue;
                    out.steps.push_back(MakeStep(Effect::Recolor, n, p, b->effectTime, BubbleType::Normal, k));
                }
            }
            Pop(b, x, y, out);
            return;
        }
        default:
            break;
    }
    const BubbleHandler* hitter = b->hitBubble.get();
    // A two-colour bubble loses one half and stays, unless a special piece hit it. Under a rainbow
    // the state Match means that both halves were reached, so it pops whole.
    if (kind == BubbleType::Normal && info.c >= 10 && !(hitter && BubbleKinds::IsSpecialBubble(hitter->Kind()))) {
        if (HitterKind(*b) == BubbleType::Rainbow && b->state == BubbleState::Match) return Pop(b, x, y, out);
        b->state = BubbleState::Stay;
        // -1 means that no search has set the half, so the hitter's colour decides.
        if (b->matchedColor == -1) b->matchedColor = HitterColor(*b);
        Step step = MakeStep(Effect::HalfPop, b, {x, y}, b->effectTime, HitterKind(*b), b->matchedColor, soundIndex);
        out.steps.push_back(step);
        return;
    }
    Pop(b, x, y, out);
}

// The common end of a destroyed piece: it leaves the board at once, while its step keeps the
// pointer and delay.
void MatchResolution::Pop(BubbleHandler* b, int x, int y, Outcome& out) {
    grid.Destroy(x, y);
    Step step = MakeStep(Effect::Pop, b, {x, y}, b->effectTime, HitterKind(*b), HitterColor(*b), soundIndex);
    step.isMission = IsKind(*b, BubbleType::RubberDuck);
    out.steps.push_back(step);
}
