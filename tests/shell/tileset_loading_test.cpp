// The tileset reader: the shipped sheet and PNGs of every kind load exactly as
// libtcod's own loader loads them, and everything else, damaged or hostile,
// is refused with one line naming the file.
#include <gtest/gtest.h>
#include <libtcod/image.h>
#include <libtcod/tileset.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/png_test_helpers.h"
#include "common/xp_test_helpers.h"
#include "images/file_io.h"
#include "shell/tileset.h"

namespace veskarod {
namespace {

// Turns a load into its error text. An empty result means that the sheet loaded, so callers search
// the text for something that an empty string cannot contain.
std::string error_of(const std::string& path) {
  try {
    load_tileset(path);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(LoadTileset, TheShippedSheetLoads) {
  EXPECT_NE(load_tileset(VESKAROD_TEST_APP_DIR "/quorvel_12x12.png"), nullptr);
}

TEST(LoadTileset, BadFilesAreErrorsNamingTheFile) {
  const test::TempDir dir;
  const std::string missing = dir.str() + "/missing.png";
  const std::string not_png = dir.str() + "/text.png";
  // A sound PNG of the wrong size: 96 pixels over 16 columns gives tiles of 6 x 6, so it must fail
  // on the tile size and not on decoding.
  const std::string small = dir.str() + "/small.png";
  test::write_file(not_png, "not an image");
  TCOD_Image* image = TCOD_image_new(96, 96);
  ASSERT_EQ(TCOD_image_save(image, small.c_str()), TCOD_E_OK);
  TCOD_image_delete(image);
  for (const std::string& path : {missing, not_png, small}) {
    const std::string error = error_of(path);
    EXPECT_NE(error.find(path), std::string::npos) << "for " << path << ": '" << error << "'";
  }
  EXPECT_NE(error_of(small).find("not 12 x 12"), std::string::npos);
}

// libtcod's own loader, on the same bytes.
TilesetPtr libtcod_load(const std::string& png) {
  // The sheet is read as 16 columns by 16 rows, with its 256 tiles mapped through code page 437. A
  // failure gives a null pointer, which callers check before comparing.
  return TilesetPtr{TCOD_tileset_load_mem(png.size(),
                                          reinterpret_cast<const unsigned char*>(png.data()), 16,
                                          16, 256, TCOD_CHARMAP_CP437)};
}

// Same tiles, same pixels, same character map.
testing::AssertionResult same_tileset(const TCOD_Tileset& ours, const TCOD_Tileset& theirs) {
  // The shape comes first because both loops below take their bounds from ours alone and would run
  // past the end of a smaller theirs.
  if (ours.tile_width != theirs.tile_width || ours.tile_height != theirs.tile_height ||
      ours.tiles_count != theirs.tiles_count ||
      ours.character_map_length != theirs.character_map_length) {
    return testing::AssertionFailure() << "the tilesets differ in shape";
  }
  for (int i = 0; i < ours.character_map_length; ++i) {
    if (ours.character_map[i] != theirs.character_map[i]) {
      return testing::AssertionFailure() << "character " << i << " maps to another tile";
    }
  }
  // Pixels lie tile after tile, so the index splits into tile and pixel: with 12 x 12 tiles,
  // tile_length is 144 and i = 300 is pixel 12 of tile 2.
  for (int i = 0; i < ours.tiles_count * ours.tile_length; ++i) {
    const TCOD_ColorRGBA a = ours.pixels[i];
    const TCOD_ColorRGBA b = theirs.pixels[i];
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
      // The unary plus widens the 8-bit channels to int; without it the stream would print them as
      // characters.
      return testing::AssertionFailure()
             << "tile " << i / ours.tile_length << " pixel " << i % ours.tile_length << ": ("
             << +a.r << "," << +a.g << "," << +a.b << "," << +a.a << ") against (" << +b.r << ","
             << +b.g << "," << +b.b << "," << +b.a << ")";
    }
  }
  return testing::AssertionSuccess();
}

TEST(LoadTileset, TheShippedSheetDecodesAsLibtcodsLoaderDoes) {
  const std::string png = read_regular_file(VESKAROD_TEST_APP_DIR "/quorvel_12x12.png");
  const TilesetPtr theirs = libtcod_load(png);
  ASSERT_NE(theirs, nullptr) << TCOD_get_error();
  EXPECT_TRUE(same_tileset(*load_tileset(VESKAROD_TEST_APP_DIR "/quorvel_12x12.png"), *theirs));
}

// 16 tiles of 12 pixels along each side, the size the reader needs for a 16 x 16 sheet.
constexpr std::uint32_t kSide = 192;

// Makes the chunks of a patterned test picture. Callers rely on the order: the header is at 0 and,
// for kRgba, the pixel data at 1, while a palette format has its palette at 1. When raw_rows is
// given, it receives the row bytes as they were before compression.
std::vector<test::PngChunk> chunks(const test::PngFormat& format, std::string* raw_rows = nullptr) {
  return test::png_chunks(
      kSide, kSide, format,
      [&](std::uint32_t x, std::uint32_t y, int c) {
        return test::png_pattern(x, y, c, format.bit_depth);
      },
      raw_rows);
}

std::string png(const test::PngFormat& format) { return test::png_file(chunks(format)); }

// Colour type 6 (RGBA) at 8 bits, neither interlaced nor with a transparency chunk. The damaged
// pictures start from it, because its plain chunk order lets them address the pixels as list[1].
constexpr test::PngFormat kRgba{6, 8, false, false};

// The picture with its pixel data replaced by that of changed rows.
std::string with_rows(const std::function<void(std::string&)>& change) {
  // Each row is one filter byte followed by 192 * 4 = 768 bytes of pixels, 769 in all. So raw[769]
  // is the filter byte of the second row, and cutting or adding 769 bytes changes the picture by
  // exactly one row.
  std::string raw;
  std::vector<test::PngChunk> list = chunks(kRgba, &raw);
  change(raw);
  // Compressing the changed rows anew keeps the zlib stream itself valid, so a refusal has to come
  // from the rows.
  list[1].data = test::zlib_of(raw);
  return test::png_file(list);
}

// The bytes with the last byte of the CRC of their first chunk of a type flipped.
std::string with_bad_crc(std::string bytes, const std::string& type) {
  // Reads the low two bytes of a chunk's four-byte big-endian length, so the chunks walked over,
  // and the one sought, must be shorter than 65536 bytes.
  const auto length_at = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 3]));
  };
  // Chunks start after the signature. Each is length (4), type (4), data and CRC (4), hence the
  // step of 12 plus the data length. The type sought must be in the file.
  std::size_t at = test::png_signature.size();
  while (bytes.substr(at + 4, 4) != type) at += 12 + length_at(at);
  // Skips length, type and data, then three CRC bytes. For the header at 8 with 13 bytes of data,
  // that is 8 + 8 + 13 + 3 = 32, the last byte of its CRC.
  bytes[at + 8 + length_at(at) + 3] ^= 1;
  return bytes;
}

