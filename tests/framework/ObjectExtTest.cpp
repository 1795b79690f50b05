/*
 * Exercises access to component members by name, and the conversion of loosely typed arrays to
 * typed vectors. A small test component registers two fields and one property through `Reflect`,
 * and the tests then read and write them through `ObjectExt` and `SceneObjectExt`. The two differ
 * on a missing name: the first logs an error, the second stays silent, and reads through either
 * give a default value. The fixture's log capture is what tells these cases apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ArrayListExtensions.h"
#include "framework/ObjectExt.h"
#include "framework/SceneObjectExt.h"
#include "support/EngineFixture.h"

using namespace engine;
using Zorvane::ObjectExt;

namespace {

class Gauge : public Behaviour {
public:
    int count = 3;
    std::string label = "fuel";
    float speed() const { return storedSpeed; }
    // The doubling makes a setter call visible: writing 1.5 must read back as 3.0, while a direct
    // write to the field would give 1.5.
    void SetSpeed(float v) { storedSpeed = v * 2; }  // a property with its own rule

    static void Reflect(TypeBuilder<Gauge>& t) {
        // Only names listed here can be reached by string; `storedSpeed` is left out on purpose of
        // the test that expects it not to be found.
        t.Field("count", &Gauge::count).Field("label", &Gauge::label).Property("speed", &Gauge::speed, &Gauge::SetSpeed);
    }

private:
    float storedSpeed = 1;
};
ENGINE_REGISTER_FULL(Gauge, Behaviour, "TestGauge", "Tests.Gauge")

class ObjectExtTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gauge = (new GameObject("gauge"))->AddComponent<Gauge>();
    }
    Gauge* gauge = nullptr;
    LogCapture log;
};

TEST_F(ObjectExtTest, MembersAreReadAndWrittenByName) {
    EXPECT_EQ(ObjectExt::GetPropValue<int>(gauge, "count"), 3);
    EXPECT_EQ(ObjectExt::GetPropValue<std::string>(gauge, "label"), "fuel");
    EXPECT_TRUE(ObjectExt::SetPropValue(gauge, "count", 7));
    EXPECT_TRUE(ObjectExt::SetFieldValue(gauge, "label", std::string("oil")));
    EXPECT_TRUE(ObjectExt::SetPropValue(gauge, "speed", 1.5f));
    EXPECT_EQ(gauge->count, 7);
    EXPECT_EQ(gauge->label, "oil");
    EXPECT_FLOAT_EQ(gauge->speed(), 3.0f) << "a property runs its setter";
    EXPECT_FLOAT_EQ(ObjectExt::GetPropValue<float>(gauge, "speed"), 3.0f);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ObjectExtTest, MembersOfABaseTypeAreFoundToo) {
    auto* sprite = (new GameObject("s"))->AddComponent<SpriteRenderer>();
    // `color` is looked up on a `SpriteRenderer` but is found through a base type, so the search
    // has to climb the type chain.
    EXPECT_TRUE(ObjectExt::HasProperty(sprite, "color"));
    EXPECT_TRUE(ObjectExt::SetPropValue(sprite, "color", Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(ObjectExt::GetPropValue<Color>(sprite, "color"), (Color{0.5f, 0, 0, 1}));
}

TEST_F(ObjectExtTest, HasPropertyTellsWhetherTheNameExists) {
    EXPECT_TRUE(ObjectExt::HasProperty(gauge, "count"));
    EXPECT_TRUE(ObjectExt::HasProperty(gauge, "speed"));
    EXPECT_FALSE(ObjectExt::HasProperty(gauge, "storedSpeed")) << "unregistered members stay out of reach";
    // Names are matched with their case, so "Count" does not find "count".
    EXPECT_FALSE(ObjectExt::HasProperty(gauge, "Count"));
    EXPECT_FALSE(ObjectExt::HasProperty(nullptr, "count"));
}

TEST_F(ObjectExtTest, AMissingMemberOrAWrongValueIsReportedAndChangesNothing) {
    EXPECT_EQ(ObjectExt::GetPropValue<int>(gauge, "missing"), 0);
    EXPECT_FALSE(ObjectExt::SetPropValue(gauge, "missing", 1));
    // A string cannot be stored in an int field: the write returns false and the field keeps its
    // 3.
    EXPECT_FALSE(ObjectExt::SetPropValue(gauge, "count", std::string("many")));
    EXPECT_EQ(gauge->count, 3);
    // One error comes from the failed read and one from each of the two failed writes.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Contains("has no member missing"));
}

TEST_F(ObjectExtTest, SceneObjectFormsAnswerTheDefaultForAMissingMemberSilently) {
    EXPECT_EQ(Zorvane::SceneObjectExt::GetPropValue<int>(gauge, "missing"), 0);
    Zorvane::SceneObjectExt::SetPropValue(gauge, "missing", 4);
    Zorvane::SceneObjectExt::SetPropValue(gauge, "count", 4);
    EXPECT_EQ(Zorvane::SceneObjectExt::GetPropValue<int>(gauge, "count"), 4);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(ArrayListExtensionsTest, ToListConvertsEveryElementInOrderAndKeepsEmptyOnesEmpty) {
    const ValueArray mixed{1, Value(), 3, 4.0};
    // An empty `Value` becomes the target type's default, here 0 and below "", so the result keeps
    // the length and positions of the input. The double 4.0 becomes the int 4.
    EXPECT_EQ(ArrayListExtensions::ToList<int>(mixed), (std::vector<int>{1, 0, 3, 4}));
    const ValueArray names{"a", Value(), "c"};
    EXPECT_EQ(ArrayListExtensions::ToList<std::string>(names), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(ArrayListExtensions::ToList<int>({}).empty());
}

}  // namespace
