/*
 * Keeps the lobby bar's counters current and slides its side groups away and back. Awake records
 * where the groups rest, and later placement and slides are measured from those positions.
 * HideOverlay starts the slide out and restarts a timer that Update runs while the bar is hidden;
 * when it is up, ShowOverlay brings the groups home. Entering the overlay cancels leftover motion,
 * redraws the counters and starts watching the wallet, and leaving stops the watch. A full star
 * box leads to the reward popup, whose answer redraws the stars.
 */
#include "screens/SettingOverlayHandler.h"

#include <algorithm>

#include "data/DataContainer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinLabel.h"
#include "screens/Director.h"
#include "screens/LevelSceneHandler.h"
#include "services/Profile.h"
#include "ui/AnimateScaleUpAndDown.h"
#include "ui/TextMeshEx.h"

ENGINE_REGISTER(SettingOverlayHandler, engine::Behaviour, "SettingOverlayHandler")

namespace {

// An empty slot still adds a zero position, so that index i means the same group in both lists.
std::vector<engine::Vector3> PositionsOf(const std::vector<engine::Ref<engine::GameObject>>& groups) {
    std::vector<engine::Vector3> positions;
    for (const auto& g : groups) positions.push_back(g ? g->transform()->localPosition() : engine::Vector3{});
    return positions;
}

// The star box's parts are the indicator's own, named in the layout as the overlay's.
template <typename M>
auto IndicatorPart(M StarBoxIndicator::*part) {
    // Captures just the member pointer and reads the part from whichever handler is passed in,
    // which lets Reflect expose fields of the nested indicator as if they were the handler's own.
    return [part](const SettingOverlayHandler& h) { return h.indicator.*part; };
}
template <typename M>
auto SetIndicatorPart(M StarBoxIndicator::*part) {
    return [part](SettingOverlayHandler& h, const M& value) { h.indicator.*part = value; };
}

}  // namespace

// The rest positions must be taken before the first slide. Recorded later, they could include a
// shift, and the groups would then come back to the wrong place.
void SettingOverlayHandler::Awake() {
    orgRightItemPos = PositionsOf(rightItem);
    orgLeftItemPos = PositionsOf(leftItem);
}

void SettingOverlayHandler::OnDestroy() {
    seq.Kill();
    indicator.StopShake();
}

void SettingOverlayHandler::OnEnterUIOveray(const engine::Value&) {
    // The old slide has to end before SetItemPosition below, or it would go on moving the groups
    // away from the positions just restored.
    seq.Kill();
    indicator.StopShake();
    hideTime = 0;
    isHide = false;
    leftPopups.clear();
    SetText();
    CoinLabel::RaiseBeneath(CoinLabel::CounterOf(coincount.get()));
    SetStarCount();
    SetItemPosition();
    SetPositionLeftPopups();
    if (dataSet) {
        const bool developer = Zorvane::Profile::IsEnableCheat();
        dataSet->gameObject()->SetActive(developer);
        if (developer) dataSet->text = "DataSet : " + Root::GetPostfix();
    }
    // Started on entry and stopped in OnLeaveUIOveray, so coin changes redraw the label while the
    // overlay is up.
    wallet.Start([this](const Zorvane::InventoryItem& item, int delta) { OnChangedItem(item, delta); });
    if (indicator.starBox) engine::Tween::CompleteTarget(indicator.starBox.get());
}

void SettingOverlayHandler::OnLeaveUIOveray() {
    wallet.Stop();
    CoinLabel::Lower(CoinLabel::CounterOf(coincount.get()));
    indicator.StopShake();
}

// Ignores the item and the delta and reads the held amount again, so the label doesn't depend on
// adding up changes in order.
void SettingOverlayHandler::OnChangedItem(const Zorvane::InventoryItem&, int) { SetText(); }

void SettingOverlayHandler::SetText() { CoinLabel::ShowHeld(coincount.get()); }

// Shows two different numbers: the label has the total star count, or 0 without data, while the
// box shows the stars still available to spend. Call it again after a box is claimed, since that
// changes the second.
void SettingOverlayHandler::SetStarCount() {
    auto root = Root::Data();
    if (starcount) starcount->text = TextMeshEx::FormatN0(root ? root->StarCount() : 0);
    rewardStarCount = StarBoxIndicator::Available();
    indicator.Show(rewardStarCount);
}

void SettingOverlayHandler::SetItemPosition() {
    for (std::size_t i = 0; i < rightItem.size() && i < orgRightItemPos.size(); ++i)
        if (rightItem[i]) rightItem[i]->transform()->SetLocalPosition(orgRightItemPos[i]);
    for (std::size_t i = 0; i < leftItem.size() && i < orgLeftItemPos.size(); ++i)
        if (leftItem[i]) leftItem[i]->transform()->SetLocalPosition(orgLeftItemPos[i]);
}

void SettingOverlayHandler::SetPositionLeftPopups() {
    // Stacks the entries downwards, 3.3 units apart: the first is at y -6, the third (k = 2) at
    // -12.6. An empty entry still takes up its place.
    for (std::size_t k = 0; k < leftPopups.size(); ++k)
        if (leftPopups[k]) leftPopups[k]->transform()->SetLocalPosition({-4.12f, -6 - 3.3f * static_cast<float>(k), -1});
}

