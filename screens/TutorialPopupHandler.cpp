/*
 * Shows one tutorial row over another screen: a small or full message, masks on the targets, and
 * an arrow or finger that moves until the popup leaves. OnEnterPopup sets the order: message,
 * masks, a layout measured from what is then drawn, and last the box, arrow and finger. The arrow
 * and finger start from tutorialPosition, the first target's place in the scene camera's space.
 * isCloseable holds back the player's closing until the popup has entered, and isGuide marks a
 * finger whose position Update passes to the puzzle.
 */
#include "screens/TutorialPopupHandler.h"

#include <algorithm>
#include <cmath>

#include "board/Coordinate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/PuzzleCtrl.h"
#include "screens/TutorialKeepClear.h"
#include "screens/TutorialLayout.h"

ENGINE_REGISTER(TutorialPopupHandler, engine::Behaviour, "TutorialPopupHandler")

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;

namespace {

void Shown(engine::GameObject* go, bool isOn) {
    if (go) go->SetActive(isOn);
}

// Counts line breaks, so "a\nb" has 2 lines and an empty text has 1.
int LineCount(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A bobbing back and forth, linear, until the tweens of the id are killed.
void BackAndForth(engine::TweenHandle tween, const char* id) {
    tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetId(engine::TweenId(id));
}

// Around the message, inside its box.
constexpr float kBoxPadding = 0.45f;

// Null entries stay in the list, because ShowMasks pairs masks and targets by index. A value that
// isn't an array gives an empty list.
std::vector<engine::GameObject*> TargetsOf(const engine::Value& value) {
    std::vector<engine::GameObject*> targets;
    if (const engine::ValueArray* list = value.AsArray())
        for (const engine::Value& v : *list) targets.push_back(v.AsObjectOf<engine::GameObject>());
    return targets;
}

}  // namespace

// The angle turns the arrow about the target. At 0 the picture hangs below it, at 90 it stands to
// its right and at 180 above it. None gives no angle, which the callers take as no arrow.
std::optional<float> TutorialPopupHandler::ArrowAngle(ArrowDirection direction) {
    switch (direction) {
        case ArrowDirection::Up: return 0.0f;
        case ArrowDirection::Down: return 180.0f;
        case ArrowDirection::RightUp: return 315.0f;
        case ArrowDirection::RightDown: return 215.0f;
        case ArrowDirection::Left: return 90.0f;
        case ArrowDirection::LeftUp: return 45.0f;
        case ArrowDirection::LeftDown: return 135.0f;
        case ArrowDirection::None: break;
    }
    return std::nullopt;
}

void TutorialPopupHandler::OnEnterPopup(const engine::Value& param) {
    // param holds the row, the scene's camera and the target list, in that order.
    tutorial = param[0].AsPayload<TutorialInfo::Row>().value_or(nullptr);
    // Clears what an earlier showing may have left on; the steps below turn on only what this row
    // needs.
    Shown(arrow.get(), false);
    Shown(finger.get(), false);
    Shown(maskRoot.get(), false);
    isGuide = false;
    isCloseable = false;
    HideGuide();
    if (!tutorial) {
        // Opened by name without a row: nothing to show, and it closes as soon as it can.
        Debugger::LogError("TutorialPopup : opened without a tutorial row");
        Shown(small.get(), false);
        Shown(full.get(), false);
        Shown(curtainBg.get(), false);
        return;
    }
    const TutorialInfo::Tutorial& row = *tutorial;
    // One scale for all masks, set before LayoutOver measures them.
    const float m = static_cast<float>(row.maskSize);
    for (auto& mask : masks)
        if (mask) mask->transform()->SetLocalScale({m, m, m});
    // Every type other than "small" is shown full.
    if (row.popupType == "small") ShowSmall(row);
    else ShowFull(row);

    // Must be set before the first InSceneCamera call, which would otherwise give world positions.
    sceneCamera = param[1].AsObjectOf<engine::Camera>();
    const std::vector<engine::GameObject*> targets = TargetsOf(param[2]);
    tutorialPosition = {0, 0, 0};
    if (!targets.empty() && targets.front()) tutorialPosition = InSceneCamera(targets.front());
    // Comes before LayoutOver, which takes the active masks as the areas to leave clear.
    if (row.isMask) ShowMasks(targets);
    Shown(curtainBg.get(), row.isShowBg);

    const TutorialLayout layout = LayoutOver(targets, row.isMask);
    // Stays empty for a full message, and the arrow then has no box to avoid.
    std::optional<engine::Rect> box;
    if (row.popupType == "small") box = PlaceSmall(row, layout);
    if (row.arrowType == "none") StopArrow();
    else StartArrow(layout.Arrow({tutorialPosition.x, tutorialPosition.y}, ArrowPictureSize(), row.arrowDirection, box));
    // arrowType also chooses the finger's motion, but only when isFinger is set; types other than
    // the two guides get the pressing finger.
    if (!row.isFinger) StopFinger();
    else if (row.arrowType == "guide") AnimateGuide();
    else if (row.arrowType == "guide2") AnimateGuide2();
    else StartFinger();
}

void TutorialPopupHandler::ShowSmall(const TutorialInfo::Tutorial& row) {
    Shown(full.get(), false);
    Shown(small.get(), true);
    if (smallMessage) smallMessage->text = row.message;
    if (smallBtnBoxCollider) {
        // The press area is 30 by 30 units around the origin, whatever the size of the message
        // box. Only its z is kept from the scene.
        smallBtnBoxCollider->transform()->SetLocalPosition({0, 0, smallBtnBoxCollider->transform()->localPosition().z});
        smallBtnBoxCollider->SetCenter({0, 0, 0});
        smallBtnBoxCollider->SetSize({30, 30, 1});
    }
    // The row's own height for now; PlaceSmall moves the box if something is in its way.
    if (smallBg) smallBg->transform()->SetLocalPosition({0, row.posY, -1});
    // The box hugs its message, so that it fits between what it leaves clear.
    auto* plate = smallBg ? smallBg->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Needs the text set above and must come before PlaceSmall reads the size. A message 1.5 high
    // gives a box of 1.5 + 0.9 = 2.4.
    if (plate && smallMessage) plate->size.y = smallMessage->localRect().height + 2 * kBoxPadding;
    // One of the two buttons is on at a time: the click one for "guide2" or over a background, the
    // down one otherwise.
    if (row.arrowType == "guide2") {
        Shown(smallBtnDown.get(), false);
        Shown(smallBtnClick.get(), true);
    } else {
        Shown(smallBtnDown.get(), !row.isShowBg);
        Shown(smallBtnClick.get(), row.isShowBg);
    }
}

void TutorialPopupHandler::ShowFull(const TutorialInfo::Tutorial& row) {
    Shown(full.get(), true);
    Shown(small.get(), false);
    if (fullTitle) fullTitle->text = row.title;
    if (fullMessage) {
        fullMessage->text = row.message;
        // Two line breaks make three lines, which get the smaller font and a slightly lower place.
        const bool isLong = LineCount(row.message) >= 3;
        fullMessage->fontSize = isLong ? 6.0f : 6.7f;
        fullMessage->transform()->SetLocalPosition({0, isLong ? -2.01f : -1.92f, 0});
    }
    if (fullSprite) fullSprite->SetSprite(row.spriteName);
}

void TutorialPopupHandler::ShowMasks(const std::vector<engine::GameObject*>& targets) {
    Shown(maskRoot.get(), true);
    // One unit behind or before the curtain along z, counted from the curtain's own place: at z =
    // -2 the masks stand at -1.
    const float z = curtainBg ? curtainBg->transform()->localPosition().z + 1 : 1;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        engine::GameObject* mask = masks[i].get();
        if (!mask) continue;
        // Masks without a target are switched off; targets beyond the last mask get none.
        engine::GameObject* target = i < targets.size() ? targets[i] : nullptr;
        mask->SetActive(target != nullptr);
        if (!target) continue;
        // The place in the scene camera's space is used as a local position in this popup, so the
        // mask lines up with the target beneath.
        const Vector3 at = InSceneCamera(target);
        mask->transform()->SetLocalPosition({at.x, at.y, z});
    }
}

