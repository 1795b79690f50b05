// The paged scroll view over a horizontal scrollable area, driven through the real UI
// manager on the manual clock: a flick turns a page that a slow drag of the same length
// does not, a ring of three page objects serves ten pages, page icons follow the page,
// and level grids are shown and filled by the listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortraitScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "ui/IScrollLevel.h"
#include "ui/PackagePage.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"
#include "ui/UIScrollPage.h"
#include "ui/UIScrollableArea.h"

using namespace engine;
using testing_support::ExpectVector;

namespace {

// Records what the view tells it; shows the levels of even index.
class PageListener : public Behaviour, public IScrollLevel {
public:
    // Holds changed and update calls as text in one list, so the order between the two kinds can
    // be checked too.
    std::vector<std::string> calls;
    // Pager does not clear this list, so a test that builds several pagers has to do it.
    std::vector<int> completedSwipes;
    void OnChangedPage(UIScrollPage*, GameObject*, int pageIndex) override {
        calls.push_back("changed " + std::to_string(pageIndex));
    }
    void OnUpdatePage(UIScrollPage*, GameObject* page, int pageIndex) override {
        calls.push_back("update " + page->name() + " " + std::to_string(pageIndex));
    }
    // The answer goes back through the reference: level 6 is shown, level 7 is not. The index is
    // recorded either way.
    void OnUpdateLevel(UIScrollPage*, GameObject*, int, int levelIndex, bool& enable) override {
        levelIndices.push_back(levelIndex);
        enable = levelIndex % 2 == 0;
    }
    // Not part of the IScrollLevel interface; it is reached by name, through the entry in Reflect.
    // The argument is the page the previous snap ended on, not the one just reached.
    void OnCompleteSwipe(int prevPage) { completedSwipes.push_back(prevPage); }
    std::vector<int> levelIndices;

