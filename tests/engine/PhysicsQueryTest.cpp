/*
 * Checks ray casts against boxes and circle overlaps against boxes and circles: which colliders
 * are found, in what order and with what hit data. Each test builds objects with the helpers and
 * queries at once, without running a frame, so the queries have to reflect transforms, enabled
 * flags and pending destruction as they stand at the call. Rays start at z -10 and run along +z,
 * which makes an expected distance the front face's z plus 10. Table-driven tests that rebuild
 * their scene clear the world before each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Returns the collider rather than the object, since the tests go on to change the collider and
// can reach the object through it.
BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged") {
    auto* g = new GameObject(name);
    g->SetTag(tag);
    g->transform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

CircleCollider* MakeCircle(const std::string& name, Vector3 position, float radius) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition(position);
    auto* circle = g->AddComponent<CircleCollider>();
    circle->SetRadius(radius);
    return circle;
}

// A camera-like ray from in front of the board straight into it.
Ray IntoTheBoard(float x, float y) { return {{x, y, -10}, {0, 0, 1}}; }

// Keeps the order of the hits, so comparing names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->gameObject()->name());
    return out;
}

using PhysicsQueryTest = testing_support::EngineTest;

TEST_F(PhysicsQueryTest, RaycastAllReturnsEveryHitNearestFirstWithObjectTagPointAndDistance) {
    // Created before the nearer curtain, so the expected order can only come from sorting by
    // distance.
    MakeBox("board", {0, 0, 0}, {10, 10, 0}, "_PlayTouchArea");  // flat, as 2D scenes make them
    MakeBox("curtain", {0, 0, -2}, {20, 20, 1});
    MakeBox("back", {0, 0, 5}, {20, 20, 2});
    MakeBox("aside", {30, 0, 0}, {1, 1, 1});

    auto hits = Physics::RaycastAll(IntoTheBoard(1, 2));
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"curtain", "board", "back"}));
    // The curtain is 1 thick around z -2, so its front face is at -2.5 and the distance is 7.5.
    // The flat board is hit at 10, and the back box, 2 thick around z 5, at 14.
    EXPECT_FLOAT_EQ(hits[0].distance, 7.5f);
    EXPECT_EQ(hits[0].point, (Vector3{1, 2, -2.5f}));
    EXPECT_EQ(hits[1].tag, "_PlayTouchArea");
    EXPECT_FLOAT_EQ(hits[1].distance, 10);
    EXPECT_EQ(hits[1].collider, hits[1].gameObject->GetComponent<BoxCollider>());
    EXPECT_EQ(hits[1].transform(), hits[1].gameObject->transform());
    EXPECT_FLOAT_EQ(hits[2].distance, 14);

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(IntoTheBoard(1, 2), nearest));
    EXPECT_EQ(nearest.gameObject->name(), "curtain");
    EXPECT_EQ(Names(Physics::RaycastAll(IntoTheBoard(1, 2), 10)), (std::vector<std::string>{"curtain", "board"}))
        << "a hit at exactly the maximum distance counts";
    // The nearest face is 7.5 away, beyond this maximum of 5.
    EXPECT_FALSE(Physics::Raycast(IntoTheBoard(1, 2), 5));
    EXPECT_EQ(Physics::RaycastAll({{1, 2, -10}, {0, 0, 3}}).size(), 3u) << "the direction need not be unit length";
}

TEST_F(PhysicsQueryTest, RaycastSeesOnlyLiveBoxColliders) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider*)> change;
        bool hit;
    };
    // Destroy is deferred, yet a collider or object marked by it must drop out of queries at once,
    // as no frame runs between the change and the ray. In the inactive parent case the box's own
    // flags stay untouched; only its ancestor is switched off.
    const std::vector<Case> cases = {
        {"untouched", [](BoxCollider*) {}, true},
        {"collider disabled", [](BoxCollider* b) { b->SetEnabled(false); }, false},
        {"object inactive", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, false},
        {"parent inactive",
         [](BoxCollider* b) {
             auto* parent = new GameObject("parent");
             b->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"object being destroyed", [](BoxCollider* b) { Destroy(b->gameObject()); }, false},
        {"collider being destroyed", [](BoxCollider* b) { Destroy(b); }, false},
    };
    for (const auto& c : cases) {
        // A box left from an earlier case would be hit by the same ray and hide a wrong result.
        world().Clear();
        auto* box = MakeBox("box", {0, 0, 0}, {2, 2, 2});
        c.change(box);
        EXPECT_EQ(Physics::Raycast(IntoTheBoard(0, 0)), c.hit) << c.what;
    }
}

TEST_F(PhysicsQueryTest, RaycastPassesThroughCirclesAndBoxesItStartsIn) {
    MakeCircle("bubble", {0, 0, 0}, 1);
    // Spans z -12 to -8, so the ray begins inside it. The bubble at z 0 lies in front of the
    // board, and neither may show up in the hits.
    MakeBox("around the origin", {0, 0, -10}, {4, 4, 4});
    MakeBox("board", {0, 0, 1}, {4, 4, 0});
    EXPECT_EQ(Names(Physics::RaycastAll(IntoTheBoard(0, 0))), (std::vector<std::string>{"board"}));
}

TEST_F(PhysicsQueryTest, RaycastKeepsToTheLayerMask) {
    for (int layer : {0, 5, 8}) {
        // The depth equals the layer number, so nearest first is also lowest layer first.
        auto* box = MakeBox("layer" + std::to_string(layer), {0, 0, static_cast<float>(layer)}, {1, 1, 1});
        box->gameObject()->SetLayer(layer);
    }
    EXPECT_EQ(Names(Physics::RaycastAll(IntoTheBoard(0, 0), Physics::kInfinity, 1 << 5)),
              (std::vector<std::string>{"layer5"}));
    // Bit n of the mask admits layer n: bits 8 and 0 let layers 8 and 0 through and leave out 5. A
    // mask of 0 admits no layer.
    EXPECT_EQ(Names(Physics::RaycastAll(IntoTheBoard(0, 0), Physics::kInfinity, (1 << 8) | 1)),
              (std::vector<std::string>{"layer0", "layer8"}));
    EXPECT_TRUE(Physics::RaycastAll(IntoTheBoard(0, 0), Physics::kInfinity, 0).empty());
}

TEST_F(PhysicsQueryTest, RaycastFollowsTheBoxThroughItsTransformAndCentre) {
    // A long thin box, turned 90 degrees, scaled and offset by its centre.
    auto* parent = new GameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* box = MakeBox("bar", {0, 0, 0}, {4, 0.5f, 1});
    // With false the box keeps its local values and takes on the parent's position and scale,
    // which puts its origin at world (10, 0, 0) at double size.
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // The centre offset passes through the same transform: (1, 0, 0) turned by 90 degrees is (0,
    // 1, 0), doubled is (0, 2, 0), and added to the parent's position gives (10, 2, 0).
    box->SetCenter({1, 0, 0});
    // Local x runs along world y; the centre sits at world (10, 2); the bar spans y -2..6, x 9.5..10.5.
    struct Case {
        Vector2 at;
        bool hit;
    };
    // (12, 0) is where the centre would land if the turn were ignored, and (10, 6.5) is just past
    // the bar's end at y 6. (10.4, 2) is inside the half width of 0.5, while (11, 2) is outside
    // it.
    for (auto [at, hit] : std::vector<Case>{{{10, 5.5f}, true}, {{10, -1.5f}, true}, {{10, 6.5f}, false},
                                            {{11, 2}, false}, {{12, 0}, false}, {{10.4f, 2}, true}}) {
        EXPECT_EQ(Physics::Raycast(IntoTheBoard(at.x, at.y)), hit) << "at " << at.x << "," << at.y;
    }
    RaycastHit h;
    ASSERT_TRUE(Physics::Raycast(IntoTheBoard(10, 2), h));
    EXPECT_FLOAT_EQ(h.distance, 9) << "front face at z -1 after scaling";
    Bounds b = box->bounds();
    // Compared with a tolerance, because a 90 degree turn in floating point need not give exact
    // zeros and ones.
    EXPECT_NEAR(b.min().y, -2, 1e-4);
    EXPECT_NEAR(b.max().x, 10.5f, 1e-4);
}

// The three faces all lie at distance 10, and the sizes 1, 3, 2 are out of order, so sorting by
// size in either direction would fail.
TEST_F(PhysicsQueryTest, RaycastTiesKeepCreationOrder) {
    MakeBox("first", {0, 0, 0}, {1, 1, 0});
    MakeBox("second", {0, 0, 0}, {3, 3, 0});
    MakeBox("third", {0, 0, 0}, {2, 2, 0});
    EXPECT_EQ(Names(Physics::RaycastAll(IntoTheBoard(0, 0))), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(PhysicsQueryTest, OverlapCircleMatchesTheShapesNotTheirBoxes) {
    struct Case {
        const char* what;
        std::function<void()> build;
        Vector2 center;
        float radius;
        bool overlaps;
    };
    // Depth plays no part, and shapes that merely touch do not overlap: centres 1 apart with radii
    // 0.5 and 0.5 miss. At a box corner the true distance counts: from (1.3, 1.3) to (1, 1) is
    // 0.42, more than 0.4, while from (1.2, 1.2) it is 0.28. The box turned by 45 degrees has its
    // tip at x 1.41, so (1.35, 0) is inside, but (0.9, 0.9) is 0.27 off its slanted side, although
    // within its axis-aligned bounds.
    const std::vector<Case> cases = {
        {"circles overlapping", [] { MakeCircle("c", {0, 0, 0}, 0.5f); }, {0.8f, 0}, 0.5f, true},
        {"circles touching", [] { MakeCircle("c", {0, 0, 0}, 0.5f); }, {1, 0}, 0.5f, false},
        {"circles apart", [] { MakeCircle("c", {0, 0, 0}, 0.5f); }, {0, 1.5f}, 0.5f, false},
        {"circle at another depth", [] { MakeCircle("c", {0, 0, 7}, 0.5f); }, {0.2f, 0}, 0.1f, true},
        {"circle offset from its object",
         [] { MakeCircle("c", {0, 0, 0}, 0.5f)->SetOffset({3, 0}); }, {3.2f, 0}, 0.1f, true},
        {"circle grown by its object's scale",
         [] { MakeCircle("c", {0, 0, 0}, 0.5f)->transform()->SetLocalScale({1, 3, 1}); }, {0, 1.4f}, 0.1f, true},
        {"point inside a box", [] { MakeBox("b", {0, 0, 0}, {2, 2, 2}); }, {0.5f, 0.5f}, 0, true},
        {"circle reaching a box edge", [] { MakeBox("b", {0, 0, 0}, {2, 2, 2}); }, {1.3f, 0}, 0.4f, true},
        {"circle short of a box edge", [] { MakeBox("b", {0, 0, 0}, {2, 2, 2}); }, {1.5f, 0}, 0.4f, false},
        {"circle in the corner gap of a box", [] { MakeBox("b", {0, 0, 0}, {2, 2, 2}); }, {1.3f, 1.3f}, 0.4f, false},
        {"circle at a box corner", [] { MakeBox("b", {0, 0, 0}, {2, 2, 2}); }, {1.2f, 1.2f}, 0.4f, true},
        {"box far in front of the plane", [] { MakeBox("b", {0, 0, -30}, {2, 2, 0}); }, {0, 0}, 0.1f, true},
        {"beside a turned box",
         [] { MakeBox("b", {0, 0, 0}, {2, 2, 2})->transform()->SetLocalEulerAngles({0, 0, 45}); }, {0.9f, 0.9f}, 0.1f,
         false},
        {"on the tip of a turned box",
         [] { MakeBox("b", {0, 0, 0}, {2, 2, 2})->transform()->SetLocalEulerAngles({0, 0, 45}); }, {1.35f, 0}, 0.1f,
         true},
        {"disabled circle",
         [] { MakeCircle("c", {0, 0, 0}, 0.5f)->SetEnabled(false); }, {0, 0}, 0.5f, false},
    };
    for (const auto& c : cases) {
        world().Clear();
        c.build();
        // Each case builds one collider, so the count is 1 or 0.
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.center, c.radius).size(), c.overlaps ? 1u : 0u) << c.what;
    }
}

TEST_F(PhysicsQueryTest, OverlapCircleListsEveryColliderInCreationOrderWithinTheMask) {
    MakeCircle("a", {0, 0, 0}, 0.5f);
    // Placed between two circles in creation order, so a result grouped by kind of shape would
    // fail. Its left edge runs through the query centre.
    MakeBox("b", {0.5f, 0, 0}, {1, 1, 1});
    MakeCircle("far", {9, 0, 0}, 0.5f);
    // Its centre is 0.6 from the query point, within the summed radii of 0.8.
    MakeCircle("c", {0, 0.6f, 0}, 0.5f)->gameObject()->SetLayer(3);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.3f)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.3f, 1 << 3)), (std::vector<std::string>{"c"}));
    // The single-result form gives the first collider of the same order, and null when nothing
    // overlaps.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f)->gameObject()->name(), "a");
    EXPECT_EQ(Physics2D::OverlapCircle({5, 5}, 0.3f), nullptr);
}

}  // namespace