// Moves the box to the height the layout finds and returns the rectangle it then covers, for the
// arrow to avoid. Without a sprite on smallBg there is no size to place, and the result is empty.
std::optional<engine::Rect> TutorialPopupHandler::PlaceSmall(const TutorialInfo::Tutorial& row, const TutorialLayout& layout) {
    auto* plate = smallBg ? smallBg->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!plate) return std::nullopt;
    const engine::Vector2 size = plate->size;
    const float y = layout.BoxY(size, row.posY);
    smallBg->transform()->SetLocalPosition({0, y, -1});
    return TutorialLayout::Around({0, y}, size);
}

TutorialLayout TutorialPopupHandler::LayoutOver(const std::vector<engine::GameObject*>& targets, bool isMasked) const {
    TutorialLayout layout;
    if (cam) {
        // orthographicSize is half the view's height: 5 with an aspect of 0.5 gives a view 5 wide
        // and 10 high, centred on the origin.
        const float h = cam->orthographicSize * 2, w = h * cam->aspect();
        layout.view = {-w / 2, -h / 2, w, h};
    }
    // The screen beneath is found from its camera's object; without a camera no shown parts are
    // collected.
    engine::GameObject* screen =
        sceneCamera ? Scene::FindHandler<IHandlerBase>(sceneCamera->gameObject()) : nullptr;
    if (screen)
        for (TutorialKeepClear* part : screen->GetComponentsInChildren<TutorialKeepClear>())
            AddDrawn(part->gameObject(), sceneCamera.get(), layout.shown);
    // Masks belong to this popup and are measured through its own camera, bare targets through the
    // scene's. Inactive masks have no target and are left out.
    if (isMasked) {
        for (auto& mask : masks)
            if (mask && mask->activeInHierarchy()) AddDrawn(mask.get(), cam.get(), layout.targets);
    } else {
        for (engine::GameObject* target : targets)
            if (target) AddDrawn(target, sceneCamera.get(), layout.targets);
    }
    return layout;
}

