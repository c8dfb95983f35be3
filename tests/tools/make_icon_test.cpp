// make_icon's fitting of a drawn picture into a square icon: whole-factor
// scaling only, the picture centred, the margins in the given colour.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "png_writer.h"
#include "square_fit.h"

namespace veskarod {
namespace {

using tileset::RgbaImage;

constexpr std::uint8_t FILL[4] = {17, 41, 6, 255};

// A picture whose every pixel has its own red and green, to follow it around.
RgbaImage numbered(int width, int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(100 + x),
                                           static_cast<std::uint8_t>(200 + y), 0, 255});
    }
  }
  return image;
}

std::array<int, 4> pixel(const RgbaImage& image, int x, int y) {
  const auto at = static_cast<std::size_t>(y * image.width + x) * 4U;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

TEST(MakeIconFit, ScalesByTheLargestWholeFactorAndCentres) {
  struct Case {
    int art_width, art_height, size;
    int scale, left, top;
  };
  const Case cases[] = {
      {12, 12, 16, 1, 2, 2},    // the tileset cell in the smallest icon
      {12, 12, 48, 4, 0, 0},    // an exact fit
      {12, 12, 256, 21, 2, 2},  // 252 pixels of glyph, 4 of margin
      {3, 1, 10, 3, 0, 3},      // the wider side decides
      {2, 3, 7, 2, 1, 0},       // an odd margin leaves the extra pixel after
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.art_width << "x" << c.art_height << " in " << c.size);
    const RgbaImage art = numbered(c.art_width, c.art_height);
    const RgbaImage icon = icon::fit_square(art, c.size, FILL);
    ASSERT_EQ(icon.width, c.size);
    ASSERT_EQ(icon.height, c.size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(c.size * c.size * 4));
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const int ax = x - c.left;
        const int ay = y - c.top;
        const bool inside =
            ax >= 0 && ay >= 0 && ax < c.art_width * c.scale && ay < c.art_height * c.scale;
        const std::array<int, 4> expected =
            inside ? pixel(art, ax / c.scale, ay / c.scale)
                   : std::array<int, 4>{FILL[0], FILL[1], FILL[2], FILL[3]};
        ASSERT_EQ(pixel(icon, x, y), expected) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(MakeIconFit, RefusesAPictureLargerThanTheIcon) {
  EXPECT_THROW(icon::fit_square(numbered(12, 12), 11, FILL), std::runtime_error);
  EXPECT_THROW(icon::fit_square(numbered(4, 20), 16, FILL), std::runtime_error);
  EXPECT_THROW(icon::fit_square(RgbaImage{}, 16, FILL), std::runtime_error);
}

}  // namespace
}  // namespace veskarod