// The chunks of a picture with others put in before the position.
std::string with_chunks(std::size_t position, const std::vector<test::PngChunk>& extra) {
  // Position 1 puts the extra chunks right after the header, ahead of the pixels.
  std::vector<test::PngChunk> list = chunks(kRgba);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), extra.begin(), extra.end());
  return test::png_file(list);
}

// The pixel data cut into IDAT chunks of at most piece bytes.
std::vector<test::PngChunk> idat_pieces(const std::string& stream, std::size_t piece) {
  std::vector<test::PngChunk> pieces;
  // With piece at npos, the first substr takes the whole stream and the step ends the loop, giving
  // a single chunk. A piece of 0 would never advance, and an empty stream gives no chunk.
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    pieces.push_back({"IDAT", stream.substr(at, piece)});
  }
  return pieces;
}

// A correct 192 x 192 RGBA header whose pixel data inflates to about a
// gigabyte (950 MiB), in one IDAT chunk or in many small ones.
std::string pixel_bomb(std::size_t piece) {
  // png_ihdr takes the bit depth before the colour type, the reverse of PngFormat's order.
  std::vector<test::PngChunk> list{test::png_ihdr(kSide, kSide, 8, 6, false)};
  for (test::PngChunk& idat : idat_pieces(test::zlib_of_zeros(950), piece)) {
    list.push_back(std::move(idat));
  }
  list.push_back({"IEND", ""});
  return test::png_file(list);
}

// A good picture carrying a compressed text of about a gigabyte (900 MiB)
// before its pixels.
std::string text_bomb() {
  // A zTXt chunk is a keyword, a zero byte, a compression method byte (0) and the zlib stream. The
  // explicit 9 counts the 7 letters and both zeros; without it the string would stop at the first
  // zero.
  return with_chunks(1, {{"zTXt", std::string("Comment\0\0", 9) + test::zlib_of_zeros(900)}});
}

enum class Outcome { LoadsAsLibtcod, Refused };

