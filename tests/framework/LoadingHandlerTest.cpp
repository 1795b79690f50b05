// The loading screen of the boot file: the bar and its text frame by frame, the
// start-up event, and what the player sees when "Play" fails or takes too long.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "engine/render/SpriteCollection.h"
#include "framework/LoadingHandler.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/EngineFixture.h"
#include "ui/IndicatorWithMessage.h"
#include "ui/Progress.h"

using namespace engine;

namespace {

// Runs the real boot file with both senders replaced. The queries of one are recorded for the
// start-up event test, and those of the other are dropped.
class LoadingHandlerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KELTALight::SetSender([this](const std::string& q) { lightQueries.push_back(q); });
        KELTAHelper::SetSender([](const std::string&) {});
    }
    void TearDown() override {
        // The recording lambda writes into this fixture, so it is removed before the fixture goes
        // away.
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }

    // Loads the boot file and runs its first frame, in which the loading screen starts.
    Ref<LoadingHandler> Boot() {
        EXPECT_TRUE(SceneFiles::Load("Boot"));
        Frames(1);
        // A Ref turns false when its object is destroyed, so tests can hold it across the change
        // of scene file; a plain pointer would dangle there.
        Ref<LoadingHandler> handler = world().FindObjectOfType<LoadingHandler>();
        EXPECT_TRUE(handler && handler->asyncOp) << "the load begins on the loading screen's first frame";
        return handler;
    }

    static std::string Text(const LoadingHandler& h) { return h.loadingText->text; }

    std::vector<std::string> lightQueries;
};

// The handler is put together by hand and no frame is run, so its own start-up does not begin a
// load. The table checks both sides of each limit: 29.9 still has no dot, while exactly 30 has
// one.
TEST_F(LoadingHandlerTest, TextShowsOneDotFromThirtyTwoFromFiftyAndThreeFromEightyPercent) {
    auto* object = new GameObject("loading");
    auto* handler = object->AddComponent<LoadingHandler>();
    handler->loadingText = object->AddComponent<TextMesh>();
    handler->progress = (new GameObject("bar"))->AddComponent<Progress>();
    const struct {
        float percent;
        const char* text;
    } table[] = {{0, "Loading"},     {29.9f, "Loading"},    {30, "Loading."},     {49.9f, "Loading."},
                 {50, "Loading.."},  {79.9f, "Loading.."},  {80, "Loading..."},   {100, "Loading..."}};
    for (const auto& row : table) {
        handler->SetProgress(row.percent);
        EXPECT_EQ(handler->loadingText->text, row.text) << row.percent << " %";
        EXPECT_FLOAT_EQ(handler->progress->Percent(), row.percent);
    }
}

TEST_F(LoadingHandlerTest, ReadyLoadFillsTheBarInOneSecondAndPlayReplacesTheBootFileWhenFull) {
    Ref<LoadingHandler> handler = Boot();
    ASSERT_TRUE(handler);
    EXPECT_FALSE(handler->asyncOp->allowSceneActivation) << "activation is held back";

    std::vector<std::string> texts;
    float previous = 0;
    int frames = 0;
    // The limit of 120 frames ends the loop if the load stalls; the count check after it then
    // fails instead of the test hanging.
    while (!handler->asyncOp->allowSceneActivation && frames < 120) {
        Frames(1);
        ++frames;
        const float percent = handler->progress->Percent();
        EXPECT_GE(percent, previous) << "frame " << frames << ": a ready load never sends the bar back";
        previous = percent;
        // A text is recorded when it differs from the last one, which reduces 60 frames to the
        // sequence of changes.
        if (texts.empty() || texts.back() != Text(*handler)) texts.push_back(Text(*handler));
        EXPECT_EQ(world().activeScene(), "Boot") << "frame " << frames;
    }
    EXPECT_EQ(frames, 60) << "the file is ready on the next frame; from there the bar fills in 1 s of 1/60 s frames";
    EXPECT_FLOAT_EQ(handler->progress->Percent(), 100);
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading..."}));

    Frames(1);
    EXPECT_EQ(world().activeScene(), "Play") << "the full bar is the last frame of the boot file";
    EXPECT_FALSE(handler) << "the loading screen goes with its file";
    EXPECT_NE(GameObject::Find("GameScene"), nullptr);
}

TEST_F(LoadingHandlerTest, LoadCompleteTimeIsSentOnceBeforeTheLoadBegins) {
    // Starts as true so that the test also fails if the event is never sent. A missing handler
    // counts as a begun load for the same reason.
    bool loadBegunAtSend = true;
    KELTALight::SetSender([&](const std::string& q) {
        lightQueries.push_back(q);
        // The director reports its own "OUT" moment later; only the loading screen's counts here.
        if (q.rfind("&e=LoadCompleteTime", 0) == 0 && q.find("v2=IN") != std::string::npos) {
            auto* handler = World::Current()->FindObjectOfType<LoadingHandler>();
            loadBegunAtSend = !handler || handler->asyncOp != nullptr;
        }
    });
    Boot();
    // Running well past the swap to "Play" gives a second sending the chance to show up in the
    // list.
    Frames(120);
    ASSERT_EQ(world().activeScene(), "Play");

    std::vector<std::string> loadEvents;
    for (const auto& q : lightQueries)
        if (q.rfind("&e=LoadCompleteTime", 0) == 0 && q.find("v2=IN") != std::string::npos) loadEvents.push_back(q);
    // The value is 1/60 as a float, the length of the one frame that has run when the event goes
    // out.
    EXPECT_EQ(loadEvents, std::vector<std::string>{"&e=LoadCompleteTime&v1=0.016666668&v2=IN"})
        << "the real time of the first frame, in the shortest float text, then \"IN\"";
    EXPECT_FALSE(loadBegunAtSend);
}

