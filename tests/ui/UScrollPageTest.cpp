// The paged scroll view on the engine UI: pages side by side, the glide to the
// nearest page, fast swipes, page toggles, and cross-axis drags handed to the pager
// from a list inside it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteCollection.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineUIFixture.h"
#include "ui/UScrollPage.h"
#include "ui/UScrollRect.h"

using namespace engine;

namespace {

constexpr float W = 300, H = 200;

// Pager builds a view whose centre is at (250, 400), so drags starting there begin in the middle
// of the current page. A drag is followed by enough frames for the glide to end, and the tests
// then compare the index and the content's x.
class UScrollPageTest : public testing_support::EngineUITest {
protected:
    void SetUp() override {
        EngineUITest::SetUp();
        // Sprites are kept outside the fixture, so earlier ones are dropped before "mark" and
        // "ring" are made. Pager refers to these two by name for the indicators.
        SpriteCollection::UnloadAll();
        auto* sprites = SpriteCollection::Create("pager");
        sprites->Add("mark", 20, 20, [](engine::Image& i) { i.Fill(Color::white()); });
        sprites->Add("ring", 20, 20, [](engine::Image& i) { i.Fill(Color{0.5f, 0.5f, 0.5f, 1}); });
    }
    void TearDown() override {
        SpriteCollection::UnloadAll();
        EngineUITest::TearDown();
    }
    // A W x H view at (100, 300), its pivot in the middle, over `count` pages of its size.
    UScrollPage* Pager(int count, bool indicators = false) {
        view = Panel("view", canvasObject, 100 + W / 2, 300 + H / 2, W, H);
        ui::RectTransform::Of(view)->SetPivot({0.5f, 0.5f});
        scroll = view->AddComponent<ui::ScrollRect>();
        scroll->vertical = false;
        content = Rect("content", view, 0, 0, W, H);
        for (int i = 0; i < count; ++i) Panel("page" + std::to_string(i), content->gameObject(), 0, 0, W, H);
        // The content has to be assigned before UScrollPage is added. The component looks for it
        // as soon as it is added, and without it logs an error and stays inert.
        scroll->content = content;
        auto* pager = view->AddComponent<UScrollPage>();
        if (indicators) {
            pager->indicatorSelected = "mark";
            pager->indicatorUnselected = "ring";
            pager->useIndicator = true;
            pager->indicatorSize = {20, 20};
            // The component has already started by the time the indicator fields are set, so the
            // row is built by an explicit call.
            pager->BuildIndicator();
        }
        Frames(1);
        return pager;
    }
    // Measured from the view's pivot, which is its middle. Page i has its centre at (i + 0.5) *
    // 300 inside the content, so it is in view when this is the negative of that: -150 for page 0,
    // -450 for page 1.
    float ContentX() const { return content->localPosition().x; }
    GameObject* view = nullptr;
    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* content = nullptr;
};

TEST_F(UScrollPageTest, PagesStandSideBySideAndEachIndexPutsItsPageInTheMiddle) {
    UScrollPage* pager = Pager(3);
    ASSERT_EQ(pager->PageCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pager->pages[i]->anchoredPosition().x, (i + 0.5f) * W);
    EXPECT_EQ(pager->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), -0.5f * W);
    // No frame runs between the call and the check: setting the index places the content at once,
    // without a glide.
    pager->SetCurrentIndex(2);
    EXPECT_FLOAT_EQ(ContentX(), -2.5f * W);
    pager->MovePrev();
    EXPECT_FLOAT_EQ(ContentX(), -1.5f * W);
    pager->SetCurrentIndex(7);
    EXPECT_EQ(pager->CurrentIndex(), 1) << "an index beyond the pages is ignored";
    EXPECT_EQ(pager->GetVisiblePageIndices(), (std::vector<int>{1}));
}

// Both drags cover 60 of the page's 300 units, well short of the halfway 150. Only the number of
// steps differs, 4 against 40, so speed alone decides whether the page turns.
TEST_F(UScrollPageTest, AQuickShortFlickTurnsOnePageAndASlowOneGlidesBack) {
    UScrollPage* pager = Pager(3);
    Drag({250, 400}, {190, 400}, 4);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -1.5f * W) << "glided onto the page exactly";

    Drag({250, 400}, {190, 400}, 40);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 1) << "slow and short of halfway";
    EXPECT_FLOAT_EQ(ContentX(), -1.5f * W);
}

// A fast swipe asks for the page next to the current one, which does not exist here. The index has
// to stay at 2 or 0 and not leave the list.
TEST_F(UScrollPageTest, FlicksPastTheEndsStayOnTheLastOrFirstPage) {
    UScrollPage* pager = Pager(3);
    pager->SetCurrentIndex(2);
    Drag({250, 400}, {190, 400}, 4);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 2);
    pager->SetCurrentIndex(0);
    Drag({190, 400}, {250, 400}, 4);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 0);
}

// 240 of 300 units is past halfway, so page 1 is already the nearest. The drag is also fast, and
// the speed must not add a second step and land on page 2.
TEST_F(UScrollPageTest, ADragEndingNearerAnotherPageGoesThereHoweverFast) {
    UScrollPage* pager = Pager(3);
    Drag({390, 400}, {150, 400}, 3);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -1.5f * W);
}

