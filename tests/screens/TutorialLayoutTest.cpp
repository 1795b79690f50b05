// Where a tutorial's message box and arrow go, as the rule decides it on rectangles of
// a 9 x 16 view: the row's own place while it covers nothing, else the nearest free one.
#include <gtest/gtest.h>

#include <optional>

#include "screens/TutorialLayout.h"

using engine::Rect;

namespace {

TutorialLayout View() {
    TutorialLayout layout;
    layout.view = {-4.5f, -8, 9, 16};
    return layout;
}

TEST(TutorialLayout, TheBoxKeepsItsRowsHeightUntilItWouldCoverSomethingThenTakesTheNearestFreeHeight) {
    const engine::Vector2 box{7.6f, 2};
    struct Case {
        const char* what;
        std::vector<Rect> shown, targets;
        float preferred, expected;
    };
    const Case cases[] = {
        {"nothing under it", {}, {}, 3, 3},
        {"something beside it", {{-4.5f, -2, 9, 1}}, {}, 3, 3},
        // A row of stars at 2.7..4.1: below it is nearer than above it.
        {"stars under it", {{-3, 2.7f, 6, 1.4f}}, {}, 3, 1.6f},
        {"stars under it, further up", {{-3, 1.7f, 6, 1.4f}}, {}, 3, 4.2f},
        // A panel from -5.75 to 5.75 leaves a strip above and below it: above is nearer.
        {"a panel", {{-3.8f, -5.75f, 7.6f, 11.5f}}, {}, 3, 6.85f},
        {"a target's highlight", {}, {{-1, -2.5f, 2, 2}}, -2, -3.6f},
        {"nothing free: the row's own height", {{-4.5f, -8, 9, 16}}, {}, 3, 3},
    };
    for (const Case& c : cases) {
        TutorialLayout layout = View();
        layout.shown = c.shown;
        layout.targets = c.targets;
        EXPECT_NEAR(layout.BoxY(box, c.preferred), c.expected, 0.051f) << c.what;
    }
}

TEST(TutorialLayout, TheArrowKeepsItsDirectionUntilItWouldCoverSomethingThenTurnsTheLeastThatIsFree) {
    const engine::Vector2 picture{0.96f, 1.5f};
    const engine::Vector2 target{-2.3f, -3.7f};
    // Up-left from below-right: the row's LeftUp lays the arrow below and right of the target.
    TutorialLayout layout = View();
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::LeftUp), ArrowDirection::LeftUp);
    // A button there: the arrow turns by 45 degrees, to come from straight below.
    const Rect messageBox{-3.25f, -5.45f, 1.0f, 1.0f};
    const Rect below{-0.9f, -6.4f, 3.0f, 1.0f};
    layout.shown = {below};
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::LeftUp), ArrowDirection::Up);
    // Both below taken: the next nearest free turn.
    layout.shown = {below, {-3.2f, -7.9f, 1.8f, 2.2f}};
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::LeftUp), ArrowDirection::Left);
    // The message box counts as something the arrow leaves clear.
    layout.shown = {};
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::Up, messageBox), ArrowDirection::LeftUp);
    // No free direction: the row's own; no arrow at all stays none.
    layout.shown = {{-4.5f, -8, 9, 16}};
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::LeftUp), ArrowDirection::LeftUp);
    EXPECT_EQ(layout.Arrow(target, picture, ArrowDirection::None), ArrowDirection::None);
}

TEST(TutorialLayout, ATurnedArrowIsMeasuredByItsOwnShapeNotTheSquareAroundIt) {
    // Turned by 45 degrees the arrow's square around it reaches a corner it never does.
    const TutorialLayout::TurnedBox sweep = TutorialLayout::ArrowSweep({0, 0}, {0.96f, 1.5f}, 45);
    const Rect corner{2.0f, -0.8f, 0.6f, 0.55f};  // up and right of the sweep, inside its square
    EXPECT_FALSE(sweep.Overlaps(corner, 0));
    EXPECT_TRUE(sweep.Overlaps({1.2f, -1.6f, 0.4f, 0.4f}, 0)) << "on the arrow's way";
    // Its swept length: from 0.75 to 3.25 units from the target along its direction.
    const TutorialLayout::TurnedBox up = TutorialLayout::ArrowSweep({0, 0}, {0.96f, 1.5f}, 0);
    EXPECT_NEAR(up.centre.y, -2, 1e-5f);
    EXPECT_NEAR(up.half.y, 1.25f, 1e-5f);
    EXPECT_TRUE(up.Inside({-4.5f, -8, 9, 16}, 0.1f));
    EXPECT_FALSE(TutorialLayout::ArrowSweep({0, -6}, {0.96f, 1.5f}, 0).Inside({-4.5f, -8, 9, 16}, 0.1f))
        << "below the view's edge";
}

}  // namespace
