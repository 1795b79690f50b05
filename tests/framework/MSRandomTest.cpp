/*
 * Pins the number sequence, the stored `seed` and the range rules of `MSRandom` to exact values.
 * Each `Next` moves the seed on one step and derives its result from the new seed: seed 0 becomes
 * 2531011, and 2531011 / 65536 gives 38. The bounded forms reduce that same single value, so their
 * expected results all follow from 38.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/MSRandom.h"

using Zorvane::MSRandom;

namespace {

TEST(MSRandomTest, FollowsTheCRuntimeRandFromTheSameSeed) {
    MSRandom zero(0);
    EXPECT_EQ(zero.Next(), 38);
    EXPECT_EQ(zero.seed, 2531011);

    MSRandom one(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) values.push_back(one.Next());
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    EXPECT_EQ(MSRandom(1).RandomTable(), 41);
}

TEST(MSRandomTest, SixtyFourBitSeedWrapsWithoutOverflow) {
    // The multiplier is odd, so INT64_MIN times it is INT64_MIN again modulo 2^64, and only the
    // added 2531011 shows in the new seed.
    MSRandom lowest(INT64_MIN);
    EXPECT_EQ(lowest.Next(), 38);
    EXPECT_EQ(lowest.seed, -9223372036852244797LL);
    MSRandom highest(INT64_MAX);
    EXPECT_EQ(highest.Next(), 35);
    EXPECT_EQ(highest.seed, -9223372036852458810LL);
}

TEST(MSRandomTest, BoundedDrawsTakeTheRemainderOfOneStep) {
    const struct {
        int max;
        // A max of 0 means no bound, and C++ gives the remainder the sign of the dividend, so 38 %
        // -10 is 8.
        int expected;  // from seed 0, whose first value is 38
    } cases[] = {{0, 38}, {10, 8}, {38, 0}, {100, 38}, {-10, 8}};
    for (const auto& c : cases) EXPECT_EQ(MSRandom(0).Next(c.max), c.expected) << c.max;

    EXPECT_EQ(MSRandom(0).Next(5, 5), 5);
    EXPECT_EQ(MSRandom(0).Next(100, 110), 108);
    EXPECT_EQ(MSRandom(0).Next(-20, -10), -12);
    MSRandom wide(3);
    for (int i = 0; i < 50; ++i) {
        // INT_MAX - INT_MIN does not fit in an int, so this range would overflow a plain int
        // subtraction.
        const int v = wide.Next(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(MSRandomTest, InvertedRangeAssertsAndGivesMin) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    MSRandom r(0);
    EXPECT_EQ(r.Next(10, 3), 10);
    EXPECT_EQ(r.seed, 2531011) << "the step is still taken";
    EXPECT_TRUE(log.Contains("Zorvane.MSRandom_-_Min_can_not_be_larget_than_the_Max."));
    engine::Log::SetStderr(true);
}

}  // namespace
