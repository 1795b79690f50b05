/*
 * Carries out the board changes that special pieces go through: kinds that turn into something
 * else, clouds and ropes that pop, and creators that lay a cover and move on. A step asks the grid
 * for its pieces, starts a coroutine for each and hands the caller a number of seconds through
 * returnTime instead of waiting itself. Pops and creator moves change the grid at once, while the
 * animation still runs. A popped piece stays in inFlight until its animation reports; only then is
 * it credited and given back to the pool.
 */
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/ZVPool.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

// ---- specials, covers and creators ------------------------------------------

namespace {

using PieceList = std::vector<engine::Ref<BubbleHandler>>;

// These seconds are reported to the caller, not measured. The animations are started and left
// running, so a longer animation needs a longer value here as well.
constexpr float kTurnChangeSeconds = 0.3f;
constexpr float kCloudPopSeconds = 0.5f;
// Drives both the creator's own routine and its tween. It must not exceed kTurnChangeSeconds,
// which is what CreateBubble reports for the step these moves run in.
constexpr float kCreatorMoveSeconds = 0.3f;
constexpr float kCoverZ = -1;
constexpr float kCreatorZ = -2;
// A rotating board's store holds the level's cells shifted by this much each way.
constexpr int kSpinnerShift = 4;
// Creators this many rows or more above the lowest occupied row are off screen and rest.
constexpr int kCreatorReach = 10;

bool IsKind(const BubbleHandler* piece, BubbleType kind) { return piece && piece->Kind() == static_cast<int>(kind); }

// The piece must have its bubbleInfo; the callers here test for it first.
Point CellOf(const BubbleHandler& piece) { return {piece.bubbleInfo->x, piece.bubbleInfo->y}; }

void Report(const PuzzleCtrl::FloatCallback& returnTime, float seconds) {
    if (returnTime) returnTime(seconds);
}

// A uniformly drawn entry, taken out of the list.
BubbleHandler* TakeRandom(PieceList& list) {
    // The list must not be empty, and the index relies on Range leaving out its upper end: a list
    // of 3 draws 0, 1 or 2.
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    BubbleHandler* piece = list[i].get();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return piece;
}

}  // namespace

Data::Bubble PuzzleCtrl::LevelRecord(Point cell, int c, BubbleType kind) const {
    // Grid cells of a rotating board lie further along than the level's own, so the shift comes
    // off again: grid cell (9, 7) gives a record at (5, 3), while on any other board it stays (9,
    // 7).
    const int shift = isSpinner ? kSpinnerShift : 0;
    return {cell.x - shift, cell.y - shift, c, static_cast<int>(kind)};
}

void PuzzleCtrl::SetRemainGhost() { grid->SetRemainGhost(); }

void PuzzleCtrl::SetCopyBubble(BubbleHandler* copyBubble) {
    if (!copyBubble || !copyBubble->bubbleInfo) return;
    // It keeps the colour the wave gave it.
    copyBubble->bubbleInfo->t = static_cast<int>(BubbleType::Normal);
    // The type is written first because SetData is handed this same record.
    copyBubble->SetData(copyBubble->bubbleInfo, BubbleState::Copy);
}

// ---- the changes of every turn ----

void PuzzleCtrl::ChangeMorphBubble(FloatCallback returnTime) {
    const PieceList morphs = grid->GetBubbles(BubbleType::Morph, true);
    if (morphs.empty()) Report(returnTime, 0);
    const std::vector<int>& palette = dealer.Palette();
    for (const auto& m : morphs) {
        if (!m) continue;
        // It may draw the colour it already has.
        const int color = palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
        // Each morph runs in a routine of its own, so the time reported at the end does not grow
        // with their number.
        StartCoroutine(m->CoChangeMorphBubble(0, color));
    }
    Report(returnTime, kTurnChangeSeconds);
}

void PuzzleCtrl::ChangeGhostBubble(FloatCallback returnTime) {
    const PieceList ghosts = grid->GetGhostBubbles();
    if (ghosts.empty()) Report(returnTime, 0);
    for (const auto& g : ghosts)
        if (g) StartCoroutine(g->CoChangeGhostBubble(0));
    Report(returnTime, kTurnChangeSeconds);
}

