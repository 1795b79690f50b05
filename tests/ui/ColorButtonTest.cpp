/*
 * Checks how a ColorButton recolours a sprite and a plane mesh on one target as its UIItem goes
 * down and up. Make builds target and button, fills in the fields and keeps the item, sprite and
 * mesh in the fixture; the tests then call Press and Release on the item and read the colours
 * straight back. No frame runs between a press and its check, so the tint has to be applied within
 * the call itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "ui/ColorButton.h"
#include "ui/PlaneMeshObject.h"
#include "ui/UIItem.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kTeal{0, 0.5f, 0.5f, 1};

class ColorButtonTest : public testing_support::EngineTest {
protected:
    // A button tinting a target that has a sprite and a plane mesh in teal.
    ColorButton* Make(bool upColorOriginal, bool randomColor = false) {
        target = new GameObject("target");
        sprite = target->AddComponent<engine::SpriteRenderer>();
        plane = target->AddComponent<PlaneMeshObject>();
        // Teal is given to the mesh alone, so teal on the sprite after a release must have come
        // from the mesh.
        plane->colors.assign(4, kTeal);
        auto* go = new GameObject("button");
        // Kept inactive until the fields below are set, so that activation finds target, colours
        // and flags in place.
        go->SetActive(false);
        item = go->AddComponent<UIItem>();
        auto* button = go->AddComponent<ColorButton>();
        button->button = item;
        button->targetObject = target;
        button->downColor = {1, 0, 0, 1};
        button->upColor = {0, 0, 1, 1};
        button->upColorOriginal = upColorOriginal;
        button->randomColor = randomColor;
        go->SetActive(true);
        Frames(1);
        return button;
    }
    void Tap() {
        item->Press();
        item->Release();
    }

    GameObject* target = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PlaneMeshObject* plane = nullptr;
    UIItem* item = nullptr;
};

TEST_F(ColorButtonTest, PressTintsEveryTargetAndReleaseRestoresTheLastTargetsColourToAll) {
    Make(true);
    item->Press();
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(plane->color(), (Color{1, 0, 0, 1}));
    item->Release();
    EXPECT_EQ(plane->color(), kTeal);
    EXPECT_EQ(sprite->color, kTeal) << "the plane mesh is looked at last, so its colour wins";
}

TEST_F(ColorButtonTest, WithoutTheOriginalTheReleaseGivesTheUpColour) {
    Make(false);
    Tap();
    EXPECT_EQ(sprite->color, (Color{0, 0, 1, 1}));
}

TEST_F(ColorButtonTest, ARandomDownColourIsOneOfTheSixOnEveryPress) {
    Make(false, true);
    for (int i = 0; i < 20; ++i) {
        item->Press();
        // The pick is random, so twenty presses are tried and each must match an entry of the
        // palette exactly.
        EXPECT_NE(std::find(ColorButton::colors.begin(), ColorButton::colors.end(), sprite->color), ColorButton::colors.end());
        item->Release();
    }
}

}  // namespace
