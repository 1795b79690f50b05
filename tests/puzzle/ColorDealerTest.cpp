// Dealt colours: scripted start colours, the fallbacks when the board offers none,
// no third of a colour in a row, and re-colouring of queued bubbles.
#include "puzzle/ColorDealer.h"

#include "board/BoardFixture.h"
#include "engine/core/Random.h"

namespace {

class ColorDealerTest : public board_test::BoardTest {
protected:
    // A fixed seed makes the random draws of a test repeat from run to run.
    void SetUp() override {
        BoardTest::SetUp();
        engine::Random::Seed(1);
    }
};

TEST_F(ColorDealerTest, StartColoursGoFirstInOrderThenColoursAreDrawnFromTheOffer) {
    ColorDealer dealer({0, 1, 2, 3, 4, 5}, {4, 1, 3});
    const std::vector<int> offer{2};
    EXPECT_EQ(dealer.DrawForSlot(offer), 4);
    EXPECT_EQ(dealer.DrawForSlot(offer), 1);
    EXPECT_EQ(dealer.DrawForSlot(offer), 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dealer.DrawForSlot(offer), 2);
    // Eight colours were drawn but the count stands at three, so it follows the scripted start
    // colours and not the draws from the offer.
    EXPECT_EQ(dealer.ShooterBubbleCreateCount(), 3);
}

TEST_F(ColorDealerTest, OfferIsTheSurfaceColoursOrThePaletteOnAnEmptyBoard) {
    const ColorDealer dealer({1, 3, 5}, {});
    EXPECT_EQ(dealer.DealColors(*board, true), (std::vector<int>{1, 3, 5}));
    Build(R"(
        B G Y
         . B
    )");
    const auto surface = board->GetEdgeColors(ColorDealer::calculateColorLineCount);
    ASSERT_FALSE(surface.empty());
    EXPECT_EQ(dealer.DealColors(*board, true), surface);
}

TEST_F(ColorDealerTest, AfterTwoDrawsOfAColourAThirdIsAvoidedUnlessItIsTheOnlyOne) {
    Build("R R G G");
    ColorDealer dealer({0, 1, 2}, {});
    ASSERT_EQ(dealer.DealColors(*board, false), (std::vector<int>{1, 0}));
    // An offer of one colour forces the result whatever the seed, so two such draws build a streak
    // of red.
    dealer.Draw({0});
    dealer.Draw({0});
    EXPECT_EQ(dealer.DealColors(*board, false), (std::vector<int>{1}));
    EXPECT_EQ(dealer.DealColors(*board, true), (std::vector<int>{1, 0})) << "a level start ignores the streak";

    // With red alone on the board, leaving out the streak colour would leave an empty offer, so
    // the streak has to give way.
    board->Init();
    Build("R R");
    EXPECT_EQ(dealer.DealColors(*board, false), (std::vector<int>{0})) << "the only colour is dealt again";
}

// An empty palette is replaced by the default one on construction, and an empty offer falls back
// to the palette, so the draw here is a colour from 0 to 5.
TEST_F(ColorDealerTest, AnEmptyPaletteOrOfferNeverDrawsFromNothing) {
    ColorDealer dealer({}, {});
    EXPECT_EQ(dealer.Palette(), ColorDealer::DefaultPalette());
    const int c = dealer.Draw({});
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 5);
    EXPECT_EQ(dealer.DealColors(*board, false), ColorDealer::DefaultPalette());
}

TEST_F(ColorDealerTest, TheLastTwoDrawsAreRemembered) {
    ColorDealer dealer({0, 1, 2}, {});
    dealer.Draw({1});
    dealer.Draw({2});
    dealer.Draw({0});
    // The list runs from older to newer: after 1, 2 and 0 the first draw has dropped out.
    EXPECT_EQ(dealer.ColorList(), (std::vector<int>{2, 0}));
}

TEST_F(ColorDealerTest, AQueuedColourThatLeftTheLowestRowsIsRecolouredFromTheSurface) {
    Build(R"(
        B B G
    )");
    ColorDealer dealer({0, 1, 2}, {});
    // A colour that is still present comes back unchanged, so a queued bubble is not altered
    // without need.
    EXPECT_EQ(dealer.Recolor(*board, 1), 1) << "green is still on the board";
    EXPECT_EQ(dealer.Recolor(*board, 0), 2) << "red is gone; blue is the surface pair";
    board->Init();
    EXPECT_EQ(dealer.Recolor(*board, 0), 0) << "an empty board re-colours nothing";
}

}  // namespace
