/*
 * Checks the life of objects and behaviours: the order of callbacks, activation, destruction,
 * cloning, messages, lookup, transforms under parents, and building trees from JSON. The Probe
 * behaviour writes its callbacks into a trace that the fixture lends it through a global pointer,
 * and most tests compare that trace or follow handles to the objects. Objects made with new are
 * taken over by the world, so tests do not delete them. Tests clear the trace after their setup,
 * since AddComponent on an active object already runs Awake and OnEnable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Points at the running test's trace, and is null between tests so that a late callback writes
// nowhere.
std::vector<std::string>* gTrace = nullptr;

// Records its callbacks as "label.Callback". Labels tell several probes apart in one trace and,
// after cloning or loading, show whether the fields were set before the callback ran.
class Probe : public Behaviour {
public:
    std::string label = "p";
    int count = 0;
    // One reference to an object and one to a component, so that cloning and loading are tested
    // for both kinds.
    Ref<GameObject> target;
    Ref<Probe> peer;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The text of the value goes into the trace: the number 5 reads as 5, while a string keeps its
    // quotes.
    void Ping(const Value& v) { Note("Ping:" + v.ToString()); }
    void Note(const std::string& what) {
        if (gTrace) gTrace->push_back(label + "." + what);
    }
    // The names given here are those used by the scene JSON and by SendMessage. The tests for
    // cloning and loading rely on these four fields being listed; a new field they should cover
    // has to be added too.
    static void Reflect(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label).Field("count", &Probe::count).Field("target", &Probe::target);
        t.Field("peer", &Probe::peer).Message("Ping", &Probe::Ping);
    }
};
// The last argument is the type name that scene files give under "type".
ENGINE_REGISTER(Probe, Behaviour, "Probe")

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base class is up, so the trace holds only what the test itself causes.
        gTrace = &trace;
    }
    void TearDown() override {
        // The base class goes first: probes that are torn down with the engine may still report,
        // and need the trace until then.
        EngineTest::TearDown();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;

    // root > middle > leaf, and a second root.
    struct Chain {
        GameObject *root, *middle, *leaf, *other;
    };
    static Chain MakeChain() {
        // The false passed to SetParent keeps the local placement as it is; without it the world
        // placement is kept and the local one changes to suit.
        Chain c{new GameObject("root"), new GameObject("middle"), new GameObject("leaf"), new GameObject("other")};
        c.middle->transform()->SetParent(c.root->transform(), false);
        c.leaf->transform()->SetParent(c.middle->transform(), false);
        return c;
    }
};

TEST_F(LifecycleTest, CallbacksFollowTheFrameOrder) {
    auto* p = (new GameObject("a"))->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent, before any frame, while Start waits for the
    // first one.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    trace.clear();
    Frames(1);
    // The first fixed step comes before Start, so it skips the new behaviour.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    // Disabling reports at once, without a frame. The frame after it then brings no callback at
    // all.
    p->SetEnabled(false);
    EXPECT_EQ(trace.back(), "p.OnDisable");
    trace.clear();
    Frames(1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* g = new GameObject("a");
    // Switched off before the component is added; the other way round Awake would already have
    // run.
    g->SetActive(false);
    auto* p = g->AddComponent<Probe>();
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_TRUE(trace.empty());
    g->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g->SetActive(false);
    EXPECT_EQ(trace.back(), "p.OnDisable");
    // Having been awake outlasts the deactivation.
    EXPECT_TRUE(p->awoken());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* g = new GameObject("a");
    g->AddComponent<Probe>();
    // A Ref turns false when its object is destroyed, so it can be asked afterwards, when the raw
    // pointer must no longer be touched.
    Ref<GameObject> ref(g);
    Frames(1);
    trace.clear();
    // Only marks the object. It goes at the end of the next frame, with OnDestroy as its last
    // callback.
    Destroy(g);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "p.OnDestroy");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndClearsEveryHandle) {
    auto* parent = new GameObject("parent");
    auto* child = new GameObject("child");
    child->transform()->SetParent(parent->transform());
    Ref<Probe> probe(child->AddComponent<Probe>());
    Ref<GameObject> childRef(child);
    // Takes effect within the call, so no frame is run before the handles are checked. Both the
    // child and the component on it go with the parent.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(world().Roots().empty());
}

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsSurviveUnload) {
    auto* kept = new GameObject("kept");
    DontDestroyOnLoad(kept);
    // Held through a Ref because the object is expected to die here. The kept object can be
    // compared by raw pointer, as it survives.
    Ref<GameObject> gone(new GameObject("gone"));
    world().UnloadAllScenes();
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_FALSE(gone);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    auto* outside = new GameObject("outside");
    auto* root = new GameObject("root");
    auto* child = new GameObject("child");
    child->transform()->SetParent(root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* rp = root->AddComponent<Probe>();
    auto* cp = child->AddComponent<Probe>();
    rp->label = "r";
    rp->count = 7;
    // The tree holds references inwards, to an object and to a component, and one outwards. The
    // first two have to lead to the clone's own child, or changing the clone would reach into the
    // original.
    rp->target = child;
    rp->peer = cp;
    cp->label = "c";
    cp->target = outside;
    // Drops the originals' Awake and OnEnable, so the trace checked at the end belongs to the
    // clone.
    trace.clear();
    GameObject* clone = Instantiate(root);
    ASSERT_NE(clone, nullptr);
    auto* crp = clone->GetComponent<Probe>();
    // Children keep their plain names in a clone; "(Clone)" is added to the root alone.
    GameObject* cchild = clone->transform()->Find("child")->gameObject();
    EXPECT_EQ(crp->count, 7);
    EXPECT_EQ(crp->target.get(), cchild) << "reference inside the tree points into the clone";
    EXPECT_EQ(crp->peer.get(), cchild->GetComponent<Probe>());
    EXPECT_EQ(cchild->GetComponent<Probe>()->target.get(), outside) << "reference outside stays";
    EXPECT_EQ(cchild->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(clone->name(), "root(Clone)");
    // Awake runs once the clone's fields are set.
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, SendMessageReachesActiveReceiversAndReportsMissingOnes) {
    LogCapture log;
    auto* g = new GameObject("a");
    g->AddComponent<Probe>();
    // The result tells whether some receiver took the message.
    EXPECT_TRUE(g->SendMessage("Ping", 5));
    EXPECT_EQ(trace.back(), "p.Ping:5");
    // The last argument says whether a missing receiver is an error: with false the call just
    // returns false, while the default also logs.
    EXPECT_FALSE(g->SendMessage("Nobody", {}, false));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(g->SendMessage("Nobody"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // An inactive object counts as having no receiver, even though its probe knows the message.
    g->SetActive(false);
    trace.clear();
    EXPECT_FALSE(g->SendMessage("Ping", 1, false));
    EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, BroadcastReachesActiveDescendants) {
    auto* root = new GameObject("root");
    root->AddComponent<Probe>()->label = "r";
    // The children differ only in their active state, so the trace shows by name which of them was
    // reached.
    for (auto [name, active] : {std::pair{"on", true}, std::pair{"off", false}}) {
        auto* c = new GameObject(name);
        c->transform()->SetParent(root->transform());
        c->AddComponent<Probe>()->label = name;
        c->SetActive(active);
    }
    trace.clear();
    root->BroadcastMessage("Ping", "x");
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Ping:\"x\"", "on.Ping:\"x\""}));
}

TEST_F(LifecycleTest, FindByNamePathAndType) {
    auto* root = new GameObject("GameScene");
    auto* screen = new GameObject("PlayScene");
    screen->transform()->SetParent(root->transform());
    screen->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("PlayScene"), screen);
    // A slash walks down from parent to child. The last part has to exist as well, as the next
    // check shows.
    EXPECT_EQ(GameObject::Find("GameScene/PlayScene"), screen);
    EXPECT_EQ(GameObject::Find("GameScene/Nope"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), screen->GetComponent<Probe>());
    // Lookup by name and by type passes over inactive objects, unless the type search is called
    // with true.
    screen->SetActive(false);
    EXPECT_EQ(GameObject::Find("PlayScene"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), screen->GetComponent<Probe>());
}

TEST_F(LifecycleTest, WorldTransformsFollowTheParent) {
    auto* parent = new GameObject("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = new GameObject("c");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 p = child->transform()->position();
    // Scale comes first, then rotation, then position: (1,0) becomes (2,0), a quarter turn makes
    // it (0,2), and the parent at x 10 gives (10,2).
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child->transform()->SetParent(nullptr);  // world position stays
    p = child->transform()->position();
    EXPECT_NEAR(p.y, 2, 1e-4);
}

TEST_F(LifecycleTest, CachedWorldPlacementsFollowEveryChangeAboveThem) {
    // A chain root > middle > leaf, each step one unit along x; every read is of the leaf.
    const Chain chain = MakeChain();
    GameObject *root = chain.root, *middle = chain.middle, *leaf = chain.leaf, *other = chain.other;
    for (auto* g : {middle, leaf}) g->transform()->SetLocalPosition({1, 0, 0});
    other->transform()->SetLocalPosition({0, 5, 0});
    // A change and where the leaf must be after it. The changes add up, so the order of the rows
    // matters.
    struct Step {
        const char* label;
        std::function<void()> change;
        Vector3 leafAt;
    };
    // With the root at 30 and the middle one unit on at 31, a middle scale of 3 puts the leaf at
    // 34. The quarter turn swings that offset of 4 from x to y, giving (30,4). Under the other
    // root at (0,5) the middle keeps its local values, so the leaf lands at 1 + 3 = 4 along x, at
    // (4,5). From then on the old root has no say.
    const Step steps[] = {
        {"as built", [] {}, {2, 0, 0}},
        {"the root moved", [&] { root->transform()->SetLocalPosition({10, 0, 0}); }, {12, 0, 0}},
        {"the root moved twice, the middle read between",
         [&] {
             root->transform()->SetLocalPosition({20, 0, 0});
             (void)middle->transform()->position();
             // The second move has to reach the leaf even though the middle, but not the leaf, was
             // read after the first.
             root->transform()->SetLocalPosition({30, 0, 0});
         },
         {32, 0, 0}},
        {"the middle scaled", [&] { middle->transform()->SetLocalScale({3, 1, 1}); }, {34, 0, 0}},
        {"the root turned a quarter", [&] { root->transform()->SetLocalEulerAngles({0, 0, 90}); }, {30, 4, 0}},
        {"the middle moved under another parent",
         [&] { middle->transform()->SetParent(other->transform(), false); },
         {4, 5, 0}},
        {"the old parent moved", [&] { root->transform()->SetLocalPosition({0, 0, 0}); }, {4, 5, 0}},
        {"the new parent moved", [&] { other->transform()->SetLocalPosition({0, 6, 0}); }, {4, 6, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        const Vector3 at = leaf->transform()->position();
        EXPECT_NEAR(at.x, step.leafAt.x, 1e-4) << step.label;
        EXPECT_NEAR(at.y, step.leafAt.y, 1e-4) << step.label;
        // The leaf's own world position is the origin in its local space, whatever the parents do,
        // so a stale inverse shows up as an offset.
        const Vector3 back = leaf->transform()->InverseTransformPoint(at);
        EXPECT_NEAR(back.x, 0, 1e-4) << step.label << ": the inverse follows too";
        EXPECT_NEAR(back.y, 0, 1e-4) << step.label;
    }
}

TEST_F(LifecycleTest, KeptActiveStatesFollowEveryChangeAboveThem) {
    // The leaf (and its collider) is read after each step.
    const Chain chain = MakeChain();
    GameObject *root = chain.root, *middle = chain.middle, *leaf = chain.leaf, *other = chain.other;
    auto* collider = leaf->AddComponent<BoxCollider>();
    // A change and whether the leaf counts as active after it. As with the placements, the rows
    // build on one another.
    struct Step {
        const char* label;
        std::function<void()> change;
        bool leafActive;
    };
    // The leaf is active only if it and all objects above it are switched on. So turning the root
    // back on is not enough while the middle is off, and switching off the other root changes
    // nothing until the middle hangs under it.
    const Step steps[] = {
        {"as built", [] {}, true},
        {"the root switched off", [&] { root->SetActive(false); }, false},
        {"the middle switched off too", [&] { middle->SetActive(false); }, false},
        {"the root switched on, the middle still off", [&] { root->SetActive(true); }, false},
        {"the middle switched on", [&] { middle->SetActive(true); }, true},
        {"the other root switched off", [&] { other->SetActive(false); }, true},
        {"the middle moved under it", [&] { middle->transform()->SetParent(other->transform(), false); }, false},
        {"the leaf moved back under the root", [&] { leaf->transform()->SetParent(root->transform(), false); }, true},
        {"the leaf moved under the switched-off root after it was read twice",
         [&] {
             (void)leaf->activeInHierarchy();
             (void)leaf->activeInHierarchy();
             // Reading the state beforehand gives a kept answer the chance to go stale; the move
             // must still switch the leaf off.
             leaf->transform()->SetParent(other->transform(), false);
         },
         false},
        {"the leaf back under the middle, the middle made a root",
         [&] {
             leaf->transform()->SetParent(middle->transform(), false);
             // After the first move the leaf is still under the switched-off root, through the
             // middle. Making the middle a root cuts that tie, and both are switched on
             // themselves.
             middle->transform()->SetParent(nullptr, false);
         },
         true},
        {"the leaf itself switched off", [&] { leaf->SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.label;
        // The collider has to follow changes made far above its own object, without being touched
        // itself.
        EXPECT_EQ(collider->IsLive(), step.leafActive) << step.label << ": the collider follows";
    }
}

TEST_F(LifecycleTest, SceneLoaderResolvesReferencesAndReportsUnknowns) {
    // "@child" names an object and "@child:Probe" a component on it. Both point forward, to a
    // child listed after the component that refers to it and inactive besides. Keys named "//" are
    // notes and must not be reported as unknown.
    auto j = nlohmann::json::parse(R"({
      "name": "root", "//": "a note for the reader",
      "components": [ { "type": "Probe", "//": "so is this", "label": "r", "target": "@child", "peer": "@child:Probe" } ],
      "children": [ { "name": "child", "active": false, "components": [ { "type": "Probe", "label": "c" } ] } ] })");
    std::vector<std::string> errors;
    GameObject* g = SceneLoader::BuildTemplate(j, &world(), "test", errors);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(errors.empty());
    auto* p = g->GetComponent<Probe>();
    EXPECT_EQ(p->target->name(), "child");
    EXPECT_EQ(p->peer->label, "c");
    EXPECT_FALSE(p->target->activeSelf());

    // Four mistakes in one object: an unknown type, an unknown field, a reference to nothing and
    // text where a number belongs. The loader has to go on after each to report them all.
    auto bad = nlohmann::json::parse(R"({ "name": "x", "components": [
        { "type": "Nope" }, { "type": "Probe", "colour": 1, "target": "@missing", "count": "seven" } ] })");
    errors.clear();
    SceneLoader::BuildTemplate(bad, &world(), "bad.json", errors);
    // Stops here if the count is off, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("unknown component type 'Nope'"), std::string::npos) << errors[0];
    std::string all;
    // Joined into one text, so the remaining messages may come in any order.
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("bad.json: x: unknown field 'colour'"), std::string::npos) << all;
    EXPECT_NE(all.find("unresolved reference '@missing'"), std::string::npos) << all;
    EXPECT_NE(all.find("'count'"), std::string::npos) << all;
}

TEST_F(LifecycleTest, SceneIncludesBuildAnotherFileInPlaceWithItsOwnReferences) {
    namespace fs = std::filesystem;
    const std::string oldRoot = Resources::Root();
    // The process id keeps test runs that go on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("include-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "screens");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the loader reads it. "@label" is looked up within this file's own tree, and "@."
    // stands for the object that carries the component.
    std::ofstream(dir / "screens" / "Panel.json") << R"({ "name": "Panel",
        "components": [ { "type": "Probe", "label": "panel", "target": "@label", "peer": "@.:Probe" } ],
        "children": [ { "name": "label" } ] })";
    Resources::SetRoot(dir.string());
    // Includes are named relative to the resource root and without ".json". The first one
    // overrides the panel's active state, the second names no file, and the third has a key that
    // includes do not know.
    auto scene = nlohmann::json::parse(R"({ "name": "S", "roots": [ { "name": "Screens", "children": [
        { "include": "screens/Panel", "active": false }, { "include": "screens/Missing" },
        { "include": "screens/Panel", "colour": 2 } ] } ] })");
    std::vector<std::string> errors;
    auto roots = SceneLoader::BuildScene(scene, &world(), "S.json", errors);
    // Root and directory are put back before the first ASSERT, which leaves the test on failure
    // and would skip the cleanup.
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);

    ASSERT_EQ(roots.size(), 1u);
    Transform* screens = roots[0]->transform();
    // Two of three: the missing include adds no child, while the one with the unknown key is
    // reported but still built.
    ASSERT_EQ(screens->childCount(), 2);
    GameObject* panel = screens->GetChild(0)->gameObject();
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_FALSE(panel->activeSelf());
    auto* p = panel->GetComponent<Probe>();
    // Both panels hold a child named "label"; the first panel's reference has to lead to its own.
    EXPECT_EQ(p->target.get(), panel->transform()->Find("label")->gameObject());
    EXPECT_EQ(p->peer.get(), p);
    std::string all;
    for (auto& e : errors) all += e + "\n";
    ASSERT_EQ(errors.size(), 2u) << all;
    EXPECT_NE(all.find("missing include 'screens/Missing'"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown key 'colour' of an include"), std::string::npos) << all;
}

}  // namespace