TEST_F(LoadingHandlerTest, ActivityIndicatorRunsFromTheLoadUntilTheFirstSceneIsEntered) {
    IndicatorWithMessage::Hide();
    Boot();
    EXPECT_TRUE(IndicatorWithMessage::IsActivityIndicatorOn());
    EXPECT_FALSE(IndicatorWithMessage::Instance()->gameObject()->activeSelf()) << "the spinner only, no busy panel";
    // Together with the frame run by Boot this makes 62, the point at which "Play" has just
    // replaced the boot file and its first scene change is still under way.
    Frames(61);
    ASSERT_EQ(world().activeScene(), "Play");
    EXPECT_TRUE(IndicatorWithMessage::IsActivityIndicatorOn()) << "still on while the first scene change runs";
    Frames(40);
    EXPECT_FALSE(IndicatorWithMessage::IsActivityIndicatorOn()) << "the first unlock of the screen manager stops it";
}

TEST_F(LoadingHandlerTest, ReadyLoadWhileTimeStandsStillIsReportedOnceAndActivatesWhenTimeRuns) {
    LogCapture log;
    Ref<LoadingHandler> handler = Boot();
    // The bar fills in game time, so a scale of 0 holds it even though the file is ready. The 30 s
    // limit runs on unscaled time, and at 0.5 s a frame it is reached after 60 frames.
    Time::SetTimeScale(0);
    clock().SetDelta(0.5);
    Frames(58);
    EXPECT_EQ(log.CountContaining("has not finished loading"), 0) << "29 s are not too long yet";
    Frames(2);
    EXPECT_EQ(log.CountContaining("LoadingHandler : the scene file 'Play' has not finished loading after 30 s (at 90 %)"),
              1);
    Frames(100);
    EXPECT_EQ(log.CountContaining("has not finished loading"), 1) << "reported once, not every frame";
    EXPECT_TRUE(handler) << "the loading screen stays up and keeps waiting";

    Time::SetTimeScale(1);
    // At 0.5 s a frame, two frames fill the bar and the third swaps the files.
    Frames(3);
    EXPECT_EQ(world().activeScene(), "Play");
}

// Repeats the boot from a temporary resource folder that holds the boot file but no "Play", so the
// load fails until a test writes that file.
class LoadingFailureTest : public LoadingHandlerTest {
protected:
    void SetUp() override {
        LoadingHandlerTest::SetUp();
        // The boot file has to be read before SetRoot, while the normal resources are still the
        // ones in use.
        bootFile = *Resources::LoadText("scenes/Boot");
        // mkdtemp writes the final name into its argument, so the template must be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/loadingtestXXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/scenes");
        Write("scenes/Boot.json", bootFile);
        Resources::SetRoot(dir);
    }
    void TearDown() override {
        // The world goes first, while the folder it was loaded from still exists; the folder is
        // deleted last, after the root has been changed and the sprites unloaded.
        LoadingHandlerTest::TearDown();
        Resources::SetRoot("");
        SpriteCollection::UnloadAll();
        std::filesystem::remove_all(dir);
    }
    // An ofstream creates no folders and reports no error here, so the target folder must already
    // exist. SetUp creates "scenes" for that reason.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(dir + "/" + rel) << text; }

    std::string bootFile;
    std::string dir;
};

TEST_F(LoadingFailureTest, MissingPlayIsShownAndTriedAgainUntilItLoads) {
    LogCapture log;
    Ref<LoadingHandler> handler = Boot();
    Frames(1);
    EXPECT_EQ(Text(*handler), "Loading failed");
    EXPECT_EQ(log.CountContaining("LoadingHandler : the scene file 'Play' could not be loaded; trying again every 5 s"), 1);

    // These 660 frames are 11 s, enough for the tries at 5 s and 10 s.
    Frames(60 * 11);
    EXPECT_EQ(Text(*handler), "Loading failed") << "two more tries, both failed";
    EXPECT_EQ(log.CountContaining("LoadingHandler : the scene file 'Play' could not be loaded"), 1)
        << "the failure is reported once; the engine names each failed try";
    EXPECT_EQ(world().activeScene(), "Boot");

    Write("scenes/Play.json", R"({ "name": "Play", "roots": [ { "name": "PlayMarker" } ] })");
    // The file was written after the root was set, so the resources are scanned again before the
    // next try is due.
    Resources::Rescan();
    // At most 5 s, or 300 frames, pass until the next try; the other 62 allow for the load, a full
    // second of the bar and the swap.
    Frames(60 * 5 + 62);
    EXPECT_EQ(world().activeScene(), "Play") << "the next try finds the file and fills the bar";
    EXPECT_NE(GameObject::Find("PlayMarker"), nullptr);
}

}  // namespace