// Appends one rectangle for each visible renderer under the part, so calls for several parts add
// up in the same list.
void TutorialPopupHandler::AddDrawn(engine::GameObject* part, const engine::Camera* view, std::vector<engine::Rect>& into) {
    for (engine::Renderer* r : part->GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled() || r->color.a <= 0) continue;
        const engine::Bounds b = r->bounds();
        // Skipped only when flat in both directions; a thin line still counts.
        if (b.extents.x <= 0 && b.extents.y <= 0) continue;
        Vector3 low = b.min(), high = b.max();
        if (view) {
            // Two opposite corners are enough while the camera isn't turned against the world
            // axes. They can swap sides on the way, so the rectangle takes the smaller values and
            // absolute sizes.
            low = view->transform()->InverseTransformPoint(low);
            high = view->transform()->InverseTransformPoint(high);
        }
        into.push_back({std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)});
    }
}

// Leaves the arrow upright, so StartArrow has to set the angle afterwards. Bounds follow the world
// axes: a picture 1 by 2 measured at 90 degrees would come out as 2 by 1. Extents are half sizes,
// hence the doubling.
engine::Vector2 TutorialPopupHandler::ArrowPictureSize() const {
    auto* picture = arrowImg ? arrowImg->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!picture || !arrow) return {0, 0};
    // Measured upright; the layout turns it.
    arrow->transform()->SetLocalEulerAngles({0, 0, 0});
    const engine::Bounds b = picture->bounds();
    return {b.extents.x * 2, b.extents.y * 2};
}

