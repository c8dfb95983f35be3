// The tileset image as the game loads it, with the code page 437 character
// map, looked at through the tiles it produces.

#include "shell/tileset.h"

#include <gtest/gtest.h>
#include <libtcod.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace veskarod {
namespace {

// Loads the tileset image anew for each test and checks the pixel properties that drawing text and
// box lines relies on. The fixture turns a code page 437 code into a Glyph, a private copy of that
// tile's alpha values. Helpers then reduce a Glyph to something easy to compare: its total
// coverage, its contact points with a cell edge, or its number of separate strokes. The first test
// also reads the image file's raw bytes, so it checks the sheet's size independently of the
// loader.
constexpr int kTile = 12;
constexpr int kLast = kTile - 1;
const char* const kTilesetPath = VESKAROD_TEST_APP_DIR "/quorvel_12x12.png";

// One glyph's alpha values, the coverage that libtcod draws in the foreground colour.
class Glyph {
 public:
  Glyph(const TCOD_Tileset& tileset, int code) {
    // Two lookups: the code gives a Unicode code point, and the code point gives a tile index.
    // Callers must keep code within 0 to 255.
    const int tile = tileset.character_map[TCOD_CHARMAP_CP437[code]];
    // Tiles lie one after another, each tile_length pixels long, so at 12 x 12 tile 3 starts at
    // pixel 432.
    const TCOD_ColorRGBA* pixels = tileset.pixels + tile * tileset.tile_length;
    for (std::size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = pixels[i].a;
  }
  [[nodiscard]] int at(int x, int y) const {
    // Rows are stored one after another: (3, 2) is element 2 * 12 + 3 = 27. Both coordinates must
    // be within 0 to 11.
    return alpha_[static_cast<std::size_t>(y * kTile + x)];
  }
  [[nodiscard]] int coverage() const {
    int sum = 0;
    for (const std::uint8_t a : alpha_) sum += a;
    return sum;
  }
  // Compares all 144 alpha values in order, so a std::set treats two glyphs as duplicates exactly
  // when every value matches.
  friend bool operator<(const Glyph& a, const Glyph& b) { return a.alpha_ < b.alpha_; }

 private:
  std::array<std::uint8_t, kTile * kTile> alpha_{};
};

class TilesetTest : public ::testing::Test {
 protected:
  void SetUp() override { tileset_ = load_tileset(kTilesetPath); }
  [[nodiscard]] Glyph glyph(int code) const { return Glyph(*tileset_, code); }

