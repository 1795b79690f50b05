/*
 * Draws gestures across a three by three grid of hot spots and checks the digit strings they
 * produce and the actions those strings run. InputPatternManager sits beside InputManager on one
 * object and turns the pointer position into a cell through the main camera. Entering a cell
 * appends its digit to the pattern, and the release looks the pattern up in a map of registered
 * actions. The fixture fixes the screen size and the camera so that cell positions can be
 * calculated, and it runs one frame before a test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "framework/InputManager.h"
#include "framework/InputPatternManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputPatternManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Screen::SetSize(600, 1000);  // aspect 0.6: with size 5 the view is 3 by 5 units either side
        auto* camObject = new GameObject("Main Camera");
        camObject->SetTag("MainCamera");
        // The camera stands away from the origin, so a calculation that forgot the camera position
        // would miss the cells.
        camObject->transform()->SetPosition({10, 20, -10});
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
        auto* holder = new GameObject("input");
        holder->AddComponent<InputManager>();
        patterns = holder->AddComponent<InputPatternManager>();
        Frames(1);  // the first step subscribes and takes the main camera
    }
    void TearDown() override {
        ScriptedInput::ClearAll();
        // The screen size is static and must be put back for other tests. A name before :: is
        // looked up among types and namespaces, so this still means the engine class although the
        // fixture has a method called Screen.
        Screen::SetSize(720, 1280);
        EngineTest::TearDown();
    }
    // The screen point of a point relative to the view's centre.
    Vector2 Screen(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint(Vector3{10 + x, 20 + y, 0});
        return {s.x, s.y};
    }
    Vector2 Cell(int digit) const {
        // Column and row run from -1 to 1 with digit 1 at the bottom left. Digit 6 gives column 5
        // % 3 - 1 = 1 and row 5 / 3 - 1 = 0, which is the point (2, 0) from the view's centre.
        const int c = (digit - 1) % 3 - 1, r = (digit - 1) / 3 - 1;
        return Screen(c * 2.0f, r * 10.0f / 3);
    }

    Camera* camera = nullptr;
    InputPatternManager* patterns = nullptr;
    LogCapture log;
};

TEST_F(InputPatternManagerTest, HotSpotsAreNumberedLikeAnUpsideDownKeypad) {
    EXPECT_EQ(patterns->viewCamera.get(), camera);
    // The spots leave gaps between them where the index is -1: around cell 5 an x of 0.7 is still
    // inside, while 0.9 is outside.
    const struct {
        float x, y;
        int cell;
    } cases[] = {
        {0, 0, 5},       {2, 3.3f, 9},   {1.2f, 3.3f, -1}, {-2, -3.33f, 1}, {2, -3.33f, 3},
        {-2, 0, 4},      {0, 3.33f, 8},  {0.7f, 0, 5},     {0.9f, 0, -1},   {2.5f, 3.0f, 9},
    };
    for (const auto& c : cases) {
        const Vector2 s = Screen(c.x, c.y);
        EXPECT_EQ(patterns->PatternIndex({s.x, s.y, 0}), c.cell) << c.x << "," << c.y;
    }
}

TEST_F(InputPatternManagerTest, DrawingARegisteredPatternRunsItsActionOnRelease) {
    int ran = 0;
    auto action = InputPatternManager::MakeAction([&] { ++ran; });
    InputPatternManager::RegisterPattern("123", action);
    ScriptedInput script;
    script.Press(Cell(1)).MoveTo(Cell(2)).MoveTo(Cell(3)).Release(Cell(3));
    // lastFrame counts from the start of the engine and the fixture has already run a frame, so
    // the frames done are subtracted. The extra one lets the release be handled.
    Frames(script.lastFrame() - engine->framesRun() + 1);
    EXPECT_EQ(patterns->pattern, "123");
    EXPECT_EQ(ran, 1);
}

TEST_F(InputPatternManagerTest, ReleasingBetweenHotSpotsRunsNothing) {
    int ran = 0;
    InputPatternManager::RegisterPattern("123", InputPatternManager::MakeAction([&] { ++ran; }));
    ScriptedInput script;
    // The point (1, 1.5) lies between two columns and two rows. It adds no digit, so the pattern
    // stays "123", but a release there does not trigger the lookup.
    script.Press(Cell(1)).MoveTo(Cell(2)).MoveTo(Cell(3)).MoveTo(Screen(1, 1.5f)).Release(Screen(1, 1.5f));
    Frames(script.lastFrame() - engine->framesRun() + 1);
    EXPECT_EQ(patterns->pattern, "123");
    EXPECT_EQ(ran, 0);
}

TEST_F(InputPatternManagerTest, ACellMayBeRevisitedOnceAnotherLiesBetween) {
    ScriptedInput script;
    // The second point lies in the gap between cells 1 and 2 and adds nothing. Cell 1 counts again
    // at the end because cell 2 came in between.
    script.Press(Cell(1)).MoveTo(Screen(-1, -3.33f)).MoveTo(Cell(2)).MoveTo(Cell(1)).Release(Cell(1));
    Frames(script.lastFrame() - engine->framesRun() + 1);
    EXPECT_EQ(patterns->pattern, "121");
}

TEST_F(InputPatternManagerTest, APressOutsideEverySpotIgnoresTheGesture) {
    int ran = 0;
    InputPatternManager::RegisterPattern("23", InputPatternManager::MakeAction([&] { ++ran; }));
    ScriptedInput script;
    // The press falls in the gap between cells 1 and 2. If the later moves counted, they would
    // spell the registered "23" and run the action.
    script.Press(Screen(1, -3.33f)).MoveTo(Cell(2)).MoveTo(Cell(3)).Release(Cell(3));
    Frames(script.lastFrame() - engine->framesRun() + 1);
    EXPECT_EQ(patterns->patternIndex, -1);
    EXPECT_EQ(ran, 0);
}

TEST_F(InputPatternManagerTest, ARegisteredPatternKeepsItsFirstActionAndLeavesOnlyWithIt) {
    std::vector<std::string> ran;
    auto first = InputPatternManager::MakeAction([&] { ran.push_back("first"); });
    auto second = InputPatternManager::MakeAction([&] { ran.push_back("second"); });
    InputPatternManager::RegisterPattern("5", first);
    InputPatternManager::RegisterPattern("5", second);
    // Removal compares the action as well as the pattern, so a caller must keep the pointer from
    // MakeAction to be able to unregister.
    InputPatternManager::UnRegisterPattern("5", second);
    ASSERT_EQ(patterns->map.count("5"), 1u);
    (*patterns->map.at("5"))();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    InputPatternManager::UnRegisterPattern("5", first);
    EXPECT_EQ(patterns->map.count("5"), 0u);
}

TEST_F(InputPatternManagerTest, AnEmptyPatternOrActionIsAssertedAndNotRegistered) {
    InputPatternManager::RegisterPattern("", InputPatternManager::MakeAction([] {}));
    InputPatternManager::RegisterPattern("12", nullptr);
    EXPECT_TRUE(patterns->map.empty());
    // One assertion comes from the empty pattern and one from the null action; both calls return
    // afterwards, leaving the map empty.
    EXPECT_EQ(log.CountContaining("[ASSERT]"), 2);
}

}  // namespace
