#pragma once
// A fresh engine on the portrait window of 540 x 960 with the orientation watch reset;
// the screen's size and density are put back afterwards for the other cases.
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "ui/OrientationObserver.h"

namespace ui_test {

class PortraitScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        savedDpi = engine::Screen::dpi();
        engine::Screen::SetSize(540, 960);
        OrientationObserver::Reset();
    }
    void TearDown() override {
        engine::Screen::SetSize(savedWidth, savedHeight);
        engine::Screen::SetDpi(savedDpi);
        EngineTest::TearDown();
    }

    // The main camera, 10 units in front of the origin, showing orthographicSize x 2 units.
    static engine::Camera* MainCamera(float orthographicSize) {
        auto* g = new engine::GameObject("cam");
        g->SetTag("MainCamera");
        g->transform()->SetPosition({0, 0, -10});
        auto* camera = g->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

private:
    int savedWidth = 0, savedHeight = 0;
    float savedDpi = 160;
};

}  // namespace ui_test
