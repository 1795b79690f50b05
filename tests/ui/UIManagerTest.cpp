// The touch path: the pointer cast through the cameras from the highest depth down,
// the first collider hit wins, and a raised curtain swallows what lies below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/IHandlerBase.h"
#include "framework/Scene.h"
#include "support/EngineFixture.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// Sends taps through real cameras and colliders and records which button's handlers are reached.
// Member builds a small screen with its own camera, a curtain between camera and button, and a
// button that reports to the shared recorder. A test finds the screen point with Centre, taps it,
// and compares the received list, which SetUp empties for a fresh start. HitName asks the cast
// alone, so a wrong target can be told from a wrong dispatch.
std::vector<std::string> received;

// Receives the bound handlers of the buttons and writes "button:handler".
class TapRecorder : public Behaviour {
public:
    // The four handlers differ just in the word they log, so the order of the list shows the order
    // of the calls.
    void OnButtonDown(const Value& item) { Rec("down", item); }
    void OnButtonUp(const Value& item) { Rec("up", item); }
    void OnButtonClick(const Value& item) { Rec("click", item); }
    void OnButtonRelease(const Value& item) { Rec("release", item); }
    // The strings here must match those Member gives the items, as the handlers are looked up by
    // name.
    static void Reflect(TypeBuilder<TapRecorder>& t) {
        t.Message("OnButtonDown", &TapRecorder::OnButtonDown)
            .Message("OnButtonUp", &TapRecorder::OnButtonUp)
            .Message("OnButtonClick", &TapRecorder::OnButtonClick)
            .Message("OnButtonRelease", &TapRecorder::OnButtonRelease);
    }

private:
    static void Rec(const std::string& what, const Value& item) {
        auto* i = item.AsObjectOf<UIItem>();
        received.push_back((i ? i->name() : "?") + ":" + what);
    }
};
ENGINE_REGISTER(TapRecorder, Behaviour, "UITestTapRecorder")

class TouchScene : public Behaviour, public IGameScene {
public:
    // Empty on purpose: the member needs a component of the scene interface, but nothing in these
    // tests depends on what a scene does.
    void DoDataExchange() override {}
    void OnEnterScene(const Value&) override {}
    void OnLeaveScene() override {}
};
ENGINE_REGISTER_PLAIN(TouchScene, Behaviour, "UITestTouchScene")

class UIManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        received.clear();
        (new GameObject("UIManager"))->AddComponent<UIManager>();
        recorder = new GameObject("recorder");
        recorder->AddComponent<TapRecorder>();
    }
    void TearDown() override {
        // Scripted input is static; steps left over would play in the next test.
        ScriptedInput::ClearAll();
        EngineTest::TearDown();
    }

    // A screen member at x: its camera, a lowered curtain in front, and a button filling the middle of the view.
    GameObject* Member(const std::string& name, float x, float depth) {
        auto* member = new GameObject(name);
        // The x offset keeps members apart in the world. With A at 0 and B at 100, neither camera
        // has the other's button in the middle of its view.
        member->transform()->SetPosition({x, 0, 0});
        member->AddComponent<TouchScene>();
        auto* cam = Child(member, "cam", {0, 0, -10});
        cam->AddComponent<Camera>()->depth = depth;
        // At local z -5 the curtain stands halfway between the camera at -10 and the button at 0,
        // so when active it is hit first.
        Child(member, "curtain", {0, 0, -5})->AddComponent<BoxCollider>();
        // Starts lowered; otherwise it would take the taps of tests that have nothing to do with
        // curtains.
        member->transform()->Find("curtain")->gameObject()->SetActive(false);
        // The name carries the member's own, so "AButton" and "BButton" can be told apart in the
        // log.
        auto* button = Child(member, name + "Button", {0, 0, 0});
        button->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
        auto* item = button->AddComponent<UIItem>();
        // Just the object is given, not a component, so the handler is found on the recorder by
        // its name.
        item->sendMessageTarget = recorder;
        item->sendMessageOnDownMethodName = "OnButtonDown";
        item->sendMessageOnUpMethodName = "OnButtonUp";
        item->sendMessageOnClickMethodName = "OnButtonClick";
        item->sendMessageOnReleaseMethodName = "OnButtonRelease";
        return member;
    }
    static GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
        auto* g = new GameObject(name);
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->SetLocalPosition(local);
        return g;
    }
    // Projects the member's origin through its own camera. The button sits at local zero, so this
    // is the pixel over its centre.
    static Vector2 Centre(GameObject* member) {
        auto* cam = member->transform()->Find("cam")->gameObject()->GetComponent<Camera>();
        const Vector3 p = cam->WorldToScreenPoint(member->transform()->position());
        return {p.x, p.y};
    }
    void Tap(Vector2 p) {
        ScriptedInput().Tap(p);
        Frames(3);
    }
    // The hit is read only after the cast reports success; without one it holds no object to name.
    static std::string HitName(Vector2 p) {
        RaycastHit hit;
        return UIManager::RaycastFirst(p, hit) ? hit.gameObject->name() : "nothing";
    }

    GameObject* recorder = nullptr;
};