  TilesetPtr tileset_;
};

std::uint32_t big_endian_at(const std::vector<unsigned char>& bytes, std::size_t at) {
  // PNG stores the most significant byte first: 00 00 00 C0 reads as 192. Widening before the
  // shift keeps a high top byte out of the sign bit of an int.
  return static_cast<std::uint32_t>(bytes[at]) << 24 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

TEST_F(TilesetTest, IsA192PixelSquareSheetCutInto12PixelTiles) {
  std::ifstream file(kTilesetPath, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  // The two reads below reach byte 23. A file that cannot be opened yields no bytes and stops here
  // too.
  ASSERT_GE(bytes.size(), 24U);
  // The IHDR chunk comes first: width and height follow the signature and chunk header.
  EXPECT_EQ(big_endian_at(bytes, 16), 192U);
  EXPECT_EQ(big_endian_at(bytes, 20), 192U);

  EXPECT_EQ(tileset_->tile_width, kTile);
  EXPECT_EQ(tileset_->tile_height, kTile);
  for (int code = 0; code < 256; ++code) {
    const int ch = TCOD_CHARMAP_CP437[code];
    // Must stop the test on failure, because the next line indexes the map with ch.
    ASSERT_LT(ch, tileset_->character_map_length) << "code " << code;
    EXPECT_GE(tileset_->character_map[ch], 0) << "code " << code;
  }
}

TEST_F(TilesetTest, GlyphsAreWhiteSoTheyTakeTheForegroundColour) {
  // libtcod multiplies a tile's colour by the cell's foreground: anything but
  // white would tint the foreground, and opaque backgrounds would hide the cell's own.
  int drawn = 0;
  for (int i = 0; i < tileset_->tiles_count * tileset_->tile_length; ++i) {
    const TCOD_ColorRGBA pixel = tileset_->pixels[i];
    // The colour of a fully transparent pixel never shows, so it may be anything.
    if (pixel.a == 0) continue;
    ++drawn;
    ASSERT_EQ(pixel.r, 255) << "pixel " << i;
    ASSERT_EQ(pixel.g, 255) << "pixel " << i;
    ASSERT_EQ(pixel.b, 255) << "pixel " << i;
  }
  // Without a drawn pixel the loop above would pass having checked nothing.
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, tileset_->tiles_count * tileset_->tile_length / 2);
}

TEST_F(TilesetTest, BlankPositionsAreEmptyAndEveryOtherGlyphIsItsOwn) {
  std::set<Glyph> seen;
  for (int code = 0; code < 256; ++code) {
    // These three are all empty and so identical to each other, which is why they stay out of the
    // uniqueness check.
    const bool blank = code == 0 || code == ' ' || code == 0xFF;
    const Glyph g = glyph(code);
    if (blank) {
      EXPECT_EQ(g.coverage(), 0) << "code " << code;
    } else {
      EXPECT_GT(g.coverage(), 0) << "code " << code;
      EXPECT_TRUE(seen.insert(g).second) << "code " << code << " repeats an earlier glyph";
    }
  }
}

TEST_F(TilesetTest, BlocksFillExactHalves) {
  struct Case {
    int code;
    // x1 and y1 are exclusive: 0xDC covers columns 0 to 11 of rows 6 to 11.
    int x0, y0, x1, y1;  // the opaque rectangle; everything else is empty
  };
  for (const Case c : {Case{0xDB, 0, 0, 12, 12}, Case{0xDC, 0, 6, 12, 12}, Case{0xDD, 0, 0, 6, 12},
                       Case{0xDE, 6, 0, 12, 12}, Case{0xDF, 0, 0, 12, 6}}) {
    const Glyph g = glyph(c.code);
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(g.at(x, y), inside ? 255 : 0) << "code " << c.code << " at " << x << "," << y;
      }
    }
  }
}

// The alpha of a 2 x 2 field of one glyph at (x, y), 0 <= x, y < 24.
int field_at(const Glyph& g, int x, int y) { return g.at(x % kTile, y % kTile); }

TEST_F(TilesetTest, ShadesTileWithoutSeams) {
  int previous_coverage = 0;
  for (const int code : {0xB0, 0xB1, 0xB2}) {
    const Glyph g = glyph(code);
    // The shortest shift under which the pattern repeats inside one cell...
    auto repeats_inside = [&g](int dx, int dy) {
      // Only pairs with both pixels inside the cell are compared: dx = 4 matches columns 0 to 7
      // against 4 to 11.
      for (int y = 0; y + dy < kTile; ++y) {
        for (int x = 0; x + dx < kTile; ++x) {
          if (g.at(x, y) != g.at(x + dx, y + dy)) return false;
        }
      }
      return true;
    };
    // Ends at 12 when no shorter shift fits, which the assertions below reject.
    int period_x = 1;
    while (period_x < kTile && !repeats_inside(period_x, 0)) ++period_x;
    int period_y = 1;
    while (period_y < kTile && !repeats_inside(0, period_y)) ++period_y;
    ASSERT_LE(period_x, kTile / 2) << "code " << code << " is no repeating texture";
    ASSERT_LE(period_y, kTile / 2) << "code " << code << " is no repeating texture";

    // ...must also carry across the edges into the neighbouring cells.
    for (int y = 0; y < 2 * kTile; ++y) {
      // A period of 5 could hold inside one cell and still fail here: column 7 is compared with
      // column 12, which is column 0 of the next cell.
      for (int x = 0; x < 2 * kTile; ++x) {
        if (x + period_x < 2 * kTile) {
          ASSERT_EQ(field_at(g, x, y), field_at(g, x + period_x, y))
              << "code " << code << ": seam at column " << x + period_x;
        }
        if (y + period_y < 2 * kTile) {
          ASSERT_EQ(field_at(g, x, y), field_at(g, x, y + period_y))
              << "code " << code << ": seam at row " << y + period_y;
        }
      }
    }
    // Starting from 0, this also requires the first shade to have some coverage.
    EXPECT_GT(g.coverage(), previous_coverage) << "shades get darker from 0xB0 to 0xB2";
    EXPECT_LT(g.coverage(), 255 * kTile * kTile) << "code " << code;
    previous_coverage = g.coverage();
  }
}

// The opaque pixels where a glyph meets one edge of its cell.
enum class Edge { up, down, left, right };
// Positions come out in ascending order, as x for the up and down edges and y for the sides, so
// profiles of different edges compare directly.
std::vector<int> edge_profile(const Glyph& g, Edge edge) {
  std::vector<int> opaque;
  for (int i = 0; i < kTile; ++i) {
    int alpha = 0;
    switch (edge) {
      case Edge::up:
        alpha = g.at(i, 0);
        break;
      case Edge::down:
        alpha = g.at(i, kLast);
        break;
      case Edge::left:
        alpha = g.at(0, i);
        break;
      case Edge::right:
        alpha = g.at(kLast, i);
        break;
    }
    if (alpha == 255) opaque.push_back(i);
  }
  return opaque;
}

// Groups of 4-connected opaque pixels: one per separate stroke.
int stroke_count(const Glyph& g) {
  std::array<bool, kTile * kTile> seen{};
  int count = 0;
  for (int start = 0; start < kTile * kTile; ++start) {
    // Any alpha above zero belongs to a stroke here, whereas edge_profile counts only 255.
    if (seen[static_cast<std::size_t>(start)] || g.at(start % kTile, start / kTile) == 0) continue;
    ++count;
    std::vector<int> stack{start};
    // Pixels are marked when pushed, so none enters the stack twice.
    seen[static_cast<std::size_t>(start)] = true;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % kTile;
      const int y = at / kTile;
      for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        // The bounds are tested first because at() would turn x = -1 into the last pixel of the
        // row before.
        if (nx < 0 || ny < 0 || nx >= kTile || ny >= kTile || g.at(nx, ny) == 0) continue;
        const auto index = static_cast<std::size_t>(ny * kTile + nx);
        if (!seen[index]) {
          seen[index] = true;
          stack.push_back(ny * kTile + nx);
        }
      }
    }
  }
  return count;
}

