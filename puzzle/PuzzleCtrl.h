#pragma once
// The controller of one puzzle. The board and its bubbles reach the puzzle of the
// moment through Coordinate::PC for its rotating-board flag, its centre objects, its
// state, the kind classes and the knock-off at a rotating board's edge.
#include <cstdint>
#include <string>

#include "board/BubbleKinds.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

enum class GAMESTATE : std::int32_t { PENDING = 0, PLAY = 1, PAUSE = 2, FINAL = 3, OVER = 4 };

std::string ToString(GAMESTATE state);

class PuzzleCtrl : public engine::Behaviour {
public:
    PuzzleCtrl() = default;

    engine::Ref<engine::GameObject> center;         // parent of the pop, fall and clear effects
    engine::Ref<engine::GameObject> spinnerCenter;  // pivot of the rotating board
    bool isSpinner = false;                         // the level has a rotating board

    GAMESTATE State() const { return state; }
    // Every real change is written to the engine's log; writing the current value does nothing.
    void SetState(GAMESTATE value);

    static bool IsColorType(int type) { return BubbleKinds::IsColorType(type); }
    static bool IsDestroyType(int type) { return BubbleKinds::IsDestroyType(type); }
    static bool IsMatchableWithoutColor(int type) { return BubbleKinds::IsMatchableWithoutColor(type); }
    static bool IsAroundMatchBubble(int type) { return BubbleKinds::IsAroundMatchBubble(type); }
    static bool IsSpecialBubble(int type) { return BubbleKinds::IsSpecialBubble(type); }
    static bool IsCoverType(int type) { return BubbleKinds::IsCoverType(type); }
    static bool IsCreatorType(int type) { return BubbleKinds::IsCreatorType(type); }
    static bool IsChargingBubble(int type) { return BubbleKinds::IsChargingBubble(type); }
    static bool IsItemBubble(int type) { return BubbleKinds::IsItemBubble(type); }
    static bool IsRainbowBubble(int type) { return BubbleKinds::IsRainbowBubble(type); }
    static bool IsLightningBubble(int type) { return BubbleKinds::IsLightningBubble(type); }
    static bool IsBombBubble(int type) { return BubbleKinds::IsBombBubble(type); }
    static bool IsRocketBubble(int type) { return BubbleKinds::IsRocketBubble(type); }

    // A board bubble touching a rotating board's edge knocks itself off at its cell, then
    // whatever no longer hangs falls.
    virtual void DestroyByWall(int x, int y);
    virtual void Drop2();

    static void Reflect(engine::TypeBuilder<PuzzleCtrl>& t);

private:
    GAMESTATE state = GAMESTATE::PENDING;
};
