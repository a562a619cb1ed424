/*
 * Checks that MorphTile's two views of a tile agree: a shape id, and eight node values from which
 * the open sides follow. Helpers render a tile's nodes as an eight-digit string and its open sides
 * as letters from "TRBL", and build a tile from such a digit string. The SHAPES table pairs each
 * valid id with its expected digits and sides. The tests walk that table in both directions and
 * check that setNode changes one node only. They also check that node patterns without a shape
 * fall back, with a logged message, to a shape with the same open sides, and that ids past the
 * table throw.
 */
#include "src/MorphTile.h"

#include "framework/exception/Exception.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each node becomes one character, '0' plus its value, node 0 first, so a tile can be compared
// directly with a SHAPES entry.
std::string nodesOf(const MorphTile& tile) {
    std::string nodes;
    for (u8 i = 0; i < 8; ++i)
        nodes += static_cast<char>('0' + tile.getNode(i));
    return nodes;
}

// Sides are appended in the fixed order top, right, bottom, left, so a tile with no open side
// yields an empty string, as shape 20 expects.
std::string openSidesOf(const MorphTile& tile) {
    std::string sides;
    sides += tile.isTopOpen() ? "T" : "";
    sides += tile.isRightOpen() ? "R" : "";
    sides += tile.isBottomOpen() ? "B" : "";
    sides += tile.isLeftOpen() ? "L" : "";
    return sides;
}

// A tile holding exactly these node values, node 0 first.
MorphTile withNodes(const std::string& nodes) {
    // Starts from shape 20, whose nodes are all 2, and the loop then overwrites all eight nodes,
    // so the starting shape leaves no trace.
    MorphTile tile(20);
    for (u8 i = 0; i < 8; ++i)
        tile.setNode(i, static_cast<u8>(nodes[i] - '0'));
    return tile;
}

struct Shape {
    unsigned id;
    const char* nodes;
    const char* open;
};

// Node 0 is the left half of the top; the nodes run clockwise.
const Shape SHAPES[] = {
    {0, "22100122", "RB"},    {1, "22100001", "RBL"},   {2, "22221001", "BL"},    {3, "22111122", "RB"},
    {4, "22221111", "BL"},    {5, "00011000", "TRBL"},  {6, "00011110", "TRBL"},  {7, "00000110", "TRBL"},
    {8, "22111111", "RBL"},   {9, "11112211", "TRL"},   {10, "11111122", "TRB"},  {11, "11221111", "TBL"},
    {12, "22221122", "B"},    {13, "11222222", "T"},    {14, "10000122", "TRB"},  {15, "00000000", "TRBL"},
    {16, "01221000", "TBL"},  {17, "11112222", "TR"},   {18, "11222211", "TL"},   {19, "01111000", "TRBL"},
    {20, "22222222", ""},     {21, "10000111", "TRBL"}, {22, "22111001", "RBL"},  {23, "01112210", "TRL"},
    {24, "11100122", "TRB"},  {25, "01221110", "TBL"},  {26, "22112222", "R"},    {27, "22222211", "L"},
    {28, "10012222", "TR"},   {29, "00012210", "TRL"},  {30, "01222210", "TL"},   {31, "11221122", "TB"},
    {32, "22112211", "RL"},   {33, "01100000", "TRBL"}, {34, "11100001", "TRBL"}, {35, "10000001", "TRBL"},
    {36, "22100111", "RBL"},  {37, "10012211", "TRL"},  {38, "10011122", "TRB"},  {39, "11221001", "TBL"},
    {40, "11111111", "TRBL"}, {41, "11111111", "TRBL"},
};

} // namespace

// Constructing a tile from each id must yield exactly the listed nodes and open sides.
TEST(MorphTile, EveryShapeReadsAsItsNodesAndOpenSides) {
    for (const Shape& s : SHAPES) {
        const MorphTile tile(s.id);
        EXPECT_EQ(nodesOf(tile), s.nodes) << "id " << s.id;
        EXPECT_EQ(openSidesOf(tile), s.open) << "id " << s.id;
    }
}

TEST(MorphTile, NodesConvertBackToTheFirstIdOfTheirPattern) {
    for (const Shape& s : SHAPES) {
        const unsigned expected = s.id == 41 ? 40 : s.id; // 41 shares the pattern of 40
        EXPECT_EQ(withNodes(s.nodes).getId(), expected) << "id " << s.id;
        // Starting from shape 15, whose nodes are all 0, any node that setId failed to write would
        // show as 0 and fail to match the entries that have other digits.
        MorphTile tile(15);
        tile.setId(s.id);
        EXPECT_EQ(nodesOf(tile), s.nodes) << "id " << s.id;
    }
}

TEST(MorphTile, SetNodeWritesOnlyItsTwoBits) {
    for (u8 i = 0; i < 8; ++i) {
        for (u8 v = 0; v < 4; ++v) {
            // Each case starts with every node at 2, so a write that spilled into a neighbour
            // would show as a digit other than 2 beside the one written.
            MorphTile tile(20);
            tile.setNode(i, v);
            std::string expected = "22222222";
            expected[i] = static_cast<char>('0' + v);
            EXPECT_EQ(nodesOf(tile), expected) << "node " << int(i) << " = " << int(v);
        }
    }
}

// Four open sides with one inner corner, or two diagonal ones, arise in play but have no shape of their own.
TEST(MorphTile, PatternsWithoutAShapeStandInAsThePlainShapeWithTheSameOpenSides) {
    struct Case {
        const char* nodes;
        const char* value;
        unsigned id;
    };
    const Case cases[] = {
        {"01111110", "5460", 40},  // inner corner top left only
        {"10011111", "21825", 40}, // top right
        {"11100111", "21525", 40}, // bottom right
        {"11111001", "16725", 40}, // bottom left
        {"01100110", "5140", 40},  // top left and bottom right
        {"10011001", "16705", 40}, // top right and bottom left
        {"22102222", "43546", 26}, // a right side open on one half only
    };
    for (const Case& c : cases) {
        const MorphTile tile = withNodes(c.nodes);
        // getId reports an unmatched pattern on both streams, so capture is wrapped around that
        // one call only.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const unsigned id = tile.getId();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(id, c.id) << c.nodes;
        // The fallback id must give the same open sides as the pattern it stands in for.
        EXPECT_EQ(openSidesOf(MorphTile(id)), openSidesOf(tile)) << c.nodes;
        // Standard output must hold exactly the node digits, and standard error the message ending
        // in the case's value, with nothing else before or after.
        EXPECT_EQ(out, c.nodes);
        EXPECT_EQ(err, std::string("No such id for nodes ") + c.value);
    }
}

TEST(MorphTile, IdsOutsideTheTableAreRefused) {
    // The table ends at 41, so 42 is the first id refused; the constructor throws with the id
    // quoted in the message.
    EXPECT_EQ(test::messageOf([] { MorphTile tile(42); }), "No such tile shape '42'");
    MorphTile tile(12);
    // The largest 32-bit unsigned value is refused and printed in full, and the failed setId
    // leaves the tile on shape 12.
    EXPECT_EQ(test::messageOf([&] { tile.setId(4294967295u); }), "No such tile shape '4294967295'");
    EXPECT_EQ(tile.getId(), 12u);
}