TEST_F(TilesetTest, BoxLinesMeetTheCellEdgesWhereTheirNeighboursDo) {
  // The expected line positions come from the plain vertical glyphs, and horizontal lines must use
  // the same offsets.
  const std::vector<int> single = edge_profile(glyph(0xB3), Edge::up);  // │
  const std::vector<int> twin = edge_profile(glyph(0xBA), Edge::up);    // ║
  ASSERT_FALSE(single.empty());
  ASSERT_EQ(twin.size() % 2, 0U);
  ASSERT_NE(single, twin);
  // Symmetric about the middle, so vertical and horizontal lines cross centred.
  for (const std::vector<int>* profile : {&single, &twin}) {
    for (const int i : *profile) {
      // The mirror of position i is 11 - i, so 5 needs 6.
      EXPECT_TRUE(std::find(profile->begin(), profile->end(), kLast - i) != profile->end());
    }
  }

  // Per glyph: the lines leaving it up, down, left and right (0 none,
  // 1 single, 2 double), then how many separate strokes it is drawn with.
  struct Case {
    int code;
    // Characters follow the order of the edges array below: "0102" is a single line down and a
    // double line right.
    const char* arms;
    // Double lines that do not join count apart: 0xCE is four separate corners, while 0xC5 is one
    // cross.
    int strokes;
  };
  const std::vector<Case> cases{
      {0xB3, "1100", 1}, {0xB4, "1110", 1}, {0xB5, "1120", 1}, {0xB6, "2210", 2}, {0xB7, "0210", 1},
      {0xB8, "0120", 1}, {0xB9, "2220", 3}, {0xBA, "2200", 2}, {0xBB, "0220", 2}, {0xBC, "2020", 2},
      {0xBD, "2010", 1}, {0xBE, "1020", 1}, {0xBF, "0110", 1}, {0xC0, "1001", 1}, {0xC1, "1011", 1},
      {0xC2, "0111", 1}, {0xC3, "1101", 1}, {0xC4, "0011", 1}, {0xC5, "1111", 1}, {0xC6, "1102", 1},
      {0xC7, "2201", 2}, {0xC8, "2002", 2}, {0xC9, "0202", 2}, {0xCA, "2022", 3}, {0xCB, "0222", 3},
      {0xCC, "2202", 3}, {0xCD, "0022", 2}, {0xCE, "2222", 4}, {0xCF, "1022", 2}, {0xD0, "2011", 1},
      {0xD1, "0122", 2}, {0xD2, "0211", 1}, {0xD3, "2001", 1}, {0xD4, "1002", 1}, {0xD5, "0102", 1},
      {0xD6, "0201", 1}, {0xD7, "2211", 1}, {0xD8, "1122", 1}, {0xD9, "1010", 1}, {0xDA, "0101", 1},
  };
  for (const Case& c : cases) {
    const Glyph g = glyph(c.code);
    const std::array<Edge, 4> edges{Edge::up, Edge::down, Edge::left, Edge::right};
    for (std::size_t side = 0; side < edges.size(); ++side) {
      const char arm = c.arms[side];
      const std::vector<int> expected = arm == '0'   ? std::vector<int>{}
                                        : arm == '1' ? single
                                                     : twin;
      EXPECT_EQ(edge_profile(g, edges[side]), expected) << "code " << c.code << " side " << side;
    }
    EXPECT_EQ(stroke_count(g), c.strokes) << "code " << c.code;
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) {
        // Partial alpha would be left out of the edge profiles yet still join strokes, so it is
        // ruled out for every pixel.
        ASSERT_TRUE(g.at(x, y) == 0 || g.at(x, y) == 255) << "code " << c.code << " is not crisp";
      }
    }
  }
}

}  // namespace
}  // namespace veskarod
