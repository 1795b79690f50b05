// Popups: the stack and its camera depths and curtains, queues, close callbacks and
// the refusals of the close path; overlays.
#include <string>

#include "SceneTestSupport.h"
#include "framework/Scene.h"

using namespace engine;
using scene_test::Trace;

namespace {

// Every popup test starts inside SceneA with the overlay open, so curtains can be checked on a
// scene, an overlay and the popups below the top one.
class ScenePopupTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        EnterFirstScene();
        Scene::ShowOverlay("SettingOverlay");
        // Last, because showing the overlay writes its own messages into the trace; the tests
        // compare the trace as a whole.
        trace().clear();
    }
    // A close callback that writes its result into the trace.
    Scene::PopupCallback Recording(const std::string& popup) {
        // The name is captured by value since the callback runs long after this function has
        // returned. The trace is fetched when the callback runs.
        return [popup](const Value& result) { scene_test::CurrentTrace().push_back(popup + " closed with " + scene_test::Describe(result)); };
    }
};

TEST_F(ScenePopupTest, PopupsStackOneCameraDepthApartAndHandTheCurtainsOver) {
    ASSERT_TRUE(Scene::ShowPopup("AnimPopup", {}, Recording("AnimPopup")));
    // No parameter was passed, and the enter message then prints the popup's own name as its
    // argument. The call already runs up to the start of the animation.
    EXPECT_EQ(trace(), (Trace{">>>>>>>>>>>>>>> [ AnimPopup ]", "AnimPopup:DoDataExchange", "AnimPopup:OnEnterPopup(AnimPopup)",
                              "AnimPopup:show-anim"}));
    // The first popup sits at the base depth, and one opened over it is one higher.
    EXPECT_FLOAT_EQ(CameraDepth("AnimPopup"), Scene::PopupBaseDepth());
    EXPECT_TRUE(CurtainUp("SceneA"));
    EXPECT_TRUE(CurtainUp("SettingOverlay"));
    EXPECT_TRUE(Scene::IsPopupShowing());
    const Trace showing = trace();
    // The show animation of this popup lasts three frames. After two nothing new may be recorded;
    // the third ends the animation and sends the OnDidEnterPopup message.
    Frames(2);
    EXPECT_EQ(trace(), showing) << "the show waits for its animation";
    Frames(1);
    EXPECT_EQ(Trace(trace().end() - 2, trace().end()), (Trace{"AnimPopup:show-anim-end", "AnimPopup:OnDidEnterPopup"}));
    EXPECT_FALSE(Scene::IsPopupShowing());
    EXPECT_FALSE(CurtainUp("AnimPopup"));

    trace().clear();
    ASSERT_TRUE(Scene::ShowPopup("StorePopup", Value("gems"), Recording("StorePopup")));
    EXPECT_EQ(trace(), (Trace{">>>>>>>>>>>>>>> [ StorePopup ]", "StorePopup:DoDataExchange", "StorePopup:OnEnterPopup(gems)",
                              "StorePopup:OnDidEnterPopup"}))
        << "without an animation the show ends inside the call";
    EXPECT_FLOAT_EQ(CameraDepth("StorePopup"), CameraDepth("AnimPopup") + 1);
    EXPECT_TRUE(CurtainUp("AnimPopup"));
    EXPECT_EQ(Scene::CurrentPopup(), Member("StorePopup"));

    trace().clear();
    // Without a hide animation the whole close happens inside the call, ending with the callback.
    // Only the curtain of the popup underneath is lowered.
    ASSERT_TRUE(Scene::ClosePopup("StorePopup", Value(7)));
    EXPECT_EQ(trace(), (Trace{"<<<<<<<<<<<<<<< [ StorePopup ]", "StorePopup:OnWillLeavePopup", "StorePopup:OnLeavePopup",
                              "StorePopup closed with 7"}));
    EXPECT_FALSE(Member("StorePopup")->activeSelf());
    EXPECT_FALSE(CurtainUp("AnimPopup"));
    EXPECT_TRUE(CurtainUp("SceneA")) << "the scene stays covered while a popup is open";

    trace().clear();
    // The hide animation takes two frames. The will-leave message comes before it, the leave
    // message and the callback only after it, so the callback never runs while the popup is still
    // moving out.
    ASSERT_TRUE(Scene::ClosePopup("AnimPopup", Value("done")));
    EXPECT_TRUE(Scene::IsPopupClosing());
    Frames(2);
    EXPECT_EQ(trace(), (Trace{"<<<<<<<<<<<<<<< [ AnimPopup ]", "AnimPopup:OnWillLeavePopup", "AnimPopup:hide-anim",
                              "AnimPopup:hide-anim-end", "AnimPopup:OnLeavePopup", "AnimPopup closed with done"}));
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_EQ(Scene::CurrentPopup(), nullptr);
    // With the stack empty the scene and the overlay get their input back together.
    EXPECT_FALSE(CurtainUp("SceneA"));
    EXPECT_FALSE(CurtainUp("SettingOverlay"));
}

