/*
 * Picks a whole scale factor, paints the entire square with the fill colour, then copies the
 * enlarged picture over its middle.
 */
#include "square_fit.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace veskarod::icon {

tileset::RgbaImage fit_square(const tileset::RgbaImage& art, int size,
                              const std::uint8_t (&fill)[4]) {
  // Integer division rounds down and the tighter side decides: 30 x 20 art in a 64 pixel icon
  // gives min(2, 3) = 2. Empty art gives 0, which avoids dividing by zero and throws below.
  const int scale =
      art.width > 0 && art.height > 0 ? std::min(size / art.width, size / art.height) : 0;
  if (scale < 1) {
    throw std::runtime_error("a " + std::to_string(art.width) + " x " + std::to_string(art.height) +
                             " picture does not fit a " + std::to_string(size) + " pixel icon");
  }
  tileset::RgbaImage out{size, size, {}};
  out.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4U);
  for (std::size_t i = 0; i < out.rgba.size(); ++i) out.rgba[i] = fill[i % 4];

  // For that example the margins are 2 and 12; an odd leftover pixel goes to the right or bottom.
  const int left = (size - art.width * scale) / 2;
  const int top = (size - art.height * scale) / 2;
  for (int y = 0; y < art.height * scale; ++y) {
    for (int x = 0; x < art.width * scale; ++x) {
      const auto from = static_cast<std::size_t>((y / scale) * art.width + x / scale) * 4U;
      const auto to = static_cast<std::size_t>((top + y) * size + left + x) * 4U;
      std::copy_n(art.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return out;
}

}  // namespace veskarod::icon
