// The brush palette: each control sets the brush's colour and kind (some kinds keep
// the colour chosen before) and shows the brush on the preview piece.
#include "board/BubbleType.h"
#include "editor/EditCtrl.h"
#include "editor/EditLevelConditions.h"
#include "editor/EditSceneHandler.h"
#include "framework/Platform.h"

namespace {

// Marks a table row that names no colour of its own. It lies outside the codes used in the table
// (0 to 5 and 99), so it can't be mistaken for one of them.
constexpr int kKept = -1;

int Kind(BubbleType t) { return static_cast<int>(t); }

}  // namespace

// The kind is overwritten on each call, the colour only when one is given. Both are stored before
// ShowBrush runs, so the preview is refreshed after the change; without editCtrl nothing is stored
// or shown.
void EditSceneHandler::SetBrush(std::optional<int> color, int kind) {
    if (!editCtrl) return;
    // After OnClickBlue, OnClickGhostEnable passes no colour: c stays 2 while t becomes
    // GhostEnable.
    if (color) editCtrl->currentBubble.c = *color;
    editCtrl->currentBubble.t = kind;
    ShowBrush();
}

// Defines one whole member function for each row. The second arm builds the optional explicitly
// because std::nullopt and a plain int have no common type. OnClickWood2, for example, ends up
// calling SetBrush with colour 1 and the Wood kind.
#define EDIT_BRUSH(handler, color, kind)                                                    \
    void EditSceneHandler::handler() {                                                      \
        SetBrush(color == kKept ? std::nullopt : std::optional<int>(color), Kind(kind)); \
    }

// The three wood rows share one kind and differ only in the colour code, 0 to 2. A row with a
// fixed colour also decides what a later kKept row inherits: OnClickBomb followed by OnClickHoney
// leaves colour 0.
EDIT_BRUSH(OnClickRamdomColor, 99, BubbleType::Normal)
EDIT_BRUSH(OnClickRed, 0, BubbleType::Normal)
EDIT_BRUSH(OnClickGreen, 1, BubbleType::Normal)
EDIT_BRUSH(OnClickBlue, 2, BubbleType::Normal)
EDIT_BRUSH(OnClickYellow, 3, BubbleType::Normal)
EDIT_BRUSH(OnClickPurple, 4, BubbleType::Normal)
EDIT_BRUSH(OnClickOrange, 5, BubbleType::Normal)
EDIT_BRUSH(OnClickRandomFusion, 99, BubbleType::Fusion)
EDIT_BRUSH(OnClickGhostEnable, kKept, BubbleType::GhostEnable)
EDIT_BRUSH(OnClickGhostDisable, kKept, BubbleType::GhostDisable)
EDIT_BRUSH(OnClickBomb, 0, BubbleType::Bomb)
EDIT_BRUSH(OnClickLightning, 0, BubbleType::Lightning)
EDIT_BRUSH(OnClickLego, 0, BubbleType::Lego)
EDIT_BRUSH(OnClickCopy, 0, BubbleType::Copy)
EDIT_BRUSH(OnClickSpike, 0, BubbleType::Spike)
EDIT_BRUSH(OnClickMorph, 0, BubbleType::Morph)
EDIT_BRUSH(OnClickRainbow, 0, BubbleType::Rainbow)
EDIT_BRUSH(OnClickCloud, 0, BubbleType::Cloud)
EDIT_BRUSH(OnClickSpikeEnable, 0, BubbleType::SpikeEnable)
EDIT_BRUSH(OnClickSpikeDisable, 0, BubbleType::SpikeDisable)
EDIT_BRUSH(OnClickWood1, 0, BubbleType::Wood)
EDIT_BRUSH(OnClickWood2, 1, BubbleType::Wood)
EDIT_BRUSH(OnClickWood3, 2, BubbleType::Wood)
EDIT_BRUSH(OnClickPlus, kKept, BubbleType::Plus)
EDIT_BRUSH(OnClickMinus, kKept, BubbleType::Minus)
EDIT_BRUSH(OnClickPaint, kKept, BubbleType::Paint)
EDIT_BRUSH(OnClickHoney, kKept, BubbleType::Honey)
EDIT_BRUSH(OnClickWaterBomb, kKept, BubbleType::WaterBomb)
EDIT_BRUSH(OnClickWaterballoon, kKept, BubbleType::Waterballoon)
EDIT_BRUSH(OnClickBeachball, 0, BubbleType::Beachball)
EDIT_BRUSH(OnClickPinata, 1, BubbleType::Pinata)
EDIT_BRUSH(OnClickRope, kKept, BubbleType::Rope)
EDIT_BRUSH(OnClickFrogOpen, 0, BubbleType::FrogOpen)
EDIT_BRUSH(OnClickFrogClose, 0, BubbleType::FrogClose)
EDIT_BRUSH(OnClickLeaves, 0, BubbleType::Leaves)
EDIT_BRUSH(OnClickWing, kKept, BubbleType::Wing)
EDIT_BRUSH(OnClickPlusTurn, 0, BubbleType::PlusTurn)
EDIT_BRUSH(OnClickMinusTurn, 0, BubbleType::MinusTurn)
EDIT_BRUSH(OnClickBee, kKept, BubbleType::Bee)
EDIT_BRUSH(OnClickLadybird, kKept, BubbleType::Ladybird)

#undef EDIT_BRUSH

void EditSceneHandler::OnClickRubberDuck() {
    if (!editCtrl || !conditions) return;
    if (conditions->clearType != EditClearType::CollectRubberDuck) {
        Zorvane::Platform::SystemAlert("Collect Rubber Duck", "Clear Type이 Collect Rubber Duck인 경우에만 사용할 수 있습니다.",
                                       "확인", "", [](bool) {});
        return;
    }
    // A duck takes the colour already on the brush, so the test looks at the earlier choice; 5 is
    // the code OnClickOrange stores.
    if (editCtrl->currentBubble.c == 5) {
        Zorvane::Platform::SystemAlert("RubberDuck Color 오류", "오렌지 칼라는 쓸 수 없습니다.", "확인", "", [](bool) {});
        return;
    }
    // Reached only when both checks pass; a refused click leaves the brush's kind and colour as
    // they were.
    SetBrush(std::nullopt, Kind(BubbleType::RubberDuck));
}
