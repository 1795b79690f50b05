/*
 * Snaps a scrollable area to whole pages and keeps the page objects, their content and the icon
 * row in step with the current index. Until set-up succeeds, page changes are ignored and a page
 * count is just stored. A press on the area's background item records the scroll value; the
 * release compares it, picks a page and tweens the area there, while the index change renumbers
 * and refills pages through the listener. Pages sit at fixed positions by number, and the area's
 * value from 0 to 1 is spread evenly over them.
 */
#include "ui/UIScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/EnumNames.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "ui/IScrollLevel.h"
#include "ui/PackagePage.h"
#include "ui/UIItem.h"
#include "ui/UIScrollableArea.h"

ENGINE_REGISTER(UIScrollPage, engine::Behaviour, "UIScrollPage")

using Zorvane::Diagnostics::Debugger;

namespace {

// The order follows the values of PAGE_ICON_ALIGN (0, 1, 2), so a new alignment needs its name at
// the matching position.
const char* const kAlignNames[] = {"DISABLE", "TOP", "BOTTOM"};

}  // namespace

void UIScrollPage::Awake() { SetUp(); }

// Each early return leaves isReady false, which keeps paging off: Subscribe hooks nothing, and
// PageIndex, ChangePage and GoTo return at once. A pager without any listener object still works,
// just without callbacks.
void UIScrollPage::SetUp() {
    area = GetComponent<UIScrollableArea>();
    if (!area || !GetComponent<engine::BoxCollider>()) {
        Debugger::LogWarning("UIScrollPage : '" + name() + "' needs a scrollable area and a box collider");
        return;
    }
    if (!pageCamera) {
        Debugger::LogWarning("'Page Camera' must be set.");
        return;
    }
    if (engine::GameObject* target = eventListener.get()) {
        if (useLevelPackage) {
            levelListener = target->GetComponent<IScrollLevel>();
            if (!levelListener) {
                Debugger::LogWarning("Event Listener must inherit 'IScrollLevel'");
                return;
            }
            listener = levelListener;
        } else {
            listener = target->GetComponent<IScrollPage>();
        }
    }
    // Set before the calls below, because PageCount merely stores its argument while this is
    // false.
    isReady = true;
    // The orthographic size is half the view height, so size 5 with an aspect of 0.5 gives pages 2
    // * 5 * 0.5 = 5 units long.
    const float length = pageLengthIsScreen ? 2 * pageCamera->orthographicSize * pageCamera->aspect() : pageGap;
    area->SetVisibleAreaLength(length);
    if (designInEditor) {
        designPages = customPages;
        PageCount(static_cast<int>(designPages.size()));
    } else {
        CreatePage(preparePageCount);
        if (requestedPageCount > 0) PageCount(requestedPageCount);
    }
}

void UIScrollPage::OnEnable() { Subscribe(); }

void UIScrollPage::Start() {
    // The area's background item of a scene file may be in place only now.
    if (!subscribedItem) Subscribe();
}

void UIScrollPage::OnDisable() {
    Unsubscribe();
    StopTween();
}

// Runs from both OnEnable and Start; the subscribedItem test keeps the handlers from being added
// twice.
void UIScrollPage::Subscribe() {
    UIItem* item = isReady && area ? area->backgroundUIItem.get() : nullptr;
    if (!item || subscribedItem) return;
    subscribedItem = item->gameObject();
    downToken = item->OnDown.Add([this] { OnPress(); });
    releaseToken = item->OnRelease.Add([this] { OnRelease(); });
}

// The tokens belong to the item that issued them, so they are handed back only while the area's
// background item still sits on the remembered object.
void UIScrollPage::Unsubscribe() {
    if (engine::GameObject* g = subscribedItem.get())
        if (UIItem* item = area ? area->backgroundUIItem.get() : nullptr; item && item->gameObject() == g) {
            item->OnDown.Remove(downToken);
            item->OnRelease.Remove(releaseToken);
        }
    subscribedItem = nullptr;
    downToken = releaseToken = 0;
}

float UIScrollPage::VisibleLength() const { return area ? area->VisibleAreaLength() : 0; }

// Pages become children of the content container, so moving the container scrolls them all.
// Without a template a page starts as an empty object.
engine::GameObject* UIScrollPage::NewPage() {
    engine::Transform* content = area && area->contentContainer ? area->contentContainer->transform() : transform();
    engine::GameObject* page = nullptr;
    if (pageTemplate) {
        page = engine::Instantiate(pageTemplate.get(), content);
    } else {
        page = new engine::GameObject("Page");
        page->transform()->SetParent(content, false);
    }
    if (useLevelPackage) {
        auto* package = page->GetComponent<PackagePage>();
        if (!package) package = page->AddComponent<PackagePage>();
        package->Reset(this);
    }
    return page;
}

