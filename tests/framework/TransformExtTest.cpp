/*
 * Exercises the Transform helpers on live engine objects: first the coordinate setters and adders,
 * then the component lookup by path. The first test runs a table whose rows hold one call and the
 * position and scale that must result, so a helper that disturbs a neighbouring coordinate fails
 * too. The second builds a three-level hierarchy and asks for a component along paths that do and
 * do not lead to one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/TransformExt.h"
#include "support/EngineFixture.h"

using namespace engine;
using Zorvane::TransformExt;

namespace {

class TransformExtTest : public testing_support::EngineTest {};

TEST_F(TransformExtTest, SingleCoordinatesChangeAndTheOthersStay) {
    struct Case {
        const char* name;
        std::function<void(Transform*)> change;
        Vector3 position;
        Vector3 scale;
    };
    // Expected vectors follow from the start position (1, 2, 3): AddLocalPositionY with -2 gives 2
    // - 2 = 0 and leaves x at 1 and z at 3.
    const std::vector<Case> cases = {
        {"SetLocalPositionXY", [](Transform* t) { TransformExt::SetLocalPositionXY(t, 7, 8); }, {7, 8, 3}, {1, 1, 1}},
        {"SetLocalScaleXY", [](Transform* t) { TransformExt::SetLocalScaleXY(t, 4, 5); }, {1, 2, 3}, {4, 5, 1}},
        {"SetLocalPositionX", [](Transform* t) { TransformExt::SetLocalPositionX(t, 9); }, {9, 2, 3}, {1, 1, 1}},
        {"SetLocalPositionY", [](Transform* t) { TransformExt::SetLocalPositionY(t, 9); }, {1, 9, 3}, {1, 1, 1}},
        {"SetLocalPositionZ", [](Transform* t) { TransformExt::SetLocalPositionZ(t, 9); }, {1, 2, 9}, {1, 1, 1}},
        {"AddLocalPositionX", [](Transform* t) { TransformExt::AddLocalPositionX(t, 0.5f); }, {1.5f, 2, 3}, {1, 1, 1}},
        {"AddLocalPositionY", [](Transform* t) { TransformExt::AddLocalPositionY(t, -2); }, {1, 0, 3}, {1, 1, 1}},
        {"AddLocalPositionZ", [](Transform* t) { TransformExt::AddLocalPositionZ(t, 1); }, {1, 2, 4}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        auto* go = new GameObject(c.name);
        // Three different start values make a mixed-up axis visible, which equal ones would hide.
        go->transform()->SetLocalPosition({1, 2, 3});
        c.change(go->transform());
        EXPECT_EQ(go->transform()->localPosition(), c.position) << c.name;
        EXPECT_EQ(go->transform()->localScale(), c.scale) << c.name;
    }
}

TEST_F(TransformExtTest, ChildComponentIsFoundByPathOrIsNone) {
    auto* root = new GameObject("root");
    auto* panel = new GameObject("panel");
    panel->transform()->SetParent(root->transform());
    auto* label = new GameObject("label");
    label->transform()->SetParent(panel->transform());
    auto* sprite = label->AddComponent<SpriteRenderer>();
    EXPECT_EQ(TransformExt::GetChildComponentNamed<SpriteRenderer>(root->transform(), "panel/label"), sprite);
    // The panel exists but carries no sprite, and the sprite of its child does not count for it.
    EXPECT_EQ(TransformExt::GetChildComponentNamed<SpriteRenderer>(root->transform(), "panel"), nullptr);
    EXPECT_EQ(TransformExt::GetChildComponentNamed<SpriteRenderer>(root->transform(), "panel/none"), nullptr);
    // A null start transform must give null, like a failed lookup.
    EXPECT_EQ(TransformExt::GetChildComponentNamed<SpriteRenderer>(nullptr, "panel"), nullptr);
}

}  // namespace
