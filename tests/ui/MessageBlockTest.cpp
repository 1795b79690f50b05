/*
 * Checks MessageBlock, the block of backdrop, spinning circle and text shown in front of a camera.
 * SetUp builds the three children by hand and hands them to the block. Show attaches the block to
 * the camera, sizes the children to its view and starts the fade; Hide runs the fade backwards and
 * only then switches the block off. Frames are advanced in between to catch each fade halfway and
 * at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"
#include "ui/MessageBlock.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class MessageBlockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = (new GameObject("cam"))->AddComponent<engine::Camera>();
        // Half the view's height, so the view is 10 units high in the sizes expected below.
        camera->orthographicSize = 5;
        block = (new GameObject("MessageBlock"))->AddComponent<MessageBlock>();
        block->circle = Child("circle");
        block->circle->AddComponent<engine::SpriteRenderer>();
        block->message = Child("message");
        block->message->AddComponent<engine::TextMesh>();
        block->plane = Child("plane");
        block->plane->AddComponent<engine::SpriteRenderer>();
    }
    GameObject* Child(const char* name) {
        auto* go = new GameObject(name);
        go->transform()->SetParent(block->transform());
        return go;
    }
    float PlaneAlpha() const { return block->plane->GetComponent<engine::SpriteRenderer>()->color.a; }

    engine::Camera* camera = nullptr;
    MessageBlock* block = nullptr;
};

TEST_F(MessageBlockTest, ShowPinsTheBlockBeforeTheCameraSizedToItsView) {
    block->Show(camera);

    // The width of the view: its height of 10 times the aspect. Circle and message scale with the
    // width on all axes, so they keep their proportions, while the backdrop takes width and height
    // separately to cover the view.
    const float w = 10 * camera->aspect();
    EXPECT_EQ(block->transform()->parent(), camera->transform());
    // One unit along the camera's own axis, so the block follows the camera wherever it goes.
    EXPECT_EQ(block->transform()->localPosition(), (Vector3{0, 0, 1}));
    EXPECT_EQ(MessageBlock::GetCameraScale(camera), (Vector3{w, 10, 1}));
    EXPECT_EQ(block->circle->transform()->localScale(), (Vector3{w, w, w}));
    const float s = 0.02250006f * w;
    EXPECT_EQ(block->message->transform()->localScale(), (Vector3{s, s, s}));
    EXPECT_EQ(block->message->transform()->localPosition(), (Vector3{0, -0.15f * w, 1}));
    EXPECT_EQ(block->plane->transform()->localScale(), (Vector3{w, 10, 1}));
}

TEST_F(MessageBlockTest, TheBackdropFadesInToItsTargetWhileTheCircleSpinsCounterClockwise) {
    // Set before Show, which starts the fade towards it from zero.
    block->fadeTarget = 0.4f;
    block->Show(camera);
    EXPECT_EQ(PlaneAlpha(), 0);
    // Nine frames fall inside the fade and eighteen reach its end, so the alpha is checked once on
    // the way and once at its exact target.
    Frames(9);
    EXPECT_GT(PlaneAlpha(), 0);
    EXPECT_LT(PlaneAlpha(), 0.4f);
    Frames(9);
    EXPECT_FLOAT_EQ(PlaneAlpha(), 0.4f);
    EXPECT_GT(block->circle->transform()->localEulerAngles().z, 0) << "counter-clockwise turns are positive";
}

TEST_F(MessageBlockTest, HideFadesTheBackdropOutBeforeTheBlockGoesInactive) {
    block->Show(camera);
    // Lets the fade-in finish, so that Hide starts from the full backdrop.
    Frames(20);
    block->Hide();
    Frames(9);
    // The block must stay active while fading, as an inactive one would vanish at once.
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_GT(PlaneAlpha(), 0);
    Frames(10);
    EXPECT_FALSE(block->gameObject()->activeSelf());
    EXPECT_EQ(PlaneAlpha(), 0);
}

TEST_F(MessageBlockTest, TextAndPlaneColourReachTheirObjects) {
    block->Text("Connecting");
    EXPECT_EQ(block->message->GetComponent<engine::TextMesh>()->text, "Connecting");
    EXPECT_EQ(block->Text(), "Connecting");
    // Sets all four channels directly, alpha included, without a Show before it.
    block->SetPlaneColor({0.2f, 0.3f, 0.4f, 0.5f});
    EXPECT_EQ(block->plane->GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));
}

}  // namespace
