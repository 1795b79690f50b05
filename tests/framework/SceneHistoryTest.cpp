// The scene history, the Back key and changes of the scene file.
#include <algorithm>
#include <string>

#include "SceneTestSupport.h"
#include "engine/core/World.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "ui/UIManager.h"

using namespace engine;
using scene_test::Trace;

namespace {

class SceneHistoryTest : public scene_test::SceneFixture {
protected:
    // The Back key is polled in the UI manager's input update.
    void WithUIManager() { (new GameObject("UIManager"))->AddComponent<UIManager>(); }
    // Counts whole lines that match exactly, param included, so a message with another param is
    // not counted.
    int Count(const std::string& line) const {
        auto& t = scene_test::CurrentTrace();
        return static_cast<int>(std::count(t.begin(), t.end(), line));
    }
};

TEST_F(SceneHistoryTest, HistoryKeepsTheTenNewestLeftScenesAndBackDoesNotRecord) {
    // Without a change time two frames complete a change, which keeps the many changes below
    // short.
    Scene::SceneChangeTime(0);
    Scene::ChangeTo("SceneA");
    Frames(2);
    std::vector<std::string> left;
    // The eleven changes leave A, B, A and so on up to A. The history drops the oldest A and keeps
    // ten names from B to A, and the last change, with i = 10, ends in SceneB.
    for (int i = 0; i < 11; ++i) {
        left.push_back(Scene::CurrentScene()->name());
        Scene::ChangeTo(i % 2 == 0 ? "SceneB" : "SceneA");
        Frames(2);
    }
    EXPECT_EQ(Scene::SceneHistory().Items(), std::vector<std::string>(left.end() - 10, left.end()));
    ASSERT_EQ(Scene::CurrentScene()->name(), "SceneB");

    // Back takes the newest entry, SceneA, off the history and hands its param to that scene. Ten
    // entries become nine because SceneB is not added.
    ASSERT_TRUE(Scene::Back(Value("back")));
    Frames(2);
    EXPECT_EQ(Scene::CurrentScene()->name(), "SceneA");
    EXPECT_EQ(trace().back(), "Scene.UnLock");
    EXPECT_EQ(Count("SceneA:OnEnterScene(back)"), 1);
    EXPECT_EQ(Scene::SceneHistory().Count(), 9) << "the scene Back leaves is not recorded";

    // With nothing left to return to, Back reports false.
    Scene::ClearHistory();
    EXPECT_FALSE(Scene::Back());
}

TEST_F(SceneHistoryTest, BackKeyIsAcceptedAtMostOncePerSecondAndGoesToTheTopScreen) {
    WithUIManager();
    EnterFirstScene();
    Scene::EnableAndroidEscapeEvent(true);
    Scene::EnableAndroidEscapeEvent(true);
    // Lets more than the one-second limit pass, so that the first press cannot be refused for
    // coming too early.
    Frames(60);

    PressBack();
    EXPECT_EQ(Count("SceneA:OnEscape"), 1) << "subscribed once, however often switched on";
    Frames(28);
    PressBack();
    EXPECT_EQ(Count("SceneA:OnEscape"), 1) << "half a second after the last accepted press";
    Frames(28);
    // The refused press in between did not restart the second; otherwise this one would come only
    // half a second later and be refused too.
    PressBack();
    EXPECT_EQ(Count("SceneA:OnEscape"), 2) << "a second after the last accepted press";

    Scene::ShowPopup("StorePopup");
    Frames(60);
    PressBack();
    EXPECT_EQ(Count("StorePopup:OnEscape"), 1);
    EXPECT_EQ(Count("SceneA:OnEscape"), 2);

    Scene::EnableAndroidEscapeEvent(false);
    // Waits out the limit again, so that only the switch can be the reason for the missing
    // message.
    Frames(60);
    PressBack();
    EXPECT_EQ(Count("StorePopup:OnEscape"), 1) << "switched off";
}

// A second has passed before the change starts, so only the lock can swallow the first press. That
// press does not count as accepted, and the next one works as soon as the lock is gone.
TEST_F(SceneHistoryTest, BackKeyIsIgnoredWhileLockedAndAcceptedRightAfter) {
    WithUIManager();
    EnterFirstScene();
    Scene::EnableAndroidEscapeEvent(true);
    Frames(60);
    Scene::ChangeTo("SceneB");
    PressBack();
    EXPECT_EQ(Count("SceneA:OnEscape") + Count("SceneB:OnEscape"), 0);
    FinishChange();
    ASSERT_FALSE(Scene::IsLocked());
    PressBack();
    EXPECT_EQ(Count("SceneB:OnEscape"), 1) << "time kept running while locked";
}

// No scene was entered and no popup shown, so Escape finds no receiver and logs a warning.
TEST_F(SceneHistoryTest, EscapeWithoutAnyScreenWarns) {
    Scene::Escape();
    EXPECT_TRUE(log.Contains("Escape : Does not response any scene or popup."));
}

TEST_F(SceneHistoryTest, ChangeSceneFileEntersTheNamedSceneOfTheNewFile) {
    // Both loading arguments must lead to the same end state, so one set of checks serves both
    // passes.
    for (const std::string loading : {"PASS", "SceneTestLoading"}) {
        SCOPED_TRACE(loading);
        Scene::Reset();
        Scene::TransitionName("Delay");
        Scene::SceneChangeTime(0.6f);
        // The first pass ends in SceneTestSecond, so the second has to load the main file again
        // before SceneA can be entered.
        if (World::Current()->activeScene() != "SceneTestMain") {
            World::Current()->UnloadAllScenes();
            ASSERT_TRUE(SceneFiles::Load("SceneTestMain"));
        }
        EnterFirstScene();
        const float firstBase = Scene::PopupBaseDepth();
        Scene::ShowPopup("StorePopup");
        // StorePopup is still open, so ClearPopup waits in the queue. The change then has one open
        // and one queued popup to drop, and each is logged with its own message.
        Scene::QueuePopup("ClearPopup");
        // Cleared here so that the popup messages checked below can only come from the change of
        // the file.
        log.Clear();

        Scene::ChangeSceneFile("SceneTestSecond", "SceneC", Value("x"), loading);
        std::vector<float> progress;
        // Samples the progress once per frame, so that a step backwards at any stage of the load
        // would break the sorted order checked below.
        for (int i = 0; i < 200; ++i) {
            Frames(1);
            progress.push_back(Scene::LoadingProgress());
        }
        EXPECT_TRUE(log.Contains("[ASSERT]_Deleted_Queue_Popup!_ClearPopup"));
        EXPECT_TRUE(log.Contains("[ASSERT]_UnClosed_Popup!_StorePopup"));
        EXPECT_NE(std::find(trace().begin(), trace().end(), "SceneA:OnLeaveScene"), trace().end());
        EXPECT_NE(std::find(trace().begin(), trace().end(), "SceneC:OnEnterScene(x)"), trace().end());
        ASSERT_NE(Scene::CurrentScene(), nullptr);
        EXPECT_EQ(Scene::CurrentScene()->name(), "SceneC");
        EXPECT_EQ(World::Current()->activeScene(), "SceneTestSecond");
        EXPECT_TRUE(World::Current()->RootsOfScene("SceneTestMain").empty()) << "the old file is unloaded";
        EXPECT_TRUE(World::Current()->RootsOfScene("SceneTestLoading").empty());
        EXPECT_EQ(Scene::CurrentPopup(), nullptr) << "the dropped popups went with their file";
        EXPECT_FLOAT_EQ(Scene::PopupBaseDepth(), firstBase + 1) << "every Init raises the base by one";
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_FLOAT_EQ(progress.back(), 1);
        EXPECT_TRUE(Scene::ShowPopup("StorePopup")) << "the new file's popups are cached";
    }
}

// A file that cannot be loaded must cost nothing: the scene gets no leave message, and the open
// popup is neither dropped nor logged as unclosed.
TEST_F(SceneHistoryTest, FailedSceneFileLoadKeepsTheCurrentScreens) {
    EnterFirstScene();
    Scene::ShowPopup("StorePopup");
    Scene::ChangeSceneFile("NoSuchFile", "SceneC");
    Frames(60);
    EXPECT_TRUE(log.Contains("nextScene IsValid false"));
    EXPECT_FALSE(log.Contains("UnClosed_Popup!"));
    EXPECT_EQ(Scene::CurrentScene(), Member("SceneA"));
    EXPECT_TRUE(Member("SceneA")->activeSelf());
    EXPECT_EQ(Scene::CurrentPopup(), Member("StorePopup"));
    EXPECT_EQ(Count("SceneA:OnLeaveScene"), 0);
    EXPECT_TRUE(Scene::ClosePopup("StorePopup")) << "the popup stack is intact";
    // Closing the popup uncovers the scene, which shows that the link between the stack and the
    // curtains also survived the failed load.
    EXPECT_FALSE(CurtainUp("SceneA"));
}

}  // namespace