// Moves both sides together, as each tween is inserted at time 0. Targets are the rest position
// plus the shift, never the current position plus the shift, so a slide interrupted halfway can't
// add up: a group resting at x 3 and shifted by 10 ends at 13 from wherever it starts.
void SettingOverlayHandler::Slide(engine::Vector3 rightShift, engine::Vector3 leftShift) {
    seq.Kill();
    engine::Sequence slide = engine::Tween::Sequence();
    for (std::size_t i = 0; i < rightItem.size() && i < orgRightItemPos.size(); ++i)
        if (rightItem[i]) slide.Insert(0, engine::Tween::LocalMove(rightItem[i]->transform(), orgRightItemPos[i] + rightShift, kSlideSeconds));
    for (std::size_t i = 0; i < leftItem.size() && i < orgLeftItemPos.size(); ++i)
        if (leftItem[i]) slide.Insert(0, engine::Tween::LocalMove(leftItem[i]->transform(), orgLeftItemPos[i] + leftShift, kSlideSeconds));
    seq = slide.SetTarget(gameObject());
}

void SettingOverlayHandler::HideOverlay() {
    // Reset before the early return, so that repeated requests while already hidden keep putting
    // off the return.
    hideTime = 0;
    if (isHide) return;
    isHide = true;
    Slide({kSlide, 0, 0}, {-kSlide, 0, 0});
}

void SettingOverlayHandler::ShowOverlay() {
    if (!isHide) return;
    isHide = false;
    Slide({0, 0, 0}, {0, 0, 0});
}

// Counts the time since the last hide request. With frames of 0.03 s the sum reaches 0.12 on the
// fourth and passes the 0.1 s delay. That is shorter than the 0.5 s slide, so after a single
// request the groups turn back before they are fully out.
void SettingOverlayHandler::Update() {
    if (!isHide) return;
    hideTime += engine::Time::deltaTime();
    if (hideTime >= kShowDelay) ShowOverlay();
}

void SettingOverlayHandler::OnClickStore() {
    ZVSoundHelper::Play("common_button");
    Scene::ShowPopup("StorePopup", {}, [](const engine::Value&) {});
}

void SettingOverlayHandler::OnClickSetting() {
    ZVSoundHelper::Play("common_button");
    Scene::QueuePopup("SettingPopup", engine::Value("Setting"));
}

void SettingOverlayHandler::OnClickStarBox() {
    if (StarBoxIndicator::Available() < StarBoxIndicator::kStarsPerBox) {
        Scene::ShowPopup("StarBoxPopup");
        return;
    }
    engine::Ref<SettingOverlayHandler> self = this;
    // The answer arrives when the popup is done, so self is tested first and an empty reference is
    // left alone.
    Scene::ShowPopup("RewardPopup", {}, [self](const engine::Value&) {
        if (self) self->SetStarCount();
    });
}

void SettingOverlayHandler::OnClickDataSet() {
    const auto& sets = Director::dataSets;
    if (sets.empty()) return;
    auto at = std::find(sets.begin(), sets.end(), Root::GetPostfix());
    // Steps to the next set and wraps round: with A, B and C, B leads to C and C to A, and a
    // postfix not in the list starts at A. The end test must come first, because std::next may not
    // be applied to the end iterator.
    const std::string next = at == sets.end() || std::next(at) == sets.end() ? sets.front() : *std::next(at);
    Root::SetPostfix(next);
    // The new postfix is set before the reload, and the level scene is refreshed last, once the
    // data and unlocks have been renewed.
    Root::Reload();
    Director::SetUnlockItem();
    if (dataSet) dataSet->text = "DataSet : " + Root::GetPostfix();
    Scene::SendMessage<LevelSceneHandler>("Refresh");
}

void SettingOverlayHandler::Reflect(engine::TypeBuilder<SettingOverlayHandler>& t) {
    t.Field("cam", &SettingOverlayHandler::cam)
        .Field("curtain", &SettingOverlayHandler::curtain)
        .Field("coincount", &SettingOverlayHandler::coincount)
        .Field("starcount", &SettingOverlayHandler::starcount)
        .Field("dataSet", &SettingOverlayHandler::dataSet)
        .Field("rightItem", &SettingOverlayHandler::rightItem)
        .Field("leftItem", &SettingOverlayHandler::leftItem)
        .Property("starBox", IndicatorPart(&StarBoxIndicator::starBox), SetIndicatorPart(&StarBoxIndicator::starBox))
        .Property("starBoxProgress", IndicatorPart(&StarBoxIndicator::starBoxProgress),
                  SetIndicatorPart(&StarBoxIndicator::starBoxProgress))
        .Property("starBoxOpen", IndicatorPart(&StarBoxIndicator::starBoxOpen),
                  SetIndicatorPart(&StarBoxIndicator::starBoxOpen))
        .Property("aniStarBox", IndicatorPart(&StarBoxIndicator::aniStarBox),
                  SetIndicatorPart(&StarBoxIndicator::aniStarBox))
        .Property("starBoxText", IndicatorPart(&StarBoxIndicator::starText),
                  SetIndicatorPart(&StarBoxIndicator::starText))
        .Property("mask", IndicatorPart(&StarBoxIndicator::mask), SetIndicatorPart(&StarBoxIndicator::mask))
        .Message("DoDataExchange", &SettingOverlayHandler::DoDataExchange)
        .Message("OnEnterUIOveray", &SettingOverlayHandler::OnEnterUIOveray)
        .Message("OnLeaveUIOveray", &SettingOverlayHandler::OnLeaveUIOveray)
        .Message("HideOverlay", &SettingOverlayHandler::HideOverlay)
        .Message("OnClickStore", &SettingOverlayHandler::OnClickStore)
        .Message("OnClickSetting", &SettingOverlayHandler::OnClickSetting)
        .Message("OnClickStarBox", &SettingOverlayHandler::OnClickStarBox)
        .Message("OnClickDataSet", &SettingOverlayHandler::OnClickDataSet);
}