    static void Reflect(TypeBuilder<PageListener>& t) { t.Message("OnCompleteSwipe", &PageListener::OnCompleteSwipe); }
};
ENGINE_REGISTER(PageListener, Behaviour, "UITestPageListener")

// The camera shows 9 x 16 units, so a screen-long page is 9 units.
constexpr float kPage = 9;

class UIScrollPageTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        ScriptedInput::ClearAll();
        // Half the visible height in units: 8 gives the 16 units the page width is derived from.
        camera = MainCamera(8);
        (new GameObject("UIManager"))->AddComponent<UIManager>();
        // Made before any pager, because Pager hands its object over as the event listener.
        listener = (new GameObject("listener"))->AddComponent<PageListener>();
    }
    void TearDown() override {
        ScriptedInput::ClearAll();
        PortraitScreenTest::TearDown();
    }

    // A pager of count pages whose window spans the screen's width around the origin.
    UIScrollPage* Pager(int count, bool ring, void (*configure)(UIScrollPage*) = nullptr) {
        auto* g = new GameObject("pager");
        // Everything below is set while the object is inactive, so item, area and pager first
        // become active with their references in place.
        g->SetActive(false);
        // The origin of the pager is the window's left edge at x -4.5. The box centre is moved 4.5
        // to the right of it, so the collider covers -4.5 to 4.5, the full width of the screen.
        g->transform()->SetPosition({-kPage / 2, 0, 0});
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize({kPage, 4, 1});
        box->SetCenter({kPage / 2, 0, 0});
        auto* item = g->AddComponent<UIItem>();
        item->isHoverEnabled = true;
        auto* area = g->AddComponent<UIScrollableArea>();
        area->scrollAxes = UIScrollAxes::XAxis;
        area->backgroundUIItem = item;
        auto* content = new GameObject("content");
        content->transform()->SetParent(g->transform(), false);
        area->contentContainer = content;
        auto* pager = g->AddComponent<UIScrollPage>();
        // Chooses between the two kinds of pager: designed pages are handed over in customPages, a
        // ring makes its own page objects once it is told the count.
        pager->designInEditor = !ring;
        pager->pageCamera = camera;
        pager->eventListener = listener->gameObject();
        // The loop runs for designed pages only; with a ring the condition fails at once and
        // customPages stays empty.
        for (int i = 0; !ring && i < count; ++i) {
            auto* page = new GameObject("designed");
            page->transform()->SetParent(content->transform(), false);
            pager->customPages.emplace_back(page);
        }
        // A plain function pointer, so the lambdas passed in cannot capture anything. It runs
        // before activation, in time for its settings to count when the pager starts.
        if (configure) configure(pager);
        g->SetActive(true);
        // Comes after activation, unlike the designed pages, which must be there before it.
        if (ring) pager->PageCount(count);
        Frames(1);
        // Drops the calls made while the pager was built, so tests see just their own. The
        // levelIndices list is kept.
        listener->calls.clear();
        return pager;
    }

    Vector2 Screen(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Drags the content by pages (positive: towards later pages) over frames, then lets go.
    void Swipe(float pages, int frames) {
        // Later pages lie to the right, so the finger moves left to reach them: 0.1 pages go from
        // x 1 to 0.1, and a negative count goes right.
        const Vector2 from = Screen({1, 0, 0}), to = Screen({1 - pages * kPage, 0, 0});
        ScriptedInput script;
        script.Press(from);
        // Equal steps, the last landing exactly on the end point; fewer frames for the same
        // distance make a faster drag.
        for (int i = 1; i <= frames; ++i) script.MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
        script.Release();
        // One frame for the press, one for each move and one for the release, so the snap has just
        // begun when this returns.
        Frames(frames + 2);
    }
    // Lists the pages in the order the pager holds them and marks the inactive ones, so numbering,
    // order and visibility are compared at once.
    static std::vector<std::string> PageNames(const UIScrollPage* pager) {
        std::vector<std::string> names;
        for (const auto& page : pager->Pages()) names.push_back(page->name() + (page->activeSelf() ? "" : " (off)"));
        return names;
    }

    Camera* camera = nullptr;
    PageListener* listener = nullptr;
};

