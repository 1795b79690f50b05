#pragma once
// A fresh engine on the manual clock for each test: frames are stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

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
    // Steps frames until done() holds, at most maxFrames; answers done() at the end.
    template <typename F>
    bool RunUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    engine::World& world() { return engine->world(); }

    std::unique_ptr<engine::Engine> engine;
};

// Each coordinate within tolerance, reported with what is compared.
inline void ExpectVector(engine::Vector3 actual, engine::Vector3 expected, const std::string& what,
                         float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace testing_support