// The count matters for designed pages alone, where that many are appended. The ring is made once,
// with three objects whatever the count.
void UIScrollPage::CreatePage(int count) {
    if (designInEditor) {
        for (int i = 0; i < count; ++i) designPages.emplace_back(NewPage());
        return;
    }
    if (!pages.empty()) return;
    for (int k = 0; k < 3; ++k) pages.emplace_back(NewPage());
}

// Places, names and shows the page objects but leaves their content to Invalidate. In both modes
// page n lies at length * n, so with a length of 10 page 3 is at 30.
void UIScrollPage::Layout() {
    const float length = VisibleLength();
    if (designInEditor) {
        // With 3 designed pages and a count of 5, two more are created. A smaller count hides the
        // surplus instead of destroying it.
        if (static_cast<int>(designPages.size()) < pageCount)
            CreatePage(pageCount - static_cast<int>(designPages.size()));
        for (int i = 0; i < static_cast<int>(designPages.size()); ++i) {
            engine::GameObject* page = designPages[static_cast<std::size_t>(i)].get();
            if (!page) continue;
            page->SetName("Page" + std::to_string(i));
            page->transform()->SetLocalPosition({length * i, 0, 0});
            page->SetActive(i < pageCount);
        }
        return;
    }
    for (int k = 0; k < static_cast<int>(pages.size()); ++k) {
        engine::GameObject* page = pages[static_cast<std::size_t>(k)].get();
        if (!page) continue;
        // Slot k shows the page k - 1 away from the current one: at page 4 the slots hold 3, 4 and
        // 5. At page 0 the first slot gets -1 and is hidden. A page keeps its position whichever
        // slot shows it, so renumbering during a snap does not shift the view.
        const int n = pageIndex + k - 1;
        page->SetName("Page" + std::to_string(n));
        page->transform()->SetLocalPosition({length * n, 0, 0});
        page->SetActive(n >= 0 && n < pageCount);
    }
}

// A new count starts over at page 0. The listener is not called from here, so pages get their
// content at the next PageIndex, ChangePage or Invalidate.
void UIScrollPage::PageCount(int value) {
    // A count from the scene file comes before the set-up; the set-up applies it.
    if (!isReady) {
        requestedPageCount = value;
        return;
    }
    if (value == pageCount) return;
    pageCount = std::max(0, value);
    // The value spans the steps between pages: 5 pages give 0.25 per page and, at a sensitivity of
    // 0.2, a drag threshold of 0.05. With fewer than two pages the division by zero is avoided.
    valuePerPage = pageCount >= 2 ? 1.0f / static_cast<float>(pageCount - 1) : 1.0f;
    threshold = std::min(1.0f, valuePerPage * movementSensitivity);
    pageIndex = 0;
    Layout();
    // The scroll range is the content minus one visible length: 5 pages of 10 units leave 40, so a
    // value of 0.25 moves the content exactly one page.
    area->SetContentLength(VisibleLength() * static_cast<float>(pageCount));
    area->SetValue(0);
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) BuildIcons();
}

void UIScrollPage::PageGap(float value) {
    if (value == pageGap) return;
    pageGap = value;
    if (!isReady) return;
    // Layout reads the page length back from the area, so the area must get the new gap first.
    area->SetVisibleAreaLength(value);
    Layout();
    area->SetValue(0);
    area->SetContentLength(VisibleLength() * static_cast<float>(pageCount));
}

engine::GameObject* UIScrollPage::CurrentPage() const {
    if (designInEditor) {
        if (pageIndex < 0 || pageIndex >= static_cast<int>(designPages.size())) return nullptr;
        return designPages[static_cast<std::size_t>(pageIndex)].get();
    }
    return pages.size() == 3 ? pages[1].get() : nullptr;
}

// Reports the change last, so OnChangedPage finds the current page already laid out and filled.
// Setting the present index again refills without reporting. The scroll position is not touched
// here; Paging and ChangePage move the area themselves.
void UIScrollPage::PageIndex(int value) {
    if (!isReady) return;
    value = std::clamp(value, 0, std::max(0, pageCount - 1));
    if (value == pageIndex) {
        Invalidate();
        return;
    }
    pageIndex = value;
    if (!designInEditor) Layout();
    Invalidate();
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) BuildIcons();
    if (listener) listener->OnChangedPage(this, CurrentPage(), pageIndex);
}

