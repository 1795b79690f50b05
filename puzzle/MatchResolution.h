#pragma once
// The rules of one turn's match: whether the shot makes a group or sets its neighbours
// off, and the whole cascade of pops, special areas, covers, creators and move
// changes, resolved at once on the board. Every piece that goes is taken off the
// board here and the score record is filled; what is left for the controller is to
// animate the steps in order, each after its delay, and credit what they report.
#include <string>
#include <vector>

#include "board/BubbleState.h"
#include "board/BubbleType.h"
#include "board/Point.h"
#include "puzzle/MatchSearch.h"

class BubbleGrid;
class BubbleHandler;
class ScoreInfo;

class MatchResolution {
public:
    enum class Effect {
        Pop,          // CoAnimationMatch with the hitter's kind and colour; the pop callback
        SpecialPop,   // CoAnimationSpecialMatch; the special callback
        HalfPop,      // CoAnimationMatch of one half (color); the piece stays on the board
        Hit,          // a Wood or Pinata piece lost a hit: score already added, redraw with state
        BeachBall,    // CoAnimationBeachBall
        Pinata,       // CoAnimationPinata (last hit)
        Wood,         // CoAnimationWood (last hit)
        Cloud,        // CoAnimationCloud
        Leaves,       // CoAnimationLeaves of a cover already taken off
        CoverPop,     // CoAnimationCoverMatch of a cover already taken off
        Honey,        // CoAnimationHoney: the honey took the hit, the bubble stays
        Creator,      // CoAnimationEtc of a creator already taken off
        CopyToPlain,  // the copy's record is now Normal: redraw with state Copy
        Repaint,      // CoChangePaintBubble with colors
        Recolor,      // CoChangeWaterballoonBubble to color
        ShotPop,      // the shot popped against a spike, wood, beach ball or pinata; not scored
    };

    struct Step {
        Effect effect = Effect::Pop;
        BubbleHandler* piece = nullptr;
        Point cell;
        float delay = 0;
        BubbleType hitterKind = BubbleType::Normal;
        int color = 0;
        int soundIndex = 1;
        BubbleState state = BubbleState::Stay;  // the redraw state of a Hit or CopyToPlain
        bool isScored = true;
        bool isMission = false;  // a rubber duck: the mission counter flies an icon for it
        std::string sound;       // played when the step is taken, empty for none
        std::vector<int> colors;
    };

    struct Outcome {
        bool matched = false;
        std::vector<Step> steps;  // in the order the cascade took them
        int matchCount = 0;       // pieces the cascade handled
        int remainDelta = 0;      // change of the remaining moves by plus and minus bubbles
    };

    MatchResolution(BubbleGrid& grid, ScoreInfo& scoreInfo) : grid(grid), scoreInfo(scoreInfo), search(grid) {}

    // The match step for a shot resting on the board; a discarded shot (none) changes nothing.
    Outcome Match(BubbleHandler* shot);

    MatchSearch& Search() { return search; }

    // Whether a cover goes with its bubble: a wing or open frog stays on a copy or a
    // two-colour bubble, which their match does not take off the board.
    static bool IsDeleteCover(const BubbleHandler& cover, const BubbleHandler& bubble);

private:
    void Cascade(MatchSearch::Pieces pending, Outcome& out);
    bool MatchCover(BubbleHandler* b, int x, int y, Outcome& out);
    void MatchCreator(BubbleHandler* b, int x, int y, Outcome& out);
    void TakeLeaves(BubbleHandler* around, float delay, Outcome& out);
    void Handle(BubbleHandler* b, int x, int y, Outcome& out);
    void Pop(BubbleHandler* b, int x, int y, Outcome& out);
    void Credit(BubbleHandler* piece);

    BubbleGrid& grid;
    ScoreInfo& scoreInfo;
    MatchSearch search;
    MatchSearch::Pieces processed;
    int soundIndex = 0;
};
