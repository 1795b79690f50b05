#pragma once
// Turns a horizontal scroll rect of the engine UI into a pager: the content's children
// stand side by side as pages, a drag moves them freely, and on release the view
// glides to the nearest page, or one page on after a short fast swipe. It can show a
// row of page toggles and reports pages coming into and going out of view.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

class UScrollPage : public engine::Behaviour,
                    public engine::events::IBeginDragHandler,
                    public engine::events::IDragHandler,
                    public engine::events::IEndDragHandler {
public:
    enum class INDICATOR_POSITION { TOP = 0, BOTTOM = 1 };
    using PageCallback = std::function<void(int, engine::ui::RectTransform*)>;

    std::int32_t pageGap = 0;
    float transferSpeed = 10;
    float swipeMoveThreshold = 5;
    float swipeTimeThreshold = 0.3f;
    bool useIndicator = false;
    float indicatorFromScroll = 10;
    INDICATOR_POSITION indicatorPosition = INDICATOR_POSITION::BOTTOM;
    // Sprite names: the current page's mark and every page's background.
    std::string indicatorSelected;
    std::string indicatorUnselected;
    PageCallback onAppearPage;
    PageCallback onDisappearPage;

    bool dragging = false;
    float downValue = 0;
    float pressTime = 0;
    std::int32_t beginDragIndex = 0;
    engine::Vector3 destination;
    engine::Vector2 indicatorSize;

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> scrollRectTF;
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<engine::ui::ToggleGroup> indicatorRoot;
    std::vector<int> visiblePages;
    std::vector<engine::Ref<engine::ui::RectTransform>> pages;
    std::vector<engine::Ref<engine::ui::Toggle>> indicators;

    std::int32_t CurrentIndex() const;
    void SetCurrentIndex(std::int32_t index);
    int PageCount() const { return static_cast<int>(pages.size()); }

    void AddPage(engine::ui::RectTransform* page);
    engine::ui::RectTransform* RemovePage(int index);
    void MoveTo(int index);
    void MoveNext();
    void MovePrev();

    int GetClosestIndex() const;
    void ArrangePages();
    void InvalidateContentSize();
    void InvalidatePages();
    std::vector<int> GetVisiblePageIndices() const;
    engine::Rect GetWorldRect(engine::ui::RectTransform* rect) const;
    void BuildIndicator();
    void UpdateIndicator();
    void FastSwipe(float movementSec);

    void OnBeginDrag(engine::events::PointerEventData& eventData) override;
    void OnDrag(engine::events::PointerEventData& eventData) override;
    void OnEndDrag(engine::events::PointerEventData& eventData) override;
    void OnValueChanged(engine::Vector2 v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    std::string indicatorPositionName() const;
    void SetIndicatorPositionName(const std::string& name);
    static void Reflect(engine::TypeBuilder<UScrollPage>& t);

private:
    void Initialize();
    engine::ui::ToggleGroup* CreateIndicatorToggleGroup();
    engine::ui::Toggle* CreateIndicatorToggle(engine::ui::ToggleGroup* group);
    engine::GameObject* CreateToggleImage(const std::string& name, const std::string& sprite,
                                          engine::Transform* parent);
    float ViewWidth() const;
    float ViewHeight() const;

    int valueChangedListener = 0;
};
