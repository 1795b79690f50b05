// The event system: what the pointer hits on the canvases, and the enter, exit, down,
// up, click, drag and selection events it delivers frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "support/EngineUIFixture.h"

using namespace engine;
using namespace engine::events;

namespace {

// One list shared by all recorders, so the order of events across different objects can be
// checked. It outlives the single test and is emptied in SetUp.
std::vector<std::string> seen;

// Writes "object:event" for everything it is sent.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnSelect(BaseEventData&) override { Note("select"); }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }

private:
    void Note(const std::string& what) {
        // Consecutive drags are one entry: their count depends on the frames.
        std::string entry = name() + ":" + what;
        // Just an immediate repeat is dropped. A drag that follows another event, or another
        // object's drag, still gets its own entry.
        if (what == "drag" && !seen.empty() && seen.back() == entry) return;
        seen.push_back(entry);
    }
};
ENGINE_REGISTER_PLAIN(Recorder, Behaviour, "UIEventTestRecorder")

// A control that takes presses and clicks but no drag.
class ClickRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // This class has neither enter nor drag handlers, so those events go to an ancestor that does;
    // the threshold test relies on this to let the list around a button take over the drag.
    void OnPointerDown(PointerEventData&) override { seen.push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back(name() + ":click"); }
};
ENGINE_REGISTER_PLAIN(ClickRecorder, Behaviour, "UIEventTestClickRecorder")

using Events = std::vector<std::string>;

class UIEventSystemTest : public testing_support::EngineUITest {
protected:
    void SetUp() override {
        EngineUITest::SetUp();
        seen.clear();
    }
    // The panel brings the image that the pointer hits, and the recorder notes what arrives there.
    // Positions are measured from the parent's lower-left corner.
    GameObject* Recorded(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* g = Panel(name, parent, x, y, w, h);
        g->AddComponent<Recorder>();
        return g;
    }
};

TEST_F(UIEventSystemTest, ATapEntersPressesReleasesAndClicksTheElementUnderIt) {
    Recorded("button", canvasObject, 100, 100, 200, 80);
    Tap({150, 120});
    EXPECT_EQ(seen, (Events{"button:enter", "button:down", "button:up", "button:click"}));
    // The exit is delivered by the frame that sees the pointer elsewhere, so one more frame has to
    // run after the move.
    ScriptedInput().MoveTo({10, 10});
    Frames(1);
    EXPECT_EQ(seen.back(), "button:exit");
}

TEST_F(UIEventSystemTest, AReleaseAwayFromThePressedElementGivesNoClick) {
    Recorded("a", canvasObject, 0, 0, 100, 100);
    Recorded("b", canvasObject, 200, 0, 100, 100);
    // Press on a, move to b and release there, with no pause between. The jump of 200 px passes
    // the drag threshold in a single step.
    ScriptedInput().MoveTo({50, 50}).Press({50, 50}).MoveTo({250, 50}).Release({250, 50});
    Frames(4);
    // Enter and exit follow the pointer, while drag, up and end stay with the pressed element. The
    // click is missing because the release happened over b, and up comes before end.
    EXPECT_EQ(seen, (Events{"a:enter", "a:down", "a:exit", "b:enter", "a:begin", "a:drag", "a:up", "a:end"}))
        << "the press stays with a; moving 200 px drags it";
}

TEST_F(UIEventSystemTest, ADragBeginsOnlyPastTheThresholdAndTakesThePressFromTheControlInside) {
    GameObject* list = Recorded("list", canvasObject, 0, 0, 540, 960);
    Panel("button", list, 50, 50, 200, 200)->AddComponent<ClickRecorder>();
    Drag({100, 100}, {106, 100}, 3);
    // The button has no enter handler, so the list around it hears the enter. Press and release
    // stay with the button, and as no drag began the click is given.
    EXPECT_EQ(seen, (Events{"list:enter", "button:down", "button:up", "button:click"}))
        << "6 px is below the 10 px threshold";

    // Just the record is emptied, the pointer stays over the list. That is why the second
    // expectation has no enter.
    seen.clear();
    Drag({100, 100}, {100, 160}, 6);
    // The button gets its up as soon as the list begins the drag, not when the finger lifts. The
    // press is over for it by then, so the real release brings no click.
    EXPECT_EQ(seen, (Events{"button:down", "list:begin", "button:up", "list:drag", "list:end"}))
        << "no click once the list took the drag";
}

TEST_F(UIEventSystemTest, TheElementOnTopTakesThePointer) {
    Recorded("below", canvasObject, 0, 0, 300, 300);
    Recorded("above", canvasObject, 100, 100, 100, 100);
    auto* other = new GameObject("other canvas");
    ui::RectTransform::Of(other);
    other->AddComponent<ui::Canvas>()->sortingOrder = 5;
    // This panel lies inside "above", which lies inside "below", so the tap at (155, 155) is over
    // all three and the canvas with the higher order has to win.
    Recorded("front", other, 150, 150, 20, 20);
    // The three taps hit two, three and one of the panels in turn. Each move to another panel
    // first gives the exit of the one before.
    Tap({120, 120});
    Tap({155, 155});
    Tap({50, 50});
    EXPECT_EQ(seen,
              (Events{"above:enter", "above:down", "above:up", "above:click", "above:exit", "front:enter", "front:down",
                      "front:up", "front:click", "front:exit", "below:enter", "below:down", "below:up", "below:click"}))
        << "a later sibling lies over an earlier one; a higher sorting order over a lower";
}