// Fills the current page first, then the neighbours that exist, so a drag either way meets
// finished content. A ring without a page count has index 0 and count 0 and stops at the warning.
void UIScrollPage::Invalidate() {
    const auto& all = Pages();
    if (all.empty()) return;
    if (pageIndex >= pageCount) {
        Debugger::LogWarning("Wrong page index.");
        return;
    }
    auto pageAt = [&](std::size_t i) { return i < all.size() ? all[i].get() : nullptr; };
    if (designInEditor) {
        // UpdatePage shows the current page and its neighbours again, so at page 4 just 3, 4 and 5
        // stay active.
        if (autoDeactivePage)
            for (const auto& page : designPages)
                if (page) page->SetActive(false);
        UpdatePage(pageAt(static_cast<std::size_t>(pageIndex)), pageIndex);
        if (pageIndex > 0) UpdatePage(pageAt(static_cast<std::size_t>(pageIndex - 1)), pageIndex - 1);
        if (pageIndex < pageCount - 1) UpdatePage(pageAt(static_cast<std::size_t>(pageIndex + 1)), pageIndex + 1);
        return;
    }
    UpdatePage(pageAt(1), pageIndex);
    if (pageIndex > 0) UpdatePage(pageAt(0), pageIndex - 1);
    if (pageIndex < pageCount - 1) UpdatePage(pageAt(2), pageIndex + 1);
}

void UIScrollPage::UpdatePage(engine::GameObject* page, int n) {
    if (!page) return;
    page->SetActive(true);
    if (!listener) return;
    listener->OnUpdatePage(this, page, n);
    if (designInEditor || !useLevelPackage || !levelListener || packageHeight <= 0) return;
    auto* package = page->GetComponent<PackagePage>();
    if (!package) return;
    bool enable = false;
    for (int r = 0; r < packageHeight; ++r)
        for (int c = 0; c < packageWidth; ++c) {
            // Cells count along the rows, and the level number runs on across pages: in a 5 by 5
            // grid, row 1, column 3 is cell 8, and on page 2 that is level 8 + 2 * 25 = 58.
            const int i = c + packageWidth * r;
            engine::GameObject* level = package->Item(i);
            levelListener->OnUpdateLevel(this, level, n, i + n * packageWidth * packageHeight, enable);
            if (level) level->SetActive(enable);
        }
}

// The first call builds the root and the active icon and fixes the root's height; later calls add
// icons for a larger count and reorder the row.
void UIScrollPage::BuildIcons() {
    if (!iconRoot) {
        float m = iconMargin;
        engine::GameObject* current = CurrentPage();
        // Half the page height is added to the margin, from the rendered designed page or else
        // from the level grid. Five rows of height 1 with gaps of 0.5 make 7, so a margin of 1
        // puts the icons 4.5 from the centre.
        const engine::Bounds bounds = designInEditor && current ? Scene::GetRenderBound(current) : engine::Bounds();
        if (bounds.size().y > 0)
            m += bounds.size().y / 2;
        else if (useLevelPackage)
            m += (levelSize.y * packageHeight + packageMargin.y * (packageHeight - 1)) / 2;
        auto* root = new engine::GameObject("PageIcons");
        root->transform()->SetParent(transform(), false);
        root->transform()->SetLocalPosition({0, pageIconAlign == PAGE_ICON_ALIGN::TOP ? m : -m, 0});
        iconRoot = root;
        engine::GameObject* active = activePageIcon ? engine::Instantiate(activePageIcon.get(), root->transform())
                                                    : new engine::GameObject("ActivePageIcon");
        if (!activePageIcon) active->transform()->SetParent(root->transform(), false);
        pageIcons.emplace_back(active);
        activeIcon = active;
    }
    engine::GameObject* active = activeIcon.get();
    while (static_cast<int>(pageIcons.size()) < pageCount) {
        engine::GameObject* icon = deactivePageIcon
                                       ? engine::Instantiate(deactivePageIcon.get(), iconRoot->transform())
                                       : new engine::GameObject("PageIcon");
        if (!deactivePageIcon) icon->transform()->SetParent(iconRoot->transform(), false);
        pageIcons.emplace_back(icon);
    }
    // The current page's icon takes the current page's place in the row.
    auto at = std::find_if(pageIcons.begin(), pageIcons.end(), [active](const auto& i) { return i.get() == active; });
    if (at != pageIcons.end()) {
        // The reference is copied because the erase invalidates the iterator. The clamp then uses
        // the shortened list, so the last page's icon can go in at its end.
        engine::Ref<engine::GameObject> moved = *at;
        pageIcons.erase(at);
        pageIcons.insert(pageIcons.begin() + std::clamp(pageIndex, 0, static_cast<int>(pageIcons.size())), moved);
    }
    for (int i = 0; i < static_cast<int>(pageIcons.size()); ++i) {
        engine::GameObject* icon = pageIcons[static_cast<std::size_t>(i)].get();
        if (!icon) continue;
        icon->SetActive(i < pageCount);
        const engine::Vector3 p = icon->transform()->localPosition();
        // Centres the row on the root: 4 icons 0.5 apart sit at -0.75, -0.25, 0.25 and 0.75.
        icon->transform()->SetLocalPosition({iconOffset * i - iconOffset * (pageCount - 1) / 2, p.y, p.z});
    }
}

