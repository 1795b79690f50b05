/*
 * Checks how colour codes are built, read and taken apart, with a table of cases for most rules. A
 * colour is a number from 0 to 5, and a two-colour code is ten times the higher colour plus the
 * lower, so 1 and 3 give 31. Make builds such codes and Read splits them, and the two must agree,
 * while the remaining helpers answer matching questions on the same digits. The tests share
 * nothing but the log's stderr switch, which one of them turns off and on again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BubbleColor.h"
#include "board/BubbleType.h"
#include "engine/log/Log.h"

namespace {

using Form = ColorCode::Form;
constexpr int normal = static_cast<int>(BubbleType::Normal);

TEST(BubbleColorTest, ColoursKeepTheirValuesAndNames) {
    const char* names[] = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
    for (int c = 0; c < bubbleColorCount; ++c) EXPECT_EQ(ToString(static_cast<BubbleColor>(c)), names[c]);
    EXPECT_EQ(static_cast<int>(BubbleColor::Orange), 5);
    // A value outside the six names comes back as its number instead of failing, on both sides of
    // the range.
    EXPECT_EQ(ToString(static_cast<BubbleColor>(6)), "6");
    EXPECT_EQ(ToString(static_cast<BubbleColor>(-1)), "-1");
}

TEST(BubbleColorTest, CodesReadAsOneColourTwoColoursOrTheRandomPlaceholder) {
    struct Case {
        int c;
        ColorCode::Reading reading;
    };
    // A valid two-colour code needs a tens digit above its last digit, both at most 5: 10 is
    // colours 0 and 1, while 22 repeats one colour and 36 ends in a 6. Those read as the default,
    // empty reading.
    const Case cases[] = {
        {0, {Form::Single, 0, -1}},  {5, {Form::Single, 5, -1}},   {31, {Form::Double, 1, 3}},
        {50, {Form::Double, 0, 5}},  {10, {Form::Double, 0, 1}},   {54, {Form::Double, 4, 5}},
        {99, {Form::Random, -1, -1}},
        // No look: a colour past orange, one colour twice, digits that are no colours, out of range.
        {6, {}},  {9, {}},  {22, {}}, {36, {}}, {60, {}}, {98, {}}, {100, {}}, {-1, {}}, {-31, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorCode::Read(c.c), c.reading) << c.c;
}

TEST(BubbleColorTest, TwoColourCodesAreTheSameWhicheverColourComesFirst) {
    // The bad pairs further down log errors on purpose, so stderr is silenced for this test and
    // switched back on at its end.
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    struct Case {
        int a, b, code;
    };
    const Case cases[] = {{1, 3, 31}, {3, 1, 31}, {0, 5, 50}, {5, 0, 50}, {4, 2, 42}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorCode::Make(c.a, c.b), c.code) << c.a << "," << c.b;
        const auto reading = ColorCode::Read(c.code);
        EXPECT_EQ(reading.lower, std::min(c.a, c.b));
        EXPECT_EQ(reading.higher, std::max(c.a, c.b));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // Never a code that reads as two colours when there are not two colours.
    EXPECT_EQ(ColorCode::Make(2, 2), 2);
    EXPECT_EQ(ColorCode::Make(3, 9), 3);
    EXPECT_EQ(ColorCode::Make(-1, 4), -1);
    // The capture covers the whole test: none for the valid pairs, then two from the three calls
    // above. The result there is the first argument.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    engine::Log::SetStderr(true);
}

TEST(BubbleColorTest, PoppingOneHalfLeavesTheOtherColour) {
    struct Case {
        int c, matched, left;
    };
    // The lower colour is left only when the higher one was matched: 31 with 3 leaves 1. Any other
    // match leaves the higher, even a colour the bubble lacks, as 31 with 5 leaves 3.
    const Case cases[] = {
        {31, 3, 1}, {31, 1, 3}, {31, 5, 3}, {50, 0, 5}, {50, 5, 0},
        // Codes that are not two colours are left alone.
        {4, 4, 4}, {0, 3, 0}, {99, 9, 99}, {99, 2, 99}, {66, 6, 66},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorCode::RemoveHalf(c.c, c.matched), c.left) << c.c << " " << c.matched;
}

TEST(BubbleColorTest, ATwoColourBubbleAnswersAMatchOfEitherColour) {
    struct Case {
        BubbleType type;
        int c, m;
        bool matches;
    };
    // Only a Normal bubble is split into halves. A Morph with 31 is compared as a whole number, so
    // 1 does not match it but 31 does.
    const Case cases[] = {
        {BubbleType::Normal, 31, 1, true},   {BubbleType::Normal, 31, 3, true},
        {BubbleType::Normal, 31, 2, false},  {BubbleType::Normal, 5, 5, true},
        {BubbleType::Normal, 5, 0, false},   {BubbleType::Normal, 50, 0, true},
        {BubbleType::Morph, 31, 1, false},   {BubbleType::Morph, 31, 31, true},
        {BubbleType::GhostEnable, 3, 3, true}, {BubbleType::RubberDuck, 2, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorCode::IsMatchColor(static_cast<int>(c.type), c.c, c.m), c.matches)
            << c.type << " " << c.c << " vs " << c.m;
}

TEST(BubbleColorTest, OnlyNormalBubblesAboveNineCountAsTwoColour) {
    EXPECT_TRUE(ColorCode::IsTwoColor(normal, 31));
    EXPECT_TRUE(ColorCode::IsTwoColor(normal, 10));
    EXPECT_FALSE(ColorCode::IsTwoColor(normal, 5));
    EXPECT_FALSE(ColorCode::IsTwoColor(static_cast<int>(BubbleType::Morph), 31));
    EXPECT_FALSE(ColorCode::IsTwoColor(static_cast<int>(BubbleType::Wood), 2));

    // Codes up to 9 are returned as they are, without a check that they name a colour; a
    // two-colour code has no single answer and gives -1.
    EXPECT_EQ(ColorCode::MatchedColor(4), 4);
    EXPECT_EQ(ColorCode::MatchedColor(9), 9);
    EXPECT_EQ(ColorCode::MatchedColor(31), -1);
}

}  // namespace