Vector3 TutorialPopupHandler::InSceneCamera(const engine::GameObject* target) const {
    const Vector3 world = target->transform()->position();
    return sceneCamera ? sceneCamera->transform()->InverseTransformPoint(world) : world;
}

void TutorialPopupHandler::OnDidEnterPopup() {
    // From here on Close and Close2 work. A popup opened without a row has waited for this moment
    // and closes now.
    isCloseable = true;
    if (!tutorial) DoClose();
}

void TutorialPopupHandler::StartArrow(ArrowDirection direction) {
    if (!arrow) return;
    arrow->SetActive(true);
    arrow->transform()->SetLocalPosition({tutorialPosition.x, tutorialPosition.y, -10});
    const std::optional<float> angle = ArrowAngle(direction);
    // No angle means no arrow, so it is hidden again.
    if (!angle) {
        arrow->SetActive(false);
        return;
    }
    // The parent is turned and the picture moves only along its own y, so one bob serves every
    // direction.
    arrow->transform()->SetLocalEulerAngles({0, 0, *angle});
    if (!arrowImg) return;
    engine::Transform* img = arrowImg->transform();
    // An earlier bob must end first, or two tweens would move the same picture.
    engine::Tween::Kill(engine::TweenId(kArrowTweenId));
    // The bob the layout keeps clear: from kArrowFar below the arrow's origin to kArrowNear.
    img->SetLocalPosition({0, -TutorialLayout::kArrowFar, 0});
    const Vector3 p = img->localPosition();
    // 2.5 - 1.5 = 1, so the picture goes from y = -2.5 to -1.5 in half a second and back again.
    const float bob = TutorialLayout::kArrowFar - TutorialLayout::kArrowNear;
    BackAndForth(engine::Tween::LocalMove(img, {0, p.y + bob, p.z}, 0.5f), kArrowTweenId);
}

void TutorialPopupHandler::StopArrow() {
    Shown(arrow.get(), false);
    // The bob loops without end, so hiding the arrow alone would leave it running.
    engine::Tween::Kill(engine::TweenId(kArrowTweenId));
}

void TutorialPopupHandler::StartFinger() {
    if (!finger) return;
    finger->SetActive(true);
    finger->transform()->SetLocalPosition({tutorialPosition.x, tutorialPosition.y, -10});
    if (!fingerImg) return;
    engine::Tween::Kill(engine::TweenId(kFingerTweenId));
    // A killed tween may have left another scale; the press always runs from 1 to 0.8 and back.
    fingerImg->transform()->SetLocalScale({1, 1, 1});
    BackAndForth(engine::Tween::Scale(fingerImg->transform(), 0.8f, 0.5f), kFingerTweenId);
}

void TutorialPopupHandler::StopFinger() {
    Shown(finger.get(), false);
    engine::Tween::Kill(engine::TweenId(kFingerTweenId));
}

// Sweeps an arc above the target: from 3 left and 3 up, over 4 up, to 3 right and 3 up, then back,
// in 6 seconds.
void TutorialPopupHandler::AnimateGuide() {
    const Vector3 t = tutorialPosition;
    AnimateAlong(t + Vector3{-3, 3, -10}, t + Vector3{0, 4, -10}, t + Vector3{3, 3, -10}, 6.0f);
}

void TutorialPopupHandler::AnimateGuide2() {
    const Vector3 t = tutorialPosition;
    AnimateAlong(t + Vector3{1, 2, -10}, t + Vector3{1, 0, -10}, t + Vector3{1, -2, -10}, 4.0f);
}