TEST_F(UIManagerTest, RaisedCurtainSwallowsTheTapAndTheButtonGetsItOnceTheCurtainIsDown) {
    GameObject* scene = Member("Scene", 0, 0);
    const Vector2 centre = Centre(scene);

    Scene::SetCurtain(scene, true);
    // Tests the cast before the tap: if this fails the curtain was not hit, and the empty list
    // below would have another cause.
    EXPECT_EQ(HitName(centre), "curtain");
    Tap(centre);
    EXPECT_TRUE(received.empty()) << "nothing below the curtain is reached";

    Scene::SetCurtain(scene, false);
    EXPECT_EQ(HitName(centre), "SceneButton");
    Tap(centre);
    EXPECT_EQ(received, (std::vector<std::string>{"SceneButton:down", "SceneButton:up", "SceneButton:click",
                                                  "SceneButton:release"}));
    // After a full tap the manager must hold no item, or the next touch would start with an old
    // press.
    EXPECT_EQ(UIManager::Instance()->PressedItem(), nullptr);
}

TEST_F(UIManagerTest, HighestCameraWithAHitTakesTheTouch) {
    const struct {
        float depthA, depthB;
        bool buttonBLive;
        const char* winner;
    } table[] = {
        {0, 1, true, "BButton"},
        {2, 1, true, "AButton"},
        {0, 1, false, "AButton"},  // nothing under the point in B's view: the touch goes on down
    };
    GameObject* a = Member("A", 0, 0);
    GameObject* b = Member("B", 100, 1);
    for (const auto& row : table) {
        // Both depths are written anew for every row, so the rows do not depend on their order.
        a->transform()->Find("cam")->gameObject()->GetComponent<Camera>()->depth = row.depthA;
        b->transform()->Find("cam")->gameObject()->GetComponent<Camera>()->depth = row.depthB;
        b->transform()->Find("BButton")->gameObject()->GetComponent<BoxCollider>()->SetEnabled(row.buttonBLive);
        received.clear();
        // Both cameras look straight at their own member, so the centre of A's view is also the
        // centre of B's. The one pixel lies over both buttons, and camera depth decides: in the
        // first row B at 1 beats A at 0, in the second A at 2 beats B at 1.
        Tap(Centre(a));
        // Made a std::string so that the suffixes can be appended with +.
        const std::string w = row.winner;
        EXPECT_EQ(received, (std::vector<std::string>{w + ":down", w + ":up", w + ":click", w + ":release"}))
            << "depths " << row.depthA << " and " << row.depthB;
    }
}

TEST_F(UIManagerTest, FingerLeavingTheButtonUnpressesItWithoutAClick) {
    GameObject* scene = Member("Scene", 0, 0);
    const Vector2 centre = Centre(scene);
    // A press, four moves and the release fit the six frames run below. The finger ends 400 pixels
    // above the button.
    ScriptedInput().Drag(centre, {centre.x, centre.y + 400}, 4);
    Frames(6);
    // No release is logged either. Member does not turn on isHoverEnabled, so unlike a tracking
    // item this one does not keep the touch once the finger is off it.
    EXPECT_EQ(received, (std::vector<std::string>{"SceneButton:down", "SceneButton:up"}));
}

}  // namespace
