// The PNG reader's pixels against what each stored format means, worked out
// here from the samples written rather than taken from another decoder, at a
// size where rows end mid-byte and the interlaced passes are uneven.
#include "images/png_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/png_test_helpers.h"

namespace veskarod {
namespace {

constexpr std::uint32_t kWidth = 37;
constexpr std::uint32_t kHeight = 23;

// A sample at the bit depth as 8 bits: the high byte of 16, a low depth
// stretched over 0..255.
std::uint8_t as_8_bits(std::uint32_t sample, int depth) {
  if (depth == 16) return static_cast<std::uint8_t>(sample >> 8);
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
      const std::uint8_t alpha = format.transparency && sample(0) == 0 ? 0 : 255;
      return {level(0), level(0), level(0), alpha};
    }
    case 2: {
      const bool key = sample(0) == 0 && sample(1) == 0 && sample(2) == 0;
      return {level(0), level(1), level(2),
              static_cast<std::uint8_t>(format.transparency && key ? 0 : 255)};
    }
    case 3:
      return test::png_palette_entry(sample(0), 1u << depth, format.transparency);
    case 4:
      return {level(0), level(0), level(0), level(1)};
    default:
      return {level(0), level(1), level(2), level(3)};
  }
}

TEST(DecodePng, EveryFormatGivesTheColoursItStores) {
  using F = test::PngFormat;
  for (const F format :
       {F{0, 1, false, false}, F{0, 4, false, true}, F{0, 16, false, true}, F{2, 8, false, true},
        F{2, 16, true, false}, F{3, 2, false, false}, F{3, 8, true, true}, F{4, 16, false, false},
        F{6, 8, true, false}, F{6, 16, false, false}}) {
    const std::string png = test::png_file(
        test::png_chunks(kWidth, kHeight, format, [&](std::uint32_t x, std::uint32_t y, int c) {
          return test::png_pattern(x, y, c, format.bit_depth);
        }));
    const RgbaPicture picture = decode_png(png, kWidth, kHeight);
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
  EXPECT_NO_THROW(decode_png(png, kWidth, kHeight));
  EXPECT_THROW(decode_png(png, kWidth + 1, kHeight), PngError);
  EXPECT_THROW(decode_png(png, kWidth, kHeight - 1), PngError);
  EXPECT_THROW(decode_png(png.substr(0, 7), kWidth, kHeight), PngError);
}

}  // namespace
}  // namespace veskarod
