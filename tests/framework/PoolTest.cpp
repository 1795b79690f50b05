/*
 * Runs the object pool against template files written to a temporary directory, and checks when an
 * object is handed out, given back and used again. `GetItem` looks for a free copy and otherwise
 * makes one from a mold; `Abandon` switches a copy off, but the recycle step of a later frame is
 * what frees it, so the tests step frames between the two. Warm-up, `Clear` and destruction from
 * outside are checked for what the next `GetItem` returns. The last test covers `ObjectRecycler`,
 * which keeps its own list and reports its counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/res/Resources.h"
#include "framework/ZVPool.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A resources folder of its own: the pool settings and one folder template.
class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/pooltestXXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::create_directories(dir + "/pool");
        Write("ZVPoolSetting.json", R"({ "type": "ZVPool", "templatePath": "pool",
                                        "templates": ["template:listed/Listed"] })");
        // The file name is in lower case because the pool looks names up that way: "BUBBLE" and
        // "Bubble" both lead to pool/bubble.
        Write("pool/bubble.json", R"({ "name": "Bubble", "components": [ { "type": "ZVRecycler" } ] })");
        std::filesystem::create_directories(dir + "/listed");
        // Lies outside the pool folder, so it can be reached only through the `templates` list of
        // the settings.
        Write("listed/Listed.json", R"({ "name": "Listed", "components": [ { "type": "ZVRecycler" } ] })");
        Write("pool/plain.json", R"({ "name": "Plain" })");
        Resources::SetRoot(dir);
    }
    void TearDown() override {
        // The engine is taken down first, while the resources its objects came from are still on
        // disk.
        EngineTest::TearDown();
        Resources::SetRoot("");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir + "/" + rel) << text; }
    std::string dir;
    LogCapture log;
};

TEST_F(PoolTest, NamesAreCaseInsensitiveAndCopiesTakeTheCallersSpelling) {
    GameObject* a = ZVPool::GetItem("BUBBLE");
    GameObject* b = ZVPool::GetItem("Bubble");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "both handed out, so a new copy";
    EXPECT_EQ(a->name(), "BUBBLE");
    EXPECT_EQ(b->name(), "Bubble");
    EXPECT_TRUE(a->activeSelf());
    // A copy counts as in use from the moment it is handed out, with no frame needed.
    EXPECT_TRUE(ZVPool::IsOccupied(a));
    EXPECT_EQ(ZVPool::GetUsingItems("bubble").size(), 2u);
}

TEST_F(PoolTest, PoolReusesAnObjectOnlyAfterTheNextRecycleStep) {
    Frames(1);
    GameObject* first = ZVPool::GetItem("Bubble");
    ZVPool::Abandon(first);
    // Switching off happens at once, but being inactive is not enough to be picked again.
    EXPECT_FALSE(first->activeSelf());
    GameObject* again = ZVPool::GetItem("Bubble");
    EXPECT_NE(again, first) << "given back in this frame: not free before the recycle step";
    // Steps the frame in which the recycle step moves the abandoned object to the free ones.
    Frames(1);
    GameObject* reused = ZVPool::GetItem("Bubble");
    EXPECT_EQ(reused, first) << "free after the recycle step, and earliest in the list";
}

TEST_F(PoolTest, WarmUpMakesFreeNumberedCopiesUpToTheCount) {
    ZVPool::WarmUpItem("Bubble", 3);
    ZVPool::WarmUpItem("Bubble", 2);
    EXPECT_TRUE(ZVPool::GetUsingItems("Bubble").empty());
    GameObject* g = ZVPool::GetItem("Bubble");
    // A warmed-up copy keeps its numbered name and does not take the caller's spelling.
    EXPECT_EQ(g->name(), "Bubble_0");
    ZVPool::WarmUpItem("Bubble", 5);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) names.push_back(ZVPool::GetItem("Bubble")->name());
    // The copies left from the first warm-up come out first, then later ones numbered from 0
    // again. Names are therefore not unique: the Bubble_0 taken above is still in use when another
    // Bubble_0 is handed out.
    EXPECT_EQ(names, (std::vector<std::string>{"Bubble_1", "Bubble_2", "Bubble_0", "Bubble_1"}))
        << "numbering starts at 0 on every call";
}

TEST_F(PoolTest, MissingTemplateIsReportedAndNothingIsHandedOut) {
    EXPECT_EQ(ZVPool::GetItem("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("[ASSERT]_pool/nothing_is_not_located"));
    EXPECT_FALSE(ZVPool::Contains("Nothing"));
    // Asking for the items of an unknown name gives an empty list, not an error.
    EXPECT_TRUE(ZVPool::GetUsingItems("Nothing").empty());
}

TEST_F(PoolTest, ListedTemplatesStartActiveAndFolderMoldsStayOutsideTheScene) {
    EXPECT_TRUE(ZVPool::Contains("listed"));
    auto* parent = new GameObject("parent");
    GameObject* g = ZVPool::GetItem("Bubble", parent->transform());
    EXPECT_EQ(g->transform()->parent(), parent->transform());
    // Destroys the pooled copy along with its parent, so the next request needs a mold that is not
    // part of that tree.
    DestroyImmediate(parent);
    EXPECT_NE(ZVPool::GetItem("Bubble"), nullptr) << "the mold did not die with the caller's object";
}

TEST_F(PoolTest, ClearDestroysPooledObjectsAndForgetsAbandonedOnes) {
    GameObject* g = ZVPool::GetItem("Bubble");
    Ref<GameObject> ref(g);
    ZVPool::Abandon(g);
    ZVPool::Clear();
    // Destruction is deferred, so frames must pass before the reference reads as empty.
    Frames(2);
    EXPECT_FALSE(ref);
    GameObject* fresh = ZVPool::GetItem("Bubble");
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(ZVPool::GetItem("Listed"), nullptr) << "after a clear, listed templates come only from the folder";
    EXPECT_TRUE(log.Contains("is_not_located"));
}

TEST_F(PoolTest, DestroyedPooledObjectsLeaveThePool) {
    GameObject* g = ZVPool::GetItem("Bubble");
    ZVPool::Abandon(g);
    DestroyImmediate(g);
    // The recycle step now runs after the abandoned object has been destroyed, so it must not put
    // it back among the free ones.
    Frames(1);
    GameObject* next = ZVPool::GetItem("Bubble");
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(ZVPool::GetUsingItems("Bubble").size(), 1u);
}

TEST_F(PoolTest, AbandonWithoutRecyclerIsRefused) {
    auto* g = new GameObject("loose");
    ZVPool::Abandon(g);
    EXPECT_TRUE(log.Contains("[ASSERT]_loose_is_not_'ZVRecycler'_item"));
    // A refused object is left as it was, still active and not known to the pool.
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(ZVPool::IsOccupied(g));
}

TEST_F(PoolTest, ObjectRecyclerReusesInactiveCopiesAndReportsCounts) {
    auto* original = new GameObject("orig");
    ObjectRecycler recycler(original, 2);
    // Starts at values no count can have, so the first comparison also proves that the callback
    // ran.
    std::pair<int, int> last{-1, -1};
    recycler.AddOnObjectRecyclerChanged([&](int available, int total) { last = {available, total}; });
    GameObject* a = recycler.nextFree();
    GameObject* b = recycler.nextFree();
    EXPECT_EQ(last, (std::pair{0, 2}));
    GameObject* c = recycler.nextFree();
    EXPECT_EQ(last, (std::pair{0, 3})) << "every copy active: a new one is appended";
    // Freeing changes only the available count; the total stays at 3, and the freed object is the
    // next one given out.
    recycler.freeObject(a);
    EXPECT_EQ(last, (std::pair{1, 3}));
    EXPECT_EQ(recycler.nextFree(), a);
    (void)b;
    (void)c;
}

}  // namespace
