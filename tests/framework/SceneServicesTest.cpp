// The transitions the screen manager runs and the service facades it asks.
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/TaskRunner.h"
#include "framework/Transition.h"
#include "services/AdManager.h"
#include "services/Coffery.h"
#include "services/Context.h"
#include "services/KELTAHelper.h"

using namespace engine;

namespace {

// Tests the transitions and service facades on their own, stepping frames by hand instead of
// running whole scene changes.
class SceneServicesTest : public scene_test::SceneFixture {
protected:
    AdManager* MakeAds(bool running) {
        auto* object = new GameObject("Ads");
        auto* ads = object->AddComponent<AdManager>();
        // With running false the component exists but was never started, the state in which it
        // warns when it is asked about an advert.
        if (running) ads->Run(AdManagerMode::Video | AdManagerMode::Interstitial);
        return ads;
    }
    // Frames until the routine has ended (0: it ended inside the start call).
    int FramesToEnd(Routine routine) {
        Coroutine handle = TaskManager::StartRoutine(std::move(routine));
        int frames = 0;
        // A routine that ends during the start call gives zero frames. The limit of 1000 turns a
        // routine that never ends into a wrong count instead of a hanging test.
        while (handle && !handle->done && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

// Both routines end at once, since only the creation of this class is of interest. Name() is fixed
// and does not follow the numbered name it is registered under.
class OnlyForThisTest : public Transition {
public:
    std::string Name() const override { return "SceneTestOnly"; }
    Routine CoTransitionIn(float) override { co_return; }
    Routine CoTransitionOut(float) override { co_return; }
};

TEST_F(SceneServicesTest, DelayStepsWaitTheirDurationInGameTime) {
    Transition* delay = Scene::GetTransition("Delay");
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->needLock);
    struct Case {
        float duration;
        int frames;
    };
    // 0.3 s in 18 frames means frames of 1/60 s. Zero and negative durations must end inside the
    // start call, without costing a single frame.
    for (Case c : {Case{0.3f, 18}, Case{0, 0}, Case{-1, 0}}) {
        EXPECT_EQ(FramesToEnd(delay->CoTransitionOut(c.duration)), c.frames) << c.duration;
        EXPECT_EQ(FramesToEnd(delay->CoTransitionIn(c.duration)), c.frames) << c.duration;
    }
}

TEST_F(SceneServicesTest, ARegisteredTransitionReplacesAStandInWhateverTheOrder) {
    // The registry lives for the process: a name of its own for every run of this test.
    static int run = 0;
    const std::string name = "SceneTestOnly" + std::to_string(++run);
    // The real class is registered between two calls of RegisterStandIn, which covers both orders:
    // it must replace the earlier entry and not be replaced by the later one. Those factories
    // return null, so a non-null result can only come from the real class.
    TransitionRegistry::RegisterStandIn(name, [] { return std::unique_ptr<Transition>(); });
    EXPECT_TRUE(TransitionRegistry::IsStandIn(name));
    TransitionRegistry::Register(name, [] { return std::make_unique<OnlyForThisTest>(); });
    TransitionRegistry::RegisterStandIn(name, [] { return std::unique_ptr<Transition>(); });
    EXPECT_FALSE(TransitionRegistry::IsStandIn(name));
    auto made = TransitionRegistry::Create(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "SceneTestOnly") << "the registered class was made";
    EXPECT_EQ(TransitionRegistry::Create("NoSuchTransition"), nullptr);
}

TEST_F(SceneServicesTest, InterstitialRequestsTheAdvertUnlockedAndGoesOnAFrameLater) {
    MakeAds(true);
    auto* interstitial = dynamic_cast<InterstitialTransition*>(Scene::GetTransition("Interstitial"));
    ASSERT_NE(interstitial, nullptr);
    interstitial->SetCond("LevelScene", true);
    EXPECT_FALSE(interstitial->needLock);
    EXPECT_EQ(interstitial->sceneName, "LevelScene");

    // A duration of 5 s is passed, yet one frame is enough, so the argument does not set the
    // waiting time.
    EXPECT_EQ(FramesToEnd(interstitial->CoTransitionOut(5)), 1) << "it does not wait for the advert";
    EXPECT_TRUE(log.Contains("[ASSERT]_")) << "the facade refuses, which the transition reports";
    // The name set by SetCond above is gone after that one frame, because the advert's close
    // callback has already run.
    EXPECT_EQ(interstitial->sceneName, "") << "the advert's close clears the zone";
    EXPECT_EQ(FramesToEnd(interstitial->CoTransitionIn(5)), 1);
}

TEST_F(SceneServicesTest, ChoosingATransitionAsksTheAdsFacadeUnlessThePlayerPays) {
    EnterFirstScene();
    MakeAds(false);
    const std::string warning = "AdManager.IsPossibleToShowInterstitial Running is false";
    EXPECT_EQ(Scene::CreateTransition("SceneB", true)->Name(), "Delay");
    EXPECT_EQ(log.CountContaining(warning), 2) << "the target on entering, then the current scene on leaving";

    // With an argument the call sets the flag, without one it reads it.
    Zorvane::Store::Coffery::IsRich(true);
    EXPECT_TRUE(Zorvane::Store::Coffery::IsRich());
    EXPECT_EQ(Scene::CreateTransition("SceneB", true)->Name(), "Delay");
    // The count stays at two, so the second CreateTransition did not reach the facade at all.
    EXPECT_EQ(log.CountContaining(warning), 2) << "a payer is never asked about";
}

TEST_F(SceneServicesTest, AdsFacadeSaysNoButAskingUsesUpTheSkipFlag) {
    AdManager* ads = MakeAds(true);
    EXPECT_EQ(Zorvane::Context::AdManager.get(), ads) << "the facade fills its slot when created";
    ads->SkipInterstitialOnce();
    // The message about the flag is checked as a local log line, so local logging is switched on
    // just for this call and off again after it.
    Zorvane::Diagnostics::Debugger::EnableLocalLog(true);
    EXPECT_FALSE(ads->IsPossibleToShowInterstitial("PlayScene", true));
    Zorvane::Diagnostics::Debugger::EnableLocalLog(false);
    EXPECT_TRUE(log.Contains("Flag skipInterstitial is true."));
    // Asking has a side effect: the flag covers one question and is cleared by it, even though the
    // answer is no.
    EXPECT_FALSE(ads->skipInterstitial);

    std::vector<bool> closed;
    ads->ShowInterstitial("PlayScene", false, [&](bool shown) { closed.push_back(shown); });
    // The callback never runs inside the call. It comes a frame later with false, since no advert
    // was shown.
    EXPECT_TRUE(closed.empty());
    Frames(1);
    EXPECT_EQ(closed, (std::vector<bool>{false}));

    engine::Destroy(ads->gameObject());
    // Destroy takes effect only at the end of a frame, so the slot is not empty until one has run.
    Frames(1);
    EXPECT_EQ(Zorvane::Context::AdManager.get(), nullptr);
}

TEST_F(SceneServicesTest, EventQueriesEscapeTheNameAndNumberTheValuesFromOne) {
    struct Case {
        std::string name;
        std::vector<Value> values;
        std::string query;
    };
    // A space becomes a plus, & becomes %26 and = becomes %3d with a lower-case digit, while the
    // underscore stays. An empty value keeps its numbered key with nothing after it; an event
    // without values gets no v keys.
    const std::vector<Case> cases{
        {"BootTime", {Value("1.25"), Value("")}, "&e=BootTime&v1=1.25&v2="},
        {"Load Complete", {Value("a&b=c"), Value(3)}, "&e=Load+Complete&v1=a%26b%3dc&v2=3"},
        {"GDPR_Agreed", {Value(1)}, "&e=GDPR_Agreed&v1=1"},
        {"Empty", {Value()}, "&e=Empty&v1="},
        {"Plain", {}, "&e=Plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(KELTAHelper::BuildQuery(c.name, c.values), c.query);

    KELTAHelper::logEvent("Load Complete", {Value("x y")});
    // Goes through the sender installed by the fixture, so exactly one query must have arrived, in
    // the same form that BuildQuery returns.
    EXPECT_EQ(EventQueries(), (std::vector<std::string>{"&e=Load+Complete&v1=x+y"}));
}

}  // namespace