void PuzzleCtrl::ChangeFrogBubble(FloatCallback returnTime) {
    const PieceList frogs = grid->GetFrogBubbles();
    if (frogs.empty()) Report(returnTime, 0);
    for (const auto& f : frogs)
        if (f) StartCoroutine(f->CoChangeFrogBubble(0));
    Report(returnTime, kTurnChangeSeconds);
}

void PuzzleCtrl::ChangePlusMinusBubble(FloatCallback returnTime) {
    // Both kinds are found before any changes: a plus turned minus must not turn back.
    PieceList turns = grid->GetBubbles(BubbleType::PlusTurn, false);
    const PieceList minus = grid->GetBubbles(BubbleType::MinusTurn, false);
    turns.insert(turns.end(), minus.begin(), minus.end());
    if (turns.empty()) Report(returnTime, 0);
    for (const auto& t : turns)
        if (t) StartCoroutine(t->CoChangePlusMinusBubble(0));
    Report(returnTime, kTurnChangeSeconds);
}

void PuzzleCtrl::ChangeSpikeBubble(FloatCallback returnTime) {
    const PieceList spikes = grid->GetChangeSpikeBubbles();
    if (spikes.empty()) Report(returnTime, 0);
    for (const auto& s : spikes)
        if (s) StartCoroutine(s->CoChangeSpikeBubble(0));
    Report(returnTime, kTurnChangeSeconds);
}

// ---- clouds and ropes ----

void PuzzleCtrl::SetRemainCloudState() {
    // This only sets the state; no piece leaves the board here.
    for (const auto& c : grid->GetUnLinkCloud())
        if (c) c->state = BubbleState::Cloud;
}

// Marks the clouds that touch the shot. It does nothing when there is no shot or the shot has no
// record, as its cell could not be told.
void PuzzleCtrl::SetCloudState() {
    BubbleHandler* shot = moveShooter.get();
    if (!shot || !shot->bubbleInfo) return;
    for (const auto& n : grid->GetNeighborBubbles(shot))
        if (IsKind(n.get(), BubbleType::Cloud)) n->state = BubbleState::Cloud;
}

// The caller takes the piece off the grid; this keeps it in inFlight while the animation runs.
// When the animation reports, the piece is credited before it goes back to the pool, since
// afterwards the object may already serve as another bubble. A report that arrives after
// levelGeneration has moved on does nothing at all, so an old pop cannot score in a new level.
void PuzzleCtrl::StartCloudPop(BubbleHandler* piece, Point cell) {
    engine::Ref<BubbleHandler> ref(piece);
    inFlight.push_back(ref);
    StartCoroutine(piece->CoAnimationCloud(
        0, cell, 1, true,
        [this, self = engine::Ref<PuzzleCtrl>(this), ref, generation = levelGeneration](BubbleHandler* reported, int points) {
            if (!self || generation != levelGeneration) return;
            CreditPop(ref.get(), points, true);
            std::erase_if(inFlight, [&](const engine::Ref<BubbleHandler>& p) { return !p || p.get() == ref.get(); });
            Debugger::Assert(reported != nullptr, "CoCloudBubble handler == null");
            if (reported) ZVPool::Abandon(reported->gameObject());
        }));
}

void PuzzleCtrl::CloudBubble(FloatCallback returnTime) {
    const PieceList clouds = grid->GetCloudBubbles();
    bool popped = false;
    // The list is fixed before the loop while the grid changes inside it, so each entry is checked
    // against the grid again. If a rope at (3, 5) comes up before the cloud it holds, it empties
    // the cell and pops both; the cloud's own turn then finds the cell empty and skips, which
    // keeps it from popping and scoring twice.
    for (const auto& ref : clouds) {
        BubbleHandler* m = ref.get();
        if (!m || !m->bubbleInfo) continue;
        const Point cell = CellOf(*m);
        const bool isRope = IsKind(m, BubbleType::Rope);
        // A cloud held by a lonely rope has gone with it already.
        if ((isRope ? grid->GetCover(cell) : grid->Get(cell)) != m) continue;
        m->effectTime = 0;
        if (isRope) {
            // A rope goes together with the bubble it holds.
            grid->DestroyCover(cell.x, cell.y);
            if (BubbleHandler* held = grid->Get(cell)) {
                if (IsKind(held, BubbleType::RubberDuck)) missionCtrl.SetMission(held, nullptr);
                StartCloudPop(held, cell);
            }
        }
        // For a rope this empties the cell of the bubble it held; for a cloud it removes the cloud
        // itself.
        grid->Destroy(cell.x, cell.y);
        StartCloudPop(m, cell);
        popped = true;
    }
    Report(returnTime, popped ? kCloudPopSeconds : 0);
}

