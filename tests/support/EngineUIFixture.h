#pragma once
// A fresh engine on a 540 x 960 screen with an event system and an overlay canvas, and
// helpers that place UI elements by pixel rectangles (y from the bottom) and move the
// pointer over them frame by frame.
#include <string>

#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/UIPlacement.h"

namespace testing_support {

class EngineUITest : public EngineTest {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        EngineTest::SetUp();
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetSize(kWidth, kHeight);
        eventSystem = (new engine::GameObject("EventSystem"))->AddComponent<engine::events::EventSystem>();
        canvasObject = new engine::GameObject("Canvas");
        engine::ui::RectTransform::Of(canvasObject);
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        engine::ScriptedInput::ClearAll();
        EngineTest::TearDown();
        engine::Screen::SetSize(savedWidth, savedHeight);
    }

    // A child with a layout rectangle whose corners are the given screen pixels when
    // the parent fills the screen (anchored at the parent's lower-left corner).
    engine::ui::RectTransform* Rect(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                                    float h) {
        return PlaceAtPixels(new engine::GameObject(name), parent, x, y, w, h);
    }
    // The same with an image that the pointer can hit.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
        auto* rect = Rect(name, parent, x, y, w, h);
        rect->gameObject()->AddComponent<engine::ui::Image>();
        return rect->gameObject();
    }

    // Presses at from, moves to to over `frames` frames, releases there; runs it all.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
        engine::ScriptedInput script;
        script.MoveTo(from).Drag(from, to, frames);
        Frames(script.lastFrame() - engine->framesRun());
    }
    void Tap(engine::Vector2 at) {
        engine::ScriptedInput script;
        script.MoveTo(at).Tap(at);
        Frames(script.lastFrame() - engine->framesRun());
    }

    engine::events::EventSystem* eventSystem = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;

private:
    int savedWidth = 0, savedHeight = 0;
};

}  // namespace testing_support
