/*
 * Exercises a self-registering singleton component and a list with an upper bound. The singleton
 * tests go through Instance(), which returns the registered component or builds a temporary one,
 * and they check what a second component does to itself. The list tests need no engine and check
 * which end loses elements when the bound is passed.
 */
#include <gtest/gtest.h>

#include "framework/CircularQuene.h"
#include "framework/Singleton.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Registry : public SingletonComponent<Registry> {
public:
    // Counts Init calls, so a test can show that reading Instance() twice initialises the
    // component once.
    int inits = 0;
    void Init() override { ++inits; }
    static void Reflect(TypeBuilder<Registry>&) {}
};
ENGINE_REGISTER_FULL(Registry, Behaviour, "TestRegistry", "Tests.Registry")

class SingletonTest : public testing_support::EngineTest {
protected:
    LogCapture log;
};

TEST_F(SingletonTest, MissingInstanceIsCreatedOnceOnATemporaryObject) {
    Registry* r = Registry::Instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject()->name(), "Temp Instance of Tests.Registry");
    EXPECT_EQ(log.CountContaining("No instance of Tests.Registry, a temporary one is created."), 1);
    EXPECT_EQ(Registry::Instance(), r);
    EXPECT_EQ(log.CountContaining("No instance of"), 1);
    EXPECT_EQ(r->inits, 1);
}

TEST_F(SingletonTest, ASecondComponentRemovesItselfButKeepsItsObject) {
    auto* first = (new GameObject("one"))->AddComponent<Registry>();
    auto* second = new GameObject("two");
    second->AddComponent<Registry>();
    EXPECT_TRUE(log.Contains("Destory for SingletonComponent"));
    Frames(1);
    EXPECT_EQ(second->GetComponent<Registry>(), nullptr);
    EXPECT_EQ(GameObject::Find("two"), second);
    EXPECT_EQ(Registry::Instance(), first);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextReadFindsAnother) {
    auto* first = (new GameObject("one"))->AddComponent<Registry>();
    auto* spare = new GameObject("spare");
    // The object is inactive while the component is added, because an active second component
    // would remove itself as a duplicate of the first.
    spare->SetActive(false);
    spare->AddComponent<Registry>();
    DestroyImmediate(first->gameObject());
    spare->SetActive(true);  // registers itself: no instance is live
    EXPECT_EQ(Registry::Instance(), spare->GetComponent<Registry>());
}

TEST(CircularQueneTest, KeepsTheNewestElementsUpToTheBound) {
    CircularQuene<int> q(10);
    // Eleven adds into a bound of 10 drop the oldest value, 1, so index 0 holds 2. Pop takes from
    // the newest end and returns 11.
    for (int i = 1; i <= 11; ++i) q.Add(i);
    EXPECT_EQ(q.Count(), 10);
    EXPECT_EQ(q[0], 2);
    EXPECT_EQ(q.Pop(), 11);
    EXPECT_EQ(q.Count(), 9);

    CircularQuene<int> zero(0);
    zero.Add(1);
    EXPECT_EQ(zero.Count(), 0);

    CircularQuene<int> lowered(10);
    for (int i = 0; i < 10; ++i) lowered.Add(i);
    // Lowering the bound trims nothing by itself, and a later Add removes a single element: 10 + 1
    // - 1 = 10, not 5.
    lowered.MaxCount(5);
    EXPECT_EQ(lowered.Count(), 10);
    lowered.Add(99);
    EXPECT_EQ(lowered.Count(), 10) << "one appended, one removed";
}

TEST(CircularQueneTest, PopOnAnEmptyListIsRefused) {
    LogCapture log;
    CircularQuene<std::string> q(3);
    // The refused Pop returns a default-constructed element and leaves the count at 0.
    EXPECT_EQ(q.Pop(), "");
    EXPECT_TRUE(log.Contains("empty"));
    EXPECT_EQ(q.Count(), 0);
}

}  // namespace
