/*
 * Drives the gallery from four endless coroutines started in Start, each with its own period and
 * each ending when the object it works on is gone. Update records when the pointer was last held
 * down, and the list and pager loops skip their step until that lies far enough back. The labels
 * are filled by the same callbacks that later changes use.
 */
#include "ui/WidgetGallery.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTextureCamera.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "ui/IOSSwitch.h"
#include "ui/ScrollView.h"
#include "ui/UIScrollPage.h"
#include "ui/ZVTheme.h"

ENGINE_REGISTER(WidgetGallery, engine::Behaviour, "WidgetGallery")

void WidgetGallery::Start() {
    if (onSwitch) onSwitch->InitWithOnState(true);
    // Both labels are filled by hand here, so they are right before anything has moved.
    OnIndexChanged();
    if (pager) OnChangedPage(pager.get(), pager->CurrentPage(), pager->PageIndex());
    StartCoroutine(CoChainPop());
    StartCoroutine(CoStepList());
    StartCoroutine(CoSnapshot());
    StartCoroutine(CoTurnPages());
}

void WidgetGallery::OnIndexChanged() {
    if (indexList && indexLabel) indexLabel->text = "index list: " + std::to_string(indexList->GetScrollIndex());
}

void WidgetGallery::OnChangedPage(UIScrollPage* scrollPage, engine::GameObject*, int pageIndex) {
    if (pagerLabel && scrollPage)
        pagerLabel->text = "paged scroll view: " + std::to_string(pageIndex + 1) + " of " + std::to_string(scrollPage->PageCount());
}

// Sets enable even when there is no level object. With 47 levels, indices 0 to 46 are enabled and
// show 1 to 47.
void WidgetGallery::OnUpdateLevel(UIScrollPage*, engine::GameObject* level, int, int levelIndex, bool& enable) {
    enable = levelIndex < levelCount;
    if (!level) return;
    if (auto* number = level->GetComponentInChildren<engine::TextMesh>(true)) number->text = std::to_string(levelIndex + 1);
}

engine::Routine WidgetGallery::CoChainPop() {
    co_yield engine::WaitForSeconds{firstChainSec};
    while (chainGroup) {
        // Each activation pops the group's buttons in again.
        chainGroup->SetActive(false);
        chainGroup->SetActive(true);
        co_yield engine::WaitForSeconds{chainPeriodSec};
    }
}

void WidgetGallery::Update() {
    // Renewed on every frame of a long press, so the quiet time counts from the release.
    if (engine::Input::GetMouseButton(0)) lastTouchTime = engine::Time::time();
}

engine::Routine WidgetGallery::CoStepList() {
    while (indexList) {
        co_yield engine::WaitForSeconds{listStepSec};
        // Hands off while someone plays with the gallery.
        if (!indexList || engine::Time::time() - lastTouchTime < listStepSec) continue;
        const int count = static_cast<int>(indexList->items.size());
        // Wraps round: with 5 items, index 4 is followed by 0. The count test also keeps the
        // remainder from dividing by zero.
        if (count > 1) indexList->SetScrollIndex((indexList->GetScrollIndex() + 1) % count, 0.6f);
    }
}

engine::Routine WidgetGallery::CoSnapshot() {
    while (snapshot && snapshotView) {
        snapshot->BuildTexture2D(snapshotView->texture);
        // Depends on this loop, so the themed panel is refreshed only while snapshot and
        // snapshotView are both there.
        SnapshotOtherTheme();
        co_yield engine::WaitForSeconds{snapshotSec};
    }
}

void WidgetGallery::SnapshotOtherTheme() {
    if (!themeSnapshot || !themeSnapshotView || otherTheme.empty()) return;
    // Themes apply at once, so the other theme is drawn and the current one is back
    // before anything else sees the panel.
    ZVTheme* themes = ZVTheme::Instance();
    // Kept as a string of its own, because the next line changes the current theme and this name
    // is needed to restore it.
    const std::string current = themes->ThemeName();
    themes->ThemeName(otherTheme);
    themeSnapshot->BuildTexture2D(themeSnapshotView->texture);
    themes->ThemeName(current);
}

engine::Routine WidgetGallery::CoTurnPages() {
    co_yield engine::WaitForSeconds{firstPageSec};
    while (pager) {
        // Hands off while someone plays with the gallery.
        if (engine::Time::time() - lastTouchTime >= pageStepSec) {
            // With 3 pages the order is 0, 1, 2 and then back to 0.
            if (pager->PageIndex() + 1 < pager->PageCount()) pager->GoToNextPage();
            else pager->ChangePage(0, true, 0.5f);
        }
        // Waits whether or not a page was turned; without this a touch would leave the loop
        // running with no pause.
        co_yield engine::WaitForSeconds{pageStepSec};
    }
}

// OnIndexChanged is registered under its name as a message, so renaming it here cuts off whoever
// sends it by that name.
void WidgetGallery::Reflect(engine::TypeBuilder<WidgetGallery>& t) {
    t.Field("onSwitch", &WidgetGallery::onSwitch)
        .Field("chainGroup", &WidgetGallery::chainGroup)
        .Field("firstChainSec", &WidgetGallery::firstChainSec)
        .Field("chainPeriodSec", &WidgetGallery::chainPeriodSec)
        .Field("indexList", &WidgetGallery::indexList)
        .Field("indexLabel", &WidgetGallery::indexLabel)
        .Field("listStepSec", &WidgetGallery::listStepSec)
        .Field("snapshot", &WidgetGallery::snapshot)
        .Field("snapshotView", &WidgetGallery::snapshotView)
        .Field("snapshotSec", &WidgetGallery::snapshotSec)
        .Field("pager", &WidgetGallery::pager)
        .Field("firstPageSec", &WidgetGallery::firstPageSec)
        .Field("pageStepSec", &WidgetGallery::pageStepSec)
        .Field("themeSnapshot", &WidgetGallery::themeSnapshot)
        .Field("themeSnapshotView", &WidgetGallery::themeSnapshotView)
        .Field("otherTheme", &WidgetGallery::otherTheme)
        .Field("pagerLabel", &WidgetGallery::pagerLabel)
        .Field("levelCount", &WidgetGallery::levelCount)
        .Message("OnIndexChanged", &WidgetGallery::OnIndexChanged);
}