// ---- creators ----

void PuzzleCtrl::CreateBubble(BubbleType creator, BubbleType made, FloatCallback returnTime) {
    // The list is taken once, before any creator moves, so one that has moved on is not visited a
    // second time in the same step.
    const PieceList creators = grid->GetCreators(creator);
    if (creators.empty()) {
        Report(returnTime, 0);
        return;
    }
    const int lowest = grid->GetHighY();
    for (const auto& ref : creators) {
        BubbleHandler* k = ref.get();
        if (!k || !k->bubbleInfo) continue;
        const Point at = CellOf(*k);
        if (at.y < lowest - kCreatorReach) continue;
        // A cell that is already covered keeps its cover, and the creator moves on all the same.
        if (!grid->GetCover(at)) {
            if (BubbleHandler* cover = grid->Create(LevelRecord(at, 0, made), dealer.Palette(), false, kCoverZ))
                cover->AnimationCreateCover(made);
        }
        // Onward to a random neighbour, an uncovered bubble a match can take if there is one.
        PieceList candidates = grid->GetNeighborBubbles(at.x, at.y);
        std::vector<BubbleHandler*> fallback;
        bool moved = false;
        // Each draw removes its entry, so the loop ends even if no neighbour suits. Cells that
        // already hold a creator are dropped for good, which keeps two creators from sharing a
        // cell. Covered neighbours and kinds a match cannot take go to the fallback list and are
        // used only when no better one turns up.
        while (!candidates.empty()) {
            BubbleHandler* n = TakeRandom(candidates);
            if (!n || !n->bubbleInfo) continue;
            const Point to = CellOf(*n);
            if (grid->GetCreator(to)) continue;
            if (!grid->GetCover(to) && IsDestroyType(n->Kind())) {
                MoveCreator(k, n, creator);
                moved = true;
                break;
            }
            fallback.push_back(n);
        }
        // With neither a good neighbour nor a fallback, the creator stays where it is.
        if (!moved && !fallback.empty())
            MoveCreator(k, fallback[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fallback.size())))],
                        creator);
    }
    Report(returnTime, kTurnChangeSeconds);
}

// The creator is not carried over: the old piece leaves the grid and goes to the pool, and a new
// one is made at the target cell, put at the old position and moved across. The grid therefore
// holds the creator at its new cell from the start, and the next creator in the loop already sees
// it there.
void PuzzleCtrl::MoveCreator(BubbleHandler* fromBubble, BubbleHandler* toBubble, BubbleType fromType) {
    if (!fromBubble || !fromBubble->bubbleInfo || !toBubble || !toBubble->bubbleInfo) return;
    // Read before the piece goes back: the pool may hand the same object out as the new creator.
    Vector3 start = fromBubble->transform()->position();
    start.z -= 10;
    const Point from = CellOf(*fromBubble);
    const Point to = CellOf(*toBubble);
    grid->DestroyCreator(from.x, from.y);
    ZVPool::Abandon(fromBubble->gameObject());

    grid->Create(LevelRecord(to, 0, fromType), dealer.Palette(), false, kCreatorZ);
    BubbleHandler* moved = grid->GetCreator(to);
    if (!moved) return;
    moved->transform()->SetPosition(start);
    StartCoroutine(moved->CoAnimationMoveCreator(kCreatorMoveSeconds));
    Vector3 target = Coordinate::PuzzleToWorld(to);
    // The cell's position does not carry the creator's depth, so it is set here; otherwise the
    // tween would end at the wrong z.
    target.z = kCreatorZ;
    engine::Tween::LocalMove(moved->transform(), target, kCreatorMoveSeconds);
}

// ---- the shot's surroundings ----

std::vector<engine::Ref<BubbleHandler>> PuzzleCtrl::GetSpecialBubbles() const {
    // The shot comes first when there is one. The neighbours are those of the cell where it is to
    // park, not of where it is now.
    PieceList out;
    if (moveShooter) out.push_back(moveShooter);
    const Point dest = parkingStateInfo.destPoint;
    const PieceList around = grid->GetNeighborBubbles(dest.x, dest.y);
    out.insert(out.end(), around.begin(), around.end());
    return out;
}
