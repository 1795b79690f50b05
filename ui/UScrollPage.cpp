/*
 * Lays pages out in a row inside the scroll rect's content and moves the content so that one page
 * sits in the middle of the view. The current page is not stored: it is worked out from the
 * content's position, so it changes during a drag or a glide. Two ways of moving share
 * destination: SetCurrentIndex jumps and sets it, while MoveTo only sets it and leaves Update to
 * glide there. Scrolling leads through OnValueChanged to InvalidatePages, which reports pages
 * entering and leaving view and refreshes the toggles. Awake must have found the scroll rect and
 * its content before the rest has any effect.
 */
#include "ui/UScrollPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/time/Time.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

ENGINE_REGISTER(UScrollPage, engine::Behaviour, "UScrollPage")

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

// In the order of INDICATOR_POSITION's values; keep the two in step.
const char* const kPositionNames[] = {"TOP", "BOTTOM"};

// The limit is on the squared length, so it means a distance under 0.00001.
bool Same(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// Converts between a page's position and the content position that centres it: a page at x 920 is
// centred with the content at x -920, and the other way round.
Vector3 Mirrored(Vector3 p) { return {-p.x, p.y, p.z}; }

RectTransform* NewRect(const std::string& name, engine::Transform* parent) {
    auto* object = new engine::GameObject(name);
    object->transform()->SetParent(parent, false);
    RectTransform* rect = RectTransform::Of(object);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

float UScrollPage::ViewWidth() const { return scrollRectTF ? scrollRectTF->rect().width : 0; }

float UScrollPage::ViewHeight() const { return scrollRectTF ? scrollRectTF->rect().height : 0; }

void UScrollPage::Awake() { Initialize(); }

// A missing part is logged and ends the setup with content still null, which the paging, drag and
// Update code tests before it acts.
void UScrollPage::Initialize() {
    scrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!scrollRect) {
        engine::Log::Error("UScrollPage.Start : ScrollRect is null.");
        return;
    }
    scrollRectTF = GetComponent<RectTransform>();
    // BuildIndicator spaces the toggles by this width; without a matching sprite the size keeps
    // its earlier value.
    if (!indicatorSelected.empty())
        if (engine::Sprite* s = engine::SpriteCollection::FindSprite(indicatorSelected))
            indicatorSize = {static_cast<float>(s->width()), static_cast<float>(s->height())};
    if (!scrollRect->content) {
        engine::Log::Error("UScrollPage.Start : Content is null.");
        return;
    }
    // Update glides the content to destination by itself, so the scroll rect's own inertia and
    // bounds correction must not pull on it as well.
    scrollRect->inertia = false;
    scrollRect->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    content = scrollRect->content;
    // With the content's pivot and the pages' anchors both on the left edge, a page's local x
    // equals its anchored x, so widening the content later shifts no page.
    content->SetPivot({0, 0.5f});
    content->SetAnchorMin({0.5f, 0.5f});
    content->SetAnchorMax({0.5f, 0.5f});
    for (engine::Transform* child : content->transform()->Children()) {
        RectTransform* page = RectTransform::Of(child->gameObject());
        page->SetPivot({0.5f, 0.5f});
        page->SetAnchorMin({0, 0.5f});
        page->SetAnchorMax({0, 0.5f});
        pages.emplace_back(page);
    }
    ArrangePages();
    if (useIndicator) BuildIndicator();
}

// Reports the pages already in view, then listens for scrolling. The id is kept because OnDisable
// needs it to take the listener off again.
void UScrollPage::OnEnable() {
    if (!scrollRect) return;
    InvalidatePages();
    engine::Ref<UScrollPage> self(this);
    valueChangedListener = scrollRect->onValueChanged.AddListener([self](Vector2 v) {
        if (self) self->OnValueChanged(v);
    });
}

void UScrollPage::OnDisable() {
    if (scrollRect) scrollRect->onValueChanged.RemoveListener(valueChangedListener);
    valueChangedListener = 0;
}

// Looks again once everything is set up; only differences from the set recorded in OnEnable are
// reported.
void UScrollPage::Start() {
    if (scrollRect) InvalidatePages();
}

std::int32_t UScrollPage::CurrentIndex() const {
    if (!content) {
        engine::Log::Error("UScrollPage.CurrentIndex : Content is null.");
        return -1;
    }
    return GetClosestIndex();
}

// Jumps without a glide. Setting destination as well keeps Update from pulling the content back to
// the previous target. An index out of range, such as the -1 of GetClosestIndex, or a page that is
// gone changes nothing.
void UScrollPage::SetCurrentIndex(std::int32_t index) {
    if (!content || index < 0 || index >= PageCount() || !pages[index]) return;
    content->SetLocalPosition(Mirrored(pages[index]->localPosition()));
    destination = content->localPosition();
}

// Gives the page whose centre is nearest the middle of the view, or -1 if there is none. With
// pages at 300, 920 and 1540 and the content at -700, the distances are 400, 220 and 840, so page
// 1 wins. On a tie the lower index wins.
int UScrollPage::GetClosestIndex() const {
    if (!content) return -1;
    Vector3 at = Mirrored(content->localPosition());
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < PageCount(); ++i) {
        if (!pages[i]) continue;
        float d = Vector3::Distance(pages[i]->localPosition(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Positions are page centres. For a view and pages 600 wide and a gap of 20 they come to 300, 920
// and 1540. Afterwards the content jumps to the nearest page, because its old position may no
// longer centre one.
void UScrollPage::ArrangePages() {
    if (!content) return;
    float x = ViewWidth() * 0.5f;
    for (int i = 0; i < PageCount(); ++i) {
        if (!pages[i]) continue;
        if (i > 0) x += static_cast<float>(pageGap);
        pages[i]->SetAnchoredPosition({x, 0});
        x += pages[i]->rect().width;
    }
    InvalidateContentSize();
    SetCurrentIndex(GetClosestIndex());
}

void UScrollPage::InvalidateContentSize() {
    if (!content) return;
    if (!pages.empty() && pages.back()) {
        // Half a view beyond the last page's centre: 300 + 1540 = 1840 in the case above.
        content->SetSizeDelta({ViewWidth() * 0.5f + pages.back()->anchoredPosition().x, ViewHeight()});
    } else {
        content->SetAnchoredPosition({0, 0});
        content->SetSizeDelta({ViewWidth(), ViewHeight()});
        // With no last page the content goes back to the origin, and destination with it, or
        // Update would glide off to a place where a page used to be.
        destination = content->localPosition();
    }
}

// Appends at the right-hand end without moving the others: after a page at 920 that is 600 wide,
// with a gap of 20, the new one lands at 1540. The view stays where it is, except that the first
// page to arrive is centred at once.
void UScrollPage::AddPage(RectTransform* page) {
    if (!content || !page) return;
    float x = ViewWidth() * 0.5f;
    if (!pages.empty() && pages.back())
        x = pages.back()->anchoredPosition().x + pages.back()->rect().width + static_cast<float>(pageGap);
    page->transform()->SetParent(content->transform(), false);
    page->SetPivot({0.5f, 0.5f});
    page->SetAnchorMin({0, 0.5f});
    page->SetAnchorMax({0, 0.5f});
    page->SetAnchoredPosition({x, 0});
    pages.emplace_back(page);
    InvalidateContentSize();
    if (useIndicator) BuildIndicator();
    if (PageCount() == 1) SetCurrentIndex(0);
}

// Detaches the page without destroying it and hands it to the caller. The result is null for a bad
// index and also when the page object was already gone; its entry is removed in that second case
// too. The remaining pages close up and take new indices.
RectTransform* UScrollPage::RemovePage(int index) {
    if (index < 0 || index >= PageCount()) {
        engine::Log::Error("UScrollPage.RemovePage : Out of index");
        return nullptr;
    }
    RectTransform* page = pages[index].get();
    pages.erase(pages.begin() + index);
    if (page) page->transform()->SetParent(nullptr, false);
    ArrangePages();
    if (useIndicator) BuildIndicator();
    return page;
}

// Sets only the target; the glide happens in Update, once no drag is under way.
void UScrollPage::MoveTo(int index) {
    if (pages.empty() || index < 0 || index >= PageCount() || !pages[index]) return;
    destination = Mirrored(pages[index]->localPosition());
}

void UScrollPage::MoveNext() {
    int current = CurrentIndex();
    if (current >= 0 && current + 1 < PageCount()) SetCurrentIndex(current + 1);
}

void UScrollPage::MovePrev() {
    int current = CurrentIndex();
    if (current > 0) SetCurrentIndex(current - 1);
}

void UScrollPage::Update() {
    if (!content || dragging) return;
    Vector3 at = content->localPosition();
    // The share of the remaining distance covered this frame: a speed of 10 at 60 frames a second
    // gives one sixth. The clamp stops a frame longer than 0.1 seconds from overshooting.
    float t = std::clamp(transferSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    Vector3 next = Vector3::Lerp(at, destination, t);
    // Easing by a share of the rest only creeps towards the target, so the last tiny step is taken
    // whole. From then on the content is no longer written.
    if (Same(next, destination)) next = destination;
    if (!(next == at)) content->SetLocalPosition(next);
}

// Notes the page, the content's x and the time at the start, against which OnEndDrag and FastSwipe
// measure the gesture. Real time is used, so a changed time scale does not distort the duration.
void UScrollPage::OnBeginDrag(engine::events::PointerEventData&) {
    if (!content) return;
    dragging = true;
    beginDragIndex = CurrentIndex();
    downValue = content->localPosition().x;
    pressTime = engine::Time::realtimeSinceStartup();
}

void UScrollPage::OnDrag(engine::events::PointerEventData&) {}

void UScrollPage::OnEndDrag(engine::events::PointerEventData&) {
    if (!content) return;
    dragging = false;
    float held = engine::Time::realtimeSinceStartup() - pressTime;
    // Only a short drag that stayed on its page can be a swipe. One that already reached another
    // page, or was held longer, settles on the nearest page; treating it as a swipe could skip a
    // page.
    if (CurrentIndex() == beginDragIndex && held < swipeTimeThreshold) {
        FastSwipe(held);
        return;
    }
    MoveTo(CurrentIndex());
}

// Turns the drag into distance per frame and compares that with swipeMoveThreshold. Moving -120 in
// 0.2 seconds at 60 frames a second gives -600 / 60 = -10, past the default of 5, so the view goes
// one page on. A slower move leaves destination alone, and Update glides back to it.
void UScrollPage::FastSwipe(float movementSec) {
    if (!content) return;
    // A drag that began and ended in one frame counts as the fastest possible.
    movementSec = std::max(movementSec, 1e-6f);
    float v = engine::Time::deltaTime() * (content->localPosition().x - downValue) / movementSec;
    if (std::fabs(v) <= swipeMoveThreshold) return;
    int current = CurrentIndex();
    // Content moving left brings in the next page. The clamps make a swipe beyond either end
    // return to the end page.
    if (v < 0)
        MoveTo(std::min(PageCount() - 1, current + 1));
    else
        MoveTo(std::max(0, current - 1));
}

void UScrollPage::OnValueChanged(Vector2) { InvalidatePages(); }

// Compares the pages now in view with visiblePages, so each callback fires on a change and not on
// every scroll step. Appearances are reported before disappearances, and visiblePages is replaced
// only after both loops have used the old set.
void UScrollPage::InvalidatePages() {
    std::vector<int> visible = GetVisiblePageIndices();
    for (int index : visible)
        if (std::find(visiblePages.begin(), visiblePages.end(), index) == visiblePages.end() && onAppearPage)
            onAppearPage(index, pages[index].get());
    // The recorded indices may date from before a page was removed, hence the check against
    // PageCount before pages is read.
    for (int index : visiblePages)
        if (std::find(visible.begin(), visible.end(), index) == visible.end() && onDisappearPage && index < PageCount())
            onDisappearPage(index, pages[index].get());
    visiblePages = visible;
    UpdateIndicator();
}

// Measures between corners in world units, so the canvas scale is already included.
engine::Rect UScrollPage::GetWorldRect(RectTransform* rect) const {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {corners[1].x, corners[1].y, Vector3::Distance(corners[1], corners[2]),
            Vector3::Distance(corners[0], corners[1])};
}

std::vector<int> UScrollPage::GetVisiblePageIndices() const {
    std::vector<int> out;
    if (!scrollRectTF) return out;
    // World space gives the view and the pages a common frame, though they have different parents.
    engine::Rect view = GetWorldRect(scrollRectTF.get());
    for (int i = 0; i < PageCount(); ++i) {
        if (!pages[i]) continue;
        engine::Rect r = GetWorldRect(pages[i].get());
        // Edges that only touch do not count.
        if (r.x + r.width > view.x && r.x < view.x + view.width && r.y + r.height > view.y &&
            r.y < view.y + view.height)
            out.push_back(i);
    }
    return out;
}

engine::ui::ToggleGroup* UScrollPage::CreateIndicatorToggleGroup() {
    // Placed beside the scroll rect and not in its content, so the row stays put while the pages
    // move.
    RectTransform* rect = NewRect("Indicators", scrollRectTF->transform()->parent());
    return rect->gameObject()->AddComponent<engine::ui::ToggleGroup>();
}

engine::GameObject* UScrollPage::CreateToggleImage(const std::string& name, const std::string& sprite,
                                                   engine::Transform* parent) {
    RectTransform* rect = NewRect(name, parent);
    engine::Sprite* s = sprite.empty() ? nullptr : engine::SpriteCollection::FindSprite(sprite);
    if (s) rect->SetSizeDelta(s->worldSize());
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->SetNativeSize();
    return rect->gameObject();
}

// The mark is the toggle's graphic and so shows only while the toggle is on; the background is
// always there. The toggle takes no input and has no transition, which leaves UpdateIndicator to
// set its state and keeps it from being tinted as disabled.
engine::ui::Toggle* UScrollPage::CreateIndicatorToggle(engine::ui::ToggleGroup* group) {
    RectTransform* rect = NewRect("Indicator", group->transform());
    rect->SetSizeDelta(indicatorSize);
    engine::GameObject* background = CreateToggleImage("Background", indicatorUnselected, rect->transform());
    engine::GameObject* mark = CreateToggleImage("Mark", indicatorSelected, background->transform());
    auto* toggle = rect->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->SetInteractable(false);
    toggle->transition = engine::ui::Selectable::Transition::None;
    toggle->graphic = mark->GetComponent<engine::ui::Image>();
    toggle->SetGroup(group);
    return toggle;
}

// Can be called after every change in the number of pages: the root and the surviving toggles are
// reused, and only the difference is created or destroyed.
void UScrollPage::BuildIndicator() {
    if (!scrollRectTF) return;
    if (!indicatorRoot) indicatorRoot = CreateIndicatorToggleGroup();
    float h = ViewHeight();
    // For a view 400 high and a distance of 10, BOTTOM gives -210 and TOP gives 210, before the
    // scroll rect's own offset is added.
    float y = indicatorPosition == INDICATOR_POSITION::BOTTOM ? -(h * 0.5f) - indicatorFromScroll
                                                              : h * 0.5f + indicatorFromScroll;
    RectTransform::Of(indicatorRoot->gameObject())->SetAnchoredPosition({0, y + scrollRectTF->anchoredPosition().y});
    // Toggles destroyed elsewhere go first, or they would be counted and then dereferenced below.
    std::erase_if(indicators, [](const engine::Ref<engine::ui::Toggle>& t) { return !t; });
    while (static_cast<int>(indicators.size()) < PageCount())
        indicators.emplace_back(CreateIndicatorToggle(indicatorRoot.get()));
    // Toggles belong to positions and not to particular pages, so the last one can go whichever
    // page was removed.
    while (static_cast<int>(indicators.size()) > PageCount()) {
        engine::Destroy(indicators.back()->gameObject());
        indicators.pop_back();
    }
    float s = indicatorSize.x, n = static_cast<float>(indicators.size());
    for (int i = 0; i < static_cast<int>(indicators.size()); ++i)
        RectTransform::Of(indicators[i]->gameObject())->SetAnchoredPosition({s * i - s * n * 0.5f, 0});
}

// With no page the index is -1, which matches no toggle and switches them all off.
void UScrollPage::UpdateIndicator() {
    int current = content ? GetClosestIndex() : -1;
    for (int i = 0; i < static_cast<int>(indicators.size()); ++i)
        if (indicators[i]) indicators[i]->SetIsOn(i == current);
}

std::string UScrollPage::indicatorPositionName() const { return engine::ui::NameOf(kPositionNames, indicatorPosition); }

void UScrollPage::SetIndicatorPositionName(const std::string& name) {
    engine::ui::SetByName(kPositionNames, name, indicatorPosition, "indicator position");
}

void UScrollPage::Reflect(engine::TypeBuilder<UScrollPage>& t) {
    t.Field("pageGap", &UScrollPage::pageGap)
        .Field("transferSpeed", &UScrollPage::transferSpeed)
        .Field("swipeMoveThreshold", &UScrollPage::swipeMoveThreshold)
        .Field("swipeTimeThreshold", &UScrollPage::swipeTimeThreshold)
        .Field("useIndicator", &UScrollPage::useIndicator)
        .Field("indicatorFromScroll", &UScrollPage::indicatorFromScroll)
        .Property("indicatorPosition", &UScrollPage::indicatorPositionName, &UScrollPage::SetIndicatorPositionName)
        .Field("indicatorSelected", &UScrollPage::indicatorSelected)
        .Field("indicatorUnselected", &UScrollPage::indicatorUnselected);
}
