#pragma once
// Turns a horizontal scrollable area on the same object into a pager: the content is a
// row of equally long pages, a release snaps to a page (a quick flick moves one page
// even when the drag was short), and page icons can show the current page. Pages are
// designed in the scene, or a ring of three page objects renumbered and refilled as
// the current page changes, so any number of pages costs three objects. With
// useLevelPackage each page is a grid of level items that an IScrollLevel listener
// shows and fills. The page index changes when a snap starts towards another page;
// "OnCompleteSwipe" reaches the listener's object when the snap ends, with the page
// shown before.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}
class IScrollLevel;
class IScrollPage;
class UIScrollableArea;

class UIScrollPage : public engine::Behaviour {
public:
    enum class PAGE_ICON_ALIGN { DISABLE = 0, TOP = 1, BOTTOM = 2 };

    float pageGap = 0;
    float iconOffset = 0.5f;
    float iconMargin = 1;
    int packageWidth = 5, packageHeight = 5;
    bool designInEditor = true;
    bool useLevelPackage = false;
    int preparePageCount = 0;
    bool autoDeactivePage = true;
    engine::Ref<engine::Camera> pageCamera;
    engine::Vector2 packageMargin, packageOffset, levelSize;
    engine::Ref<engine::GameObject> pageTemplate, levelTemplate;
    engine::Ref<engine::GameObject> eventListener;
    std::vector<engine::Ref<engine::GameObject>> customPages;
    engine::Ref<engine::GameObject> activePageIcon, deactivePageIcon;
    PAGE_ICON_ALIGN pageIconAlign = PAGE_ICON_ALIGN::DISABLE;
    bool pageLengthIsScreen = true;
    float movementSensitivity = 0.2f;
    float accelerationThresholdTime = 0.3f;
    float accelerationSensitivity = 0.5f;

    int PageIndex() const { return pageIndex; }
    void PageIndex(int value);
    int PageCount() const { return pageCount; }
    void PageCount(int value);
    float PageGap() const { return pageGap; }
    void PageGap(float value);
    float ValuePerPage() const { return valuePerPage; }

    void ChangePage(int index, bool withAnimation, float duration);
    void GoTo(int targetIndex, float duration);
    void GoToNextPage() { ChangePage(pageIndex + 1, true, kPageSec); }
    void GoToPrevPage() { ChangePage(pageIndex - 1, true, kPageSec); }
    void Invalidate();
    bool IsTweening() const { return tweener.IsActive(); }
    void StopTween();

    // The designed pages, or the ring's three (previous, current, next).
    const std::vector<engine::Ref<engine::GameObject>>& Pages() const { return designInEditor ? designPages : pages; }
    const std::vector<engine::Ref<engine::GameObject>>& PageIcons() const { return pageIcons; }
    // The page object showing the current page; null without pages.
    engine::GameObject* CurrentPage() const;
    UIScrollableArea* Area() const { return area.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    std::string pageIconAlignName() const;
    void SetPageIconAlignName(const std::string& name);
    static void Reflect(engine::TypeBuilder<UIScrollPage>& t);

private:
    static constexpr float kPageSec = 0.5f;

    void SetUp();
    void CreatePage(int count);
    engine::GameObject* NewPage();
    void Layout();
    void UpdatePage(engine::GameObject* page, int n);
    void BuildIcons();
    float VisibleLength() const;
    void Subscribe();
    void Unsubscribe();
    void OnPress();
    void OnRelease();
    void Paging(float duration);
    int NearestGapPage() const;
    // Starts the snap; true when it ended at once (nothing to wait for).
    bool Snap(float duration, float destination);
    void CompleteSwipe();

    bool isReady = false;
    engine::Ref<UIScrollableArea> area;
    IScrollPage* listener = nullptr;
    IScrollLevel* levelListener = nullptr;
    int pageIndex = 0, pageCount = 0, prevPageIndex = 0;
    int requestedPageCount = 0;
    float valuePerPage = 1, threshold = 0.2f;
    float downValue = 0, upValue = 0, pressTime = 0;
    float prevDestinationValue = -1;
    engine::TweenHandle tweener;
    std::vector<engine::Ref<engine::GameObject>> pages, designPages, pageIcons;
    engine::Ref<engine::GameObject> iconRoot, activeIcon;
    engine::Ref<engine::GameObject> subscribedItem;
    int downToken = 0, releaseToken = 0;
};