TEST_F(UIScrollPageTest, AQuickFlickTurnsThePageThatASlowDragOfTheSameLengthDoesNot) {
    const struct {
        const char* what;
        int start;
        float pages;
        int frames;
        int expected;
    } cases[] = {
        {"a tenth of a page in 0.1 s is a flick", 0, 0.1f, 6, 1},
        {"a tenth of a page held 0.5 s snaps back", 0, 0.1f, 30, 0},
        {"three tenths held 0.5 s pass the threshold", 0, 0.3f, 30, 1},
        {"a flick back", 3, -0.1f, 6, 2},
        {"a slow drag back of a tenth", 3, -0.1f, 30, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIScrollPage* pager = Pager(10, true);
        // Jumps without a tween, so the swipe starts from a resting page and no completed swipe is
        // reported for getting there.
        pager->ChangePage(c.start, false, 0);
        Swipe(c.pages, c.frames);
        EXPECT_EQ(pager->PageIndex(), c.expected) << "the index changes as the snap starts";
        EXPECT_TRUE(pager->IsTweening());
        // Enough frames for the snap to run out, which the next check confirms.
        Frames(40);
        EXPECT_FALSE(pager->IsTweening());
        EXPECT_NEAR(pager->Area()->Value(), pager->ValuePerPage() * c.expected, 1e-5f) << "snapped onto the page";
        // Offsets are counted in pages of 9 units: page 2 rests at 18.
        EXPECT_NEAR(pager->Area()->ContentContainerOffset().x, kPage * c.expected, 1e-3f);
        // It is 0 even in the cases that start on page 3: the pager is new and the jump there was
        // no snap, so its last snap page is still the first.
        EXPECT_EQ(listener->completedSwipes, std::vector<int>{0}) << "the page the last snap ended on";
        // The listener serves all cases, so its list must be emptied before the next pager reports
        // to it.
        listener->completedSwipes.clear();
        // Removed at once, since the next pager is built at the same place and would otherwise
        // share the touch with this one.
        DestroyImmediate(pager->gameObject());
    }
}

TEST_F(UIScrollPageTest, ADragOfMoreThanAPageSnapsAtOnceAndCompletes) {
    UIScrollPage* pager = Pager(10, true);
    // The finger covers 13.5 units, yet the index goes up by one page only.
    Swipe(1.5f, 6);
    EXPECT_EQ(pager->PageIndex(), 1);
    EXPECT_FALSE(pager->IsTweening()) << "no time left to snap in";
    EXPECT_NEAR(pager->Area()->Value(), pager->ValuePerPage(), 1e-5f);
    // The report has already arrived without further frames, as there is no tween to wait for.
    EXPECT_EQ(listener->completedSwipes, std::vector<int>{0});
    pager->GoToNextPage();
    Frames(40);
    // Page 1 is named although that snap was instant, so the remembered page is updated in that
    // path as well; the pager itself now stands on page 2.
    EXPECT_EQ(listener->completedSwipes, (std::vector<int>{0, 1})) << "the next report names page 1";
}

TEST_F(UIScrollPageTest, ThreePageObjectsServeTenPagesRenumberedAroundTheCurrentOne) {
    UIScrollPage* pager = Pager(10, true);
    ASSERT_EQ(pager->Area()->contentContainer->transform()->childCount(), 3);
    // The ring keeps a neighbour on both sides of the current page. Page 0 has none before it, so
    // that object is numbered -1 and switched off; Page10 gets the same treatment at the other
    // end.
    EXPECT_EQ(PageNames(pager), (std::vector<std::string>{"Page-1 (off)", "Page0", "Page1"}));

    pager->ChangePage(4, false, 0);
    EXPECT_EQ(PageNames(pager), (std::vector<std::string>{"Page3", "Page4", "Page5"}));
    listener->calls.clear();
    pager->PageIndex(5);
    EXPECT_EQ(PageNames(pager), (std::vector<std::string>{"Page4", "Page5", "Page6"}));
    // Positions follow the page number and not the slot in the ring: 4 x 9 = 36 units.
    ExpectVector(pager->Pages()[0]->transform()->localPosition(), {kPage * 4, 0, 0}, "Page4 sits four pages along");
    // The current page is filled first, then the one before and the one after, and the change is
    // announced when all three are ready.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"update Page5 5", "update Page4 4", "update Page6 6", "changed 5"}));
    // Turning pages must reuse the objects; a fourth child would mean one had been created.
    EXPECT_EQ(pager->Area()->contentContainer->transform()->childCount(), 3);

    pager->ChangePage(9, false, 0);
    listener->calls.clear();
    pager->GoToNextPage();
    EXPECT_EQ(pager->PageIndex(), 9);
    EXPECT_FALSE(pager->IsTweening()) << "on the last page the next page only invalidates";
    EXPECT_EQ(PageNames(pager), (std::vector<std::string>{"Page8", "Page9", "Page10 (off)"}));
    pager->PageCount(10);
    EXPECT_EQ(pager->PageIndex(), 9) << "the same page count resets nothing";
}

TEST_F(UIScrollPageTest, PageIconsCentreUnderThePagesAndTheCurrentOneFollowsThePage) {
    auto* icons = new GameObject("icons");
    // The holder is inactive, so the two originals below it are not visible themselves.
    icons->SetActive(false);
    // Static because the configure lambda cannot capture locals and still be passed as a function
    // pointer.
    static Ref<GameObject> active, inactive;
    active = new GameObject("current");
    active->transform()->SetParent(icons->transform(), false);
    inactive = new GameObject("other");
    inactive->transform()->SetParent(icons->transform(), false);
    UIScrollPage* pager = Pager(4, false, [](UIScrollPage* p) {
        p->pageIconAlign = UIScrollPage::PAGE_ICON_ALIGN::BOTTOM;
        p->iconOffset = 0.5f;
        p->iconMargin = 2;
        p->activePageIcon = active;
        p->deactivePageIcon = inactive;
    });
    auto positions = [&] {
        std::vector<std::string> out;
        for (const auto& icon : pager->PageIcons())
            out.push_back(icon->name().substr(0, 5) + " " + std::to_string(icon->transform()->localPosition().x).substr(0, 5));
        return out;
    };
    ASSERT_EQ(pager->PageIcons().size(), 4u);
    // Four icons 0.5 apart centred on zero: the first is at -1.5 x 0.5 = -0.75, the last at 0.75.
    EXPECT_EQ(positions(), (std::vector<std::string>{"curre -0.75", "other -0.25", "other 0.250", "other 0.750"}));
    EXPECT_NEAR(pager->PageIcons()[0]->transform()->parent()->localPosition().y, -2, 1e-5f) << "the margin below";
    pager->ChangePage(2, false, 0);
    // The places stay the same; the current icon now takes the third, for page index 2.
    EXPECT_EQ(positions(), (std::vector<std::string>{"other -0.75", "other -0.25", "curre 0.250", "other 0.750"}));
}

TEST_F(UIScrollPageTest, LevelGridsAreLaidOutAndShownByTheListener) {
    // Built with no pages so that the grid settings are in place before the count of 3 creates
    // any.
    UIScrollPage* pager = Pager(0, true, [](UIScrollPage* p) {
        p->useLevelPackage = true;
        p->packageWidth = 3;
        p->packageHeight = 2;
        p->levelSize = {1, 1};
        p->packageMargin = {0.5f, 0.25f};
    });
    pager->PageCount(3);
    pager->PageIndex(1);
    auto* package = pager->CurrentPage()->GetComponent<PackagePage>();
    ASSERT_NE(package, nullptr);
    // Steps are size plus margin: 1.5 across and 1.25 down. Three columns give x -1.5, 0 and 1.5,
    // two rows give y 0.625 and -0.625.
    ExpectVector(package->Item(0)->transform()->localPosition(), {-1.5f, 0.625f, -1}, "row 0 at the top left");
    ExpectVector(package->Item(5)->transform()->localPosition(), {1.5f, -0.625f, -1}, "the last at the bottom right");
    // Six items fill the 3 x 2 grid, so 5 is the last valid index and one past it yields null.
    EXPECT_EQ(package->Item(6), nullptr);
    // Level indices run on across pages: page 1 starts at 1 x 6 = 6, so its item 0 is level 6 and
    // its item 1 is level 7, which the listener hides.
    EXPECT_TRUE(package->Item(0)->activeSelf()) << "level 6 of the run is even";
    EXPECT_FALSE(package->Item(1)->activeSelf());
    // The last update covers three pages of six levels, 18 entries at the end of the list; the
    // first six of those belong to the current page. Counting from the end skips what earlier
    // updates recorded.
    const std::vector<int> current(listener->levelIndices.end() - 18, listener->levelIndices.end() - 12);
    EXPECT_EQ(current, (std::vector<int>{6, 7, 8, 9, 10, 11})) << "the current page's levels are filled first";
}

TEST_F(UIScrollPageTest, ASinglePageIgnoresPresses) {
    UIScrollPage* pager = Pager(1, false);
    // With one page there is no next one to measure to, and the value per page is a plain 1.
    EXPECT_EQ(pager->ValuePerPage(), 1);
    // With more pages this drag would turn one, as a tenth of a page in the same six frames
    // already does.
    Swipe(0.3f, 6);
    EXPECT_FALSE(pager->IsTweening());
    EXPECT_TRUE(listener->completedSwipes.empty());
}

}  // namespace
