#pragma once
// A fresh engine on the manual clock for each test: frames are stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        engine.reset();
        engine::Log::SetStderr(true);
    }
    engine::ManualClock& clock() { return *engine->clockAs<engine::ManualClock>(); }
    void Frames(int n) { engine->RunFrames(n); }
    engine::World& world() { return engine->world(); }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
