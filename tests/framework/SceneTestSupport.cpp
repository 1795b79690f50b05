/*
 * Builds the small game world that the scene and popup tests run in. SetUp writes scene files as
 * JSON into a temporary directory, points the resources at it and loads the main scene, whose
 * objects carry the handler types registered here. The handlers and a log listener write into one
 * shared trace in the order things happen, and the tests compare that trace with the expected
 * sequence. TearDown detaches the listener and the sender before it shuts the engine down and
 * deletes the directory.
 */
#include "SceneTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "services/Coffery.h"
#include "services/KELTAHelper.h"

using namespace engine;

// The strings are the type names used in the JSON below; a name that differs would not find its
// class when the scene is loaded.
ENGINE_REGISTER(scene_test::TestScene, engine::Behaviour, "SceneTestScene")
ENGINE_REGISTER(scene_test::TestPopup, engine::Behaviour, "SceneTestPopup")
ENGINE_REGISTER(scene_test::TestOverlay, engine::Behaviour, "SceneTestOverlay")
ENGINE_REGISTER(scene_test::TestAnimation, engine::Behaviour, "SceneTestAnimation")

namespace scene_test {

namespace {

// Shared by all handlers, the log listener and the tests, which is what puts messages and manager
// lines in one common order. It outlives a single test and therefore has to be cleared between
// tests.
Trace recorded;

// One member: its handler, a camera child "cam" and a curtain child "curtain" (lowered).
std::string MemberJson(const std::string& name, const std::string& handler, float depth,
                       const std::string& extraComponents = "") {
    // The text is pasted in without escaping, so names must not contain quotes. extraComponents
    // follows directly after the handler's object and must bring its own leading comma.
    return R"({ "name": ")" + name + R"(", "components": [ { "type": ")" + handler + "\" }" + extraComponents +
           R"( ], "children": [
                 { "name": "cam", "components": [ { "type": "Camera", "depth": )" +
           std::to_string(depth) + R"( } ] },
                 { "name": "curtain", "active": false, "components": [ { "type": "BoxCollider" } ] } ] })";
}

std::string RootJson(const std::string& name, const std::vector<std::string>& members) {
    std::string children;
    // A comma goes before each member except the first. An empty list gives an empty children
    // array, which the second scene uses for its overlay root.
    for (const auto& m : members) children += (children.empty() ? "" : ",") + m;
    return R"({ "name": ")" + name + R"(", "children": [ )" + children + " ] }";
}

std::string SceneJson(const std::string& name, const std::vector<std::string>& roots) {
    std::string list;
    for (const auto& r : roots) list += (list.empty() ? "" : ",") + r;
    return R"({ "name": ")" + name + R"(", "roots": [ )" + list + " ] }";
}

