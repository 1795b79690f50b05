// Element ids: their parts, sticky and instance ids, the registry of elements handed
// out, paths and screen rectangles.
#include <gtest/gtest.h>

#include "ElementFixture.h"
#include "automation/Element.h"
#include "automation/JobRequest.h"
#include "automation/Sticky.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;
using HCP::Element;
using HCP::ElementId;
using HCP::JobRequest;

namespace {

// Adds nothing of its own, so the tests see the behaviour of Sticky itself.
class TestSticky : public HCP::Sticky {};

class ElementIdTest : public bridge_test::ElementTest {};

// The object part ends at the first colon and the component part starts after the last one, with
// an index such as [2] dropped: "A:B:Text[2]" gives "A" and "Text". An id without a colon means
// the Transform. A colon with nothing behind it means the component named like the object, so
// "Root:" gives "Root" twice.
TEST(ElementIdParts, ObjectAndComponentPartsOfIdsAndSelectors) {
    struct Case {
        const char* id;
        const char* object;  // nullptr: none
        const char* component;
    };
    const Case cases[] = {
        {"Root:Image", "Root", "Image"},
        {"Root", "Root", "Transform"},
        {"Root:", "Root", "Root"},
        {"A:B:Text[2]", "A", "Text"},
        {"/Root/Canvas/Label:Text", "/Root/Canvas/Label", "Text"},
        {"HCP-UNSAFE-0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9:Button", "HCP-UNSAFE-0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9",
         "Button"},
        {"", nullptr, "Transform"},
        {":::", nullptr, ""},
    };
    for (const Case& c : cases) {
        auto object = ElementId::ObjectPart(c.id);
        // A missing object part is an empty optional, not an empty string, so the null cases are
        // checked apart from the texts.
        if (c.object)
            EXPECT_EQ(object.value_or("<none>"), c.object) << c.id;
        else
            EXPECT_FALSE(object) << c.id;
        EXPECT_EQ(ElementId::ComponentPart(c.id), c.component) << c.id;
    }
    EXPECT_TRUE(ElementId::IsSticky("HCP-abc:Button"));
    EXPECT_FALSE(ElementId::IsSticky("12345"));
    // The colon alone makes a component part, even with no text after it.
    EXPECT_TRUE(ElementId::HasComponentPart("Root:"));
}

TEST_F(ElementIdTest, InstanceIdsResolveAndTextsThatAreNoNumbersFail) {
    GameObject* label = Panel("Label", canvasObject, 0, 0, 10, 10);
    const std::string id = std::to_string(label->transform()->GetInstanceID());
    EXPECT_GT(label->transform()->GetInstanceID(), 0);
    EXPECT_EQ(JobRequest::GetElementById(id), label->transform());
    // The whole text has to be a number that fits an int: "12 " fails for its trailing blank and
    // 99999999999 because it is above 2147483647.
    for (const char* bad : {"abc", "Button", "12 ", "99999999999", ""})
        EXPECT_THROW(JobRequest::GetElementById(bad), HCP::CommandError) << bad;
}

// The registered id is tied to the element and not to its place, so neither losing its parent nor
// being switched off may break the lookup.
TEST_F(ElementIdTest, ARegisteredElementResolvesWhileItLivesEvenMovedOrInactiveAndNotOnceDestroyed) {
    GameObject* button = Panel("Button", canvasObject, 0, 0, 10, 10);
    const std::string id = JobRequest::ConstructElementId(button->GetComponent<ui::Image>());
    JobRequest::RegisterElement(id, button->GetComponent<ui::Image>());
    button->transform()->SetParent(nullptr);
    button->SetActive(false);
    EXPECT_EQ(JobRequest::GetElementById(id), button->GetComponent<ui::Image>());

    Destroy(button);
    Frames(1);
    // Caught by hand because the message is checked too; it must tell a destroyed element from an
    // id that was never known.
    try {
        JobRequest::GetElementById(id);
        ADD_FAILURE() << "a destroyed element resolved";
    } catch (const HCP::CommandError& e) {
        EXPECT_EQ(std::string(e.what()), "The element " + id + " has been destroyed");
    }
}

// Registers 200 elements that each die a frame later. Without sweeping all 200 ids would remain; a
// count below 150 means at least 51 have gone, and leaves the registry free to sweep now and then
// instead of on every call.
TEST_F(ElementIdTest, DeadEntriesAreSweptOutAsTheRegistryGrows) {
    for (int i = 0; i < 200; ++i) {
        GameObject* g = Panel("short-lived", canvasObject, 0, 0, 1, 1);
        JobRequest::RegisterElement(JobRequest::ConstructElementId(g->transform()), g->transform());
        Destroy(g);
        Frames(1);
    }
    EXPECT_LT(JobRequest::TouchedElementCount(), 150u);
}

// An object that carries a sticky gets its id from it, followed by a colon and the component type,
// in place of an instance id.
TEST_F(ElementIdTest, StickyIdsNameTheStickysObjectAndTheComponentType) {
    GameObject* button = Panel("Play", canvasObject, 0, 0, 10, 10);
    auto* sticky = button->AddComponent<TestSticky>();
    Frames(1);
    // 36 characters are the text form of a GUID, 32 hex digits and 4 dashes.
    ASSERT_EQ(sticky->m_sUniqueGuid.size(), 36u);
    // With start position 0, rfind can match only at the front, so 0 means "starts with" and npos
    // means it does not.
    EXPECT_EQ(sticky->Id().rfind("HCP-UNSAFE-", 0), 0u);
    EXPECT_EQ(sticky->Path(), "/Canvas/Play");
    const std::string id = JobRequest::ConstructElementId(button->GetComponent<ui::Image>());
    EXPECT_EQ(id, sticky->Id() + ":Image");
    EXPECT_EQ(JobRequest::GetElementById(id), button->GetComponent<ui::Image>());
    EXPECT_THROW(JobRequest::GetElementById(sticky->Id() + ":Text"), HCP::CommandError) << "no such component";
    EXPECT_THROW(JobRequest::GetElementById("HCP-nobody:Image"), HCP::CommandError);

    sticky->Reset();
    EXPECT_EQ(sticky->Id().rfind("HCP-UNSAFE-", 0), std::string::npos) << "a scene's sticky is not unsafe";
}

// Adding the second sticky is not refused at once; the message is expected in the frame that
// follows, so the log capture is set up before that frame runs.
TEST_F(ElementIdTest, ASecondStickyOnOneObjectFailsOnItsFirstFrame) {
    GameObject* g = Panel("Twice", canvasObject, 0, 0, 10, 10);
    g->AddComponent<TestSticky>();
    g->AddComponent<TestSticky>();
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(HCP::Sticky::kMoreThanOne));
}