// Stopping the snap lets the finger catch a moving page, so downValue may lie between two pages.
void UIScrollPage::OnPress() {
    if (pageCount < 2) return;
    StopTween();
    downValue = area->Value();
    pressTime = engine::Time::realtimeSinceStartup();
}

void UIScrollPage::OnRelease() {
    if (pageCount < 2) return;
    upValue = area->Value();
    Paging(kPageSec);
}

// Content moves left as pages advance, hence the negative gap: x = -14 with a gap of 10 gives 1.4,
// page 1. The upper end is left to the clamp in Paging.
int UIScrollPage::NearestGapPage() const {
    const float x = area->contentContainer ? area->contentContainer->transform()->localPosition().x : 0;
    const float at = pageGap != 0 ? x / -pageGap : 0;
    return std::max(0, static_cast<int>(std::nearbyint(at)));
}

// Picks the page to rest on: a short press is judged by speed, a longer one by distance. A drag
// that passes neither test returns to the current page.
void UIScrollPage::Paging(float duration) {
    const float delta = upValue - downValue;
    const float elapsed = engine::Time::realtimeSinceStartup() - pressTime;
    const float frame = engine::Time::deltaTime();
    int target = pageIndex;
    if (elapsed < accelerationThresholdTime) {
        // Within one frame of the press there is no time to divide by: any move is a flick.
        const float speed = elapsed > 0 ? delta / elapsed * frame : (delta > 0 ? INFINITY : delta < 0 ? -INFINITY : 0);
        // The frame time is on both sides, so this compares value per second. With a threshold of
        // 0.05 and an acceleration sensitivity of 0.5 the limit is 0.025; a drag of 0.01 in 0.1 s
        // reaches 0.1 and turns the page, though it is shorter than the distance threshold.
        if (std::fabs(speed) > threshold * accelerationSensitivity * frame) {
            const int step = speed <= 0 ? -1 : 1;
            if (pageLengthIsScreen) {
                target = pageIndex + step;
            } else {
                target = NearestGapPage();
                if (target == pageIndex) target += step;
            }
        }
    } else if (std::fabs(delta) > threshold) {
        target = pageLengthIsScreen ? pageIndex + (delta > 0 ? 1 : -1) : NearestGapPage();
    }
    target = std::clamp(target, 0, std::max(0, pageCount - 1));
    bool ended = false;
    if (delta != 0) {
        // The snap gets the share of time the drag left over: 0.1 of a 0.25 page leaves 0.3 s of
        // 0.5.
        ended = Snap(duration * (1 - std::fabs(delta) / valuePerPage), valuePerPage * target);
        if (target != pageIndex) PageIndex(target);
    } else if (area->Value() != valuePerPage * pageIndex) {
        // Without a drag the view can still be between pages, as when the press stopped a snap. It
        // then takes time in proportion to the way left: 0.1 off a 0.25 page needs 0.2 s of 0.5.
        const float off = std::fabs(area->Value() - valuePerPage * pageIndex);
        ended = Snap(duration * (1 - (valuePerPage - off) / valuePerPage), valuePerPage * target);
    }
    if (ended) CompleteSwipe();
}