bool IsManagerLine(const std::string& m) {
    for (const char* prefix : {"===============", ">>>>>>>>>>>>>>>", "<<<<<<<<<<<<<<<", "Scene.Lock", "Scene.UnLock"})
        if (m.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

Trace& CurrentTrace() { return recorded; }

std::string Describe(const Value& v) {
    // Objects are tried first and print as their name, then strings as their bare text. Anything
    // else takes the general form, so 7 gives "7".
    if (auto* o = v.AsObjectOf<GameObject>()) return o->name();
    if (auto s = v.AsString()) return *s;
    return v.ToString();
}

void TestScene::Reflect(TypeBuilder<TestScene>& t) {
    // The strings are the names under which messages are sent to the handler. They must match the
    // sender letter for letter, or the method is not called and its line is absent from the trace.
    t.Message("DoDataExchange", &TestScene::DoDataExchange)
        .Message("OnEnterScene", &TestScene::OnEnterScene)
        .Message("OnDidEnterScene", &TestScene::OnDidEnterScene)
        .Message("OnWillLeaveScene", &TestScene::OnWillLeaveScene)
        .Message("OnLeaveScene", &TestScene::OnLeaveScene)
        .Message("OnEscape", &TestScene::OnEscape)
        .Message("Ping", &TestScene::Ping);
}

void TestPopup::Reflect(TypeBuilder<TestPopup>& t) {
    t.Message("DoDataExchange", &TestPopup::DoDataExchange)
        .Message("OnEnterPopup", &TestPopup::OnEnterPopup)
        .Message("OnDidEnterPopup", &TestPopup::OnDidEnterPopup)
        .Message("OnWillLeavePopup", &TestPopup::OnWillLeavePopup)
        .Message("OnLeavePopup", &TestPopup::OnLeavePopup)
        .Message("OnEscape", &TestPopup::OnEscape)
        .Message("Ping", &TestPopup::Ping);
}

void TestOverlay::Reflect(TypeBuilder<TestOverlay>& t) {
    t.Message("DoDataExchange", &TestOverlay::DoDataExchange)
        .Message("OnEnterUIOveray", &TestOverlay::OnEnterUIOveray)
        .Message("OnLeaveUIOveray", &TestOverlay::OnLeaveUIOveray)
        .Message("Ping", &TestOverlay::Ping);
}

Routine TestAnimation::CoShowAnimation() {
    Rec("show-anim");
    // Each yield waits for one frame. With showFrames at 3 the end line is recorded on the third
    // frame after the start; with 0 it would follow at once.
    for (int i = 0; i < showFrames; ++i) co_yield nullptr;
    Rec("show-anim-end");
}

Routine TestAnimation::CoHideAnimation() {
    Rec("hide-anim");
    // Works like the show: with hideFrames at 2 the end line comes on the second frame.
    for (int i = 0; i < hideFrames; ++i) co_yield nullptr;
    Rec("hide-anim-end");
}

void TestAnimation::Reflect(TypeBuilder<TestAnimation>& t) {
    // Makes both counts settable from the scene JSON, which is how AnimPopup gets its 3 and 2.
    t.Field("showFrames", &TestAnimation::showFrames).Field("hideFrames", &TestAnimation::hideFrames);
}

void SceneFixture::SetUp() {
    EngineTest::SetUp();
    recorded.clear();
    // mkdtemp replaces the six X characters in place, so it needs a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/scenetestXXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir + "/scenes");
    // Begins with a comma because it is appended to the component list in MemberJson.
    const std::string anim = R"(, { "type": "SceneTestAnimation", "showFrames": 3, "hideFrames": 2 })";
    // Four popups, of which only AnimPopup has an animation; the others open and close within a
    // single call.
    Write("scenes/SceneTestMain.json",
          SceneJson("SceneTestMain",
                    {RootJson("GameScene", {MemberJson("SceneA", "SceneTestScene", 0),
                                            MemberJson("SceneB", "SceneTestScene", 1.5f)}),
                     RootJson("PopupWnd", {MemberJson("StorePopup", "SceneTestPopup", 0),
                                           MemberJson("ClearPopup", "SceneTestPopup", 0),
                                           MemberJson("FailPopup", "SceneTestPopup", 0),
                                           MemberJson("AnimPopup", "SceneTestPopup", 0, anim)}),
                     RootJson("UIOverlay", {MemberJson("SettingOverlay", "SceneTestOverlay", 2)})}));
    // StorePopup exists in this scene too, so after a change of scene file the same name stands
    // for another object.
    Write("scenes/SceneTestSecond.json",
          SceneJson("SceneTestSecond", {RootJson("GameScene", {MemberJson("SceneC", "SceneTestScene", 0)}),
                                        RootJson("PopupWnd", {MemberJson("StorePopup", "SceneTestPopup", 0)}),
                                        RootJson("UIOverlay", {})}));
    Write("scenes/SceneTestLoading.json", R"({ "name": "SceneTestLoading", "roots": [ { "name": "LoadingBar" } ] })");
    // Has to come before the load below, which looks for the scene file under this directory.
    Resources::SetRoot(dir);

    logListener = Log::AddListener([](const std::string& m, const std::string&, LogType type) {
        // Lets only the manager's own progress lines into the trace. Other messages would break
        // the exact comparisons in the tests.
        if (type == LogType::Info && IsManagerLine(m)) recorded.push_back(m);
    });
    // The lambda refers to this fixture, so TearDown must remove it before the fixture goes away.
    KELTAHelper::SetSender([this](const std::string& q) { queries.push_back(q); });
    // Stored preferences can survive an earlier run, so the key is removed for a known start.
    PlayerPrefs::DeleteKey("boottime");
    Zorvane::Store::Coffery::Reset();

    ASSERT_TRUE(SceneFiles::Load("SceneTestMain"));
    // Fixes the transition and its duration, so that scene changes take the same number of frames
    // in every test.
    Scene::TransitionName("Delay");
    Scene::SceneChangeTime(0.6f);
}

void SceneFixture::TearDown() {
    // The listener and the sender go first, so nothing that happens during the shutdown can reach
    // them.
    Log::RemoveListener(logListener);
    KELTAHelper::SetSender(nullptr);
    EngineTest::TearDown();
    Resources::SetRoot("");
    std::filesystem::remove_all(dir);
    // Cleared at the end because handlers may still record while the engine is being shut down.
    recorded.clear();
}

void SceneFixture::Write(const std::string& rel, const std::string& text) const {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything loads it. The directory must exist already, since the stream does not create it.
    std::ofstream(dir + "/" + rel) << text;
}

void SceneFixture::EnterFirstScene() {
    Scene::ChangeTo("SceneA");
    FinishChange();
    // Drops what entering the scene recorded, so a test sees only its own actions.
    recorded.clear();
}

void SceneFixture::PressBack() {
    // The key is held for one frame and released for one, so a following press counts as a new
    // one. A press therefore costs two frames.
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    Frames(1);
}

GameObject* SceneFixture::Member(const std::string& name) const {
    // Inactive objects are included because closed popups and overlays are looked up as well.
    // Objects already being destroyed are skipped, so an old StorePopup is not returned in place
    // of the new one.
    for (auto* g : World::Current()->AllObjects(true))
        if (g->name() == name && !g->IsDestroying()) return g;
    return nullptr;
}

bool SceneFixture::CurtainUp(const std::string& member) const {
    GameObject* m = Member(member);
    // A missing member also gives false. The curtain's own flag counts, so the answer does not
    // depend on whether the member itself is active.
    return m && m->transform()->Find("curtain")->gameObject()->activeSelf();
}

float SceneFixture::CameraDepth(const std::string& member) const {
    // The member must exist and have its "cam" child; unlike CurtainUp, this has no answer for a
    // missing one.
    return Member(member)->transform()->Find("cam")->gameObject()->GetComponent<Camera>()->depth;
}

std::string PopupTemplate(const std::string& name, const std::string& anim) {
    // Here anim is pasted in after a comma that is already there, so it must be a complete
    // component object without a leading comma, the reverse of extraComponents in MemberJson. The
    // "cam" and "curtain" children carry the same names as in the scene members, so CameraDepth
    // and CurtainUp work on such a popup too.
    return R"({ "name": ")" + name + R"(", "transform": { "position": [100, 0, 0] },
      "components": [ { "type": "SceneTestPopup" }, )" + anim + R"( ],
      "children": [
        { "name": "cam", "transform": { "position": [0, 0, -10] },
          "components": [ { "type": "Camera", "orthographicSize": 5, "clearFlags": "Depth" } ] },
        { "name": "curtain", "active": false, "components": [ { "type": "BoxCollider" } ] },
        { "name": "bg", "transform": { "position": [0, 0, 1], "scale": [12, 12, 1] },
          "components": [ { "type": "SpriteRenderer", "sprite": "white", "color": [0, 0, 0, 0.5] } ] },
        { "name": "content", "transform": { "position": [0, 0.5, 0] },
          "children": [ { "name": "panel", "transform": { "scale": [4, 3, 1] },
            "components": [ { "type": "SpriteRenderer", "sprite": "white", "color": [0.2, 0.8, 0.3, 1] } ] } ] } ] })";
}

}  // namespace scene_test
