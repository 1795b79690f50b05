// The whole boot path headless: the boot file's loading screen, the main scene file
// "Play" with its three screen roots, the platform layer, and the first scene change.
#include <string>

#include "engine/core/World.h"
#include "engine/res/SceneFiles.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class BootTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both senders are static, so the stubs must be in place before a test loads the boot
        // file. They swallow the queries that the start-up code sends along the way.
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
    }
    void TearDown() override {
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }

    // An object marked for destruction can still be listed by the world, so it is left out.
    // Otherwise something on its way out would count as present.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* g : world().AllObjects(true))
            if (g->name() == name && !g->IsDestroying()) ++n;
        return n;
    }
};

TEST_F(BootTest, BootFileLoadsPlayAndEntersTheFirstScene) {
    LogCapture log;
    ASSERT_TRUE(SceneFiles::Load("Boot"));
    // The first 62 frames reach "Play": one starts the loading screen, 60 fill the bar in one
    // second and one swaps the files. The 40 after that cover the 0.6 s scene change, which takes
    // 36 frames of 1/60 s.
    Frames(62 + 40);

    EXPECT_EQ(world().activeScene(), "Play");
    EXPECT_EQ(CountNamed("Loading"), 0) << "the boot file is gone";
    for (const char* root : {Scene::kGameSceneName, Scene::kPopupWndName, Scene::kUIOverlayName})
        EXPECT_EQ(CountNamed(root), 1) << root;
    EXPECT_TRUE(log.Contains("=============== [ PlayScene ] ===============")) << "a new player starts in the first level";
    ASSERT_NE(Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Scene::CurrentScene()->name(), "PlayScene");
    EXPECT_TRUE(Scene::CurrentScene()->activeInHierarchy());
    EXPECT_FALSE(Scene::IsLocked()) << "the first change has ended";
    EXPECT_EQ(Scene::TransitionName(), "Delay");
    EXPECT_FLOAT_EQ(Scene::SceneChangeTime(), 0.6f);

    EXPECT_EQ(CountNamed(Zorvane::Module::kHolderName), 1);
    EXPECT_EQ(Zorvane::Platform::Holder(), GameObject::Find(Zorvane::Module::kHolderName));
    ASSERT_NE(Zorvane::Platform::Info(), nullptr) << "the module object carries the platform context";
    EXPECT_EQ(Zorvane::Platform::Info()->gameObject(), Zorvane::Platform::Holder());
    EXPECT_EQ(log.Count(LogType::Exception), 0) << "no assertion failed on the way";
    // The count is exact, so a further error anywhere on the boot path fails the test even when
    // the store message is present.
    EXPECT_EQ(log.Count(LogType::Error), 1) << "only that this device has no store";
    EXPECT_TRUE(log.Contains("unknown Store Type : GoogleStore"));
}

TEST_F(BootTest, ModuleObjectSurvivesALaterLoadOfPlay) {
    ASSERT_TRUE(SceneFiles::Load("Boot"));
    Frames(62);
    ASSERT_EQ(world().activeScene(), "Play");
    // The address is remembered before the reload, because the name count alone could not tell the
    // surviving holder from a new one that took its place.
    GameObject* holder = Zorvane::Platform::Holder();

    ASSERT_TRUE(SceneFiles::Load("Play"));
    Frames(1);
    EXPECT_EQ(Zorvane::Platform::Holder(), holder) << "kept across scene-file loads";
    EXPECT_EQ(CountNamed(Zorvane::Module::kHolderName), 1) << "the second start-up only warns";
}

}  // namespace
