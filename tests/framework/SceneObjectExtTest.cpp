/*
 * Checks the SceneObjectExt helpers that find or create objects and components, using a small
 * registered behaviour as the type to create. Lifetime is tested by unloading every scene: an
 * object made without a parent survives, one made under a parent goes with it. The get-or-create
 * helpers are tested by comparing pointers, so making a duplicate instead of returning the
 * existing object fails the test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SceneObjectExt.h"
#include "support/EngineFixture.h"

using namespace engine;
using Zorvane::SceneObjectExt;

namespace {

class Helper : public Behaviour {
public:
    static void Reflect(TypeBuilder<Helper>&) {}
};
// The last string is the name the temporary object gets, and the first test looks it up literally,
// so both must change together.
ENGINE_REGISTER_FULL(Helper, Behaviour, "TestHelper", "Tests.Helper")

class SceneObjectExtTest : public testing_support::EngineTest {};

TEST_F(SceneObjectExtTest, TemporaryObjectIsNamedAfterItsTypeAndKeptAcrossLoads) {
    Helper* helper = SceneObjectExt::CreateTemporaryObjectWithComponent<Helper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->gameObject()->name(), "Tests.Helper");
    EXPECT_TRUE(world().IsKeptAcrossLoads(helper->gameObject()));
    world().UnloadAllScenes();
    EXPECT_EQ(GameObject::Find("Tests.Helper"), helper->gameObject());
}

TEST_F(SceneObjectExtTest, TemporaryObjectUnderAParentLivesWithIt) {
    auto* parent = new GameObject("parent");
    Helper* helper = SceneObjectExt::CreateTemporaryObjectWithComponent<Helper>(parent);
    EXPECT_EQ(helper->transform()->parent(), parent->transform());
    EXPECT_FALSE(world().IsKeptAcrossLoads(parent));
    // The raw helper pointer dangles once the unload destroys the object, so only the Ref, which
    // then tests false, is read afterwards.
    Ref<Helper> ref(helper);
    world().UnloadAllScenes();
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectExtTest, GetOrCreateComponentAddsOnlyWhenMissing) {
    auto* go = new GameObject("holder");
    Helper* first = SceneObjectExt::GetOrCreateComponent<Helper>(go);
    EXPECT_EQ(SceneObjectExt::GetOrCreateComponent<Helper>(go), first);
    EXPECT_EQ(go->GetComponents<Helper>().size(), 1u);
}

TEST_F(SceneObjectExtTest, NamedChildrenAreFoundByPathOrMadeAtTheParentsOrigin) {
    auto* root = new GameObject("root");
    // An origin and scale other than the defaults make a child created with the wrong transform
    // show up: local zero must come out as 5,5,0 in the world.
    root->transform()->SetPosition({5, 5, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    GameObject* a = SceneObjectExt::CreateObjectWithName(root, "a");
    GameObject* b = SceneObjectExt::CreateObjectWithName(a, "b");
    EXPECT_EQ(a->transform()->parent(), root->transform());
    EXPECT_EQ(a->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(a->transform()->position(), (Vector3{5, 5, 0}));

    EXPECT_EQ(SceneObjectExt::GetOrCreateObjectWithName(root, "a/b"), b);
    GameObject* c = SceneObjectExt::GetOrCreateObjectWithName(root, "c");
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "c");
    EXPECT_EQ(c->transform()->parent(), root->transform());
    EXPECT_EQ(SceneObjectExt::GetOrCreateObjectWithName(root, "c"), c);
}

}  // namespace