// One picture and what must become of it. The picture is made by a function, so the bombs are
// built only when their own test runs, not when the list is put together.
struct PngCase {
  const char* name;
  std::function<std::string()> make;
  Outcome outcome;
  // What libtcod's loader is given to compare with, when not the same file:
  // the text bomb without its text, which that loader would inflate.
  std::function<std::string()> reference = nullptr;
};

std::vector<PngCase> png_cases() {
  using F = test::PngFormat;
  // Captures the format by value, because the stored function runs long after this call has
  // returned.
  const auto loads = [](const char* name, F format) {
    return PngCase{name, [format] { return png(format); }, Outcome::LoadsAsLibtcod};
  };
  const std::string small_text = std::string("Comment\0\0", 9) + test::zlib_of("small");
  return {
      loads("Grey1", F{0, 1, false, false}),
      loads("Grey2", F{0, 2, false, false}),
      loads("Grey4", F{0, 4, false, false}),
      loads("Grey8", F{0, 8, false, false}),
      loads("Grey16", F{0, 16, false, false}),
      loads("Grey1Transparent", F{0, 1, false, true}),
      loads("Grey8Transparent", F{0, 8, false, true}),
      loads("Grey16Transparent", F{0, 16, false, true}),
      loads("GreyAlpha8", F{4, 8, false, false}),
      loads("GreyAlpha16", F{4, 16, false, false}),
      loads("Rgb8", F{2, 8, false, false}),
      loads("Rgb16", F{2, 16, false, false}),
      loads("Rgb8Transparent", F{2, 8, false, true}),
      loads("Rgb16Transparent", F{2, 16, false, true}),
      loads("Rgba8", F{6, 8, false, false}),
      loads("Rgba16", F{6, 16, false, false}),
      loads("Palette1", F{3, 1, false, false}),
      loads("Palette2", F{3, 2, false, false}),
      loads("Palette4", F{3, 4, false, false}),
      loads("Palette8", F{3, 8, false, false}),
      loads("Palette4Transparent", F{3, 4, false, true}),
      loads("Palette8Transparent", F{3, 8, false, true}),
      loads("InterlacedGrey2", F{0, 2, true, false}),
      loads("InterlacedGreyAlpha16", F{4, 16, true, false}),
      loads("InterlacedRgb16Transparent", F{2, 16, true, true}),
      loads("InterlacedRgba8", F{6, 8, true, false}),
      loads("InterlacedPalette4Transparent", F{3, 4, true, true}),
      {"PixelsInThreeChunks",
       [] {
         std::vector<test::PngChunk> list = chunks(kRgba);
         // Rounding the piece size up avoids a fourth chunk for the remainder: 100 bytes give
         // pieces of 34, 34 and 32.
         const std::vector<test::PngChunk> pieces =
             idat_pieces(list[1].data, list[1].data.size() / 3 + 1);
         list.erase(list.begin() + 1);
         list.insert(list.begin() + 1, pieces.begin(), pieces.end());
         return test::png_file(list);
       },
       Outcome::LoadsAsLibtcod},
      {"TextProfileAndOtherChunks",
       [small_text] {
         std::vector<test::PngChunk> list = chunks(kRgba);
         // None of these may change the pixels or stop the load, not even the profile that is no
         // profile. Strings with zero bytes inside carry explicit lengths. The small first letter
         // of prIv marks it as a chunk that a reader may skip.
         const std::vector<test::PngChunk> before{
             {"gAMA", std::string("\0\0\xB1\x8F", 4)},
             {"sRGB", std::string("\0", 1)},
             {"iCCP", std::string("profile\0\0", 9) + test::zlib_of("not a profile")},
             {"pHYs", std::string(9, '\1')},
             {"tEXt", std::string("Title\0tiles", 11)},
             {"zTXt", small_text},
             {"prIv", "a private chunk"}};
         list.insert(list.begin() + 1, before.begin(), before.end());
         // Before the last chunk, since IEND has to stay at the end.
         list.insert(list.end() - 1, {"iTXt", std::string("Author\0\0\0\0\0someone", 19)});
         return test::png_file(list);
       },
       Outcome::LoadsAsLibtcod},
      {"TextBomb", text_bomb, Outcome::LoadsAsLibtcod, [] { return png(kRgba); }},

      {"BadCrcInTheHeader", [] { return with_bad_crc(png(kRgba), "IHDR"); }, Outcome::Refused},
      {"BadCrcInThePixels", [] { return with_bad_crc(png(kRgba), "IDAT"); }, Outcome::Refused},
      {"BadCrcInAText",
       [] {
         return with_bad_crc(with_chunks(1, {{"tEXt", std::string("Title\0tiles", 11)}}), "tEXt");
       },
       Outcome::Refused},
      {"TruncatedInThePixels",
       [] {
         const std::string bytes = png(kRgba);
         return bytes.substr(0, bytes.size() / 2);
       },
       Outcome::Refused},
      {"NoEnd",
       [] {
         const std::string bytes = png(kRgba);
         // An IEND chunk has no data, so its 12 bytes are just length, type and CRC; the pixels
         // before it stay whole.
         return bytes.substr(0, bytes.size() - 12);
       },
       Outcome::Refused},
      {"NoPixels",
       [] {
         std::vector<test::PngChunk> list = chunks(kRgba);
         list.erase(list.begin() + 1);
         return test::png_file(list);
       },
       Outcome::Refused},
      {"EmptyPixels",
       [] {
         std::vector<test::PngChunk> list = chunks(kRgba);
         // A valid zlib stream that inflates to nothing, unlike the case above, where the chunk
         // itself is gone.
         list[1].data = test::zlib_of("");
         return test::png_file(list);
       },
       Outcome::Refused},
      {"LastRowMissing",
       [] { return with_rows([](std::string& raw) { raw.resize(raw.size() - 769); }); },
       Outcome::Refused},
      {"ARowTooMany", [] { return with_rows([](std::string& raw) { raw += raw.substr(0, 769); }); },
       Outcome::Refused},
      {"UnknownFilter", [] { return with_rows([](std::string& raw) { raw[769] = 5; }); },
       Outcome::Refused},
      {"NotZlib",
       [] {
         std::vector<test::PngChunk> list = chunks(kRgba);
         list[1].data = "this is not a zlib stream";
         return test::png_file(list);
       },
       Outcome::Refused},
      {"UnknownCriticalChunk",
       [] {
         // A capital first letter marks a chunk as critical, so a reader that does not know it
         // must not go on.
         return with_chunks(1, {{"CRIT", "must be understood"}});
       },
       Outcome::Refused},
      {"PaletteWithoutColours",
       [] {
         // In a palette picture the chunk at 1 is the palette, so erasing it leaves pixels that
         // index no colours.
         std::vector<test::PngChunk> list = chunks(F{3, 8, false, false});
         list.erase(list.begin() + 1);
         return test::png_file(list);
       },
       Outcome::Refused},
      {"PixelBomb", [] { return pixel_bomb(std::string::npos); }, Outcome::Refused},
      {"PixelBombInSmallChunks", [] { return pixel_bomb(8192); }, Outcome::Refused},
  };
}

