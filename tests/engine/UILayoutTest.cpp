// Layout rectangles inside their parents and the canvases that place them on screen.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "support/EngineUIFixture.h"

using namespace engine;
using engine::ui::RectTransform;
using testing_support::ExpectVector;

namespace {

class UILayoutTest : public testing_support::EngineUITest {
protected:
    // The element's corners on screen: (left, bottom) and (right, top).
    void ExpectScreenRect(RectTransform* rect, float left, float bottom, float right, float top) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The corners go through the canvas, so the same check serves an overlay canvas and one
        // shown by a camera. Two opposite corners are enough, as none of the rectangles here is
        // rotated.
        Vector3 lo = canvas->WorldToScreenPoint(corners[0]), hi = canvas->WorldToScreenPoint(corners[2]);
        EXPECT_NEAR(lo.x, left, 1e-3) << rect->name();
        EXPECT_NEAR(lo.y, bottom, 1e-3) << rect->name();
        EXPECT_NEAR(hi.x, right, 1e-3) << rect->name();
        EXPECT_NEAR(hi.y, top, 1e-3) << rect->name();
    }
};

TEST_F(UILayoutTest, AnOverlayCanvasFillsTheScreenWithWorldUnitsAsPixels) {
    auto* root = canvasObject->GetComponent<RectTransform>();
    EXPECT_EQ(root->size(), (Vector2{kWidth, kHeight}));
    ExpectScreenRect(root, 0, 0, kWidth, kHeight);
    // No frame runs between the resize and the check: the root has to answer with the new screen
    // size straight away.
    Screen::SetSize(300, 400);
    ExpectScreenRect(root, 0, 0, 300, 400);
}

TEST_F(UILayoutTest, AnchorsPivotAndOffsetsPlaceAChildInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        float left, bottom, right, top;
    };
    // The parent: 200 x 100 with its lower-left corner at (100, 200).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, 180, 240, 220, 260},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, 255, 275, 295, 295},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, 110, 205, 290, 295},
        {"a row across at mid-height", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {0, 30}, 100, 245, 300, 275},
    };
    auto* parent = Rect("parent", canvasObject, 100, 200, 200, 100);
    // Worked example, top-right corner: the anchor is the parent's corner (300, 300), the offset
    // of -5 puts the pivot at (295, 295), and the size of 40 x 20 reaches back from there to (255,
    // 275).
    for (const Case& c : cases) {
        auto* child = Rect(c.name, parent->gameObject(), 0, 0, 0, 0);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchored);
        // The size delta is added to the span between the anchors. Stretched over 200 x 100 with
        // (-20, -10) the child is 180 x 90; for the row, just the width is stretched, 200 + 0, and
        // the height is the plain 30.
        child->SetSizeDelta(c.size);
        ExpectScreenRect(child, c.left, c.bottom, c.right, c.top);
    }
}

TEST_F(UILayoutTest, OffsetsOfZeroOnStretchedAnchorsFillTheParentAndFollowItsSize) {
    auto* parent = Rect("parent", canvasObject, 10, 20, 100, 50);
    auto* fill = Rect("fill", parent->gameObject(), 0, 0, 0, 0);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetPivot({0.5f, 0.5f});
    // The offsets are the distances of the child's corners from its anchors, so zero for both puts
    // its edges on the parent's edges.
    fill->SetOffsetMin({0, 0});
    fill->SetOffsetMax({0, 0});
    ExpectScreenRect(fill, 10, 20, 110, 70);
    // The parent keeps its lower-left corner at (10, 20) and grows to 10 + 300 = 310 and 20 + 60 =
    // 80. The child is not touched, yet it has to follow.
    parent->SetSizeDelta({300, 60});
    ExpectScreenRect(fill, 10, 20, 310, 80);
}

TEST_F(UILayoutTest, ATransformMovedDirectlyCarriesItsAnchoredPositionAlong) {
    auto* box = Rect("box", canvasObject, 50, 60, 10, 10);
    // This bypasses the layout setters. The anchored position must still report the move: (50 + 5,
    // 60 - 7) = (55, 53).
    box->transform()->SetLocalPosition(box->transform()->localPosition() + Vector3{5, -7, 0});
    EXPECT_EQ(box->anchoredPosition(), (Vector2{55, 53}));
    // The tween works in local space, so its target is built from the current local x and not from
    // the anchored one. It adds 20 to 55, giving 75.
    Tween::LocalMoveX(box->transform(), box->transform()->localPosition().x + 20, 0.1f);
    Frames(10);
    EXPECT_NEAR(box->anchoredPosition().x, 75, 1e-3);
    ExpectScreenRect(box, 75, 53, 85, 63);
}

TEST_F(UILayoutTest, ACameraCanvasFillsItsCamerasViewAtThePlaneDistance) {
    auto* camObject = new GameObject("cam");
    camObject->transform()->SetPosition({3, -2, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 8;
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    auto* root = canvasObject->GetComponent<RectTransform>();
    // The camera settings are changed after the canvas was created; one frame runs before the
    // canvas is expected to be in place.
    Frames(1);
    // The plane lies 5 units in front of the camera, at z = -10 + 5 = -5, centred on the camera's
    // x and y.
    ExpectVector(root->transform()->position(), {3, -2, -5}, "in front of the camera");
    ExpectScreenRect(root, 0, 0, kWidth, kHeight);
    auto* box = Rect("box", canvasObject, 10, 50, 100, 40);
    // Children are still laid out in screen pixels under a camera canvas: 10 + 100 = 110 and 50 +
    // 40 = 90.
    ExpectScreenRect(box, 10, 50, 110, 90);
}

TEST_F(UILayoutTest, NativeSizeIsTheSpritesPixelsAtAHundredPixelsPerUnit) {
    // Sprite collections are shared beyond this test, so they are cleared before, and again at the
    // end to keep "uitest" from reaching other tests.
    SpriteCollection::UnloadAll();
    auto* sprites = SpriteCollection::Create("uitest");
    sprites->pixelsPerUnit = 50;
    Sprite* dot = sprites->Add("dot", 16, 8, [](engine::Image& i) { i.Fill(Color::white()); });
    dot->pixelsPerUnit = 50;
    auto* image = Panel("image", canvasObject, 0, 0, 1, 1)->GetComponent<ui::Image>();
    image->SetSprite("uitest", "dot");
    image->SetNativeSize();
    // At 50 pixels per unit the 16 x 8 sprite measures 0.32 x 0.16 units; times 100 that is 32 x
    // 16, in place of the panel's 1 x 1.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{32, 16}));
    SpriteCollection::UnloadAll();
}

}  // namespace