// A path to a Transform or RectTransform stops at the object. A component named like its object is
// shortened to a bare colon, "/Canvas/Text:", the form ComponentPart reads back as "Text".
TEST_F(ElementIdTest, PathsEndAtTheTransformOrNameTheComponent) {
    GameObject* label = Rect("Label", canvasObject, 0, 0, 10, 10)->gameObject();
    auto* text = label->AddComponent<ui::Text>();
    GameObject* named = Rect("Text", canvasObject, 0, 0, 10, 10)->gameObject();
    EXPECT_EQ(Element::ConstructXPath(label->transform()), "/Canvas/Label");
    EXPECT_EQ(Element::ConstructXPath(label->GetComponent<ui::RectTransform>()), "/Canvas/Label");
    EXPECT_EQ(Element::ConstructXPath(text), "/Canvas/Label:Text");
    EXPECT_EQ(Element::ConstructXPath(named->AddComponent<ui::Text>()), "/Canvas/Text:");
}

TEST_F(ElementIdTest, ScreenRectanglesOfUIRectanglesRenderersAndPlainObjects) {
    // A 100 x 40 button whose top-left corner is 10 px right of and 50 px below the screen's.
    GameObject* button = Panel("Button", canvasObject, 10, kHeight - 50 - 40, 100, 40);
    // The panel is placed by its bottom edge, counted up from the bottom of the screen, while the
    // screen rectangle counts down from the top, hence y is 50.
    EXPECT_EQ(Element::ConstructScreenRect(button->transform()), (engine::Rect{10, 50, 100, 40}));
    EXPECT_TRUE(Element::DetermineDisplayed(button->transform()));
    // The button is 100 wide, so at kWidth - 99 its right edge lies at kWidth + 1. A button partly
    // off the screen already counts as not displayed.
    button->GetComponent<ui::RectTransform>()->SetAnchoredPosition({kWidth - 99, 100});
    EXPECT_FALSE(Element::DetermineDisplayed(button->transform())) << "one pixel beyond the right edge";
    button->GetComponent<ui::RectTransform>()->SetAnchoredPosition({kWidth - 100, 100});
    EXPECT_TRUE(Element::DetermineDisplayed(button->transform())) << "touching the edge";
    // The rectangle is still on the screen here; being inactive is enough to hide it.
    button->SetActive(false);
    EXPECT_FALSE(Element::DetermineDisplayed(button->transform()));

    auto* sprite = new GameObject("sprite");
    sprite->transform()->SetPosition({3, 4, 0});
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    SpriteCollection::UnloadAll();
    // A sprite of 200 x 100 pixels measures 2 x 1 world units. Centred on (3, 4) it starts at x =
    // 2, and its lower edge at y = 3.5 gives kHeight - 3.5.
    SpriteCollection::Create("t")->Add("box", 200, 100, [](engine::Image& i) { i.Fill(Color::white()); });
    renderer->SetSprite("t", "box");
    // World units taken as pixels; y turned round: the height comes out negative.
    EXPECT_EQ(Element::ConstructScreenRect(renderer), (engine::Rect{2, kHeight - 3.5f, 2, -1}));
    SpriteCollection::UnloadAll();

    // With neither a rectangle nor a renderer the result is a point: the position with y turned
    // round and no size.
    auto* plain = new GameObject("plain");
    plain->transform()->SetPosition({7, 8, 0});
    EXPECT_EQ(Element::ConstructScreenRect(plain->transform()), (engine::Rect{7, kHeight - 8.0f, 0, 0}));

    auto* stray = new GameObject("stray");
    ui::RectTransform::Of(stray);
    EXPECT_THROW(Element::ConstructScreenRect(stray->transform()), HCP::CommandError) << "no canvas above";
}

// Converting a NaN or an out-of-range float to int is undefined in C++, so Truncate has to settle
// these itself: NaN becomes 0 and the rest stop at the int limits. Cutting toward zero differs
// from rounding down below zero: -7.99 gives -7, not -8.
TEST_F(ElementIdTest, TruncationGoesTowardZeroAndKeepsOutOfRangeValuesDefined) {
    EXPECT_EQ(Element::Truncate(10.9f), 10);
    EXPECT_EQ(Element::Truncate(-0.5f), 0);
    EXPECT_EQ(Element::Truncate(-7.99f), -7);
    EXPECT_EQ(Element::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Element::Truncate(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Element::Truncate(-1e20f), std::numeric_limits<int>::min());
}

}  // namespace
