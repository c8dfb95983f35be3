// The PNG reader's pixels against what each stored format means, worked out
// here from the samples written rather than taken from another decoder, at a
// size where rows end mid-byte and the interlaced passes are uneven.
#include "images/png_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/png_test_helpers.h"

namespace veskarod {
namespace {

// At 1 bit a row of 37 pixels takes 5 bytes with only 5 bits used in the last; at 4 bits it takes
// 19 with half of the last used. Neither side is a multiple of 8, so interlacing leaves partial
// blocks at the right and bottom edges.
constexpr std::uint32_t kWidth = 37;
constexpr std::uint32_t kHeight = 23;

// A sample at the bit depth as 8 bits: the high byte of 16, a low depth
// stretched over 0..255.
std::uint8_t as_8_bits(std::uint32_t sample, int depth) {
  // Scaling would round differently from taking the high byte: sample 256 gives 1 here, but 256 *
  // 255 / 65535 gives 0.
  if (depth == 16) return static_cast<std::uint8_t>(sample >> 8);
  // The division is exact for depths 1, 2, 4 and 8, since 1, 3, 15 and 255 all divide 255. At 4
  // bits sample 5 becomes 85, and at 8 bits a sample stays as it is.
  return static_cast<std::uint8_t>(sample * 255 / ((1u << depth) - 1));
}

// The pixel at (x, y) as the format stores png_pattern's samples.
std::array<std::uint8_t, 4> expected_pixel(const test::PngFormat& format, std::uint32_t x,
                                           std::uint32_t y) {
  const int depth = format.bit_depth;
  const auto sample = [&](int c) { return test::png_pattern(x, y, c, depth); };
  const auto level = [&](int c) { return as_8_bits(sample(c), depth); };
  switch (format.colour_type) {
    case 0: {
      // The transparent colour is matched on the raw sample, before reduction to 8 bits. A 16-bit
      // sample of 5 also has level 0, yet it must stay opaque.
      const std::uint8_t alpha = format.transparency && sample(0) == 0 ? 0 : 255;
      return {level(0), level(0), level(0), alpha};
    }
    case 2: {
      // All three channels have to match the key; a pixel with only one or two zero samples is
      // opaque.
      const bool key = sample(0) == 0 && sample(1) == 0 && sample(2) == 0;
      return {level(0), level(1), level(2),
              static_cast<std::uint8_t>(format.transparency && key ? 0 : 255)};
    }
    case 3:
      // The sample is an index here, so it is not stretched to 8 bits. The second argument is the
      // full palette size for the depth, 4 at 2 bits and 256 at 8 bits.
      return test::png_palette_entry(sample(0), 1u << depth, format.transparency);
    case 4:
      return {level(0), level(0), level(0), level(1)};
    default:
      return {level(0), level(1), level(2), level(3)};
  }
}

TEST(DecodePng, EveryFormatGivesTheColoursItStores) {
  using F = test::PngFormat;
  // The two flags are interlaced, then transparency. The transparency flag is set only for colour
  // types 0, 2 and 3, since types 4 and 6 carry an alpha channel of their own.
  for (const F format :
       {F{0, 1, false, false}, F{0, 4, false, true}, F{0, 16, false, true}, F{2, 8, false, true},
        F{2, 16, true, false}, F{3, 2, false, false}, F{3, 8, true, true}, F{4, 16, false, false},
        F{6, 8, true, false}, F{6, 16, false, false}}) {
    const std::string png = test::png_file(
        test::png_chunks(kWidth, kHeight, format, [&](std::uint32_t x, std::uint32_t y, int c) {
          return test::png_pattern(x, y, c, format.bit_depth);
        }));
    const RgbaPicture picture = decode_png(png, kWidth, kHeight);
    // This has to stop the test on a mismatch, because the loops below index the buffer through a
    // raw pointer. The expected size is 37 * 23 * 4 = 3404 bytes.
    ASSERT_EQ(picture.rgba.size(), std::size_t{kWidth} * kHeight * 4);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
      for (std::uint32_t x = 0; x < kWidth; ++x) {
        const std::array<std::uint8_t, 4> want = expected_pixel(format, x, y);
        const std::uint8_t* got = &picture.rgba[(std::size_t{y} * kWidth + x) * 4];
        ASSERT_EQ((std::array<std::uint8_t, 4>{got[0], got[1], got[2], got[3]}), want)
            << "colour type " << format.colour_type << ", " << format.bit_depth << " bits"
            << (format.interlaced ? ", interlaced" : "") << (format.transparency ? ", tRNS" : "")
            << ", at " << x << "," << y;
      }
    }
  }
}

TEST(DecodePng, AnotherSizeIsRefused) {
  const std::string png = test::png_file(test::png_chunks(
      kWidth, kHeight, test::PngFormat{}, [](std::uint32_t, std::uint32_t, int) { return 0u; }));
  // Decoding at the true size must work first; otherwise the two size mismatches below could throw
  // for some unrelated reason.
  EXPECT_NO_THROW(decode_png(png, kWidth, kHeight));
  EXPECT_THROW(decode_png(png, kWidth + 1, kHeight), PngError);
  EXPECT_THROW(decode_png(png, kWidth, kHeight - 1), PngError);
  // Seven bytes end inside the 8-byte PNG signature.
  EXPECT_THROW(decode_png(png.substr(0, 7), kWidth, kHeight), PngError);
}

// The chunks of the test picture in a format, png_pattern's samples in it.
std::vector<test::PngChunk> pattern_chunks(const test::PngFormat& format) {
  return test::png_chunks(kWidth, kHeight, format, [&](std::uint32_t x, std::uint32_t y, int c) {
    return test::png_pattern(x, y, c, format.bit_depth);
  });
}

// The test picture with the data of its chunk of a type changed.
std::string with_changed(const test::PngFormat& format, const std::string& type,
                         const std::function<void(std::string&)>& change) {
  std::vector<test::PngChunk> chunks = pattern_chunks(format);
  for (test::PngChunk& chunk : chunks) {
    // The edit happens before the file is assembled, so the chunk's CRC fits the changed data and
    // the decoder gets as far as the fault under test. A type that is not present leaves the
    // picture undamaged, which error_of() then reports as "(decoded)".
    if (chunk.type == type) change(chunk.data);
  }
  return test::png_file(chunks);
}

std::string with_pixel_stream(const std::function<void(std::string&)>& change) {
  return with_changed(test::PngFormat{}, "IDAT", change);
}

std::string error_of(const std::string& png) {
  try {
    decode_png(png, kWidth, kHeight);
  } catch (const PngError& error) {
    return error.what();
  }
  return "(decoded)";
}

// The label appears only in failure output. The damaged file is built when the loop calls the
// function, and the last field is the complete message, compared for equality rather than searched
// for.
struct Damage {
  const char* what;
  std::function<std::string()> make;
  const char* line;
};

// Each way the pixel data can be damaged gives its own reason, said once.
TEST(DecodePng, DamagedDataIsRefusedNamingItsFault) {
  using F = test::PngFormat;
  // The replaced zlib headers still read as multiples of 31 when taken as one big-endian number,
  // for example 0x8705 = 31 * 1115. Without that, the header's own check would fail before the
  // method, window or dictionary is looked at. Index 2 is the first deflate byte after the header:
  // 0x06 has its block type bits both set, the reserved type. The last byte belongs to the
  // Adler-32 value, so flipping a bit there leaves the deflate data sound.
  const Damage damages[] = {
      {"a text where the zlib stream should be",
       [] { return with_pixel_stream([](std::string& z) { z = "this is not a zlib stream"; }); },
       "bad PNG data: the pixel data is not a zlib stream"},
      {"a zlib header of compression method 7",
       [] { return with_pixel_stream([](std::string& z) { z.replace(0, 2, "\x87\x05"); }); },
       "bad PNG data: the pixel data has a bad zlib header (unknown compression method)"},
      {"a zlib header with a 64 KiB window",
       [] { return with_pixel_stream([](std::string& z) { z.replace(0, 2, "\x88\x1c"); }); },
       "bad PNG data: the pixel data has a bad zlib header (invalid window size)"},
      {"a zlib header asking for a dictionary",
       [] { return with_pixel_stream([](std::string& z) { z.replace(0, 2, "\x78\xbb"); }); },
       "bad PNG data: the pixel data has a bad zlib header (it asks for a preset dictionary)"},
      {"a deflate block of the reserved type",
       [] { return with_pixel_stream([](std::string& z) { z[2] = '\x06'; }); },
       "bad PNG data: the pixel data has a broken deflate stream (invalid block type)"},
      {"a wrong Adler-32 checksum",
       [] { return with_pixel_stream([](std::string& z) { z.back() ^= 1; }); },
       "bad PNG data: the pixel data fails its Adler-32 checksum"},
      {"a wrong CRC over sound pixel data",
       [] { return test::png_file_with_bad_crc(pattern_chunks(F{}), "IDAT"); },
       "bad PNG data: IDAT: CRC error"},
      {"an 8-bit palette of 4 entries",
       [] {
         // A palette entry takes three bytes, so 12 bytes leave entries 0 to 3.
         return with_changed(F{3, 8, false, false}, "PLTE", [](std::string& p) { p.resize(12); });
       },
       "bad PNG data: pixel (1, 0) uses palette entry 10, but the palette has 4 entries"},
      {"a 1-bit palette of 1 entry",
       [] {
         // One entry is left, which also pins the singular "1 entry" in the message.
         return with_changed(F{3, 1, false, false}, "PLTE", [](std::string& p) { p.resize(3); });
       },
       "bad PNG data: pixel (2, 0) uses palette entry 1, but the palette has 1 entry"},
  };
  for (const Damage& damage : damages) {
    EXPECT_EQ(error_of(damage.make()), damage.line) << damage.what;
  }
}

// A palette may be shorter than its bit depth allows, as long as every pixel
// finds its entry.
TEST(DecodePng, AShortPaletteCoveringEveryPixelIsNoFault) {
  // The samples are only 0, 1 and 2, so three palette entries are enough although 8 bits could
  // name 256.
  std::vector<test::PngChunk> chunks =
      test::png_chunks(kWidth, kHeight, test::PngFormat{3, 8, false, true},
                       [](std::uint32_t x, std::uint32_t y, int) { return (x + y) % 3; });
  // Position matters here: with this format the palette is the second chunk and the transparency
  // chunk the third. Nine bytes keep three colours, and the two bytes kept below give alphas to
  // entries 0 and 1 only.
  chunks[1].data.resize(9);
  chunks[2].data.resize(2);
  const RgbaPicture picture = decode_png(test::png_file(chunks), kWidth, kHeight);
  const auto entry = [](std::uint32_t i) { return test::png_palette_entry(i, 256, true); };
  // In row 0 the sample equals x, so the first three pixels show entries 0, 1 and 2 in turn.
  for (const std::uint32_t x : {0u, 1u, 2u}) {
    const std::uint8_t* got = &picture.rgba[std::size_t{x} * 4];
    std::array<std::uint8_t, 4> want = entry(x);
    if (x == 2) want[3] = 255;  // past the two alphas given
    EXPECT_EQ((std::array<std::uint8_t, 4>{got[0], got[1], got[2], got[3]}), want) << "entry " << x;
  }
}

}  // namespace
}  // namespace veskarod
