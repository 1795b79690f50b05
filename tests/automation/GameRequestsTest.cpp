/*
 * Sends bridge commands as JSON bodies through the server's own job maker and checks the exact
 * reply text together with what the command did to scenes, popups, ads, shop and preferences. The
 * fixture creates the server, and tests that need screens first call LoadScreens, which writes
 * scene files whose component types are the two handlers registered here. A command has to answer
 * within a single Process call, so effects that come later are watched by stepping frames of 0.1
 * seconds. Server settings, the resource root, the ads facade and the wallet are shared by the
 * whole process, so the fixture or the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BridgeClient.h"
#include "automation/Requests.h"
#include "automation/Server.h"
#include "automation/StaticCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "framework/IHandlerBase.h"
#include "framework/Scene.h"
#include "engine/platform/StandInVideoAds.h"
#include "framework/Module.h"
#include "services/AdManager.h"
#include "services/CofferyContext.h"
#include "services/Wallet.h"
#include "services/Context.h"
#include "support/EngineFixture.h"

using bridge_test::StringReply;
using HCP::Server;

namespace bridge_game_test {

// A popup handler that does nothing; the tests follow popups through Scene alone.
class Popup : public engine::Behaviour, public IPopupWnd {
public:
    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Value&) override {}
    void OnLeavePopup() override {}
    static void Reflect(engine::TypeBuilder<Popup>& t) {
        t.Message("DoDataExchange", &Popup::DoDataExchange)
            .Message("OnEnterPopup", &Popup::OnEnterPopup)
            .Message("OnLeavePopup", &Popup::OnLeavePopup);
    }
};

// A scene handler that keeps the parameter it was entered with, so a test can see what ChangeScene
// handed on.
class Screen : public engine::Behaviour, public IGameScene {
public:
    // Static, so a test can read it without finding the component. Every scene entry overwrites
    // it, that of SceneA in LoadScreens included, so it is read only after the change under test
    // has finished.
    static inline engine::Value lastParam;
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Value& param) override { lastParam = param; }
    void OnLeaveScene() override {}
    static void Reflect(engine::TypeBuilder<Screen>& t) {
        t.Message("DoDataExchange", &Screen::DoDataExchange)
            .Message("OnEnterScene", &Screen::OnEnterScene)
            .Message("OnLeaveScene", &Screen::OnLeaveScene);
    }
};

}  // namespace bridge_game_test

// The last argument is the type name the scene files use; it must match the handler names passed
// to Member in LoadScreens.
ENGINE_REGISTER(bridge_game_test::Popup, engine::Behaviour, "BridgeTestPopup")
ENGINE_REGISTER(bridge_game_test::Screen, engine::Behaviour, "BridgeTestScene")

namespace {

// JSON for one screen or popup: an object with its handler, a camera child and an inactive
// "curtain" child with a collider. The texts are pasted in unescaped, so they must not contain
// quotes or backslashes.
std::string Member(const std::string& name, const std::string& handler) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + handler + R"(" } ], "children": [
        { "name": "cam", "components": [ { "type": "Camera" } ] },
        { "name": "curtain", "active": false, "components": [ { "type": "BoxCollider" } ] } ] })";
}

std::string Action(const std::string& action, const std::string& params = "{}") {
    return bridge_test::Action(action, params);
}

class BridgeCommands : public testing_support::EngineTest {
protected:
    // The settings are filled in before the server is created. One frame lasts 0.1 seconds, which
    // is what turns the frame counts in the tests into times. The stored boot time is removed so
    // that GetPlatformPerformance starts from 0.00.
    void SetUp() override {
        EngineTest::SetUp();
        clock().SetDelta(0.1);
        Server::Settings() = {};
        Server::Settings().port = 0;
        server = Server::Create();
        engine::PlayerPrefs::DeleteKey("boottime");
    }
    // The engine is torn down first, then the shared settings and the resource root are put back
    // before the folder goes. The folder exists only if the test called LoadScreens.
    void TearDown() override {
        EngineTest::TearDown();
        Server::Settings() = {};
        engine::Resources::SetRoot("");
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Screens SceneA and SceneB, popups StorePopup, ClearPopup and FailPopup, in a
    // resources folder of their own; SceneA is entered.
    void LoadScreens() {
        // mkdtemp writes the real name over the six X's, so it needs a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/bridgecommandsXXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/scenes");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the scene is loaded from it.
        std::ofstream(dir + "/scenes/BridgeScreens.json") << R"({ "name": "BridgeScreens", "roots": [
            { "name": "GameScene", "children": [ )" + Member("SceneA", "BridgeTestScene") + "," +
                                                               Member("SceneB", "BridgeTestScene") + R"( ] },
            { "name": "PopupWnd", "children": [ )" + Member("StorePopup", "BridgeTestPopup") + "," +
                                                               Member("ClearPopup", "BridgeTestPopup") + "," +
                                                               Member("FailPopup", "BridgeTestPopup") + R"( ] },
            { "name": "UIOverlay", "children": [] } ] })";
        // A file with a single root, Marker, whose presence in the world tells whether the file
        // was loaded.
        std::ofstream(dir + "/scenes/BridgeOther.json") << R"({ "name": "BridgeOther", "roots": [ { "name": "Marker" } ] })";
        engine::Resources::SetRoot(dir);
        ASSERT_TRUE(engine::SceneFiles::Load("BridgeScreens"));
        // The change takes 0.2 seconds; the ten frames that follow are a full second, enough to be
        // in SceneA before the test begins.
        Scene::TransitionName("Delay");
        Scene::SceneChangeTime(0.2f);
        Scene::ChangeTo("SceneA");
        Frames(10);
        ASSERT_EQ(Scene::CurrentScene()->name(), "SceneA");
    }

    // Runs the command as the pump would, on this (the main) thread.
    std::string Run(const std::string& body) {
        auto job = server->MakeJob(body);
        EXPECT_TRUE(job);
        if (!job) return "";
        job->Process();
        EXPECT_TRUE(job->IsComplete());
        return job->ReplyText();
    }
    // Opens the popups in the order given, three frames apart, so the last name ends up on top.
    void OpenPopups(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            ASSERT_TRUE(Scene::ShowPopup(name));
            Frames(3);
        }
    }
    // The name of the top popup, or an empty text when none is open.
    std::string Top() const { return Scene::CurrentPopup() ? Scene::CurrentPopup()->name() : ""; }

    engine::LogCapture log;
    Server* server = nullptr;
    std::string dir;
};

}  // namespace

// The reply comes before the work is done. The top popup closes within the command itself, the
// next one 0.3 seconds later, that is still open after two frames and closed after the third, and
// the requested popup opens only once the others are gone.
TEST_F(BridgeCommands, ChangeSceneAnswersFirstThenClosesPopupsThreeTenthsOfASecondApartAndOpensThePopup) {
    LoadScreens();
    OpenPopups({"StorePopup", "ClearPopup"});
    EXPECT_EQ(Run(Action("ChangeScene", R"({"scene":"FailPopup"})")), StringReply("0", ""));
    EXPECT_FALSE(Scene::IsPopupOpen("ClearPopup"));
    EXPECT_TRUE(Scene::IsPopupOpen("StorePopup"));
    Frames(2);
    EXPECT_TRUE(Scene::IsPopupOpen("StorePopup"));
    Frames(1);
    EXPECT_FALSE(Scene::IsPopupOpen("StorePopup"));
    EXPECT_FALSE(Scene::IsPopupOpen("FailPopup"));
    Frames(3);
    EXPECT_EQ(Top(), "FailPopup");
}

TEST_F(BridgeCommands, ChangeSceneToAGameSceneChangesItWithTheParam) {
    LoadScreens();
    // The same command serves popups and game scenes; the name decides which of the two is opened.
    EXPECT_EQ(Run(Action("ChangeScene", R"({"scene":"SceneB","param":{"isEdit":true}})")), StringReply("0", ""));
    Frames(10);
    EXPECT_EQ(Scene::CurrentScene()->name(), "SceneB");
}

// Texts that look like references, starting with "template:", "asset:" or "@", must reach the
// scene as the plain texts they are. Deep nesting must survive as well.
TEST_F(BridgeCommands, ChangeSceneHandsTheParamOnAsPlainValuesResolvingNoNames) {
    LoadScreens();
    std::string nested = "\"bottom\"";
    // Wraps the text from the inside out, so it ends up within 60 arrays.
    for (int i = 0; i < 60; ++i) nested = "[" + nested + "]";
    EXPECT_EQ(Run(Action("ChangeScene", R"({"scene":"SceneB","param":{"t":"template:Bubble","a":"asset:ZVSoundSettings","at":"@GameScene","deep":)" +
                                             nested + "}}")),
              StringReply("0", ""));
    Frames(10);
    ASSERT_EQ(Scene::CurrentScene()->name(), "SceneB");
    const engine::Value& param = bridge_game_test::Screen::lastParam;
    EXPECT_EQ(param["t"].AsString(), std::optional<std::string>("template:Bubble"));
    EXPECT_EQ(param["a"].AsString(), std::optional<std::string>("asset:ZVSoundSettings"));
    EXPECT_EQ(param["at"].AsString(), std::optional<std::string>("@GameScene"));
    const engine::Value* at = &param["deep"];
    int depth = 0;
    // Goes down through the first element of each array until something else turns up, which
    // should be the text after 60 steps.
    while (at->IsArray()) {
        at = &(*at)[0];
        ++depth;
    }
    EXPECT_EQ(depth, 60);
    EXPECT_EQ(at->AsString(), std::optional<std::string>("bottom"));
}

// Only the bare name of a known scene file is accepted. "scenes/BridgeOther" is refused although
// that file exists below the resource root, since a name may not carry a folder; a path out of the
// folder, an absolute path and an unknown name get the same answer.
TEST_F(BridgeCommands, ChangeSceneRefusesASceneFileThatIsNotOneOfOurs) {
    LoadScreens();
    for (const char* file : {"../BridgeOther", "/etc/passwd", "scenes/BridgeOther", "Missing"}) {
        std::string params = std::string(R"({"scene":"SceneB","sceneFile":")") + file + "\"}";
        EXPECT_EQ(Run(Action("ChangeScene", params)),
                  StringReply("13", std::string("ChangeScene: no scene file named '") + file + "'"));
    }
}

TEST_F(BridgeCommands, ChangeSceneToASceneFileShowsTheShippedLoadingFileInBetween) {
    LoadScreens();
    std::filesystem::copy_file(std::string(PELLOQUIN_RESOURCES) + "/scenes/Loading.json", dir + "/scenes/Loading.json");
    // The same screens under a second name, so that the active scene's name shows whether the next
    // file was really loaded.
    std::filesystem::copy_file(dir + "/scenes/BridgeScreens.json", dir + "/scenes/BridgeScreensNext.json");
    // Both files were added after SetRoot, so the resources have to be scanned again to know them.
    engine::Resources::Rescan();
    log.Clear();
    EXPECT_EQ(Run(Action("ChangeScene", R"({"scene":"SceneB","sceneFile":"BridgeScreensNext"})")), StringReply("0", ""));
    bool loadingShown = false;
    // The loading file is active only for part of the way, so the active scene is looked at after
    // every single frame, for at most 100 frames or ten seconds.
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        if (engine::World::Current()->activeScene() == "Loading") loadingShown = true;
    }
    EXPECT_TRUE(loadingShown) << "the loading file stands alone while the next file loads";
    EXPECT_FALSE(log.Contains("nextScene IsValid false"));
    ASSERT_NE(Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Scene::CurrentScene()->name(), "SceneB");
    EXPECT_EQ(engine::World::Current()->activeScene(), "BridgeScreensNext");
    EXPECT_TRUE(engine::World::Current()->RootsOfScene("Loading").empty()) << "and goes once it has";
}

// The reply names what remains, not what was closed: it is empty when no popup was open or the
// last one has just gone, and "StorePopup" when ClearPopup closes above it.
TEST_F(BridgeCommands, ClosePopupAnswersThePopupLeftOnTop) {
    LoadScreens();
    EXPECT_EQ(Run(Action("ClosePopup")), StringReply("0", ""));
    OpenPopups({"StorePopup"});
    EXPECT_EQ(Run(Action("ClosePopup")), StringReply("0", ""));
    // Gives the closed popup time to go before the same one is opened again.
    Frames(3);
    OpenPopups({"StorePopup", "ClearPopup"});
    EXPECT_EQ(Run(Action("ClosePopup")), StringReply("0", "StorePopup"));
}

// An unknown name fails in two places: the reply carries status 13, and the log gets the popup
// system's own line.
TEST_F(BridgeCommands, OpenPopupAnswersTheTopPopupAndFailsOnAnUnknownName) {
    LoadScreens();
    EXPECT_EQ(Run(Action("OpenPopup", R"({"popup":"StorePopup"})")), StringReply("0", "StorePopup"));
    EXPECT_EQ(Run(Action("OpenPopup", R"({"popup":"NoSuchPopup"})")),
              StringReply("13", "OpenPopup: no popup named 'NoSuchPopup'"));
    EXPECT_TRUE(log.Contains("'NoSuchPopup'_popup_not_found."));
}

// Unlike ChangeScene, this command answers status 0 even when it refuses the name; the refusal
// shows only in the log and in the missing Marker. The name may come under "name" or under
// "index".
TEST_F(BridgeCommands, LoadLevelLoadsOnlyOurSceneFilesByName) {
    LoadScreens();
    EXPECT_EQ(Run(Action("LoadLevel", R"({"name":"../scenes/BridgeOther"})")), StringReply("0", ""));
    EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr);
    EXPECT_TRUE(log.Contains("LoadLevel: no scene file named '../scenes/BridgeOther'"));
    EXPECT_EQ(Run(Action("LoadLevel", R"({"index":"BridgeOther"})")), StringReply("0", ""));
    EXPECT_NE(engine::GameObject::Find("Marker"), nullptr);
    // The bridge's own object has to outlive a level change, or no further command could be
    // served.
    EXPECT_NE(engine::GameObject::Find(Server::kObjectName), nullptr);
}

// The text is compared whole, so a new or renamed command has to be entered here. GetCommandList
// stands after GetSceneGraph, out of alphabetical order, and the last name too is followed by a
// comma and blank. The value is JSON inside a JSON text, hence the escaped quotes.
TEST_F(BridgeCommands, CommandListNamesTheThirtyCommandsInOrderEachFollowedByACommaAndBlank) {
    EXPECT_EQ(Run(Action("GetCommandList")),
              StringReply("0",
                          "{\\\"commands\\\":\\\"AdShow, CallAdManagerMethod, CallStatic, ChangeScene, ClearElementText, "
                          "ClickElement, ClosePopup, ComplexTapElement, ElementReflection, FindElement, GetAdConfig, "
                          "GetAllShopItems, GetElementAttribute, GetElementLocation, GetElementSize, GetElementText, "
                          "GetInterstitialZones, GetPlatformPerformance, GetProfile, GetSceneGraph, GetCommandList, "
                          "LoadLevel, OpenPopup, PageSource, SetElementText, SetTestDevice, TouchDownElement, "
                          "TouchLongClickElement, TouchMoveElement, TouchUpElement, \\\"}"));
}

// The first call runs on the default resource root, where the graph is found. LoadScreens then
// moves the root to a folder without it, and the answer becomes the text null with status 0, not
// an error.
TEST_F(BridgeCommands, SceneGraphIsCompactJsonOfTheResourceOrNullWithoutIt) {
    std::string reply = Run(Action("GetSceneGraph"));
    EXPECT_EQ(reply.rfind("{ \n  \"status\": \"0\", \n  \"value\": \""
                          "{\\\"uScenes\\\":[{\\\"name\\\":\\\"Play\\\",\\\"scenes\\\":[\\\"LevelScene\\\",",
                          0),
              0u)
        << reply;
    LoadScreens();
    EXPECT_EQ(Run(Action("GetSceneGraph")), StringReply("0", "null"));
}

// Rounding comes before grouping: 999.999 becomes 1,000.00 and so gains a comma it would not have
// had.
TEST_F(BridgeCommands, BootTimeHasTwoDecimalsAndGroupedThousands) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0.00"},           {1234.5, "1,234.50"},         {999.999, "1,000.00"},
                          {12.345, "12.35"},     {1234567.891, "1,234,567.89"}, {100, "100.00"}};
    for (const auto& c : cases) EXPECT_EQ(HCP::Requests::FormatBootTime(c.seconds), c.text) << c.seconds;
}

// A method that is registered but not on the allow list is answered as if its type did not exist,
// and its function is not run. Once allowed, a parameter of kind Other arrives as nullopt even
// though the request gave "b" for it.
TEST_F(BridgeCommands, CallStaticReachesOnlyTheAllowListAndPassesNoneForNonTextParameters) {
    std::vector<std::optional<std::string>> got;
    HCP::StaticCatalogue::Register({"BridgeTest", "Join",
                                    {HCP::StaticCatalogue::ParamKind::Text, HCP::StaticCatalogue::ParamKind::Other},
                                    [&](const std::vector<std::optional<std::string>>& a) {
                                        got = a;
                                        return std::optional<std::string>("joined");
                                    }});
    const std::string call = Action("CallStatic", R"({"class":"BridgeTest","method":"Join","p1":"a","p2":"b"})");
    EXPECT_EQ(Run(call), StringReply("13", "type not found : BridgeTest"));
    EXPECT_TRUE(got.empty());

    // Entries have the form Class.Method, so permission is given for one method and not for a
    // whole class.
    Server::Settings().callStaticAllowList = {"BridgeTest.Join"};
    EXPECT_EQ(Run(call), StringReply("0", "joined"));
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"a", std::nullopt}));
    EXPECT_EQ(Run(Action("CallStatic", R"({"class":"BridgeTest","method":"Drop"})")),
              StringReply("13", "method not found : Drop"));
    // The registered function holds a reference to the local variable got, so it must be removed
    // before this test returns.
    HCP::StaticCatalogue::Unregister("BridgeTest", "Join");
}

TEST_F(BridgeCommands, AdManagerMethodNeedsTheAdsFacadeAndAlwaysAnswersResultFalse) {
    // The facade is shared state, cleared here so that the first call meets a game without one.
    Zorvane::Context::AdManager = nullptr;
    const std::string banner = Action("CallAdManagerMethod", R"({"mname":"show_ad","p1":"banner","p2":"Play"})");
    EXPECT_EQ(Run(banner), StringReply("13", "CallAdManagerMethod: the game has no ads facade"));
    (new engine::GameObject("Ads"))->AddComponent<AdManager>();
    // The reply is the same for a banner, an interstitial, an unknown method and a video that does
    // play, so a caller can't read success from it; the test looks at the log and the ads service
    // instead.
    const std::string result = StringReply("0", "{\\\"result\\\":\\\"False\\\"}");
    EXPECT_EQ(Run(banner), result);
    EXPECT_EQ(Run(Action("CallAdManagerMethod", R"({"mname":"show_ad","p1":"interstitial","p2":"Play"})")), result);
    EXPECT_EQ(Run(Action("CallAdManagerMethod", R"({"mname":"reset"})")), result);
    EXPECT_TRUE(log.Contains("Unknown method name in AdManagerV4 : reset"));

    // A video that reports completion after 0.5 seconds; the ten frames below last one second,
    // long enough for the impression to be counted.
    auto video = std::make_unique<engine::StandInVideoAds>(engine::AdResult::Completed, 0.5f);
    // Taken before the pointer is moved away. The move leaves the object where it is, so the
    // reference holds until the service is cleared at the end of the test.
    const engine::StandInVideoAds& standIn = *video;
    engine::AdsService::SetCurrent(std::move(video));
    EXPECT_EQ(Run(Action("CallAdManagerMethod", R"({"mname":"show_ad","p1":"video","p2":"LevelClearBox"})")), result);
    EXPECT_EQ(standIn.shown(), std::vector<std::string>{"LevelClearBox"}) << "a video is shown for the zone";
    Frames(10);
    EXPECT_EQ(Zorvane::Context::AdManager->ImpressionCount(), 1) << "and counted once it has played";
    engine::AdsService::SetCurrent(nullptr);
}

// No catalogue is an error, while an empty catalogue is a normal answer with an empty list. The
// comma follows each name instead of separating them, so A and B give "A,B,".
TEST_F(BridgeCommands, GetAllShopItemsListsTheCatalogueNamesEachFollowedByAComma) {
    Zorvane::Context::Coffery = nullptr;
    EXPECT_EQ(Run(Action("GetAllShopItems")), StringReply("13", "GetAllShopItems: the game has no shop catalogue"));

    auto* catalogue = (new engine::GameObject("Catalogue"))->AddComponent<CofferyContext>();
    EXPECT_EQ(Run(Action("GetAllShopItems")), StringReply("0", "{\\\"items\\\":\\\"\\\"}")) << "an empty catalogue";
    Zorvane::ShopItem a, b;
    a.name = "A";
    b.name = "B";
    catalogue->shopItems = {a, b};
    EXPECT_EQ(Run(Action("GetAllShopItems")), StringReply("0", "{\\\"items\\\":\\\"A,B,\\\"}"));
    Zorvane::Wallet::current(nullptr);
}

// Runs without LoadScreens, since Module::Init needs the default resources and not the temporary
// folder. The names and their order are compared exactly.
TEST_F(BridgeCommands, GetAllShopItemsAnswersTheShippedCatalogue) {
    Zorvane::Module::Init();
    EXPECT_EQ(Run(Action("GetAllShopItems")),
              StringReply("0", "{\\\"items\\\":\\\"Remove Ads,1500 Coins,9000 Coins,20000 Coins,\\\"}"));
    Zorvane::Wallet::current(nullptr);
}

// These commands answer status 0 whatever they are given; an unknown ad type is told only by a
// line in the log.
TEST_F(BridgeCommands, FixedAnswersOfTheAdAndProfileStubs) {
    struct Case {
        std::string body, reply;
    };
    const Case cases[] = {
        {Action("GetAdConfig"), StringReply("0", "{}")},
        {Action("GetProfile"), StringReply("0", "{}")},
        {Action("GetInterstitialZones"), StringReply("0", "")},
        {Action("SetTestDevice", R"({"audienceNetwork":"x","admob":"y"})"), StringReply("0", "")},
        {Action("AdShow", R"({"adtype":"video"})"), StringReply("0", "")},
        {Action("AdShow", R"({"adtype":"popunder"})"), StringReply("0", "")},
        {Action("GetPlatformPerformance"), StringReply("0", "{\\\"boottime\\\":\\\"0.00\\\"}")},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.body), c.reply) << c.body;
    EXPECT_TRUE(log.Contains("Unknown adType: popunder"));
    // Set after the loop, because the 0.00 case above relies on the key being absent.
    engine::PlayerPrefs::SetFloat("boottime", 1234.5f);
    EXPECT_EQ(Run(Action("GetPlatformPerformance")), StringReply("0", "{\\\"boottime\\\":\\\"1,234.50\\\"}"));
}

// A missing elementId is read as an empty text and fails as a number. An id with the sticky prefix
// is looked up among the stickies instead, and the message names it without its component part.
TEST_F(BridgeCommands, ElementCommandsWithoutAnElementAnswerThirteenWithTheirReason) {
    for (const char* name : {"ClearElementText", "ClickElement", "ElementReflection", "GetElementAttribute",
                             "GetElementLocation", "GetElementSize", "GetElementText", "SetElementText",
                             "TouchDownElement", "TouchLongClickElement", "TouchMoveElement", "TouchUpElement"}) {
        EXPECT_EQ(Run(Action(name)), StringReply("13", "The element id '' is not a number")) << name;
        EXPECT_EQ(Run(Action(name, R"({"elementId":"HCP-nobody:Image"})")),
                  StringReply("13", "No element carries the sticky id HCP-nobody"))
            << name;
    }
    // With no selector the component part falls back to Transform, as it does for an empty id, and
    // the object name stays empty.
    EXPECT_EQ(Run(Action("FindElement")), StringReply("13", "Could not find <Transform> on <>"));
    EXPECT_EQ(Run(Action("ComplexTapElement")), StringReply("0", "")) << "a tap on the bridge's own object";
    EXPECT_EQ(Run(Action("PageSource")), StringReply("0", R"(<?xml version=\"1.0\" encoding=\"utf-16\"?><hierarchy />)"))
        << "no engine-UI widget on these screens";
}
