#pragma once
// A small screen set for the screen manager's tests: scene files written to a
// resources folder of their own, with recording handlers that write every message
// they get into one trace, together with the manager's trace and lock lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "framework/IHandlerBase.h"
#include "support/EngineFixture.h"

namespace scene_test {

using Trace = std::vector<std::string>;

// Where the recording handlers write; set by the fixture.
Trace& CurrentTrace();
std::string Describe(const engine::Value& v);

// A popup far from the scenes with its own camera, a veil over the whole view and a
// 4 x 3 panel resting half a unit above the middle; anim is the animation component's JSON.
std::string PopupTemplate(const std::string& name, const std::string& anim);

class Recorder : public engine::Behaviour {
protected:
    void Rec(const std::string& what) const { CurrentTrace().push_back(name() + ":" + what); }
};

class TestScene : public Recorder, public IGameScene {
public:
    void DoDataExchange() override { Rec("DoDataExchange"); }
    void OnEnterScene(const engine::Value& p) override { Rec("OnEnterScene(" + Describe(p) + ")"); }
    void OnDidEnterScene() { Rec("OnDidEnterScene"); }
    void OnWillLeaveScene() { Rec("OnWillLeaveScene"); }
    void OnLeaveScene() override { Rec("OnLeaveScene"); }
    void OnEscape() { Rec("OnEscape"); }
    void Ping(const engine::Value& p) { Rec("Ping(" + Describe(p) + ")"); }
    static void Reflect(engine::TypeBuilder<TestScene>& t);
};

class TestPopup : public Recorder, public IPopupWnd {
public:
    void DoDataExchange() override { Rec("DoDataExchange"); }
    void OnEnterPopup(const engine::Value& p) override { Rec("OnEnterPopup(" + Describe(p) + ")"); }
    void OnDidEnterPopup() { Rec("OnDidEnterPopup"); }
    void OnWillLeavePopup() { Rec("OnWillLeavePopup"); }
    void OnLeavePopup() override { Rec("OnLeavePopup"); }
    void OnEscape() { Rec("OnEscape"); }
    void Ping(const engine::Value& p) { Rec("Ping(" + Describe(p) + ")"); }
    static void Reflect(engine::TypeBuilder<TestPopup>& t);
};

class TestOverlay : public Recorder, public IUIOverlay {
public:
    void DoDataExchange() override { Rec("DoDataExchange"); }
    void OnEnterUIOveray(const engine::Value& p) override { Rec("OnEnterUIOveray(" + Describe(p) + ")"); }
    void OnLeaveUIOveray() override { Rec("OnLeaveUIOveray"); }
    void Ping(const engine::Value& p) { Rec("Ping(" + Describe(p) + ")"); }
    static void Reflect(engine::TypeBuilder<TestOverlay>& t);
};

// Show and hide animations that last a given number of frames.
class TestAnimation : public Recorder, public IAnimationHandler {
public:
    int showFrames = 3;
    int hideFrames = 2;
    engine::Routine CoShowAnimation() override;
    engine::Routine CoHideAnimation() override;
    static void Reflect(engine::TypeBuilder<TestAnimation>& t);
};

class SceneFixture : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters SceneA (the first change) and clears the trace.
    void EnterFirstScene();
    // Runs a whole change with the fixture's 0.6 s "Delay".
    void FinishChange() { Frames(40); }
    // Presses and releases the Back key; the release is seen in the second frame.
    void PressBack();

    engine::GameObject* Member(const std::string& name) const;
    bool CurtainUp(const std::string& member) const;
    float CameraDepth(const std::string& member) const;
    std::vector<std::string> EventQueries() const { return queries; }
    Trace& trace() { return CurrentTrace(); }

    engine::LogCapture log;
    std::string dir;
    std::vector<std::string> queries;

private:
    void Write(const std::string& rel, const std::string& text) const;
    int logListener = 0;
};

}  // namespace scene_test
