/*
 * Pins the stored numbers, printed names and class memberships of bubble kinds and states against
 * hand-written tables, so that a change to one of them shows up as a failure. The first two tests
 * walk their tables in step with allBubbleTypes and bubbleStateCount. KindClasses pairs
 * PuzzleCtrl's class functions with their full member sets, and two tests share that table: one
 * runs it over the known kinds, the other over numbers that are no kind. The last test compares
 * PuzzleCtrl with BubbleKinds through the static Coordinate::PC, which it has to clear again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>

#include "board/BubbleKinds.h"
#include "board/BubbleState.h"
#include "board/Coordinate.h"
#include "puzzle/PuzzleCtrl.h"

namespace {

using T = BubbleType;

TEST(BubbleKindsTest, KindsKeepTheirStoredValuesAndNames) {
    // The number stands beside the enumerator as a literal, so renumbering the enum cannot move
    // the expectation along with it.
    struct Row {
        BubbleType type;
        int value;
        const char* name;
    };
    const Row rows[] = {
        {T::Normal, 0, "Normal"},          {T::Lego, 1, "Lego"},
        {T::Copy, 2, "Copy"},              {T::Spike, 3, "Spike"},
        {T::Morph, 4, "Morph"},            {T::Lightning, 5, "Lightning"},
        {T::Bomb, 7, "Bomb"},              {T::Rainbow, 8, "Rainbow"},
        {T::Cloud, 9, "Cloud"},            {T::Wood, 10, "Wood"},
        {T::Fusion, 11, "Fusion"},         {T::Rocket, 12, "Rocket"},
        {T::Honey, 13, "Honey"},           {T::Beachball, 14, "Beachball"},
        {T::Pinata, 15, "Pinata"},         {T::Rope, 16, "Rope"},
        {T::FrogOpen, 17, "FrogOpen"},     {T::FrogClose, 18, "FrogClose"},
        {T::Leaves, 19, "Leaves"},         {T::GhostEnable, 20, "GhostEnable"},
        {T::GhostDisable, 21, "GhostDisable"}, {T::WaterBomb, 22, "WaterBomb"},
        {T::Wing, 23, "Wing"},             {T::PlusTurn, 24, "PlusTurn"},
        {T::MinusTurn, 25, "MinusTurn"},   {T::Bee, 26, "Bee"},
        {T::Ladybird, 27, "Ladybird"},     {T::SpikeEnable, 30, "SpikeEnable"},
        {T::SpikeDisable, 31, "SpikeDisable"}, {T::Waterballoon, 32, "Waterballoon"},
        {T::Event, 50, "Event"},           {T::Plus, 60, "Plus"},
        {T::Minus, 61, "Minus"},           {T::Paint, 62, "Paint"},
        {T::RubberDuck, 1000, "RubberDuck"}, {T::Wolf, 1100, "Wolf"},
        {T::WolfNeighbor, 1101, "WolfNeighbor"}, {T::Carrot, 1200, "Carrot"},
        {T::Spinner, 1300, "Spinner"},
    };
    // Stops on a length mismatch, because the loop uses one index for both lists and would read
    // past the end of the shorter one.
    ASSERT_EQ(std::size(rows), allBubbleTypes.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(static_cast<int>(rows[i].type), rows[i].value) << rows[i].name;
        EXPECT_EQ(ToString(rows[i].type), rows[i].name);
        EXPECT_EQ(allBubbleTypes[i], rows[i].type) << "listed in value order";
        EXPECT_TRUE(IsBubbleType(rows[i].value)) << rows[i].name;
    }
    // Numbers in the holes and outside the range: 6 lies between Lightning (5) and Bomb (7), 28
    // and 29 between Ladybird (27) and SpikeEnable (30), and 1301 follows Spinner (1300). Their
    // text is the plain decimal number.
    for (int gap : {-1, 6, 28, 29, 33, 49, 99, 999, 1301, 123456}) {
        EXPECT_FALSE(IsBubbleType(gap)) << gap;
        EXPECT_EQ(ToString(static_cast<BubbleType>(gap)), std::to_string(gap));
    }
}

TEST(BubbleKindsTest, StatesKeepTheirStoredValuesAndNames) {
    // A name's position is its state's value, so the order matters: Stay is 0, Drop is 5 and Fly,
    // the last, is 21.
    const char* names[] = {"Stay",        "Match",     "Lightning",      "Bomb",      "Rainbow", "Drop",
                           "Spike",       "LightningMatch", "BombMatch", "RainbowMatch", "Copy", "Cloud",
                           "Wood",        "Link",      "Unlink",         "Rocket",    "RocketMatch", "WaterBomb",
                           "WaterBombMatch", "Beachball", "Pinata",      "Fly"};
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(bubbleStateCount));
    for (int v = 0; v < bubbleStateCount; ++v) EXPECT_EQ(ToString(static_cast<BubbleState>(v)), names[v]);
    // The loop above casts plain numbers and so checks the text alone; these two lines tie the
    // enumerators themselves to their numbers.
    EXPECT_EQ(static_cast<int>(BubbleState::Fly), 21);
    EXPECT_EQ(static_cast<int>(BubbleState::WaterBombMatch), 18);
    EXPECT_EQ(ToString(static_cast<BubbleState>(22)), "22");
    EXPECT_EQ(ToString(static_cast<BubbleState>(-1)), "-1");
}

struct KindClass {
    const char* name;
    // Takes an int instead of a BubbleType, so that numbers outside the enum can be passed as
    // well.
    std::function<bool(int)> test;
    // The complete set: a kind left out here is expected to answer false.
    std::set<BubbleType> members;
};

// A kind may sit in several classes, as Bomb does in IsDestroyType, IsSpecialBubble and
// IsChargingBubble, or in none, as Lego and Spinner. Two states of one thing can differ: FrogOpen
// is in IsDestroyType and FrogClose is not, though both are covers.
std::vector<KindClass> KindClasses() {
    return {
        {"IsColorType", PuzzleCtrl::IsColorType,
         {T::Normal, T::Morph, T::Fusion, T::Honey, T::GhostEnable, T::GhostDisable, T::Wing, T::Bee, T::Ladybird,
          T::Event, T::Plus, T::Minus, T::Paint, T::RubberDuck}},
        {"IsDestroyType", PuzzleCtrl::IsDestroyType,
         {T::Normal,    T::Copy,      T::Morph,       T::Lightning, T::Bomb,      T::Rainbow,  T::Cloud,
          T::Wood,      T::Fusion,    T::Rocket,      T::Honey,     T::Beachball, T::Pinata,   T::Rope,
          T::FrogOpen,  T::Leaves,    T::GhostEnable, T::WaterBomb, T::Wing,      T::PlusTurn, T::MinusTurn,
          T::Bee,       T::Ladybird,  T::Waterballoon, T::Event,    T::Plus,      T::Minus,    T::Paint,
          T::RubberDuck, T::Carrot}},
        {"IsMatchableWithoutColor", PuzzleCtrl::IsMatchableWithoutColor,
         {T::Lightning, T::Bomb, T::Rainbow, T::Cloud, T::Wood, T::Rocket, T::Beachball, T::Pinata, T::WaterBomb,
          T::PlusTurn, T::MinusTurn, T::Waterballoon}},
        {"IsAroundMatchBubble", PuzzleCtrl::IsAroundMatchBubble,
         {T::Spike, T::Wood, T::Beachball, T::Pinata, T::SpikeEnable}},
        {"IsSpecialBubble", PuzzleCtrl::IsSpecialBubble, {T::Lightning, T::Bomb, T::Rocket, T::WaterBomb}},
        {"IsCoverType", PuzzleCtrl::IsCoverType, {T::Honey, T::Rope, T::FrogOpen, T::FrogClose, T::Leaves, T::Wing}},
        {"IsCreatorType", PuzzleCtrl::IsCreatorType, {T::Bee, T::Ladybird}},
        {"IsChargingBubble", PuzzleCtrl::IsChargingBubble, {T::Bomb, T::Rocket}},
        {"IsItemBubble", PuzzleCtrl::IsItemBubble, {T::Rainbow, T::Lightning}},
        {"IsRainbowBubble", PuzzleCtrl::IsRainbowBubble, {T::Rainbow}},
        {"IsLightningBubble", PuzzleCtrl::IsLightningBubble, {T::Lightning}},
        {"IsBombBubble", PuzzleCtrl::IsBombBubble, {T::Bomb}},
        {"IsRocketBubble", PuzzleCtrl::IsRocketBubble, {T::Rocket}},
    };
}

// Equality with the set's count checks both directions: a missing member fails, and so does a kind
// that a class accepts without being listed.
TEST(BubbleKindsTest, EachKindClassHoldsExactlyItsMembers) {
    for (const auto& kindClass : KindClasses())
        for (BubbleType type : allBubbleTypes)
            EXPECT_EQ(kindClass.test(static_cast<int>(type)), kindClass.members.count(type) == 1)
                << kindClass.name << "(" << type << ")";
}

TEST(BubbleKindsTest, NumbersThatAreNoKindBelongToNoClass) {
    for (const auto& kindClass : KindClasses())
        for (int value = -3; value <= 1400; ++value) {
            // Real kinds are skipped because their answers depend on the class; the sweep runs 100
            // past Spinner, the highest kind.
            if (!IsBubbleType(value)) {
                EXPECT_FALSE(kindClass.test(value)) << kindClass.name << "(" << value << ")";
            }
        }
    for (const auto& kindClass : KindClasses())
        for (int value : {INT_MIN, INT_MAX, 99, 6, 28, 29}) {
            EXPECT_FALSE(kindClass.test(value)) << kindClass.name;
        }
}

TEST(BubbleKindsTest, ClassesAnswerTheSameThroughTheCurrentPuzzle) {
    auto pc = std::make_unique<PuzzleCtrl>();
    // The unique_ptr keeps ownership; the static receives just the address.
    Coordinate::PC = pc.get();
    for (BubbleType type : allBubbleTypes) {
        const int t = static_cast<int>(type);
        EXPECT_EQ(Coordinate::PC->IsColorType(t), BubbleKinds::IsColorType(type)) << type;
        EXPECT_EQ(Coordinate::PC->IsChargingBubble(t), BubbleKinds::IsChargingBubble(type)) << type;
        EXPECT_EQ(Coordinate::PC->IsDestroyType(t), BubbleKinds::IsDestroyType(type)) << type;
    }
    // Cleared before pc is destroyed at the end of the scope, so that later tests in the same
    // process start without a controller.
    Coordinate::PC = nullptr;
}

}  // namespace
