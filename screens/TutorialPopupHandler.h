#pragma once
// "TutorialPopup": one row of the tutorial table drawn over the play screen or the
// clear popup. A small message bubble or a full card with title, picture and message;
// a dark background with holes cut over the targets; an arrow bobbing toward the first
// target; a finger that taps, or that shows how to aim by steering the shooter's real
// aim guide. The message box and the arrow stand clear of what the screen beneath marks
// as shown (TutorialKeepClear) and of the targets: the row's height and direction while
// they are free, else the nearest free ones (TutorialLayout); the box hugs its message.
// Parameter: [row, camera of the targets' screen, targets or none]; no result.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "framework/IHandlerBase.h"
#include "screens/TutorialInfo.h"
#include "screens/TutorialLayout.h"

namespace engine {
class BoxCollider;
class Camera;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class TutorialPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kName = "TutorialPopup";
    static constexpr const char* kArrowTweenId = "StartArrowAnimation";
    static constexpr const char* kFingerTweenId = "StartFingerAnimation";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> small;
    engine::Ref<engine::GameObject> smallBg;
    engine::Ref<engine::TextMesh> smallMessage;
    engine::Ref<engine::BoxCollider> smallBtnBoxCollider;
    engine::Ref<engine::GameObject> smallBtnDown, smallBtnClick;
    engine::Ref<engine::GameObject> full;
    engine::Ref<engine::TextMesh> fullTitle, fullMessage;
    engine::Ref<engine::SpriteRenderer> fullSprite;
    engine::Ref<engine::GameObject> maskRoot;
    std::vector<engine::Ref<engine::GameObject>> masks;
    engine::Ref<engine::GameObject> curtainBg;
    engine::Ref<engine::GameObject> arrow, arrowImg;
    engine::Ref<engine::GameObject> finger, fingerImg;

    TutorialInfo::Row tutorial;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Vector3 tutorialPosition;
    bool isGuide = false;
    bool isCloseable = false;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Value& param) override;
    void OnDidEnterPopup();
    void OnLeavePopup() override;
    void OnEscape();
    // The layout's close controls: Close is silent, Close2 sounds a button.
    void Close();
    void Close2();

    void StartArrow(ArrowDirection direction);
    void StopArrow();
    void StartFinger();
    void StopFinger();
    void AnimateGuide();
    void AnimateGuide2();

    void Update() override;

    // The arrow's turn about z for a direction; none for None.
    static std::optional<float> ArrowAngle(ArrowDirection direction);

    static void Reflect(engine::TypeBuilder<TutorialPopupHandler>& t);

private:
    void ShowSmall(const TutorialInfo::Tutorial& row);
    void ShowFull(const TutorialInfo::Tutorial& row);
    void ShowMasks(const std::vector<engine::GameObject*>& targets);
    // The view with what the screen beneath marks to keep clear and the targets' places.
    TutorialLayout LayoutOver(const std::vector<engine::GameObject*>& targets, bool isMasked) const;
    // Each drawn piece of part, in the view of the camera (world when none).
    static void AddDrawn(engine::GameObject* part, const engine::Camera* view, std::vector<engine::Rect>& into);
    // Moves the message box to where it covers nothing; its place in the view.
    std::optional<engine::Rect> PlaceSmall(const TutorialInfo::Tutorial& row, const TutorialLayout& layout);
    engine::Vector2 ArrowPictureSize() const;
    void AnimateAlong(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float loopSeconds);
    engine::Vector3 InSceneCamera(const engine::GameObject* target) const;
    void HideGuide();
    void DoClose();
};