TEST_F(ScenePopupTest, QueuedPopupsFollowOneAnotherAtTheDepthOfTheClosedOne) {
    Scene::QueuePopup("StorePopup", {}, Recording("StorePopup"));
    EXPECT_EQ(Scene::CurrentPopup(), Member("StorePopup")) << "with nothing open a queued popup shows at once";
    // These two wait behind the open popup instead of being stacked on it: they stay inactive and
    // do not count as open.
    Scene::QueuePopup("ClearPopup", Value("c"), Recording("ClearPopup"));
    Scene::QueuePopup("FailPopup");
    EXPECT_FALSE(Member("ClearPopup")->activeSelf());
    EXPECT_FALSE(Scene::IsPopupOpen("ClearPopup"));

    trace().clear();
    // The close reports its result first and then shows the next popup in the same call.
    // ClearPopup takes the place of the closed one, so its depth is the base depth, not one above
    // it, and the scene's curtain never has to come down.
    ASSERT_TRUE(Scene::ClosePopup("StorePopup", Value(1)));
    EXPECT_EQ(trace(), (Trace{"<<<<<<<<<<<<<<< [ StorePopup ]", "StorePopup:OnWillLeavePopup", "StorePopup:OnLeavePopup",
                              "StorePopup closed with 1", ">>>>>>>>>>>>>>> [ ClearPopup ]", "ClearPopup:DoDataExchange",
                              "ClearPopup:OnEnterPopup(c)", "ClearPopup:OnDidEnterPopup"}));
    EXPECT_FLOAT_EQ(CameraDepth("ClearPopup"), Scene::PopupBaseDepth());
    EXPECT_TRUE(CurtainUp("SceneA"));

    // The queue keeps its order: FailPopup, queued last, comes up only now.
    ASSERT_TRUE(Scene::ClosePopup("ClearPopup", Value(2)));
    EXPECT_EQ(Scene::CurrentPopup(), Member("FailPopup"));
    EXPECT_FLOAT_EQ(CameraDepth("FailPopup"), Scene::PopupBaseDepth());
    ASSERT_TRUE(Scene::ClosePopup("FailPopup"));
    EXPECT_EQ(Scene::CurrentPopup(), nullptr);
    EXPECT_FALSE(CurtainUp("SceneA"));
}

TEST_F(ScenePopupTest, CloseIsRefusedWhileAPopupShowsOrHides) {
    Scene::ShowPopup("AnimPopup");
    // A refused close changes nothing; the popup stays active and goes on with its show. The three
    // frames below let it finish, after which a close is accepted.
    EXPECT_FALSE(Scene::ClosePopup("AnimPopup"));
    EXPECT_TRUE(log.Contains("Scene.ClosePopup : Another popup is showing."));
    EXPECT_TRUE(Member("AnimPopup")->activeSelf());
    Frames(3);

    ASSERT_TRUE(Scene::ClosePopup("AnimPopup"));
    // The hide started by the accepted close is still running, so a second close is turned away
    // with a different message.
    EXPECT_FALSE(Scene::ClosePopup("AnimPopup"));
    EXPECT_TRUE(log.Contains("Scene.ClosePopup : Another popup is closing."));
    Frames(2);
    EXPECT_FALSE(Member("AnimPopup")->activeSelf());
    EXPECT_FALSE(Scene::ClosePopup("AnimPopup")) << "nothing open: refused without a word";
}

TEST_F(ScenePopupTest, CloseByAnotherNameClosesTheTopPopupWithTheResult) {
    Scene::ShowPopup("FailPopup", {}, Recording("FailPopup"));
    Scene::ShowPopup("ClearPopup", {}, Recording("ClearPopup"));
    trace().clear();
    // The name does not pick the popup: ClearPopup is on top, so it is closed and its own callback
    // gets the result, with a logged complaint about the name.
    ASSERT_TRUE(Scene::ClosePopup("FailPopup", Value("r")));
    EXPECT_TRUE(log.Contains("[ASSERT]_'FailPopup'_is_not_current_popup._Current_is_ClearPopup"));
    EXPECT_EQ(trace().back(), "ClearPopup closed with r");
    // FailPopup is on top by now, so the same call matches.
    ASSERT_TRUE(Scene::ClosePopup("FailPopup"));
    EXPECT_EQ(trace().back(), "FailPopup closed with null") << "a close without a result hands over none";
}