// A request for the destination already being approached leaves the running tween alone; a
// different one replaces it.
bool UIScrollPage::Snap(float duration, float destination) {
    if (destination != prevDestinationValue) StopTween();
    else if (tweener.IsActive()) return false;
    prevDestinationValue = destination;
    // A drag of a page or more leaves no time to snap in: the view is there already.
    if (duration <= 0) {
        StopTween();
        area->SetValue(destination);
        return true;
    }
    // The tween may outlast the pager or the area, so its callbacks hold references and test them
    // instead of capturing this.
    engine::Ref<UIScrollPage> self(this);
    engine::Ref<UIScrollableArea> scrolled = area;
    tweener = engine::Tween::To(
                  area.get(), [scrolled] { return scrolled ? scrolled->Value() : 0.0f; },
                  [scrolled](float v) {
                      if (scrolled) scrolled->SetValue(v);
                  },
                  destination, duration)
                  .SetEase(engine::Ease::OutQuad)
                  .OnComplete([self] {
                      if (self) self->CompleteSwipe();
                  });
    return false;
}

// Runs after the index has changed, so prevPageIndex must be sent before it is overwritten.
void UIScrollPage::CompleteSwipe() {
    if (engine::GameObject* target = eventListener.get()) target->SendMessage("OnCompleteSwipe", prevPageIndex, false);
    prevPageIndex = pageIndex;
}

void UIScrollPage::StopTween() {
    if (tweener.IsActive()) tweener.Kill();
    tweener = {};
}

// Moves the view alone; unlike ChangePage it leaves pageIndex, page content and icons as they are.
void UIScrollPage::GoTo(int targetIndex, float duration) {
    if (!isReady || targetIndex == pageIndex) return;
    if (Snap(duration, valuePerPage * targetIndex)) CompleteSwipe();
}

// Clamping turns GoToNextPage on the last page into a mere refill. A jump without animation sends
// no OnCompleteSwipe; an animated one sends it from the tween, or here when the duration is zero
// or less.
void UIScrollPage::ChangePage(int index, bool withAnimation, float duration) {
    if (!isReady) return;
    index = std::clamp(index, 0, std::max(0, pageCount - 1));
    if (index == pageIndex) {
        Invalidate();
        return;
    }
    bool ended = false;
    if (withAnimation) {
        ended = Snap(duration, valuePerPage * index);
    } else {
        StopTween();
        area->SetValue(valuePerPage * index);
    }
    PageIndex(index);
    if (ended) CompleteSwipe();
}

std::string UIScrollPage::pageIconAlignName() const { return engine::ui::NameOf(kAlignNames, pageIconAlign); }

void UIScrollPage::SetPageIconAlignName(const std::string& name) {
    engine::ui::SetByName(kAlignNames, name, pageIconAlign, "page icon alignment");
}

// pageGap is bound as a plain field, so loading it skips the layout in PageGap(float), and SetUp
// reads it later. PageCount goes through its setter, which keeps an early count for the set-up.
void UIScrollPage::Reflect(engine::TypeBuilder<UIScrollPage>& t) {
    t.Field("pageGap", &UIScrollPage::pageGap)
        .Field("iconOffset", &UIScrollPage::iconOffset)
        .Field("iconMargin", &UIScrollPage::iconMargin)
        .Field("packageWidth", &UIScrollPage::packageWidth)
        .Field("packageHeight", &UIScrollPage::packageHeight)
        .Field("designInEditor", &UIScrollPage::designInEditor)
        .Field("useLevelPackage", &UIScrollPage::useLevelPackage)
        .Field("preparePageCount", &UIScrollPage::preparePageCount)
        .Field("autoDeactivePage", &UIScrollPage::autoDeactivePage)
        .Field("pageCamera", &UIScrollPage::pageCamera)
        .Field("packageMargin", &UIScrollPage::packageMargin)
        .Field("packageOffset", &UIScrollPage::packageOffset)
        .Field("levelSize", &UIScrollPage::levelSize)
        .Field("pageTemplate", &UIScrollPage::pageTemplate)
        .Field("levelTemplate", &UIScrollPage::levelTemplate)
        .Field("eventListener", &UIScrollPage::eventListener)
        .Field("customPages", &UIScrollPage::customPages)
        .Field("activePageIcon", &UIScrollPage::activePageIcon)
        .Field("deactivePageIcon", &UIScrollPage::deactivePageIcon)
        .Property("pageIconAlign", &UIScrollPage::pageIconAlignName, &UIScrollPage::SetPageIconAlignName)
        .Field("pageLengthIsScreen", &UIScrollPage::pageLengthIsScreen)
        .Field("movementSensitivity", &UIScrollPage::movementSensitivity)
        .Field("accelerationThresholdTime", &UIScrollPage::accelerationThresholdTime)
        .Field("accelerationSensitivity", &UIScrollPage::accelerationSensitivity)
        .Property(
            "PageCount", [](const UIScrollPage& v) { return v.PageCount(); }, [](UIScrollPage& v, int n) { v.PageCount(n); });
}