TEST_F(UScrollPageTest, ThreeIndicatorsOfTwentySitAtTheirOffsetsAndMarkThePage) {
    UScrollPage* pager = Pager(3, true);
    ASSERT_EQ(pager->indicators.size(), 3u);
    std::vector<float> xs;
    for (auto& t : pager->indicators) xs.push_back(ui::RectTransform::Of(t->gameObject())->anchoredPosition().x);
    // Three marks of 20 make a row of 60. It starts at -60 / 2 = -30 and advances by 20.
    EXPECT_EQ(xs, (std::vector<float>{-30, -10, 10}));
    EXPECT_TRUE(pager->indicators[0]->isOn());
    // The toggles only display the current page and cannot be operated by the user.
    EXPECT_FALSE(pager->indicators[0]->IsInteractable());
    pager->SetCurrentIndex(2);
    pager->InvalidatePages();
    EXPECT_FALSE(pager->indicators[0]->isOn());
    EXPECT_TRUE(pager->indicators[2]->isOn());
    auto* row = ui::RectTransform::Of(pager->indicatorRoot->gameObject());
    EXPECT_EQ(row->gameObject()->name(), "Indicators");
    // This comes to 290: the view's bottom edge is at 400 - 100 = 300, and the row hangs 10 below
    // it.
    EXPECT_FLOAT_EQ(row->anchoredPosition().y, -(H * 0.5f) - 10 + 300 + H / 2)
        << "below the view by indicatorFromScroll";
}

TEST_F(UScrollPageTest, PagesAddedAndRemovedAreArrangedAgain) {
    UScrollPage* pager = Pager(1);
    pager->AddPage(Rect("extra", canvasObject, 0, 0, W, H));
    EXPECT_EQ(pager->PageCount(), 2);
    EXPECT_FLOAT_EQ(pager->pages[1]->anchoredPosition().x, 1.5f * W);
    EXPECT_EQ(pager->RemovePage(5), nullptr);
    // The caller gets the page back alive and detached from the content. The remaining page moves
    // down to index 0, which is why the next call removes index 0 again.
    ui::RectTransform* removed = pager->RemovePage(0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->transform()->parent(), nullptr);
    pager->RemovePage(0);
    EXPECT_EQ(pager->PageCount(), 0);
    EXPECT_EQ(content->size(), (Vector2{W, H})) << "the empty content at the view's size";
    // With no pages there is no target to glide to, so further frames must leave the content
    // alone.
    Vector3 at = content->localPosition();
    Frames(10);
    EXPECT_EQ(content->localPosition(), at) << "the glide stops where it is";
}

TEST_F(UScrollPageTest, WithoutContentItStaysInertAndSaysSo) {
    // Created before the component, so that it catches what is logged while the component is being
    // added.
    LogCapture log;
    GameObject* bare = Panel("bare", canvasObject, 0, 0, W, H);
    bare->AddComponent<ui::ScrollRect>();
    auto* pager = bare->AddComponent<UScrollPage>();
    EXPECT_TRUE(log.Contains("UScrollPage.Start : Content is null."));
    EXPECT_EQ(pager->CurrentIndex(), -1);
    EXPECT_TRUE(log.Contains("UScrollPage.CurrentIndex : Content is null."));
    // Updates without content must also pass without a crash.
    Frames(3);
}

TEST_F(UScrollPageTest, AVerticalListInsideHandsMostlyHorizontalDragsToThePager) {
    UScrollPage* pager = Pager(3);
    GameObject* page = pager->pages[0]->gameObject();
    GameObject* list = Panel("list", page, 0, 0, W, H);
    auto* inner = list->AddComponent<UScrollRect>();
    inner->horizontal = false;
    // Without inertia the list stops with the finger, so its offset comes from the drag alone.
    inner->inertia = false;
    auto* column = Rect("column", list, 0, 0, W, 3 * H);
    // Anchors and pivot at the top left make an anchored y of 0 the top of the list, and it grows
    // as the list scrolls down. The column is 600 tall in a view of 200, so there is room to
    // scroll.
    column->SetAnchorMin({0, 1});
    column->SetAnchorMax({0, 1});
    column->SetPivot({0, 1});
    column->SetAnchoredPosition({0, 0});
    inner->content = column;
    Frames(1);

    Drag({250, 400}, {250, 480}, 8);
    Frames(60);
    EXPECT_GT(column->anchoredPosition().y, 40) << "the list scrolled";
    EXPECT_EQ(pager->CurrentIndex(), 0);

    // 240 across against 10 up is mostly horizontal, which the inner list does not scroll itself,
    // so it passes the drag on to the pager.
    Drag({390, 400}, {150, 410}, 4);
    Frames(120);
    EXPECT_EQ(pager->CurrentIndex(), 1) << "the pager turned";
    // The hand-over lasts for one drag. If the flag stayed set, the next vertical drag would go to
    // the pager too.
    EXPECT_FALSE(inner->routeToParent);
}

}  // namespace