TEST_F(ScenePopupTest, APopupAlreadyOnTheStackIsNotShownAgainAndClosingStillWorks) {
    int closes = 0;
    ASSERT_TRUE(Scene::ShowPopup("AnimPopup", {}, [&](const Value&) { ++closes; }));
    EXPECT_FALSE(Scene::ShowPopup("AnimPopup")) << "mid-animation";
    // A queue request is refused in the same way as a direct show, hence two log lines. The entry
    // on the stack must not get a follower either, or closing the popup would bring it up again.
    Scene::QueuePopup("AnimPopup");
    EXPECT_EQ(log.CountContaining("[ASSERT]_'AnimPopup'_popup_aleady_shown."), 2);
    EXPECT_EQ(Scene::PopupStack().size(), 1u);
    EXPECT_FALSE(Scene::PopupStack().back().HasNext());

    Frames(3);
    // A refused show must not be counted as a running animation. The count would then never return
    // to zero, and every later close would be refused.
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 0) << "the first show ends: the close path stays open";
    ASSERT_TRUE(Scene::ClosePopup("AnimPopup"));
    EXPECT_FALSE(Scene::ShowPopup("AnimPopup")) << "while it hides";
    Frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Scene::CurrentPopup(), nullptr);
    EXPECT_FALSE(Member("AnimPopup")->activeSelf());

    EXPECT_TRUE(Scene::ShowPopup("AnimPopup")) << "once hidden it may be shown again";
}

TEST_F(ScenePopupTest, APopupSwitchedOffMidShowDoesNotKeepClosesRefused) {
    Scene::ShowPopup("AnimPopup");
    // Deactivating the object stops its coroutine half way. The manager has to notice this on the
    // next frame and finish the show, or it would wait for an end that never comes.
    Member("AnimPopup")->SetActive(false);
    Frames(1);
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 0) << "its animation stopped with it, and the show went on";
    EXPECT_TRUE(Scene::ClosePopup("AnimPopup"));
}

TEST_F(ScenePopupTest, RegisteredPopupsAreShownByNameAndRegisteredOnce) {
    // A copy brings along the handler, camera and curtain a popup needs. It is renamed because
    // popups are registered and shown by name.
    GameObject* extra = Instantiate(Member("StorePopup"));
    extra->SetName("ExtraPopup");
    ASSERT_TRUE(Scene::RegistPopup(extra));
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_FALSE(Scene::RegistPopup(extra));
    EXPECT_TRUE(log.Contains("'ExtraPopup' is already registered."));
    EXPECT_TRUE(Scene::ShowPopup("ExtraPopup"));
    EXPECT_TRUE(Scene::IsPopupOpen("ExtraPopup"));
}

TEST_F(ScenePopupTest, OverlaysOpenAndCloseBesideTheScene) {
    Scene::CloseOverlay("SettingOverlay");
    EXPECT_EQ(trace(), (Trace{"SettingOverlay:OnLeaveUIOveray"}));
    EXPECT_FALSE(Member("SettingOverlay")->activeSelf());
    // The curtain's own flag is read, so it can be up while the overlay around it is inactive.
    EXPECT_TRUE(CurtainUp("SettingOverlay")) << "it starts covered the next time";

    // An open popup normally covers the overlays, so this checks the exception: an overlay shown
    // afterwards can be used at once.
    Scene::ShowPopup("StorePopup");
    trace().clear();
    Scene::ShowOverlay("SettingOverlay");
    EXPECT_EQ(trace(), (Trace{"SettingOverlay:DoDataExchange", "SettingOverlay:OnEnterUIOveray(SettingOverlay)"}));
    EXPECT_FALSE(CurtainUp("SettingOverlay")) << "lowered even with a popup open";

    Scene::ShowOverlay("Nowhere");
    EXPECT_TRUE(log.Contains("[ASSERT]_'Nowhere'_overlay_not_found."));
}

TEST_F(ScenePopupTest, UnknownPopupsAreReportedAndNothingOpens) {
    EXPECT_FALSE(Scene::ShowPopup("Nowhere"));
    Scene::QueuePopup("Nowhere");
    // One report from the direct show and one from the queue request.
    EXPECT_EQ(log.CountContaining("[ASSERT]_'Nowhere'_popup_not_found."), 2);
    EXPECT_EQ(Scene::CurrentPopup(), nullptr);
    EXPECT_TRUE(Scene::PopupStack().empty());
}

}  // namespace