void TutorialPopupHandler::AnimateAlong(Vector3 p0, Vector3 p1, Vector3 p2, float loopSeconds) {
    if (!finger) return;
    // The press and the path share one id, so starting either ends the other.
    engine::Tween::Kill(engine::TweenId(kFingerTweenId));
    finger->SetActive(true);
    finger->transform()->SetLocalPosition(p0);
    if (fingerImg) fingerImg->transform()->SetLocalScale({1, 1, 1});
    // The path returns to p0, so Restart begins the next round without a jump.
    engine::Tween::LocalPath(finger->transform(), {p0, p1, p2, p1, p0}, loopSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(engine::TweenId(kFingerTweenId));
    // Set last and only with a finger present; from now on Update passes its position on.
    isGuide = true;
}

void TutorialPopupHandler::Update() {
    if (!isGuide || !finger) return;
    // The finger stands where the player's would: the aim guide follows it.
    if (PuzzleCtrl* pc = Coordinate::PC.get()) pc->TutorialGuide(finger->transform()->localPosition());
}

// Without a puzzle there is no aim guide to put away.
void TutorialPopupHandler::HideGuide() {
    PuzzleCtrl* pc = Coordinate::PC.get();
    if (!pc) return;
    pc->DirectionActive(false, nullptr);
    pc->GuideAreaActive(false);
}

// Presses while the popup is still entering are ignored. Close2 does the same with a click sound.
void TutorialPopupHandler::Close() {
    if (!isCloseable) return;
    DoClose();
}

void TutorialPopupHandler::Close2() {
    if (!isCloseable) return;
    ZVSoundHelper::Play("common_button");
    DoClose();
}

void TutorialPopupHandler::OnEscape() { Close(); }

// Doesn't check isCloseable; the callers do so where it matters. isGuide is cleared first, so
// Update stops drawing the guide and OnLeavePopup has no need to hide it again.
void TutorialPopupHandler::DoClose() {
    if (isGuide) {
        isGuide = false;
        HideGuide();
    }
    Scene::ClosePopup(kName);
}

// Ends the endless tweens, and also puts the guide away when the popup is left by some way other
// than DoClose.
void TutorialPopupHandler::OnLeavePopup() {
    StopArrow();
    StopFinger();
    if (isGuide) {
        isGuide = false;
        HideGuide();
    }
}

// tutorial, sceneCamera, tutorialPosition and the two flags aren't registered, since OnEnterPopup
// sets them for each showing.
void TutorialPopupHandler::Reflect(engine::TypeBuilder<TutorialPopupHandler>& t) {
    t.Field("cam", &TutorialPopupHandler::cam)
        .Field("curtain", &TutorialPopupHandler::curtain)
        .Field("small", &TutorialPopupHandler::small)
        .Field("smallBg", &TutorialPopupHandler::smallBg)
        .Field("smallMessage", &TutorialPopupHandler::smallMessage)
        .Field("smallBtnBoxCollider", &TutorialPopupHandler::smallBtnBoxCollider)
        .Field("smallBtnDown", &TutorialPopupHandler::smallBtnDown)
        .Field("smallBtnClick", &TutorialPopupHandler::smallBtnClick)
        .Field("full", &TutorialPopupHandler::full)
        .Field("fullTitle", &TutorialPopupHandler::fullTitle)
        .Field("fullMessage", &TutorialPopupHandler::fullMessage)
        .Field("fullSprite", &TutorialPopupHandler::fullSprite)
        .Field("maskRoot", &TutorialPopupHandler::maskRoot)
        .Field("masks", &TutorialPopupHandler::masks)
        .Field("curtainBg", &TutorialPopupHandler::curtainBg)
        .Field("arrow", &TutorialPopupHandler::arrow)
        .Field("arrowImg", &TutorialPopupHandler::arrowImg)
        .Field("finger", &TutorialPopupHandler::finger)
        .Field("fingerImg", &TutorialPopupHandler::fingerImg)
        .Message("DoDataExchange", &TutorialPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &TutorialPopupHandler::OnEnterPopup)
        .Message("OnDidEnterPopup", &TutorialPopupHandler::OnDidEnterPopup)
        .Message("OnLeavePopup", &TutorialPopupHandler::OnLeavePopup)
        .Message("OnEscape", &TutorialPopupHandler::OnEscape)
        .Message("Close", &TutorialPopupHandler::Close)
        .Message("Close2", &TutorialPopupHandler::Close2);
}
