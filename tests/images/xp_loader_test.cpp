/*
 * Checks the XP parser on byte strings built in memory, from whole images down to a single layer
 * and a single cell. Most inputs come from numbered_layer() passed through xp_bytes(), and the
 * parsed cells are compared with the numbers put in. Malformed inputs are made by editing such
 * bytes, and the resulting messages must say where in the data parsing stopped. The code page
 * table is also compared with libtcod's.
 */
#include "images/xp_loader.h"

#include <gtest/gtest.h>
#include <libtcod/tileset.h>

#include <string>

#include "common/xp_test_helpers.h"

namespace veskarod {
namespace {

using test::RawCell;
using test::RawLayer;
using test::xp_bytes;

// A layer whose cells are numbered in file order through their code, so any
// mix-up of x and y shows in the codes.
RawLayer numbered_layer(std::uint32_t width, std::uint32_t height) {
  RawLayer layer(width, height);
  for (std::size_t i = 0; i < layer.cells.size(); ++i) {
    // File order runs down each column, so cell (x, y) has i = x * height + y. In a 2 x 3 layer
    // (1, 0) is i = 3: code 'D', foreground (3, 1, 2), background (3, 4, 203). Red wraps past 255
    // cells and the background's blue already past 55, so use small layers where colours must be
    // unique.
    const auto n = static_cast<std::uint8_t>(i);
    layer.cells[i] = RawCell{static_cast<std::uint32_t>(0x41 + i), Rgb8{n, 1, 2},
                             Rgb8{3, 4, static_cast<std::uint8_t>(200 + n)}};
  }
  return layer;
}

TEST(XpLoader, CellsAreStoredColumnByColumn) {
  const XpImage image = load_xp_string(xp_bytes({numbered_layer(2, 3)}));
  ASSERT_EQ(image.layer_data.size(), 1u);
  const XpLayer& layer = image.layer_data[0];
  EXPECT_EQ(layer.width, 2u);
  EXPECT_EQ(layer.height, 3u);
  // File order is (0,0) (0,1) (0,2) (1,0) (1,1) (1,2).
  const int expected[2][3] = {{'A', 'B', 'C'}, {'D', 'E', 'F'}};
  for (std::uint32_t x = 0; x < 2; ++x) {
    for (std::uint32_t y = 0; y < 3; ++y) {
      EXPECT_EQ(layer.cell(x, y).ch, expected[x][y]) << x << "," << y;
    }
  }
  const graphic_dt fourth = layer.cell(1, 0);
  EXPECT_EQ(fourth.fg, (Rgb8{3, 1, 2}));
  EXPECT_EQ(fourth.bg, (Rgb8{3, 4, 203}));
}

TEST(XpLoader, HeaderFieldsAndIndependentMaxima) {
  // Width 3 comes from the first layer and height 4 from the second; no single layer is 3 x 4. The
  // version uses the full unsigned range, so it would show up a signed read.
  const XpImage image = load_xp_string(xp_bytes({RawLayer(3, 1), RawLayer(1, 4)}, 0xFFFFFFFFu));
  EXPECT_EQ(image.version, 4294967295u);
  EXPECT_EQ(image.layer_count, 2u);
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 4u);
  ASSERT_EQ(image.layer_data.size(), 2u);
  EXPECT_EQ(image.layer_data[1].width, 1u);
  EXPECT_EQ(image.layer_data[1].height, 4u);
}

TEST(XpLoader, EmptyShapesAreNoError) {
  const XpImage none = load_xp_string(xp_bytes({}, 1));
  EXPECT_EQ(none.layer_count, 0u);
  EXPECT_EQ(none.width, 0u);
  EXPECT_EQ(none.height, 0u);
  EXPECT_TRUE(none.layer_data.empty());

  // A zero-width layer takes exactly its 8 header bytes, so the next layer is
  // read from the right place.
  const XpImage image = load_xp_string(xp_bytes({RawLayer(0, 7), numbered_layer(1, 1)}));
  ASSERT_EQ(image.layer_data.size(), 2u);
  EXPECT_TRUE(image.layer_data[0].cells.empty());
  EXPECT_EQ(image.height, 7u);
  EXPECT_EQ(image.layer_data[1].cell(0, 0).ch, 'A');

  // Huge in one direction and empty in the other is still an 8-byte layer.
  const XpImage flat =
      load_xp_string(xp_bytes({RawLayer(0xFFFFFFFFu, 0), RawLayer(0, 0xFFFFFFFFu)}));
  EXPECT_EQ(flat.width, 0xFFFFFFFFu);
  EXPECT_EQ(flat.height, 0xFFFFFFFFu);
  EXPECT_TRUE(flat.layer_data[0].cells.empty());
}

TEST(XpLoader, BytesAfterTheLastLayerAreIgnored) {
  const std::string data = xp_bytes({numbered_layer(2, 2)});
  const XpImage plain = load_xp_string(data);
  const XpImage padded = load_xp_string(data + std::string("\xff\x01junk", 6));
  ASSERT_EQ(padded.layer_data.size(), 1u);
  EXPECT_EQ(padded.layer_data[0].cells, plain.layer_data[0].cells);
}

TEST(XpLoader, BigEndianFieldsWhenNotReversed) {
  const RawLayer layer = numbered_layer(2, 3);
  // The last argument of both calls selects the byte order, and they have to agree: false writes
  // and reads big-endian fields.
  const XpImage big = load_xp_string(xp_bytes({layer}, 0x01020304u, false), false);
  const XpImage little = load_xp_string(xp_bytes({layer}, 0x01020304u, true));
  EXPECT_EQ(big.version, 0x01020304u);
  EXPECT_EQ(big.width, 2u);
  EXPECT_EQ(big.height, 3u);
  EXPECT_EQ(big.layer_data[0].cells, little.layer_data[0].cells);
  // The same bytes read the other way round are a different (here: absurd) image.
  EXPECT_THROW(load_xp_string(xp_bytes({layer}, 1, false)), XpFormatError);
}

struct CodeCase {
  std::uint32_t code;
  std::int32_t code_point;
};

class XpLoaderCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(XpLoaderCodes, CodeMapsThroughCodePage437) {
  // A single cell holds the code, so a wrong mapping cannot be mistaken for a wrong position.
  RawLayer layer(1, 1, RawCell{GetParam().code, Rgb8{9, 8, 7}, Rgb8{255, 0, 255}});
  const XpImage image = load_xp_string(xp_bytes({layer}));
  const graphic_dt& cell = image.layer_data[0].cell(0, 0);
  EXPECT_EQ(cell.ch, GetParam().code_point);
  // Colours come through untouched, also REXPaint's transparent magenta.
  EXPECT_EQ(cell.fg, (Rgb8{9, 8, 7}));
  EXPECT_EQ(cell.bg, (Rgb8{255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Edges, XpLoaderCodes,
                         testing::Values(CodeCase{0x01, 0x263A}, CodeCase{0xB0, 0x2591},
                                         CodeCase{127, 0x7F}, CodeCase{0xFF, 0xA0}, CodeCase{0, 0},
                                         CodeCase{32, 32}, CodeCase{'*', '*'}));

TEST(XpLoader, TableAgreesWithLibtcodCharmapButForDelete) {
  // Starts at 1 because codes 0 and 0x7F are pinned to fixed values after the loop.
  for (std::size_t code = 1; code < cp437.size(); ++code) {
    if (code == 0x7F) {
      continue;  // libtcod maps it to the house glyph; we keep U+007F
    }
    EXPECT_EQ(cp437[code], TCOD_CHARMAP_CP437[code]) << "code " << code;
  }
  EXPECT_EQ(cp437[0], 0);
  EXPECT_EQ(cp437[0x7F], 0x7F);
}

struct BadCase {
  const char* name;
  std::string data;
  std::vector<std::string> message_parts;  // each must appear in what()
};

std::string without_last_byte(std::string s) {
  s.pop_back();
  return s;
}

std::vector<BadCase> bad_cases() {
  RawLayer bad_code = numbered_layer(2, 2);
  // One past the last code in the table. Placing it at column 1, row 0 also checks that the
  // message gives x before y.
  bad_code.at(1, 0).code = 256;
  std::string huge;
  test::append_u32(huge, 1);
  test::append_u32(huge, 1);
  test::append_u32(huge, 0xFFFFFFFFu);
  test::append_u32(huge, 0xFFFFFFFFu);
  // The four fields take 16 bytes, which leaves the 14 named in the message. The product of the
  // two sides still fits in 64 bits, but multiplied by the 10 bytes of a cell it does not, so a
  // size check done that way would wrap round.
  huge.resize(30, '\x20');
  std::string header_only_layer = xp_bytes({}, 1);
  // Offset 4 is the low byte of the little-endian layer count, after the 4-byte version. The three
  // bytes appended later are too few for the 8-byte layer header due at byte 8.
  header_only_layer[4] = 1;  // announce one layer that is not there
  std::string second_layer_missing = xp_bytes({numbered_layer(1, 1)});
  // The one layer present ends at 8 + 8 + 10 = 26, where the message must place the second.
  second_layer_missing[4] = 2;
  return {
      {"SevenBytes", std::string(7, '\0'), {"header", "7"}},
      {"LayerHeaderCut", header_only_layer + "abc", {"layer 0", "byte 8", "3 remain"}},
      {"MoreLayersThanData", second_layer_missing, {"layer 1 of 2", "byte 26"}},
      {"LastCellShort", without_last_byte(xp_bytes({numbered_layer(2, 3)})), {"layer 0", "2 x 3"}},
      {"CodeOutOfRange", xp_bytes({bad_code}), {"layer 0", "cell (1, 0)", "256"}},
      {"HugeDimensions", huge, {"4294967295 x 4294967295", "14 remain"}},
  };
}

class XpLoaderErrors : public testing::TestWithParam<BadCase> {};

TEST_P(XpLoaderErrors, FailsWithPlaceInMessage) {
  try {
    load_xp_string(GetParam().data);
    FAIL() << "no error";
  } catch (const XpFormatError& e) {
    const std::string what = e.what();
    // The checks do not stop at the first failure, so a run lists all the parts that are missing.
    for (const std::string& part : GetParam().message_parts) {
      EXPECT_NE(what.find(part), std::string::npos) << "'" << part << "' not in: " << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, XpLoaderErrors, testing::ValuesIn(bad_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(XpLoader, PartsReadAlone) {
  const std::string layer = test::layer_bytes(numbered_layer(1, 2));
  const XpLayer parsed = parse_layer(layer);
  EXPECT_EQ(parsed.cell(0, 1).ch, 'B');
  EXPECT_THROW(parse_layer(without_last_byte(layer)), XpFormatError);

  // Skips the layer's width and height, 4 bytes each, to reach its first cell.
  const std::string cell = layer.substr(8, layer_cell_bytes);
  EXPECT_EQ(parse_individual_cell(cell).ch, 'A');
  // Nine bytes are one short of a cell: a 4-byte code and two colours of 3 bytes each.
  EXPECT_THROW(parse_individual_cell(cell.substr(0, 9)), XpFormatError);
}

}  // namespace
}  // namespace veskarod
