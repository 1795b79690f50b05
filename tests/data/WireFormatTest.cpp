/*
 * Fixes the bytes that DataBuilder writes and accepts for the data set's messages, which use the
 * protobuf wire format. Hand-made byte strings are compared with the output of Write or fed to
 * Read, which fills an object supplied by the caller and leaves members without a field at their
 * defaults. ReadRoot instead returns a new data set, or null for broken input. The last test sends
 * a complete data set through Write and ReadRoot in both writing modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataBuilder.h"

namespace {

// Takes ints so that values such as 0xFF can be listed without a narrowing error, and appends them
// one by one so that zero bytes stay part of the string.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// The arguments follow the field numbers: x is 1, y is 2, c is 3 and t is 4.
Data::Bubble Placement(int x, int y, int c, int t) {
    Data::Bubble b;
    b.x = x;
    b.y = y;
    b.c = c;
    b.t = t;
    return b;
}

TEST(WireFormat, MessagesEncodeToTheDocumentedBytes) {
    // A tag is the field number times 8 plus the wire type: 0x08, 0x10 and 0x18 are fields 1, 2
    // and 3 as varints, and 0x1F is 31. The kind is 0 and so leaves no bytes.
    EXPECT_EQ(DataBuilder::Write(Placement(3, 2, 31, 0)), Bytes({0x08, 0x03, 0x10, 0x02, 0x18, 0x1F}));
    EXPECT_EQ(DataBuilder::Write(Placement(0, 0, 0, 0)), "") << "an all-zero placement is an empty message";
    // The value is widened to 64 bits and cut into groups of seven: nine bytes of 0xFF carry 63
    // bits and the final 0x01 carries the last one.
    EXPECT_EQ(DataBuilder::Write(Placement(-1, 0, 0, 0)),
              Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}))
        << "negative numbers are ten-byte varints, not zigzag";

    Data::BoardCondition condition;
    condition.color = {0, 2};
    condition.moveCount = 30;
    EXPECT_EQ(DataBuilder::Write(condition), Bytes({0x08, 0x00, 0x08, 0x02, 0x20, 0x1E}))
        << "palette entries are written one field each, zeros included, never packed";

    Data::Level level;
    level.key = "k";
    // The default of 40 moves would be written out; zero is needed to get a board condition of
    // length 0.
    level.boardCondition.moveCount = 0;
    // 0x3A is field 7 with a length. Field 100 gives the tag 100 * 8 + 2 = 802, which takes two
    // varint bytes: 0xA2 for the low seven bits and 0x06 for the rest.
    EXPECT_EQ(DataBuilder::Write(level), Bytes({0x3A, 0x00, 0xA2, 0x06, 0x01, 'k'}))
        << "the board condition is written even when empty; the key is field 100";
}

TEST(WireFormat, DecodingKeepsTheDefaultsOfAbsentFields) {
    Data::Level level;
    ASSERT_TRUE(DataBuilder::Read(Bytes({0x3A, 0x00}), level));
    EXPECT_EQ(level.boardCondition.moveCount, 40) << "an empty board condition reads as 40 moves";
    EXPECT_TRUE(level.boardCondition.color.empty());

    Data::Level bare;
    ASSERT_TRUE(DataBuilder::Read("", bare));
    EXPECT_EQ(bare.boardCondition.moveCount, 40) << "an absent board condition is the constructor's";

    // Zero differs from the default of 40 here, so leaving it out changes the value on reading.
    // Passing true to Write keeps it.
    Data::BoardCondition zero;
    zero.moveCount = 0;
    Data::BoardCondition read;
    ASSERT_TRUE(DataBuilder::Read(DataBuilder::Write(zero), read));
    EXPECT_EQ(read.moveCount, 40) << "a zero move count is not written by default";
    Data::BoardCondition exported;
    ASSERT_TRUE(DataBuilder::Read(DataBuilder::Write(zero, true), exported));
    EXPECT_EQ(exported.moveCount, 0) << "the export writes zero values, so they survive";
}

TEST(WireFormat, PackedAndSeparatePalettesDecodeAlike) {
    Data::BoardCondition separate, packed;
    ASSERT_TRUE(DataBuilder::Read(Bytes({0x08, 0x00, 0x08, 0x02, 0x08, 0x05}), separate));
    // 0x0A is field 1 again but with a length: three bytes follow, one varint for each entry.
    ASSERT_TRUE(DataBuilder::Read(Bytes({0x0A, 0x03, 0x00, 0x02, 0x05}), packed));
    EXPECT_EQ(separate.color, (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(packed.color, separate.color);

    Data::BoardCondition mixed;
    ASSERT_TRUE(DataBuilder::Read(Bytes({0x08, 0x01, 0x0A, 0x02, 0x03, 0x04, 0x08, 0x05}), mixed));
    EXPECT_EQ(mixed.color, (std::vector<int>{1, 3, 4, 5})) << "every occurrence appends, in order";
}

TEST(WireFormat, UnknownFieldsOfEveryWireTypeAreSkipped) {
    const std::string placement = Bytes({0x08, 0x03, 0x20, 0x07});
    // Field 9 gives 9 * 8 = 72, or 0x48, and the low three bits choose the wire type, from 0x48 up
    // to 0x4D. The group opened by 0x4B runs until its end tag 0x4C.
    const std::vector<std::string> unknownField9 = {
        Bytes({0x48, 0x96, 0x01}),                                      // varint
        Bytes({0x49, 1, 2, 3, 4, 5, 6, 7, 8}),                          // 64-bit
        Bytes({0x4A, 0x03, 'a', 'b', 'c'}),                             // length-delimited
        Bytes({0x4D, 1, 2, 3, 4}),                                      // 32-bit
        Bytes({0x4B, 0x08, 0x01, 0x4C}),                                // group
    };
    for (const auto& unknown : unknownField9) {
        Data::Bubble b;
        // The unknown field goes first, so skipping one byte too many or too few would spoil the x
        // and t read after it.
        ASSERT_TRUE(DataBuilder::Read(unknown + placement, b));
        EXPECT_EQ(b, Placement(3, 0, 0, 7));
    }
}

TEST(WireFormat, BrokenBytesAreReportedNotDecoded) {
    std::string error;
    Data::Bubble b;
    EXPECT_FALSE(DataBuilder::Read(Bytes({0x08}), b, &error)) << "a varint cut short";
    EXPECT_FALSE(error.empty());
    // The length says 16 bytes but one follows.
    EXPECT_EQ(DataBuilder::ReadRoot(Bytes({0x12, 0x10, 0x0A}), &error), nullptr) << "a length beyond the end";
    // Here the outer length of 5 is right. The inner length is what fails: each 0xFF announces
    // another byte, and the message ends before the last one comes.
    EXPECT_EQ(DataBuilder::ReadRoot(Bytes({0x12, 0x05, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF}), &error), nullptr);
}

TEST(WireFormat, ADataSetSurvivesARoundTrip) {
    Data::Root root;
    root.userdata->key = "userdata";
    for (int p = 0; p < 2; ++p) {
        auto package = std::make_shared<Data::Package>();
        package->name = "Episode" + std::to_string(p + 1);
        package->key = "packages." + package->name;
        package->levelCount = 2;
        for (int l = 0; l < 2; ++l) {
            auto level = std::make_shared<Data::Level>();
            level->key = package->key + ".levels." + std::to_string(l);
            level->num = l;
            level->isSpinner = p == 1;
            level->rubberDuckCount = l * 3;
            // A negative coordinate and a kind above 127 take varints of more than one byte
            // through the round trip.
            level->bubbles = {Placement(0, 0, 0, 0), Placement(5, 6, 0, 1300), Placement(-2, 7, 31, 0)};
            level->covers = {Placement(5, 6, 0, 16)};
            level->creators = {Placement(1, 2, 0, 26)};
            level->boardCondition.color = {0, 1, 2};
            level->boardCondition.startColor = {2, 2, 0};
            level->boardCondition.starScore = {300, 4000, 8000};
            // 25 and 26 differ from 40, so a lost field would show, and neither is 0, which would
            // not survive writing without zeros.
            level->boardCondition.moveCount = 25 + l;
            package->levels.push_back(level);
        }
        root.packages.push_back(package);
    }

    // Both modes must decode to the same data. Level 0 has num and rubberDuckCount at 0, so those
    // fields are absent in one pass and present in the other.
    for (bool zeros : {false, true}) {
        std::string error;
        auto decoded = DataBuilder::ReadRoot(DataBuilder::Write(root, zeros), &error);
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_EQ(decoded->userdata->key, "userdata");
        ASSERT_EQ(decoded->packages.size(), 2u);
        for (std::size_t p = 0; p < 2; ++p) {
            const auto& want = *root.packages[p];
            const auto& got = *decoded->packages[p];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.key, want.key);
            EXPECT_EQ(got.levelCount, want.levelCount);
            ASSERT_EQ(got.levels.size(), 2u);
            for (std::size_t l = 0; l < 2; ++l) {
                const auto& a = *want.levels[l];
                const auto& b = *got.levels[l];
                EXPECT_EQ(b.key, a.key);
                EXPECT_EQ(b.num, a.num);
                EXPECT_EQ(b.isSpinner, a.isSpinner);
                EXPECT_EQ(b.rubberDuckCount, a.rubberDuckCount);
                EXPECT_EQ(b.bubbles, a.bubbles);
                EXPECT_EQ(b.covers, a.covers);
                EXPECT_EQ(b.creators, a.creators);
                EXPECT_EQ(b.boardCondition, a.boardCondition);
            }
        }
    }
}

}  // namespace
