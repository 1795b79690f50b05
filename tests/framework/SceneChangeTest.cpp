// Scene changes, curtains and the input lock, messages to the live screens.
#include <string>

#include "SceneTestSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/Scene.h"
#include "ui/IndicatorWithMessage.h"

using namespace engine;
using scene_test::Trace;

namespace {

// Adds nothing to the fixture and only gives these tests their own suite name; the trace, the
// frame stepping and the member lookup are inherited.
class SceneChangeTest : public scene_test::SceneFixture {};

// The first change has only an in half: lock, data exchange and enter message happen inside
// ChangeTo itself, while the did-enter message and the unlock follow after half the change time.
TEST_F(SceneChangeTest, FirstChangeBuildsTheCachesAndEntersWithoutAnOutStep) {
    for (const char* m : {"SceneA", "SceneB", "StorePopup", "SettingOverlay"})
        ASSERT_TRUE(Member(m)->activeSelf()) << "members stand as the file left them until the first change";

    Scene::ChangeTo("SceneA");

    EXPECT_EQ(trace(), (Trace{"=============== [ SceneA ] ===============", "Scene.Lock", "SceneA:DoDataExchange",
                              "SceneA:OnEnterScene(SceneA)"}))
        << "no scene was current: nothing leaves, and a missing param hands over the scene itself";
    for (const char* m : {"SceneB", "StorePopup", "ClearPopup", "FailPopup", "AnimPopup", "SettingOverlay"})
        EXPECT_FALSE(Member(m)->activeSelf()) << m;
    EXPECT_TRUE(Member("SceneA")->activeSelf());
    EXPECT_FLOAT_EQ(Scene::PopupBaseDepth(), 3) << "cameras at 0, 1.5 and 2: the whole part of 2, plus 1";
    EXPECT_TRUE(Scene::IsLocked());
    EXPECT_TRUE(CurtainUp("SceneA"));

    // Has to be a copy, so that comparing it with the live trace later shows whether a frame added
    // an entry. A wait of 0.3 s that ends on frame 18 means about 1/60 s per frame.
    const Trace entered = trace();
    Frames(17);
    EXPECT_EQ(trace(), entered) << "the in-step waits half of 0.6 s";
    EXPECT_TRUE(EventQueries().empty());
    Frames(1);
    // Skips the four entries compared above and looks only at what the eighteenth frame added.
    EXPECT_EQ(Trace(trace().begin() + 4, trace().end()), (Trace{"SceneA:OnDidEnterScene", "Scene.UnLock"}));
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_FALSE(CurtainUp("SceneA"));

    ASSERT_EQ(EventQueries().size(), 1u);
    const std::string q = EventQueries()[0];
    const std::string head = "&e=BootTime&v1=";
    // Checked before the tail: once the head matches, q has at least 15 characters, so taking its
    // last four stays in range.
    ASSERT_EQ(q.rfind(head, 0), 0u) << q;
    ASSERT_EQ(q.substr(q.size() - 4), "&v2=") << "the second value is the empty text";
    // Cuts out the text between the 15-character head and the 4-character tail. With 1.5 as the
    // value the query has 22 characters, and 22 - 15 - 4 leaves the 3 characters of the number.
    const float reported = std::stof(q.substr(head.size(), q.size() - head.size() - 4));
    EXPECT_GT(reported, 0);
    // The default of -1 cannot equal the reported value, which is above zero, so a missing key
    // fails here.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("boottime", -1), reported);

    Scene::ChangeTo("SceneB");
    FinishChange();
    EXPECT_EQ(Scene::CurrentScene(), Member("SceneB"));
    EXPECT_EQ(EventQueries().size(), 1u) << "the boot time is reported once per run";
}

// Each half takes 0.3 s of the 0.6 s, so the scenes swap on frame 18 and the input opens again on
// frame 36.
TEST_F(SceneChangeTest, ChangeFromAToBRunsEachHalfOnTheFramesOfTheChangeTime) {
    EnterFirstScene();
    Scene::ShowOverlay("SettingOverlay");
    // Drops whatever showing the overlay traced, so that the banner of the change is entry 0 and
    // the offset of 8 used further down is right.
    trace().clear();

    Scene::ChangeTo("SceneB", Value("p"));
    EXPECT_EQ(trace(), (Trace{"=============== [ SceneB ] ===============", "Scene.Lock", "SceneA:OnWillLeaveScene"}));
    EXPECT_TRUE(CurtainUp("SceneA"));
    EXPECT_TRUE(CurtainUp("SettingOverlay")) << "the lock raises the active overlays' curtains too";
    EXPECT_TRUE(Scene::IsLocked());

    const Trace leaving = trace();
    Frames(17);
    EXPECT_EQ(trace(), leaving) << "the out-step waits half of 0.6 s";
    Frames(1);
    // One frame both ends the out half and starts the in half. The unlock is followed by a new
    // lock within that frame, so the input is still locked when the frame is over.
    EXPECT_EQ(trace(), (Trace{"=============== [ SceneB ] ===============", "Scene.Lock", "SceneA:OnWillLeaveScene",
                              "SceneA:OnLeaveScene", "Scene.UnLock", "Scene.Lock", "SceneB:DoDataExchange",
                              "SceneB:OnEnterScene(p)"}));
    EXPECT_FALSE(Member("SceneA")->activeSelf());
    EXPECT_FALSE(CurtainUp("SceneA")) << "the unlock lowers the left scene's curtain as well";
    EXPECT_EQ(Scene::SceneHistory().Items(), (std::vector<std::string>{"SceneA"}));
    EXPECT_EQ(Scene::CurrentScene(), Member("SceneB"));
    EXPECT_TRUE(CurtainUp("SceneB"));

    const Trace entering = trace();
    Frames(17);
    EXPECT_EQ(trace(), entering);
    Frames(1);
    EXPECT_EQ(Trace(trace().begin() + 8, trace().end()), (Trace{"SceneB:OnDidEnterScene", "Scene.UnLock"}));
    EXPECT_FALSE(CurtainUp("SceneB"));
    EXPECT_FALSE(CurtainUp("SettingOverlay"));
    EXPECT_FALSE(Scene::IsLocked());
}

// Naming the current scene is no shortcut: it goes through both halves, gets itself as the param
// again and is recorded in the history like any other scene that is left.
TEST_F(SceneChangeTest, ChangeToTheCurrentSceneLeavesAndReentersIt) {
    EnterFirstScene();
    Scene::ChangeTo("SceneA");
    FinishChange();
    Trace messages;
    // Keeps the scene's own messages and drops the banner and lock lines, since only their order
    // matters here.
    for (auto& line : trace())
        if (line.rfind("SceneA:", 0) == 0) messages.push_back(line);
    EXPECT_EQ(messages, (Trace{"SceneA:OnWillLeaveScene", "SceneA:OnLeaveScene", "SceneA:DoDataExchange",
                               "SceneA:OnEnterScene(SceneA)", "SceneA:OnDidEnterScene"}));
    EXPECT_EQ(Scene::SceneHistory().Items(), (std::vector<std::string>{"SceneA"}));
    EXPECT_TRUE(Member("SceneA")->activeSelf());
}

// A negative time is stored as 0 rather than kept or refused, and two frames are then enough for
// both halves.
TEST_F(SceneChangeTest, NegativeChangeTimeReadsZeroAndTheChangeDoesNotWait) {
    EnterFirstScene();
    Scene::SceneChangeTime(-1);
    EXPECT_FLOAT_EQ(Scene::SceneChangeTime(), 0);
    Scene::ChangeTo("SceneB");
    Frames(2);
    // The out half traces an unlock too, but a lock follows it at once. An unlock as the last
    // entry, together with the did-enter message checked next, shows that the in half has
    // finished.
    EXPECT_EQ(trace().back(), "Scene.UnLock");
    EXPECT_NE(std::find(trace().begin(), trace().end(), "SceneB:OnDidEnterScene"), trace().end());
}

TEST_F(SceneChangeTest, UnknownSceneIsReportedTwiceAndTheCurrentSceneStays) {
    EnterFirstScene();
    Scene::ChangeTo("Nowhere");
    // Runs the frames a real change would take, so that a delayed step would still show up in the
    // trace.
    FinishChange();
    EXPECT_EQ(log.CountContaining("[ASSERT]_'Nowhere'_scene_not_found."), 2);
    // The banner is traced before the name is looked up, hence this one entry. No lock line
    // follows, so a wrong name does not block the input.
    EXPECT_EQ(trace(), (Trace{"=============== [ Nowhere ] ==============="}));
    EXPECT_EQ(Scene::CurrentScene(), Member("SceneA"));
    EXPECT_TRUE(Member("SceneA")->activeSelf());
}

// Locks are not counted: two calls to Lock are undone by a single Unlock, so nested callers cannot
// rely on their own lock lasting until their own unlock.
TEST_F(SceneChangeTest, OneUnlockUndoesEveryLockAndHidesTheIndicator) {
    EnterFirstScene();
    Scene::ShowOverlay("SettingOverlay");

    Scene::Lock("Saving");
    auto* indicator = IndicatorWithMessage::Instance();
    EXPECT_EQ(indicator->gameObject()->name(), "__IndicatorWithMessage__");
    EXPECT_TRUE(indicator->gameObject()->activeSelf());
    EXPECT_EQ(indicator->Text(), "Saving");
    EXPECT_TRUE(IndicatorWithMessage::IsActivityIndicatorOn());
    Scene::Lock();
    EXPECT_TRUE(CurtainUp("SceneA"));
    EXPECT_TRUE(CurtainUp("SettingOverlay"));

    Scene::Unlock();
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_FALSE(CurtainUp("SceneA"));
    EXPECT_FALSE(CurtainUp("SettingOverlay"));
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    EXPECT_FALSE(IndicatorWithMessage::IsActivityIndicatorOn());

    // The flag shows the indicator with a default text, which replaces the Saving left from the
    // earlier lock.
    Scene::Lock(true);
    EXPECT_EQ(indicator->Text(), "Loading...");
    // Hides the indicator first; otherwise the check after Lock(false) could see it still up from
    // the lock before.
    Scene::Unlock();
    Scene::Lock(false);
    EXPECT_FALSE(indicator->gameObject()->activeSelf()) << "without the flag only the curtains go up";
    EXPECT_TRUE(CurtainUp("SceneA"));
}

// The lock works on the curtain of the open popup, and the unlock lowers that one only. The scene
// below keeps its curtain because the popup still covers it, even though the scene was changed
// meanwhile.
TEST_F(SceneChangeTest, WithAPopupOpenTheLockActsOnItsCurtainAndTheNewSceneStaysCovered) {
    EnterFirstScene();
    ASSERT_TRUE(Scene::ShowPopup("StorePopup"));
    // The curtain must be down before the change, or finding it up afterwards would not prove that
    // the lock raised it.
    ASSERT_FALSE(CurtainUp("StorePopup"));

    Scene::ChangeTo("SceneB");
    EXPECT_TRUE(CurtainUp("StorePopup"));
    FinishChange();
    EXPECT_FALSE(CurtainUp("StorePopup"));
    EXPECT_TRUE(CurtainUp("SceneB")) << "the popup still covers the new scene";
    EXPECT_EQ(Scene::CurrentPopup(), Member("StorePopup"));
    EXPECT_TRUE(Member("StorePopup")->activeSelf()) << "a scene change never closes popups";
}

// The template argument chooses the receivers by type, and the result tells whether the message
// reached one. ClearPopup is shown last and so lies on top, which puts it before StorePopup.
TEST_F(SceneChangeTest, SendMessageReachesTheLiveScreensOfTheHandlerType) {
    EnterFirstScene();
    Scene::ShowOverlay("SettingOverlay");
    Scene::ShowPopup("StorePopup");
    Scene::ShowPopup("ClearPopup");
    trace().clear();

    EXPECT_TRUE(Scene::SendMessage<IHandlerBase>("Ping", Value(1)));
    EXPECT_EQ(trace(), (Trace{"SceneA:Ping(1)", "ClearPopup:Ping(1)", "StorePopup:Ping(1)", "SettingOverlay:Ping(1)"}))
        << "the scene, the popups from the top down, then the overlays";

    trace().clear();
    EXPECT_TRUE(Scene::SendMessage<scene_test::TestPopup>("Ping", Value(2)));
    EXPECT_EQ(trace(), (Trace{"ClearPopup:Ping(2)", "StorePopup:Ping(2)"}));

    trace().clear();
    // No live screen here matches this type, so the call returns false and leaves no trace entry.
    EXPECT_FALSE(Scene::SendMessage<IDirector>("Ping"));
    EXPECT_TRUE(trace().empty());
}

TEST_F(SceneChangeTest, TransitionNamesSelectRegisteredTransitionsOnly) {
    // Starts from a fresh manager, so the name read next is its default and not one selected
    // earlier.
    Scene::Reset();
    EXPECT_EQ(Scene::TransitionName(), "Fade") << "the manager starts with a fade of its own";
    // Selecting the name already in use is not a change, so nothing is logged.
    Scene::TransitionName("Fade");
    EXPECT_FALSE(log.Contains("New transition name - Fade"));
    for (const auto& name : TransitionRegistry::TableNames()) {
        ASSERT_NE(Scene::GetTransition(name), nullptr) << name;
        EXPECT_EQ(Scene::GetTransition(name)->Name(), name);
    }
    Scene::TransitionName("Delay");
    EXPECT_TRUE(log.Contains("New transition name - Delay"));
    // Delay was selected first on purpose: if a refused name fell back to the default, Fade would
    // be read below instead of Delay.
    Scene::TransitionName("Wipe");
    EXPECT_TRUE(log.Contains("[ASSERT]_"));
    EXPECT_EQ(Scene::TransitionName(), "Delay");
}

TEST_F(SceneChangeTest, OverlayCameraQueriesCountOnlyDepthsAboveZero) {
    EnterFirstScene();
    EXPECT_EQ(Scene::TopOverlayCamera(), nullptr) << "no overlay active";
    Scene::ShowOverlay("SettingOverlay");
    Camera* cam = Scene::TopOverlayCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    // The overlay stays active and only its camera's depth changes, so the null result comes from
    // the depth and not from a hidden overlay.
    cam->depth = 0;
    EXPECT_EQ(Scene::TopOverlayCamera(), nullptr);
    EXPECT_EQ(Scene::SceneCamera(), Member("SceneA")->transform()->Find("cam")->gameObject()->GetComponent<Camera>());
    // Starts from a child object and expects the scene above it, not the child itself.
    EXPECT_EQ(Scene::FindSceneRoot(Member("SceneA")->transform()->Find("cam")->gameObject()), Member("SceneA"));
}

}  // namespace
