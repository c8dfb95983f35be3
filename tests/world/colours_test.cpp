/*
 * Pins the exact channel values of a colour blend and the state a fresh map tile starts in. The
 * blend is checked from a table of cases and then with an 8-bit record on either side. The tile
 * tests read the shared floor tile and one built by hand.
 */
#include "world/colours.h"

#include <gtest/gtest.h>

#include "world/tile_types.h"

namespace veskarod {
namespace {

struct LerpCase {
  const char* name;
  Colour from;
  Colour to;
  double t;
  Colour expected;
};

class ColourLerp : public ::testing::TestWithParam<LerpCase> {};

// The halves tell truncation from rounding: red goes 102 + (17 - 102) * 0.5 = 59.5, which must
// come out as 59, not 60.
TEST_P(ColourLerp, TruncatesTowardZeroPerChannel) {
  const LerpCase& c = GetParam();
  EXPECT_EQ(colour_lerp(c.from, c.to, c.t), c.expected);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourLerp,
    ::testing::Values(LerpCase{"DarkerHalfway", {102, 82, 51}, {17, 41, 6}, 0.5, {59, 61, 28}},
                      LerpCase{"AlmostWhite", {0, 0, 0}, {255, 255, 255}, 0.99, {252, 252, 252}},
                      LerpCase{"OneGivesTarget", {102, 82, 51}, {17, 41, 6}, 1.0, {17, 41, 6}},
                      LerpCase{"ZeroGivesStart", {102, 82, 51}, {17, 41, 6}, 0.0, {102, 82, 51}},
                      LerpCase{
                          "GrassWornTenPercent", DRY_MUD_BROWN, GRASS_GREEN, 0.9, {25, 45, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourLerp, RecordChannelsTakePartUnsigned) {
  // A channel read from an 8-bit record must not wrap around when the blend
  // goes down.
  const Rgb8 record{17, 17, 17};
  EXPECT_EQ(colour_lerp(record, Colour{102, 102, 102}, 0.5).r, 59);
  // This is the downward case: 17 - 102 is -85, but kept in eight unsigned bits it would be 171
  // and the result 187.
  EXPECT_EQ(colour_lerp(Colour{102, 102, 102}, record, 0.5).r, 59);
}

TEST(TileTypes, FloorIsFreshWalkableGrass) {
  EXPECT_TRUE(floor.walkable);
  EXPECT_TRUE(floor.transparent);
  EXPECT_TRUE(floor.wearable);
  EXPECT_TRUE(floor.diggable);
  EXPECT_FALSE(floor.dug);
  EXPECT_EQ(floor.wear, 1.0);
  EXPECT_EQ(floor.graphic.ch, 32);
  EXPECT_EQ(floor.graphic.fg, (Rgb8{255, 255, 255}));
  EXPECT_EQ(floor.graphic.bg, (Rgb8{17, 41, 6}));
  EXPECT_EQ(floor.original_bg, floor.graphic.bg);
  EXPECT_EQ(floor.cost, 0);
}

TEST(TileTypes, NewTileTakesOriginalBackgroundFromGraphic) {
  // Neither the original background nor the wear is given here; new_tile has to fill in both.
  const tile_dt tile = new_tile({.walkable = false,
                                 .transparent = true,
                                 .graphic = {'#', WHITE, GREY},
                                 .wearable = false,
                                 .diggable = true,
                                 .dug = false,
                                 .cost = 0});
  EXPECT_FALSE(tile.walkable);
  EXPECT_EQ(tile.original_bg, (Rgb8{128, 128, 128}));
  EXPECT_EQ(tile.wear, 1.0);
  EXPECT_EQ(tile.graphic.ch, '#');
}

}  // namespace
}  // namespace veskarod