TEST_F(UIEventSystemTest, CanvasesThatTieTakeThePointerInTreeOrderWhileEnabledAndActive) {
    // Made in the reverse of their tree order: the tree, not creation, breaks the tie.
    auto* first = new GameObject("first");
    auto* second = new GameObject("second");
    // Adding the canvases to second before first makes the order in which they appear differ from
    // the tree order as well.
    for (GameObject* root : {second, first}) {
        ui::RectTransform::Of(root);
        root->AddComponent<ui::Canvas>();
    }
    Recorded("inFirst", first, 0, 0, 100, 100);
    Recorded("inSecond", second, 0, 0, 100, 100);
    // Taps the spot that both panels share and returns the first event, which names the panel that
    // was hit, or "none".
    const auto tapped = [&] {
        seen.clear();
        Tap({50, 50});
        // The pointer is parked outside both panels so that the next tap starts with a fresh
        // enter; without this, a panel hit twice in a row would give no enter the second time.
        ScriptedInput().MoveTo({500, 900});
        Frames(1);
        return seen.empty() ? std::string("none") : seen.front();
    };
    EXPECT_EQ(tapped(), "inFirst:enter");
    // The panel's own object stays active here; disabling the canvas component alone takes all its
    // elements away from the pointer.
    first->GetComponent<ui::Canvas>()->SetEnabled(false);
    EXPECT_EQ(tapped(), "inSecond:enter");
    // Deactivating the whole object is the other way out. With first still disabled, no canvas is
    // left to hit.
    second->SetActive(false);
    EXPECT_EQ(tapped(), "none");
    first->GetComponent<ui::Canvas>()->SetEnabled(true);
    second->SetActive(true);
    // A canvas that was switched off and on again returns to its place in the tree order.
    EXPECT_EQ(tapped(), "inFirst:enter");
    // A destroyed canvas has to be gone by the very next tap, and second takes over.
    DestroyImmediate(first);
    EXPECT_EQ(tapped(), "inSecond:enter");
}

TEST_F(UIEventSystemTest, ElementsThatDoNotBlockThePointerLetItThrough) {
    Recorded("back", canvasObject, 0, 0, 540, 960);
    GameObject* label = Recorded("label", canvasObject, 0, 0, 540, 960);
    // The three panels all fill the screen and the later ones lie on top. Label lets the pointer
    // through by its image's own flag, faded by the group on its object, so the tap reaches back.
    label->GetComponent<ui::Image>()->raycastTarget = false;
    GameObject* faded = Recorded("faded", canvasObject, 0, 0, 540, 960);
    faded->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    Tap({10, 10});
    EXPECT_EQ(seen, (Events{"back:enter", "back:down", "back:up", "back:click"}));
}

TEST_F(UIEventSystemTest, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
    GameObject* field = Recorded("field", canvasObject, 0, 0, 100, 100);
    Panel("blank", canvasObject, 300, 300, 100, 100);
    Tap({50, 50});
    ASSERT_EQ(eventSystem->currentSelectedGameObject(), nullptr) << "a recorder does not select itself on press";
    // The recorder does not select itself, so the selection is made by code. This gives the press
    // on the blank panel something to clear.
    eventSystem->SetSelectedGameObject(field);
    Tap({350, 350});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "field:select"), 1);
    // The blank panel has no recorder, so nothing is noted after the deselect. The pointer had
    // left the field before the press, and its exit is therefore noted earlier.
    EXPECT_EQ(seen.back(), "field:deselect");
}

TEST_F(UIEventSystemTest, EventsReachOnlyEnabledHandlersOnTheTargetItself) {
    GameObject* parent = Recorded("parent", canvasObject, 0, 0, 10, 10);
    GameObject* child = Recorded("child", parent, 0, 0, 10, 10);
    // The events are sent by hand with this data, without any pointer input, so the result depends
    // on the handlers alone.
    PointerEventData data(eventSystem);
    EXPECT_TRUE(ExecuteEvents::Execute(child, data, &IPointerClickHandler::OnPointerClick));
    // Execute tells whether a handler ran on that one object. With the child's recorder disabled
    // it returns false and does not climb to the parent.
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, &IPointerClickHandler::OnPointerClick));
    // ExecuteHierarchy does climb, and returns the object whose handler took the event.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, data, &IPointerClickHandler::OnPointerClick), parent);
    EXPECT_EQ(seen, (Events{"child:click", "parent:click"}));
}

TEST_F(UIEventSystemTest, WithoutAnEventSystemNothingOnTheCanvasHearsThePointer) {
    Recorded("button", canvasObject, 0, 0, 540, 960);
    // Deactivating its object is enough to withdraw the event system: current() turns null at
    // once, and the tap then finds nobody to deliver to.
    eventSystem->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({10, 10});
    EXPECT_TRUE(seen.empty());
}

TEST_F(UIEventSystemTest, ACameraCanvasIsHitWhereItsCameraShowsIt) {
    auto* camObject = new GameObject("cam");
    // With the camera off the origin, screen pixels and world units no longer coincide, so the hit
    // has to be worked out through the camera.
    camObject->transform()->SetPosition({50, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    Recorded("button", canvasObject, 100, 100, 50, 50);
    // The button covers 100 to 150 on screen in both directions, so (120, 120) hits it although
    // its world position lies elsewhere.
    Tap({120, 120});
    EXPECT_EQ(seen, (Events{"button:enter", "button:down", "button:up", "button:click"}));
}

}  // namespace