// The highest resident memory of the whole process so far, in kilobytes on Linux. It never falls,
// so only the difference between two readings tells something.
long peak_rss_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class PngVariants : public testing::TestWithParam<PngCase> {};

TEST_P(PngVariants, LoadAsLibtcodDoesOrAreRefusedInOneLineNamingTheFile) {
  const test::TempDir dir;
  const std::string path = dir.str() + "/tiles.png";
  const std::string bytes = GetParam().make();
  // A larger fixture could be refused for its size alone, and the case would then pass without
  // reaching the fault it is about.
  ASSERT_LE(bytes.size(), max_file_bytes) << "the fixture is larger than the game reads";
  test::write_file(path, bytes);

  // Read after the fixture is made and written, so the cost of building a bomb is not charged to
  // the loader. The second reading comes before libtcod's loader runs, for the same reason.
  const long peak_before = peak_rss_kb();
  TilesetPtr ours;
  std::string error;
  try {
    // Only a FileError counts as a refusal; another exception leaves the test body and fails the
    // case.
    ours = load_tileset(path);
  } catch (const FileError& refusal) {
    error = refusal.what();
  }
  // Nothing may take more than a few times the picture's 144 KB, whatever
  // the file says it holds.
  EXPECT_LT(peak_rss_kb() - peak_before, 32 * 1024) << "kB more at the peak";

  if (GetParam().outcome == Outcome::LoadsAsLibtcod) {
    ASSERT_NE(ours, nullptr) << error;
    // Without a reference, libtcod gets the very bytes that were written to the file.
    const TilesetPtr theirs = libtcod_load(GetParam().reference ? GetParam().reference() : bytes);
    ASSERT_NE(theirs, nullptr) << TCOD_get_error();
    EXPECT_TRUE(same_tileset(*ours, *theirs));
  } else {
    EXPECT_EQ(ours, nullptr);
    // rfind from position 0 matches only at the start, so the message must begin with the path and
    // a colon, not just mention the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, PngVariants, testing::ValuesIn(png_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veskarod
